/*
 * Holds one user row in an edit buffer, checks and saves it, and maintains the departments and
 * rights that hang on that user. load must come first, because row() and departments() raise until
 * it has filled their recordsets. Department changes go straight to user_rights under the number
 * in the buffer and then reopen the list, so a new user has to pass through insertIfNew before
 * departments are added. The free functions work without a card: they turn a rights row into lines
 * and back, and delete users.
 */
#include "clients/user_card.h"

#include "audit/journal.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/right_actions.h"
#include "schema/schema_def.h"
#include "session/guarded.h"
#include "session/users.h"
#include "workstation/context.h"

#include <algorithm>

namespace orv {

namespace {

constexpr int kNewUserDays = 30;

// The document types with rights columns, in the order of the rights table's columns: a column
// "NNview" starts the five of type NN.
QList<int> typesWithColumns(const Recordset& rights)
{
    QList<int> types;
    // Six characters are two digits and the four letters of the word, so "07view" yields type 7.
    // The other four columns of a type are not looked at, which keeps it to one entry per type.
    for (const QString& field : rights.fieldNames())
        if (field.size() == 6 && field.at(0).isDigit() && field.at(1).isDigit() && field.mid(2).compare(rightActionWord(RightAction::View), Qt::CaseInsensitive) == 0)
            types << field.left(2).toInt();
    return types;
}

// The type is padded to two digits to match the column names: type 7 gives "07" followed by the
// action's word.
QString column(int type, int action) { return QStringLiteral("%1%2").arg(type, 2, 10, QLatin1Char('0')).arg(rightActionWords().at(action)); }

// Open administrators other than the user.
bool anotherOpenAdministrator(Context& ctx, int userNumber)
{
    // A null in closed counts as open. For a user not stored yet the number is 0.
    return lookup::anyRow(ctx,
                          QStringLiteral("select user_number from \"user\" where user_number<>? and admin<>0 and (closed=0 or closed is null)"),
                          {userNumber});
}

} // namespace

UserCard::UserCard(Context& ctx) : m_ctx(ctx) {}

void UserCard::load(int userNumber)
{
    inProcedure("Form_Load", [&] {
        // Every column but the password, which the card never shows and a workstation's login on
        // the server may not read.
        QStringList columns;
        for (const QString& column : m_ctx.mainConnection().tableColumns(QStringLiteral("user")))
            if (column != QLatin1String("user_passwd"))
                columns << sqlIdentifier(column);
        // For a new user this finds no row and serves as the empty recordset that addNew fills.
        RecordsetPtr row = lookup::open(m_ctx, QStringLiteral("select %1 from \"user\" where user_number=?").arg(columns.join(QLatin1Char(','))),
                                        {userNumber}, LockType::Optimistic);
        if (userNumber >= 1 && row->isEmpty())
            throw errors::itemNotFound(QStringLiteral("user %1").arg(userNumber));
        if (userNumber < 1) {
            row->addNew();
            row->setValue(QStringLiteral("days_backward"), kNewUserDays);
            row->setValue(QStringLiteral("days_forward"), kNewUserDays);
        }
        // The card takes the row over only now, so a missing user raises while the previous row is
        // still in place. It must happen before reopenDepartments, which reads the user number
        // from m_row.
        m_row = std::move(row);
        reopenDepartments();
        JournalEntry entry;
        entry.operation = QStringLiteral("User Card Edit");
        entry.point1 = m_ctx.activePointNumber();
        WriteSysJrn(m_ctx, entry);
    });
}

Recordset& UserCard::row() const
{
    if (!m_row)
        throw errors::objectClosed();
    return *m_row;
}

bool UserCard::isNew() const { return m_row && m_row->editMode() == EditMode::Add; }

int UserCard::userNumber() const { return m_row ? NzValue(m_row->value(QStringLiteral("user_number")), 0).toInt() : 0; }

bool UserCard::adminMayBeCleared()
{
    return inProcedure("admin_Click", [&] {
        // Asks only about the other users; whether this one is an administrator at present plays
        // no part.
        if (anotherOpenAdministrator(m_ctx, userNumber()))
            return true;
        ShowMessage(m_ctx, Msg::LastAdministrator);
        return false;
    });
}

bool UserCard::closingAllowed()
{
    // A user not stored yet has number 0 and so cannot be the one logged in.
    if (userNumber() != m_ctx.activeUser() || userNumber() < 1)
        return true;
    ShowMessage(m_ctx, Msg::CannotCloseSelf);
    return false;
}

bool UserCard::save(const QString& nameText, const std::function<void()>& writeFields)
{
    return guarded(m_ctx, QStringLiteral("btnApply_Click"), false, [&] {
        const QString name = nameText.trimmed();
        if (name.isEmpty())
            return ShowMessage(m_ctx, Msg::UserNameEmptyOrUnknown), false;
        // The user's own row is left out, so saving under an unchanged name passes. A new user has
        // number 0 and is compared with all stored names.
        if (lookup::anyRow(m_ctx, QStringLiteral("select user_number from \"user\" where lower(user_name)=lower(?) and user_number<>?"), {name, userNumber()}))
            return ShowMessage(m_ctx, Msg::UserNameTaken, {nameText}), false;
        // Runs after the name checks, so a refused name leaves the buffer as it was, and before
        // the corrections below, so that they see what was typed.
        if (writeFields)
            writeFields();
        Recordset& r = row();
        for (const char* days : {"days_backward", "days_forward"})
            if (NzValue(r.value(QLatin1String(days)), 0).toInt() < 0)
                r.setValue(QLatin1String(days), 0);
        // The limit is a fraction: 0.15 stays, 1.5 becomes 1 and -0.2 becomes 0.
        const double discount = NzValue(r.value(QStringLiteral("max_discount")), 0).toDouble();
        if (discount < 0 || discount > 1)
            r.setValue(QStringLiteral("max_discount"), std::clamp(discount, 0.0, 1.0));
        // A buffer without changes is not written.
        if (r.editMode() != EditMode::None)
            r.update();
        r.resync();
        return true;
    });
}

bool UserCard::insertIfNew(const QString& nameText, const std::function<void()>& writeFields)
{
    // A stored user needs no write here, so the answer is true; it is false when no row was
    // loaded.
    if (!isNew())
        return m_row != nullptr;
    if (nameText.trimmed().isEmpty()) {
        ShowMessage(m_ctx, Msg::UserNameEmptyOrUnknown);
        return false;
    }
    if (!save(nameText, writeFields))
        return false;
    // The list opened by load was asked for before the user had a stored key, so it is opened
    // again under the present number.
    reopenDepartments();
    return true;
}

Recordset& UserCard::departments()
{
    if (!m_departments)
        throw errors::objectClosed();
    return *m_departments;
}

void UserCard::reopenDepartments()
{
    // The left join keeps a rights row whose department is not found in point; its name is then
    // null.
    m_departments = lookup::open(m_ctx,
                                 QStringLiteral("select user_rights.user_rights_number, user_rights.point_number, point.name_point from user_rights "
                                                "left join point on point.point_number = user_rights.point_number "
                                                "where user_rights.user_number=? order by user_rights.user_rights_number"),
                                 {userNumber()});
}

int UserCard::addDepartment(int pointNumber)
{
    return inProcedure("perech_AfterColUpdate", [&] {
        if (lookup::anyRow(m_ctx, QStringLiteral("select user_rights_number from user_rights where user_number=? and point_number=?"),
                           {userNumber(), pointNumber})) {
            ShowMessage(m_ctx, Msg::DepartmentAlreadyGranted);
            return 0;
        }
        QVariantList key;
        // The new key comes back with the insert itself. addDepartment returns 0 when it refuses,
        // so callers can tell the two apart.
        m_ctx.mainConnection().executeReturning(
            QStringLiteral("insert into user_rights (user_number, point_number) values (?, ?) returning user_rights_number"), {userNumber(), pointNumber},
            &key);
        reopenDepartments();
        return key.value(0).toInt();
    });
}

void UserCard::addAllDepartments()
{
    inProcedure("btnAddAllPoint_Click", [&] {
        Transaction unit(m_ctx.mainConnection());
        // The null test in the inner select matters: a single null there would make "not in" true
        // for no department, and nothing would be added. The user number is passed twice, once for
        // the new rows and once for the search.
        m_ctx.mainConnection().execute(QStringLiteral("insert into user_rights (user_number, point_number) select cast(? as integer), point_number from point where post=0 "
                                                      "and point_number not in (select point_number from user_rights where user_number=? "
                                                      "and point_number is not null) order by point_number"),
                                       {userNumber(), userNumber()});
        unit.commit();
        reopenDepartments();
    });
}

void UserCard::deleteDepartments(const QList<int>& rightsNumbers)
{
    inProcedure("btnDelete_Click", [&] {
        Transaction unit(m_ctx.mainConnection());
        // The user number is part of the condition, so a rights row of another user is left alone
        // even if its key is in the list.
        for (int number : rightsNumbers)
            m_ctx.mainConnection().execute(QStringLiteral("delete from user_rights where user_rights_number=? and user_number=?"), {number, userNumber()});
        unit.commit();
        reopenDepartments();
    });
}

QList<RightsLine> readRightsLines(Context& ctx, int rightsNumber)
{
    return inProcedure("UserRightsTMPRead", [&] {
        QList<RightsLine> lines;
        RecordsetPtr rights = lookup::open(ctx, QStringLiteral("select * from user_rights where user_rights_number=?"), {rightsNumber});
        if (rights->isEmpty())
            return lines;
        for (int type : typesWithColumns(*rights)) {
            RightsLine line{type, {}};
            // A null cell reads as no right, and any number other than 0 as a right granted.
            for (int a = 0; a < 5; ++a)
                line.rights[a] = NzValue(rights->value(column(type, a)), 0).toDouble() != 0;
            lines << line;
        }
        return lines;
    });
}

void writeRightsLines(Context& ctx, int rightsNumber, const QList<RightsLine>& lines)
{
    inProcedure("UserRightsTMPWrite", [&] {
        // Without lines the set list would be empty and the statement not valid SQL.
        if (lines.isEmpty())
            return;
        QStringList sets;
        QVariantList values;
        for (const RightsLine& line : lines)
            for (int a = 0; a < 5; ++a) {
                // Names and values grow in step: two lines give ten assignments and ten values,
                // and the row key follows as the eleventh for the where clause.
                sets << sqlIdentifier(column(line.naklType, a)) + QStringLiteral("=?");
                values << (line.rights[a] ? 1 : 0);
            }
        values << rightsNumber;
        ctx.mainConnection().execute(QStringLiteral("update user_rights set %1 where user_rights_number=?").arg(sets.join(QLatin1Char(','))), values);
    });
}

void invertRights(QList<RightsLine>& lines, int action)
{
    // An action outside 0 to 4 changes nothing and keeps the index within the array.
    if (action < 0 || action >= 5)
        return;
    for (RightsLine& line : lines)
        line.rights[action] = !line.rights[action];
}

int deleteUsers(Context& ctx, const QList<int>& users)
{
    return inProcedure("btnDelete_Click", [&] {
        if (!AdminIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightAdministrator);
            return 0;
        }
        int deleted = 0;
        for (int user : users) {
            // Only this user is passed over; the rest of the list is still worked through.
            if (user == ctx.activeUser()) {
                ShowMessage(ctx, Msg::CannotDeleteSelf);
                continue;
            }
            Transaction unit(ctx.mainConnection());
            RecordsetPtr row = lookup::open(ctx, QStringLiteral("select user_name, admin, closed from \"user\" where user_number=?"), {user});
            if (row->isEmpty())
                continue;
            const bool openAdmin = NzValue(row->value(1), 0).toDouble() != 0 && NzValue(row->value(2), 0).toDouble() == 0;
            // Asked afresh for each user, after the earlier deletions were committed. If the list
            // names the last two open administrators, the first can go and the second is then
            // refused.
            if (openAdmin && !anotherOpenAdministrator(ctx, user)) {
                // Ended before the message, so the transaction does not stay open while it is
                // shown.
                unit.rollback();
                ShowMessage(ctx, Msg::CannotDeleteLastAdministrator, {row->value(0)});
                continue;
            }
            // The rights rows go before the user row they refer to, in the same transaction, so
            // neither is deleted without the other.
            ctx.mainConnection().execute(QStringLiteral("delete from user_rights where user_number=?"), {user});
            ctx.mainConnection().execute(QStringLiteral("delete from \"user\" where user_number=?"), {user});
            unit.commit();
            ++deleted;
        }
        return deleted;
    });
}


QString userListQuery()
{
    // The text has no order by, so a caller that needs an order must add one.
    return QStringLiteral("select user_number, user_name, user_fullname, closed from \"user\"");
}

QString userDepartmentChoicesQuery()
{
    return QStringLiteral("select point_number, name_point from point where post=0 order by name_point");
}

} // namespace orv
