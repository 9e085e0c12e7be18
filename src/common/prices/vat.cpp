#include "common/prices/vat.h"

#include "common/lookup.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "db/value.h"

namespace orv {

namespace {

double taxRate(Context& ctx, int group)
{
    if (group < 0 || group > 7)
        return 0;
    const QVariant v = GetORVParam(ctx, QStringLiteral("FiscalGroup%1TaxValue").arg(group + 1), group == 0 ? 0.2 : 0.0);
    return NzValue(v, 0).toDouble();
}

} // namespace

bool isNDSPayer(Context& ctx, int pointNumber)
{
    try {
        return lookup::firstValue(ctx, QStringLiteral("select nds_payer from point where point_number = ?"), {pointNumber},
                                 QStringLiteral("nds_payer"), 0.0).toDouble() != 0;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("isNDSPayer"), -1, e);
        return false;
    }
}

double GetNDSTax(Context& ctx, int taxGroup)
{
    try {
        return taxRate(ctx, taxGroup);
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("GetNDSTax"), -1, e);
        return 0;
    }
}

double CurrentNDS(Context& ctx, int pointNumber, int tovarNumber, bool tare)
{
    try {
        if (tare)
            return 0;
        // The point's switch and the item's group in one read.
        RecordsetPtr rs = lookup::open(
            ctx, QStringLiteral("select (select nds_payer from point where point_number = ?) as nds_payer,"
                                " (select count(*) from tovar where tovar_number = ?) as card,"
                                " (select fiscal_group_number from tovar where tovar_number = ?) as fiscal_group_number"),
            {pointNumber, tovarNumber, tovarNumber});
        if (rs->eof() || NzValue(rs->value(QStringLiteral("nds_payer")), 0).toInt() == 0)
            return 0;
        if (NzValue(rs->value(QStringLiteral("card")), 0).toInt() == 0)
            return 0;
        return taxRate(ctx, NzValue(rs->value(QStringLiteral("fiscal_group_number")), 0).toInt());
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("CurrentNDS"), -1, e);
        return 0;
    }
}

double PercSkidCount(Context& ctx, int naklNumber, bool secondCurrency)
{
    try {
        const QString skid = secondCurrency ? QStringLiteral("sum_skid_dol") : QStringLiteral("sum_skid");
        const QString cena = secondCurrency ? QStringLiteral("cena_dol") : QStringLiteral("cena_rozn");
        RecordsetPtr rs = lookup::open(ctx,
                                             QStringLiteral("select sum(%1 * kol) as s_sk, sum((%2 + %1) * kol) as s_nakl"
                                                            " from list where nakl_number = ?")
                                                 .arg(skid, cena),
                                             {naklNumber});
        if (rs->eof())
            return 0;
        const double total = NzValue(rs->value(QStringLiteral("s_nakl")), 0).toDouble();
        if (total == 0)
            return 0;
        return NzValue(rs->value(QStringLiteral("s_sk")), 0).toDouble() / total;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("PercSkidCount"), -1, e);
        return 0;
    }
}

} // namespace orv
