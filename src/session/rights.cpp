#include "session/rights.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "db/query_runner.h"
#include "session/users.h"
#include "db/value.h"
#include "lang/messages.h"
#include "schema/schema_def.h"
#include "session/business_date.h"

namespace orv {

namespace {

// The type whose rights a document type reads.
int effectiveType(int type, int secondPoint)
{
    int t = type;
    if (secondPoint > 0) {
        if (t == 3)
            t = 2;
        else if (t == 15)
            t = 9;
        else if (t == 22)
            t = 21;
    }
    if (t == 6)
        t = 4;
    else if (t == 16)
        t = 1;
    else if (t == 23)
        t = 0;
    return t;
}

// The rights column of a type and an action, quoted: two digits and the action word
// ("19rollback"). Only the program's own action words make a column name, and only a column
// the table has: the file database would read an unknown quoted name as a text.
QString rightColumn(Context& ctx, int type, const QString& action)
{
    static const QStringList actions = {QStringLiteral("view"), QStringLiteral("edit"), QStringLiteral("approve"), QStringLiteral("rollback"),
                                        QStringLiteral("delete")};
    const QString word = action.trimmed().toLower();
    const QString column = (QStringLiteral("00") + QString::number(type)).right(2) + word;
    if (!actions.contains(word) || type < 0 || type > 99 || !ctx.dbs ||
        !ctx.dbs->tableColumns(QStringLiteral("user_rights")).contains(column))
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return sqlIdentifier(column);
}

int partnerHalf(int t)
{
    switch (t) {
    case 2: return 3;
    case 3: return 2;
    case 9: return 15;
    case 15: return 9;
    case 21: return 22;
    case 22: return 21;
    default: return t;
    }
}

bool isTwoSided(int type)
{
    return type == 2 || type == 3 || type == 9 || type == 15 || type == 21 || type == 22;
}

void requireOpen(const RecordsetPtr& rs)
{
    if (!rs->isOpen())
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

} // namespace

bool GetRight(Context& ctx, int userNumber, int point, int type, const QString& action, int secondPoint)
{
    if (type == 10)
        return CliZadIsAccess(ctx, userNumber);
    bool answer = false;
    int t = 0;
    try {
        t = effectiveType(type, secondPoint);
        if (point <= 0) {
            ShowMessage(ctx, 349);
            return false;
        }
        const QString column = rightColumn(ctx, t, action);
        RecordsetPtr rs = OpenRecordset(ctx,
                                        QStringLiteral("select %1 from user_rights where (user_number=?)and(point_number=?)").arg(column),
                                        ctx.dbs.get(), LockType::ReadOnly, {userNumber, point});
        requireOpen(rs);
        if (!rs->isEmpty())
            answer = NzValue(rs->value(0), 0).toInt() != 0;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetRight"), -1, e);
        return false;
    }
    if (!answer && secondPoint > 0 && isTwoSided(type))
        return GetRight(ctx, userNumber, secondPoint, partnerHalf(t), action, 0);
    return answer;
}

bool PointIsAccess(Context& ctx, int point, int userNumber)
{
    try {
        RecordsetPtr rs = OpenRecordset(ctx, QStringLiteral("select user_rights_number from user_rights where (point_number=?)and(user_number=?)"),
                                        ctx.dbs.get(), LockType::ReadOnly, {point, userNumber});
        requireOpen(rs);
        return !rs->isEmpty();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("PointIsAccess"), -1, e);
        return false;
    }
}

int FirstAllowedPoint(Context& ctx, int userNumber, int point, int type, const QString& action)
{
    if (GetRight(ctx, userNumber, point, type, action))
        return point;
    try {
        RecordsetPtr rs;
        if (type == 10) {
            // Debt corrections do not depend on the department: any own department serves.
            if (!CliZadIsAccess(ctx, userNumber))
                return 0;
            rs = OpenRecordset(ctx, QStringLiteral("select point_number from point where (post=0)and(point_number>0) order by point_number"),
                               ctx.dbs.get());
        } else {
            // One read for every department at once: the own departments where the user's
            // rights row grants the right.
            const QString column = rightColumn(ctx, effectiveType(type, 0), action);
            rs = OpenRecordset(ctx,
                               QStringLiteral("select point.point_number from point inner join user_rights on user_rights.point_number=point.point_number "
                                              "where (point.post=0)and(point.point_number>0)and(user_rights.user_number=?)and(user_rights.%1<>0) "
                                              "order by point.point_number")
                                   .arg(column),
                               ctx.dbs.get(), LockType::ReadOnly, {userNumber});
        }
        requireOpen(rs);
        if (rs->isEmpty())
            return 0;
        return NzValue(rs->value(0), 0).toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("FirstAllowedPoint"), -1, e);
        return 0;
    }
}

bool DateIsAccess(Context& ctx, const QDateTime& date, int userNumber)
{
    try {
        const QDate today = ActiveDate(ctx);
        // The business date could not be read (reported by ActiveDate): no date is allowed.
        if (today < QDate(1900, 1, 1))
            return false;
        QVariant backward;
        QVariant forward;
        if (!ReadUserColumn(ctx, QStringLiteral("DaysBackward"), QStringLiteral("days_backward"), userNumber, &backward) ||
            !ReadUserColumn(ctx, QStringLiteral("DaysForward"), QStringLiteral("days_forward"), userNumber, &forward))
            return false;
        if (!date.isValid())
            return false;
        const QDateTime low(today.addDays(-NzValue(backward, 0).toInt()), QTime(0, 0));
        const QDateTime high(today.addDays(NzValue(forward, 0).toInt()), QTime(0, 0));
        const QDateTime d(date.date(), date.time());
        return low <= d && d <= high;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("DateIsAccess"), -1, e);
        return false;
    }
}

} // namespace orv

