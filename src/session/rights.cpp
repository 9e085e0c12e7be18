#include "session/rights.h"

#include "audit/user_and_rights.h"
#include "db/connection.h"
#include "schema/right_actions.h"
#include "workstation/context.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "session/users.h"
#include "db/value.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "schema/schema_def.h"
#include "lang/message_ids.h"
#include "session/business_date.h"

#include <optional>

namespace orv {

namespace {

// The type whose rights a document type reads: a receipt half checked with a second department
// reads its issue half, and the related kinds read their main kind.
int effectiveType(int type, int secondPoint)
{
    int t = type;
    if (secondPoint > 0) {
        if (is(t, DocType::TransferReceipt))
            t = code(DocType::TransferIssue);
        else if (is(t, DocType::CashTransferReceipt))
            t = code(DocType::CashTransferIssue);
        else if (is(t, DocType::TransferQueryReceipt))
            t = code(DocType::TransferQuery);
    }
    return rightsTypeOf(t);
}

// The rights column of a type and an action, quoted: two digits and the action word
// ("19rollback"). Only the program's own action words make a column name, and only a column
// the table has: the file database would read an unknown quoted name as a text.
QString rightColumnName(int type, const QString& action)
{
    return (QStringLiteral("00") + QString::number(type)).right(2) + action.trimmed().toLower();
}

QString rightColumn(Context& ctx, int type, const QString& action)
{
    const QString word = action.trimmed().toLower();
    const QString column = rightColumnName(type, action);
    if (!rightActionWords().contains(word) || type < 0 || type > 99 || !ctx.mainConnection().tableColumns(QStringLiteral("user_rights")).contains(column))
        throw errors::itemNotFound(column);
    return sqlIdentifier(column);
}

// The other half of a two-sided document (issue and receipt); none for other kinds.
std::optional<DocType> partnerHalf(int t)
{
    switch (DocType(t)) {
    case DocType::TransferIssue: return DocType::TransferReceipt;
    case DocType::TransferReceipt: return DocType::TransferIssue;
    case DocType::CashTransferIssue: return DocType::CashTransferReceipt;
    case DocType::CashTransferReceipt: return DocType::CashTransferIssue;
    case DocType::TransferQuery: return DocType::TransferQueryReceipt;
    case DocType::TransferQueryReceipt: return DocType::TransferQuery;
    default: return std::nullopt;
    }
}

} // namespace

int rightsTypeOf(int type)
{
    if (is(type, DocType::CurrencyRevaluation))
        return code(DocType::Revaluation);
    if (is(type, DocType::ReturnReport))
        return code(DocType::PurchaseInvoice);
    if (is(type, DocType::ReturnToVendor))
        return code(DocType::SalesInvoice);
    return type;
}

bool GetRight(Context& ctx, int userNumber, int point, int type, const QString& action, int secondPoint)
{
    if (is(type, DocType::ClientDebtCorrection))
        return CliZadIsAccess(ctx, userNumber);
    if (point <= 0) {
        ShowMessage(ctx, Msg::NoDepartmentChosen);
        return false;
    }
    const int t = effectiveType(type, secondPoint);
    const bool answer = inProcedure("GetRight", [&] {
        const QString column = rightColumn(ctx, t, action);
        // A posting reads the user's rights once, with the user's row (its journal rows copy both).
        if (ctx.mainConnection().inPosting())
            return NzValue(readUserAndRights(ctx.mainConnection(), userNumber, point).right(rightColumnName(t, action)), 0).toInt() != 0;
        RecordsetPtr rs = OpenRecordset(ctx.mainConnection(),
                                        QStringLiteral("select %1 from user_rights where (user_number=?)and(point_number=?)").arg(column),
                                        {userNumber, point});
        return !rs->isEmpty() && NzValue(rs->value(0), 0).toInt() != 0;
    });
    if (!answer && secondPoint > 0 && partnerHalf(type))
        return GetRight(ctx, userNumber, secondPoint, code(*partnerHalf(t)), action, 0);
    return answer;
}

bool PointIsAccess(Context& ctx, int point, int userNumber)
{
    return inProcedure("PointIsAccess", [&] {
        return !OpenRecordset(ctx.mainConnection(),
                              QStringLiteral("select user_rights_number from user_rights where (point_number=?)and(user_number=?)"),
                              {point, userNumber})
                    ->isEmpty();
    });
}

int FirstAllowedPoint(Context& ctx, int userNumber, int point, int type, const QString& action)
{
    if (GetRight(ctx, userNumber, point, type, action))
        return point;
    return inProcedure("FirstAllowedPoint", [&] {
        RecordsetPtr rs;
        if (is(type, DocType::ClientDebtCorrection)) {
            // Debt corrections do not depend on the department: any own department serves.
            if (!CliZadIsAccess(ctx, userNumber))
                return 0;
            rs = OpenRecordset(ctx.mainConnection(), QStringLiteral("select point_number from point where (post=0)and(point_number>0) order by point_number"));
        } else {
            // One read for every department at once: the own departments where the user's
            // rights row grants the right.
            const QString column = rightColumn(ctx, effectiveType(type, 0), action);
            rs = OpenRecordset(ctx.mainConnection(),
                               QStringLiteral("select point.point_number from point inner join user_rights on user_rights.point_number=point.point_number "
                                              "where (point.post=0)and(point.point_number>0)and(user_rights.user_number=?)and(user_rights.%1<>0) "
                                              "order by point.point_number")
                                   .arg(column),
                               {userNumber});
        }
        if (rs->isEmpty())
            return 0;
        return NzValue(rs->value(0), 0).toInt();
    });
}

bool DateIsAccess(Context& ctx, const QDateTime& date, int userNumber)
{
    return inProcedure("DateIsAccess", [&] {
        const QDate today = ActiveDate(ctx);
        const QVariantList window = ReadUserColumns(ctx, {QStringLiteral("days_backward"), QStringLiteral("days_forward")}, userNumber);
        const QVariant backward = window.at(0);
        const QVariant forward = window.at(1);
        if (!date.isValid())
            return false;
        const QDateTime low(today.addDays(-NzValue(backward, 0).toInt()), QTime(0, 0));
        const QDateTime high(today.addDays(NzValue(forward, 0).toInt()), QTime(0, 0));
        const QDateTime d(date.date(), date.time());
        return low <= d && d <= high;
    });
}

} // namespace orv
