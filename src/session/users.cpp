/*
 * Answers questions about a user from the row in table user. The switches, day windows, discount
 * and login name go through ReadUserColumn to ReadUserColumns, which checks the column against the
 * table, answers from values kept for the running posting if it can, and otherwise reads the
 * database. GetUserFullName and GetUserNumber run statements of their own.
 * ReadUserColumnsForPosting fills the kept values, so it helps just the lookups made after it in
 * the same posting. The named lookups run inside inProcedure.
 */
#include "session/users.h"

#include "audit/user_and_rights.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "schema/right_actions.h"
#include "schema/schema_def.h"
#include "db/posting_cache.h"
#include "session/reads_ahead.h"
#include "workstation/session.h"

#include <QHash>

namespace orv {

namespace {

const QString kUserTable = QStringLiteral("user");

// The user columns a posting has read together, by user and lower-case column name (the
// posting changes no user's row).
thread_local PostingCache<QHash<int, QHash<QString, QVariant>>> tReadUser;

// The user's values of `names` (lower case, columns the table has), in their order; Null each
// for a user that is not there.
SqlStatement userRowRead(const QStringList& names, int userNumber)
{
    // Column names cannot be bound as parameters, so they are quoted into the text; callers must
    // have checked them against the table. The user number is bound.
    QStringList quoted;
    for (const QString& name : names)
        quoted << sqlIdentifier(name);
    // The table name is quoted because user is a reserved word in SQL.
    return {QStringLiteral("select %1 from \"user\" where (user_number=?)").arg(quoted.join(QLatin1Char(','))), {userNumber}};
}

// Gives one value for each name even without a row: an invalid QVariant then, which callers can
// tell from a Null that was stored.
QVariantList readUserRow(Connection& c, const QStringList& names, int userNumber)
{
    const SqlStatement read = userRowRead(names, userNumber);
    RecordsetPtr rs = OpenRecordset(c, read.sql, read.params);
    QVariantList values;
    for (int i = 0; i < names.size(); ++i)
        values << (rs->isEmpty() ? QVariant() : rs->value(i));
    return values;
}

// Null and a missing row both become 0 and so false; a number other than 0 is true, for instance 1
// or -1.
bool flagOf(Session& session, const char* procedure, const char* column, int userNumber)
{
    return inProcedure(procedure, [&] { return NzValue(ReadUserColumn(session, QLatin1String(column), userNumber), 0).toInt() != 0; });
}

// The number comes back as stored, without a range check; Null and a missing row give 0.
int daysOf(Session& session, const char* procedure, const char* column, int userNumber)
{
    return inProcedure(procedure, [&] { return NzValue(ReadUserColumn(session, QLatin1String(column), userNumber), 0).toInt(); });
}

} // namespace

// Only builds the statement and touches no connection; the text is the one ReadUserColumn uses for
// user_name.
SqlStatement userNameRead(int userNumber)
{
    return userRowRead({QStringLiteral("user_name")}, userNumber);
}

QVariant ReadUserColumn(Session& session, const QString& column, int userNumber)
{
    return ReadUserColumns(session, {column}, userNumber).value(0);
}

// Values come back in the order asked, duplicates included. The name check runs before the kept
// values are looked at, so an unknown column raises inside a posting too.
QVariantList ReadUserColumns(Session& session, const QStringList& columns, int userNumber)
{
    Connection& c = session.mainConnection();
    QStringList names;
    for (const QString& column : columns) {
        const QString name = column.trimmed().toLower();
        // Only a column the table has becomes part of the statement.
        if (!c.tableColumns(kUserTable).contains(name))
            throw errors::itemNotFound(column);
        names << name;
    }
    // Without this an empty request would build a select without columns.
    if (names.isEmpty())
        return {};
    // A null pointer means there is nowhere to keep values for this connection now; the database
    // is read then.
    if (QHash<int, QHash<QString, QVariant>>* read = tReadUser.on(c)) {
        const auto user = read->constFind(userNumber);
        if (user != read->constEnd()) {
            QVariantList values;
            for (const QString& column : columns) {
                const auto known = user->constFind(column.trimmed().toLower());
                // Kept values are used all or none. With three columns asked and two of them kept,
                // the loop stops at the gap, the sizes differ (2 against 3) and the whole request
                // goes to the database. A kept Null counts as known.
                if (known == user->constEnd())
                    break;
                values << *known;
            }
            if (values.size() == columns.size())
                return values;
        }
    }
    return readUserRow(c, names, userNumber);
}

// Unlike ReadUserColumns, this skips names the table does not have instead of raising, and drops
// duplicates, so a caller may pass a generous list.
void ReadUserColumnsForPosting(Session& session, const QStringList& columns, int userNumber)
{
    Connection& c = session.mainConnection();
    QHash<int, QHash<QString, QVariant>>* read = tReadUser.on(c);
    if (!read)
        return;
    QStringList names;
    for (const QString& column : columns) {
        const QString name = column.trimmed().toLower();
        if (c.tableColumns(kUserTable).contains(name) && !names.contains(name))
            names << name;
    }
    if (names.isEmpty())
        return;
    // The posting's right check read the user's whole row already.
    if (const UserAndRights* kept = keptUserRow(c, userNumber)) {
        // The entry is created if absent and added to if present, so a second call with other
        // columns keeps those of the first.
        QHash<QString, QVariant>& user = (*read)[userNumber];
        for (const QString& name : names)
            user.insert(name, kept->userFound ? kept->user(name) : QVariant());
        return;
    }
    // The read comes before the entry is made: if it raises, no user entry is left behind without
    // values.
    const QVariantList values = readUserRow(c, names, userNumber);
    QHash<QString, QVariant>& user = (*read)[userNumber];
    for (int i = 0; i < names.size(); ++i)
        user.insert(names.at(i), values.at(i));
}

// Each switch pairs its own name, used for error reports, with a column that is often spelled
// differently. A wrong column name shows up at run time only, as an item-not-found error.
bool TovarListIsAccess(Session& s, int u) { return flagOf(s, "TovarListIsAccess", "tovar_sprav", u); }
bool ClientListIsAccess(Session& s, int u) { return flagOf(s, "ClientListIsAccess", "cli_sprav", u); }
bool ArticlListIsAccess(Session& s, int u) { return flagOf(s, "ArticlListIsAccess", "articl_sprav", u); }
bool RouteListIsAccess(Session& s, int u) { return flagOf(s, "RouteListIsAccess", "route_sprav", u); }
bool AdminIsAccess(Session& s, int u) { return flagOf(s, "AdminIsAccess", "admin", u); }
bool PointEditIsAccess(Session& s, int u) { return flagOf(s, "PointEditIsAccess", "point_sprav", u); }
bool CliZadIsAccess(Session& s, int u) { return flagOf(s, "CliZadIsAccess", "cli_zad", u); }
bool NegativeRestsIsAccess(Session& s, int u) { return flagOf(s, "NegativeRestsIsAccess", "negative_rests", u); }
bool CashReportIsAccess(Session& s, int u) { return flagOf(s, "CashReportIsAccess", "cash_report_access", u); }
bool ReportIsAccess(Session& s, int u) { return flagOf(s, "ReportIsAccess", "report_access", u); }
bool SettlementsIsAccess(Session& s, int u) { return flagOf(s, "SettlementsIsAccess", "settlements_access", u); }
bool SaleMorePurchase(Session& s, int u) { return flagOf(s, "SaleMorePurchase", "sale_more_purchase", u); }
bool AllowChangePurchaseKurs(Session& s, int u) { return flagOf(s, "AllowChangePurchaseKurs", "allow_purchase_kurs", u); }
bool AllowChangeSalesKurs(Session& s, int u) { return flagOf(s, "AllowChangeSalesKurs", "allow_sales_kurs", u); }

int DaysBackward(Session& s, int u) { return daysOf(s, "DaysBackward", "days_backward", u); }
int DaysForward(Session& s, int u) { return daysOf(s, "DaysForward", "days_forward", u); }

// The missing user has to be told apart before NzValue, which would turn both cases into 0. A
// stored 0.15 gives 0.15, Null gives 0, and no row gives 1.
double MaxDiscount(Session& session, int userNumber)
{
    return inProcedure("MaxDiscount", [&] {
        const QVariant v = ReadUserColumn(session, QStringLiteral("max_discount"), userNumber);
        if (!v.isValid())
            return 1.0;
        return NzValue(v, 0.0).toDouble();
    });
}

// The word becomes part of a column name, so it is checked against the known words first: "View"
// is lowered to "view" and reads r_l_view. The error carries the word as the caller wrote it.
bool GetRouteListRight(Session& session, int userNumber, const QString& right)
{
    return inProcedure("GetRouteListRight", [&] {
        const QString word = right.toLower();
        if (!rightActionWords().contains(word))
            throw errors::itemNotFound(right);
        return NzValue(ReadUserColumn(session, QStringLiteral("r_l_") + word, userNumber), 0).toInt() != 0;
    });
}

QString GetUserName(Session& session, int userNumber)
{
    return inProcedure("GetUserName", [&] { return NzValue(ReadUserColumn(session, QStringLiteral("user_name"), userNumber), QString()).toString(); });
}

// Reads both names in one statement and goes past the values kept for a posting.
QString GetUserFullName(Session& session, int userNumber)
{
    return inProcedure("GetUserFullName", [&] {
        RecordsetPtr rs = OpenRecordset(session.mainConnection(), QStringLiteral("select user_name, user_fullname from \"user\" where (user_number=?)"),
                                        {userNumber});
        if (rs->isEmpty())
            return QString();
        const QString full = NzValue(rs->value(QStringLiteral("user_fullname")), QString()).toString();
        if (!full.isEmpty())
            return full;
        return NzValue(rs->value(QStringLiteral("user_name")), QString()).toString();
    });
}

// A Null in closed counts as active. If several rows match, the first one the database returns
// decides. The code trims the name but leaves the comparison of letter case to the database.
int GetUserNumber(Session& session, const QString& userName)
{
    return inProcedure("GetUserNumber", [&] {
        // The typed name is bound, never pasted into the statement.
        RecordsetPtr rs = OpenRecordset(session.mainConnection(),
                                        QStringLiteral("select user_number from \"user\" where (user_name=?)and((closed=0)or(closed is null))"),
                                        {userName.trimmed()});
        if (rs->isEmpty())
            return 0;
        return NzValue(rs->value(0), 0).toInt();
    });
}

} // namespace orv
