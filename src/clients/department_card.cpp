/*
 * Loads, checks and saves one department row together with its next document numbers, and handles
 * the rights and the deletion that go with it. load must come first: it fills the row buffer and
 * the counter texts that the other methods of the card compare against. A save checks everything,
 * writes the row, reads it back and then writes the changed counters under its key. The rights
 * step needs that key as well, so it follows the save. The free functions work on the database
 * directly, without the card's buffer.
 */
#include "clients/department_card.h"

#include "common/documents/doc_numbering.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "schema/right_actions.h"
#include "session/administrator_rights.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QRegularExpression>

namespace orv {

namespace {

const QString kForm = QStringLiteral("PointCard");

// A typed next number: a whole number from 1, blanks around it allowed.
std::optional<qint64> counterValue(const QString& typed)
{
    // At most 15 digits keep toLongLong within range. "0" and "000" match the pattern and are
    // refused by the test for less than 1.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,15}$"));
    const QString t = typed.trimmed();
    if (!digits.match(t).hasMatch() || t.toLongLong() < 1)
        return std::nullopt;
    return t.toLongLong();
}

} // namespace

const QList<CounterSeries>& departmentCounters()
{
    // save checks the counters in this order, so it decides which bad counter is reported first.
    // The series number is the key in the counter maps.
    static const QList<CounterSeries> series{
        {0, "Number of New SI"},          {1, "Number of New PI"},           {2, "Number of New GTN"},
        {4, "Number of New Revaluation"}, {5, "Number of New Correction"},   {7, "Number of New Pay In"},
        {8, "Number of New Pay Out"},     {9, "Number of New Cash Transfer"}, {19, "Number of New Purchase Order"},
        {18, "Number of New Client Order"}, {21, "Number of New Transfer Query"}, {99, "Number of New Fiscal Invoice"},
    };
    return series;
}

DepartmentCard::DepartmentCard(Context& ctx) : m_ctx(ctx) {}

void DepartmentCard::load(int pointNumber)
{
    inProcedure("Form_Load", [&] {
        RecordsetPtr row = lookup::open(m_ctx, QStringLiteral("select * from point where point_number=? and post=0"), {pointNumber}, LockType::Optimistic);
        // Raised before m_row is replaced, so a failed load leaves the card on the row it had.
        if (pointNumber >= 1 && row->isEmpty())
            throw errors::itemNotFound(QStringLiteral("department %1").arg(pointNumber));
        if (pointNumber < 1) {
            row->addNew();
            row->setValue(QStringLiteral("post"), 0);
            // A new department prints the firm's details entered once in the settings until it
            // is given its own: the three switches start ticked.
            for (const char* takesFirmDetails : {"name_firm_from_param", "name_firm_from_param_fiscal", "bank_from_param"})
                row->setValue(QLatin1String(takesFirmDetails), 1);
        }
        // The row is put in place before the counters are read, because this->pointNumber() takes
        // the key from it. The parameter of the same name hides the method, hence the explicit
        // this.
        m_row = std::move(row);
        m_counters.clear();
        for (const CounterSeries& c : departmentCounters())
            m_counters.insert(c.series, GetNewDocNumber(m_ctx, c.series, false, this->pointNumber()));
    });
}

// Raises when nothing is loaded, whereas isNew and pointNumber answer false and 0 in that case.
Recordset& DepartmentCard::row() const
{
    if (!m_row)
        throw errors::objectClosed();
    return *m_row;
}

bool DepartmentCard::isNew() const { return m_row && m_row->editMode() == EditMode::Add; }

int DepartmentCard::pointNumber() const { return m_row ? NzValue(m_row->value(QStringLiteral("point_number")), 0).toInt() : 0; }

bool DepartmentCard::closingAllowed()
{
    return inProcedure("closed_Click", [&] {
        // Batches are tested one by one, not summed, so +5 and -5 do not cancel out. An amount
        // such as 0.00000005 counts as nothing left, and a negative batch blocks closing as a
        // positive one does.
        if (!lookup::anyRow(m_ctx, QStringLiteral("select reestr_number from reestr where point_number=? and (kol<-0.0000001 or kol>0.0000001)"),
                            {pointNumber()}))
            return true;
        ShowMessage(m_ctx, Msg::DepartmentHasStock);
        return false;
    });
}

// The refusals below use the comma operator: the message is shown and its answer dropped, then
// false is returned.
bool DepartmentCard::save(const QString& nameText, const QMap<int, QString>& typedCounters, const std::function<void()>& writeFields)
{
    return guarded(m_ctx, QStringLiteral("SavePointData"), false, [&] {
        const QString name = nameText.trimmed();
        if (name.isEmpty())
            return ShowMessage(m_ctx, Msg::DepartmentNameEmpty), false;
        if (lookup::anyRow(m_ctx, QStringLiteral("select cli_group_number from cli_group where lower(cli_group_name)=lower(?) and post=0"), {name}))
            return ShowMessage(m_ctx, Msg::DepartmentNameIsGroup, {name}), false;
        // Only the counters the user changed are written; each is checked before anything is.
        QMap<int, qint64> changed;
        for (const CounterSeries& c : departmentCounters()) {
            // A series missing from typedCounters falls back to the loaded text and so counts as
            // unchanged.
            const QString typed = typedCounters.value(c.series, m_counters.value(c.series));
            // The comparison is with the number seen at load, not the one stored now. If 41 was
            // loaded and documents have since moved it to 45, an untouched 41 is skipped and does
            // not set the counter back.
            if (typed.trimmed() == m_counters.value(c.series).trimmed())
                continue;
            const std::optional<qint64> next = counterValue(typed);
            const QString caption = TranslateWord(m_ctx, QLatin1String(c.caption), kForm);
            if (!next)
                return ShowMessage(m_ctx, Msg::CounterNotNumber, {caption, typed}), false;
            // Read afresh, so the question about lowering rests on the current number: with 45
            // stored by now, typing 43 asks even if the card showed 41.
            const qint64 stored = GetNewDocNumber(m_ctx, c.series, false, pointNumber()).toLongLong();
            if (*next < stored && ShowMessage(m_ctx, Msg::CounterLowerQuestion, {caption, stored, *next}, vbYesNo) != vbYes)
                return false;
            changed.insert(c.series, *next);
        }
        // Opened only after the checks and questions above, so none of those messages waits on the
        // user inside the transaction.
        Transaction unit(m_ctx.mainConnection());
        Recordset& r = row();
        r.setValue(QStringLiteral("post"), 0);
        r.setValue(QStringLiteral("last_edit_date"), QDateTime(ActiveDate(m_ctx), QTime()));
        // A given writeFields must also write the row, since update is called only when there is
        // none.
        if (writeFields)
            writeFields();
        else
            r.update();
        // The row is read back before the counters are written, because they are stored under
        // pointNumber(), and a department just inserted gets its key from the database.
        r.resync();
        // The last used number is stored, not the next one: a typed 120 is written as 119, and the
        // next document gets 120. The map runs by ascending series, not in the order of the
        // checks.
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            SetNewDocNumber(m_ctx, QString::number(it.value() - 1), it.key(), pointNumber(), true);
        unit.commit();
        // Updated after the commit only, so after a failed write the typed numbers still count as
        // changed at the next save.
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            m_counters.insert(it.key(), QString::number(it.value()));
        return true;
    });
}

// For a row that already exists this answers true without writing, and without a loaded row false.
// The group name check and the counters are left to save.
bool DepartmentCard::insertIfNew(const QString& nameText, const std::function<void()>& writeFields)
{
    if (!isNew())
        return m_row != nullptr;
    if (nameText.trimmed().isEmpty()) {
        ShowMessage(m_ctx, Msg::DepartmentNameEmpty);
        return false;
    }
    return guarded(m_ctx, QStringLiteral("TryPointInsert"), false, [&] {
        if (writeFields)
            writeFields();
        else
            row().update();
        row().resync();
        return true;
    });
}

RightsFollowUp DepartmentCard::rightsForNewDepartment(int& user)
{
    return inProcedure("NoPointRights", [&] {
        // Stays 0 for each result except UserCard.
        user = 0;
        const int point = pointNumber();
        // One rights row of any user is enough to end here, so a department that already has
        // rights is not asked about again.
        if (point < 1 || lookup::anyRow(m_ctx, QStringLiteral("select user_rights_number from user_rights where point_number=?"), {point}))
            return RightsFollowUp::None;
        // The administrators may do everything at a department from the moment it is made;
        // that needs no question.
        GiveAdministratorsDepartment(m_ctx, point);
        // The question matters only where someone else works: the users who are no
        // administrators and not closed, none of whom has rights here yet.
        RecordsetPtr clerks = lookup::open(
            m_ctx, QStringLiteral("select user_number from \"user\" where (admin=0 or admin is null) and (closed=0 or closed is null) order by user_number"));
        if (clerks->isEmpty())
            return RightsFollowUp::None;
        const QString name = NzValue(row().value(QStringLiteral("name_point")), QString()).toString();
        if (!AdminIsAccess(m_ctx, m_ctx.activeUser())) {
            ShowMessage(m_ctx, Msg::NoRightToGrantDepartment, {name});
            return RightsFollowUp::None;
        }
        if (ShowMessage(m_ctx, Msg::GrantDepartmentQuestion, {name}, vbYesNo) != vbYes)
            return RightsFollowUp::None;
        if (clerks->recordCount() != 1)
            return RightsFollowUp::UserList;
        // The lone clerk's card shows the department, its rights for the administrator to tick:
        // none is given unasked.
        user = clerks->value(0).toInt();
        AddUserRights(m_ctx, user, point, false);
        return RightsFollowUp::UserCard;
    });
}

// An existing row is completed, not replaced: rights already set in it stay, and allRights only
// adds to them.
int AddUserRights(Context& ctx, int userNumber, int pointNumber, bool allRights)
{
    return inProcedure("AddUserRights", [&] {
        if (!lookup::anyRow(ctx, QStringLiteral("select user_number from \"user\" where user_number=?"), {userNumber}))
            return 0;
        RecordsetPtr rights = lookup::open(ctx, QStringLiteral("select * from user_rights where user_number=? and point_number=?"),
                                           {userNumber, pointNumber}, LockType::Optimistic);
        if (rights->isEmpty())
            rights->addNew();
        rights->setValue(QStringLiteral("user_number"), userNumber);
        rights->setValue(QStringLiteral("point_number"), pointNumber);
        // Rights columns are recognised by name: a field containing one of the action words, in
        // any case, is set to 1.
        if (allRights)
            for (const QString& field : rights->fieldNames())
                for (const QString& action : rightActionWords())
                    if (field.contains(action, Qt::CaseInsensitive))
                        rights->setValue(field, 1);
        rights->update();
        rights->resync();
        return NzValue(rights->value(QStringLiteral("user_rights_number")), 0).toInt();
    });
}

bool DeletePointItem(Context& ctx, int pointNumber)
{
    return inProcedure("DeletePointItem", [&] {
        if (!PointEditIsAccess(ctx, ctx.activeUser())) {
            ShowMessage(ctx, Msg::NoRightForOperation);
            return false;
        }
        // Holds the department's name out of the block, so that the transaction has ended before
        // the message waits for the user.
        QString refused;
        {
            Transaction unit(ctx.mainConnection());
            RecordsetPtr point = lookup::open(ctx, QStringLiteral("select name_point from point where point_number=? and post=0"), {pointNumber});
            if (point->isEmpty())
                return false;
            // Documents on either side and stock batches keep their department.
            if (lookup::anyRow(ctx, QStringLiteral("select nakl_number from nakl where point1_number=? or point2_number=?"), {pointNumber, pointNumber}) ||
                lookup::anyRow(ctx, QStringLiteral("select reestr_number from reestr where point_number=?"), {pointNumber})) {
                refused = NzValue(point->value(0), QString()).toString();
            } else {
                Connection& db = ctx.mainConnection();
                // Rows that refer to the department go first and the department itself last, all
                // before the one commit.
                db.execute(QStringLiteral("delete from user_rights where point_number=?"), {pointNumber});
                db.execute(QStringLiteral("delete from OrdersRedirection where restaurant_number=?"), {pointNumber});
                db.execute(QStringLiteral("delete from delive_point where point_number=?"), {pointNumber});
                db.execute(QStringLiteral("delete from point where point_number=?"), {pointNumber});
                unit.commit();
                return true;
            }
        }
        ShowMessage(ctx, Msg::DepartmentInUse, {refused});
        return false;
    });
}


QString departmentListQuery()
{
    // The left join keeps departments without a group in the list, with an empty group name.
    return QStringLiteral("select point.point_number, point.name_point, cli_group.cli_group_name, point.address, point.telefon, "
                          "point.name_ceo_person, point.name_1_person from point left join cli_group "
                          "on point.cli_group_number = cli_group.cli_group_number where point.post=0");
}

} // namespace orv
