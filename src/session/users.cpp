#include "session/users.h"

#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "db/query_runner.h"
#include "db/value.h"

namespace orv {

namespace {

bool flagOf(Context& ctx, const char* procedure, const char* column, int userNumber)
{
    QVariant v;
    if (!ReadUserColumn(ctx, QString::fromLatin1(procedure), QString::fromLatin1(column), userNumber, &v))
        return false;
    return NzValue(v, 0).toInt() != 0;
}

int daysOf(Context& ctx, const char* procedure, const char* column, int userNumber)
{
    QVariant v;
    if (!ReadUserColumn(ctx, QString::fromLatin1(procedure), QString::fromLatin1(column), userNumber, &v))
        return 0;
    return NzValue(v, 0).toInt();
}

} // namespace

bool ReadUserColumn(Context& ctx, const QString& procedure, const QString& column, int userNumber, QVariant* value)
{
    *value = QVariant();
    try {
        RecordsetPtr rs = OpenRecordset(ctx, QStringLiteral("select %1 from \"user\" where (user_number=?)").arg(column), ctx.dbs.get(),
                                        LockType::ReadOnly, {userNumber});
        if (!rs->isOpen())
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
        if (!rs->isEmpty())
            *value = rs->value(0);
        return true;
    } catch (const std::exception& e) {
        ReportError(ctx, procedure, -1, e);
        return false;
    }
}

bool TovarListIsAccess(Context& ctx, int u) { return flagOf(ctx, "TovarListIsAccess", "tovar_sprav", u); }
bool ClientListIsAccess(Context& ctx, int u) { return flagOf(ctx, "ClientListIsAccess", "cli_sprav", u); }
bool ArticlListIsAccess(Context& ctx, int u) { return flagOf(ctx, "ArticlListIsAccess", "articl_sprav", u); }
bool RouteListIsAccess(Context& ctx, int u) { return flagOf(ctx, "RouteListIsAccess", "route_sprav", u); }
bool AdminIsAccess(Context& ctx, int u) { return flagOf(ctx, "AdminIsAccess", "admin", u); }
bool PointEditIsAccess(Context& ctx, int u) { return flagOf(ctx, "PointEditIsAccess", "point_sprav", u); }
bool CliZadIsAccess(Context& ctx, int u) { return flagOf(ctx, "CliZadIsAccess", "cli_zad", u); }
bool NegativeRestsIsAccess(Context& ctx, int u) { return flagOf(ctx, "NegativeRestsIsAccess", "negative_rests", u); }
bool CashReportIsAccess(Context& ctx, int u) { return flagOf(ctx, "CashReportIsAccess", "cash_report_access", u); }
bool ReportIsAccess(Context& ctx, int u) { return flagOf(ctx, "ReportIsAccess", "report_access", u); }
bool SettlementsIsAccess(Context& ctx, int u) { return flagOf(ctx, "SettlementsIsAccess", "settlements_access", u); }
bool SaleMorePurchase(Context& ctx, int u) { return flagOf(ctx, "SaleMorePurchase", "sale_more_purchase", u); }
bool AllowChangePurchaseKurs(Context& ctx, int u) { return flagOf(ctx, "AllowChangePurchaseKurs", "allow_purchase_kurs", u); }
bool AllowChangeSalesKurs(Context& ctx, int u) { return flagOf(ctx, "AllowChangeSalesKurs", "allow_sales_kurs", u); }

int DaysBackward(Context& ctx, int u) { return daysOf(ctx, "DaysBackward", "days_backward", u); }
int DaysForward(Context& ctx, int u) { return daysOf(ctx, "DaysForward", "days_forward", u); }

double MaxDiscount(Context& ctx, int userNumber)
{
    QVariant v;
    // A failed read gives nothing: a discount limit that could not be read allows no discount.
    if (!ReadUserColumn(ctx, QStringLiteral("MaxDiscount"), QStringLiteral("max_discount"), userNumber, &v))
        return 0;
    if (!v.isValid())
        return 1;
    return NzValue(v, 0.0).toDouble();
}

bool GetRouteListRight(Context& ctx, int userNumber, const QString& right)
{
    static const QStringList known = {QStringLiteral("view"), QStringLiteral("edit"), QStringLiteral("approve"), QStringLiteral("rollback"),
                                      QStringLiteral("delete")};
    const QString word = right.toLower();
    if (!known.contains(word)) {
        ReportError(ctx, QStringLiteral("GetRouteListRight"), -1,
                    ErrorInfo{ErrorNumber::ItemNotFound,
                              QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."),
                              QStringLiteral("orv3")});
        return false;
    }
    QVariant v;
    if (!ReadUserColumn(ctx, QStringLiteral("GetRouteListRight"), QStringLiteral("r_l_") + word, userNumber, &v))
        return false;
    return NzValue(v, 0).toInt() != 0;
}

QString GetUserName(Context& ctx, int userNumber)
{
    QVariant v;
    if (!ReadUserColumn(ctx, QStringLiteral("GetUserName"), QStringLiteral("user_name"), userNumber, &v))
        return {};
    return NzValue(v, QString()).toString();
}

QString GetUserFullName(Context& ctx, int userNumber)
{
    try {
        RecordsetPtr rs = OpenRecordset(ctx, QStringLiteral("select user_name, user_fullname from \"user\" where (user_number=?)"),
                                        ctx.dbs.get(), LockType::ReadOnly, {userNumber});
        if (!rs->isOpen())
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
        if (rs->isEmpty())
            return {};
        const QString full = NzValue(rs->value(QStringLiteral("user_fullname")), QString()).toString();
        if (!full.isEmpty())
            return full;
        return NzValue(rs->value(QStringLiteral("user_name")), QString()).toString();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetUserFullName"), -1, e);
        return {};
    }
}

int GetUserNumber(Context& ctx, const QString& userName)
{
    try {
        // The typed name is bound, never pasted into the statement.
        RecordsetPtr rs = OpenRecordset(ctx,
                                        QStringLiteral("select user_number from \"user\" where (user_name=?)and((closed=0)or(closed is null))"),
                                        ctx.dbs.get(), LockType::ReadOnly, {userName.trimmed()});
        if (!rs->isOpen())
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
        if (rs->isEmpty())
            return 0;
        return NzValue(rs->value(0), 0).toInt();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetUserNumber"), -1, e);
        return 0;
    }
}

} // namespace orv
