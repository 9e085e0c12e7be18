/*
 * Prices and fills an order line from its goods card. orderLineFill reads the quantities, loads
 * the card's price levels, lets orderLinePrice choose and convert a price for the order, and
 * writes the result to the row. The same levels also serve orderReferencePrice, which gives the
 * pair that discounts are measured against.
 */
#include "orders/order_line_fill.h"

#include "common/lookup.h"
#include "db/recordset.h"
#include "db/value.h"
#include "orders/order_line_calc.h"

#include <cmath>

namespace orv {

namespace {

// Must equal the length of the arrays in GoodsLevelPrices, which are indexed up to kLevels - 1.
constexpr int kLevels = 15;


// Level 1 has a name of its own: it gives cena_rozn_sprav, level 2 gives cena_rozn2, and the
// second currency adds _dol.
QString levelColumn(int k, bool second)
{
    const QString base = k == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(k);
    return second ? base + QStringLiteral("_dol") : base;
}

QString levelColumns()
{
    QStringList out;
    for (int k = 1; k <= kLevels; ++k)
        out << levelColumn(k, false) << levelColumn(k, true);
    return out.join(QStringLiteral(", "));
}

} // namespace

double GoodsLevelPrices::level(int k, bool secondCurrency) const
{
    if (k < 1 || k > kLevels)
        return 0;
    return secondCurrency ? second[size_t(k - 1)] : home[size_t(k - 1)];
}

bool readGoodsLevelPrices(Session& session, int tovarNumber, GoodsLevelPrices& out)
{
    // Cleared first, so a goods number without a card cannot leave the levels of an earlier call
    // in out.
    out = {};
    RecordsetPtr rs = lookup::open(session, QStringLiteral("select %1 from tovar where tovar_number=?").arg(levelColumns()), {tovarNumber});
    if (rs->eof())
        return false;
    for (int k = 1; k <= kLevels; ++k) {
        out.home[size_t(k - 1)] = nz(rs->value(levelColumn(k, false)));
        out.second[size_t(k - 1)] = nz(rs->value(levelColumn(k, true)));
    }
    return true;
}

LinePrice orderReferencePrice(const GoodsLevelPrices& prices, int priceChoice)
{
    // Choices 0, 1 and 2 all lead to level 1, and 3 leads to level 2. Only 0 and 1 take the
    // discount in orderLinePrice.
    const int k = priceChoice <= 1 ? 1 : priceChoice - 1;
    return {prices.level(k, false), prices.level(k, true)};
}

LinePrice orderLinePrice(const GoodsLevelPrices& prices, const OrderPricing& pricing)
{
    LinePrice p = orderReferencePrice(prices, pricing.priceChoice);
    if (pricing.priceChoice <= 1) {
        // A discount of 0.1 on 19.99 gives 17.991, stored as 17.99.
        p.home = roundToCents((1 - pricing.discount) * p.home);
        p.second = roundToCents((1 - pricing.discount) * p.second);
    }
    const double rate = usableRate(pricing.rate);
    // Only the leading currency's card price survives; the other is recomputed by the order's rate
    // and is not rounded again.
    if (pricing.secondCurrency)
        return {p.second * rate, p.second};
    return {p.home, p.home / rate};
}

void orderLineFill(Session& session, const OrderPricing& pricing, int tovarNumber, LineRow& row)
{
    RecordsetPtr goods = lookup::open(session, QStringLiteral("select kol_in_pak, kol_default, all_kol from tovar where tovar_number=?"), {tovarNumber});
    // Leaving before the first setValue keeps the row untouched.
    if (goods->eof())
        return;
    const double inPak = nz(goods->value(QStringLiteral("kol_in_pak")));
    const double proposed = nz(goods->value(QStringLiteral("kol_default")));
    const bool byBatch = nz(goods->value(QStringLiteral("all_kol"))) != 0;
    const double kol = byBatch || proposed < 0 ? 0.0 : proposed;
    // A default of 14 in packs of 6 gives 2 packs and 2 loose; a pack size of 0 gives no packs and
    // avoids the division.
    const double pak = inPak > 0 ? std::floor(kol / inPak) : 0.0;
    row.setValue(QStringLiteral("tovar_number"), tovarNumber);
    row.setValue(QStringLiteral("nakl_number"), pricing.naklNumber);
    row.setValue(QStringLiteral("kol_in_pak"), inPak);
    row.setValue(QStringLiteral("kol"), kol);
    row.setValue(QStringLiteral("kol_pak"), pak);
    row.setValue(QStringLiteral("kol_add"), row.looseUnitsShown() ? kol - inPak * pak : 0.0);
    row.setValue(QStringLiteral("cena_zak"), 0.0);
    row.setValue(QStringLiteral("cena_zak_dol"), 0.0);
    GoodsLevelPrices prices;
    readGoodsLevelPrices(session, tovarNumber, prices);
    const LinePrice price = orderLinePrice(prices, pricing);
    row.setValue(QStringLiteral("cena_rozn"), price.home);
    row.setValue(QStringLiteral("cena_dol"), price.second);
    row.setValue(QStringLiteral("sum_skid"), prices.level(1, false) - price.home);
    row.setValue(QStringLiteral("sum_skid_dol"), prices.level(1, true) - price.second);
}

} // namespace orv
