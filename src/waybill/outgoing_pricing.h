#pragma once
#include <QVariant>

namespace orv {

class Context;
class HeaderAccess;

// The header values an outgoing line is priced by: the discount type (cena_rozn_select: 0
// fixed and 1 variable client discount on the batch's own price, 2 to 16 the goods card's
// price level type - 1), the client discount as a fraction and the rate (first-currency units
// per unit of the second currency). Null reads as 0.
struct OutgoingPricing {
    int discountType = 0;
    double clientDiscount = 0;
    double kurs = 0;
    bool secondCurrencyLeads = false;   // the workstation's second-currency mode
};

// Read from the current row of the header record.
OutgoingPricing outgoingPricingOf(Context& ctx, const HeaderAccess& header);

// Whether the discount type prices from the batch with the client discount.
inline bool discountTypeUsesClientDiscount(int discountType) { return discountType == 0 || discountType == 1; }

struct LinePrice {
    double cena_rozn = 0;
    double cena_dol = 0;
};

// The sale price of a line in both currencies. `base`/`baseDol` are the batch's own prices,
// `level`/`levelDol` the price level's (used for types 2 to 16). The client discount is taken
// off the base prices and rounded to cents (halves upward) for types 0 and 1; when
// `discountOnlyWhenPositive` a discount of 0 leaves the price unrounded. The leading currency
// gives the other through the rate; then neither price may fall below (1 - discount
// limitation) x its base price, each raised price giving the other. A rate of 0 raises
// (division by zero); the raised prices are not rounded.
LinePrice outgoingLinePrice(Context& ctx, const OutgoingPricing& pricing, double base, double baseDol, double level,
                            double levelDol, double discountLimitation, bool discountOnlyWhenPositive);

// value / kurs; a rate of 0 raises "Division by zero" as the rate conversions of a line do.
double perRate(double value, double kurs);

} // namespace orv
