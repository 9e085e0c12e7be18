/*
 * Works out VAT rates and a document's discount share from the database and the global parameters,
 * keeping no state of its own. The two rate readers share one helper that turns a tax group into a
 * rate, so both treat a bad group alike. CurrentNDS calls that helper directly rather than
 * GetNDSTax, so a failure there is raised under CurrentNDS.
 */
#include "common/prices/vat.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "session/global_params.h"
#include "session/global_setting.h"

namespace orv {

namespace {

constexpr int kTaxGroups = 8;

double taxRate(Session& session, int group)
{
    if (group < 0 || group >= kTaxGroups)
        return 0;
    // Groups count from 0 but the parameters from 1: group 0 reads FiscalGroup1TaxValue, group 7
    // FiscalGroup8TaxValue.
    const QVariant v = setting::value(session, setting::FiscalGroupTaxValue(group + 1));
    return NzValue(v, 0).toDouble();
}

} // namespace

bool isNDSPayer(Session& session, int pointNumber)
{
    return inProcedure("isNDSPayer", [&] {
        return lookup::firstValue(session, QStringLiteral("select nds_payer from point where point_number = ?"), {pointNumber},
                                  QStringLiteral("nds_payer"), 0.0)
                   .toDouble() != 0;
    });
}

double GetNDSTax(Session& session, int taxGroup)
{
    return inProcedure("GetNDSTax", [&] { return taxRate(session, taxGroup); });
}

double CurrentNDS(Session& session, int pointNumber, int tovarNumber, bool tare)
{
    if (tare)
        return 0;
    return inProcedure("CurrentNDS", [&] {
        // The point's switch and the item's group in one read.
        RecordsetPtr rs = lookup::open(
            session, QStringLiteral("select (select nds_payer from point where point_number = ?) as nds_payer,"
                                    " (select count(*) from tovar where tovar_number = ?) as card,"
                                    " (select fiscal_group_number from tovar where tovar_number = ?) as fiscal_group_number"),
            {pointNumber, tovarNumber, tovarNumber});
        if (rs->eof() || NzValue(rs->value(QStringLiteral("nds_payer")), 0).toInt() == 0)
            return 0.0;
        // A missing card and a card with a Null group both give Null in fiscal_group_number. The
        // count tells them apart: without it an unknown item would be taxed as group 0.
        if (NzValue(rs->value(QStringLiteral("card")), 0).toInt() == 0)
            return 0.0;
        return taxRate(session, NzValue(rs->value(QStringLiteral("fiscal_group_number")), 0).toInt());
    });
}

double PercSkidCount(Session& session, int naklNumber, bool secondCurrency)
{
    return inProcedure("PercSkidCount", [&] {
        // Column names cannot be bound as parameters, so they are put into the text; they come
        // only from these literals.
        const QString skid = secondCurrency ? QStringLiteral("sum_skid_dol") : QStringLiteral("sum_skid");
        const QString cena = secondCurrency ? QStringLiteral("cena_dol") : QStringLiteral("cena_rozn");
        RecordsetPtr rs = lookup::open(session,
                                       QStringLiteral("select sum(%1 * kol) as s_sk, sum((%2 + %1) * kol) as s_nakl"
                                                      " from list where nakl_number = ?")
                                           .arg(skid, cena),
                                       {naklNumber});
        if (rs->eof())
            return 0.0;
        const double total = NzValue(rs->value(QStringLiteral("s_nakl")), 0).toDouble();
        // A document without lines still gives one row with Null sums, which ends here instead of
        // dividing by zero. With price 90, discount 10 and quantity 2 the share is 20 / 200 = 0.1.
        if (total == 0)
            return 0.0;
        return NzValue(rs->value(QStringLiteral("s_sk")), 0).toDouble() / total;
    });
}

} // namespace orv
