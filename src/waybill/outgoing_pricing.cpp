/*
 * Works out a line's sale price in both currencies from the header's discount settings.
 * outgoingPricingOf reads those settings once, and outgoingLinePrice then picks a price, converts
 * it through the rate and applies the two lower limits.
 */
#include "waybill/outgoing_pricing.h"

#include <cmath>

#include "common/prices/rounding.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/value.h"
#include "waybill/outgoing_header.h"
#include "workstation/context.h"

namespace orv {

namespace {

constexpr int kDivisionByZero = 11;

double discounted(double price, double discount)
{
    // By the decimal value: 1.50 less 5 % is 1.425, which is 1.43.
    return roundCents((1 - discount) * price);
}

} // namespace

// Only an exact 0 is refused; the check turns what would be an infinite price into an error.
double perRate(double value, double kurs)
{
    if (kurs == 0)
        throw Error(kDivisionByZero, QStringLiteral("Division by zero"));
    return value / kurs;
}

OutgoingPricing outgoingPricingOf(Context& ctx, const HeaderAccess& header)
{
    OutgoingPricing p;
    p.discountType = int(nz(header.value(QStringLiteral("cena_rozn_select"))));
    p.clientDiscount = nz(header.value(QStringLiteral("client_discount")));
    p.kurs = nz(header.value(QStringLiteral("kurs")));
    p.secondCurrencyLeads = ctx.valP() != 0;
    return p;
}

LinePrice outgoingLinePrice(Context& ctx, const OutgoingPricing& pricing, double base, double baseDol, double level,
                            double levelDol, double discountLimitation, bool discountOnlyWhenPositive)
{
    double p = base;
    double d = baseDol;
    if (discountTypeUsesClientDiscount(pricing.discountType)) {
        if (pricing.clientDiscount > 0 || !discountOnlyWhenPositive) {
            p = discounted(base, pricing.clientDiscount);
            d = discounted(baseDol, pricing.clientDiscount);
        }
    } else {
        p = level;
        d = levelDol;
    }
    // One currency is always recalculated, even when both were discounted above, so the pair
    // agrees with the rate before the limits are tested.
    if (pricing.secondCurrencyLeads)
        p = pricing.kurs * d;
    else
        d = perRate(p, pricing.kurs);

    // With base 100, a price of 90, a rate of 2.5 and a limitation of 0.05, the floor is 95, so
    // the pair becomes 95 and 38.
    const double floor = (1 - discountLimitation) * base;
    if (aboveAmount(ctx, floor, p)) {
        p = floor;
        d = perRate(p, pricing.kurs);
    }
    // Tested after the first limit because it must see the amount that limit may have raised. With
    // a positive rate, raising d also raises p, so the first floor still holds.
    const double floorDol = (1 - discountLimitation) * baseDol;
    if (aboveAmount(ctx, floorDol, d)) {
        d = floorDol;
        p = pricing.kurs * d;
    }
    // Stored without the noise of the arithmetic (2.92 x 2.5 is 7.3, not 7.300000000000001).
    return {roundNoise(p), roundNoise(d)};
}

} // namespace orv
