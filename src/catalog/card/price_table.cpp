/*
 * Keeps a goods item's price levels consistent when a price, a rule or the method changes. A typed
 * price flows outward: the other currency, then the level's percentage, then, for level 1 in the
 * discount method, the levels derived from it. A changed rule flows the other way, from the
 * percentage to the price. Both paths read the method in m_markup, so it has to be set by
 * loadMethod or switchMethod before a cell change is handled.
 */
#include "catalog/card/price_table.h"

#include "common/prices/price_rules.h"
#include "db/error.h"

namespace orv {

namespace {

// Written as a negated comparison so that a NaN rate is refused along with 0 and negative ones.
void requireRate(const PriceRates& rates)
{
    if (!(rates.rate > 0))
        throw Error(11, QStringLiteral("The exchange rate is not above 0: prices in the second currency cannot be derived."));
}

// Sets the leading currency's price and lets the other follow by the rate.
void setLeading(PriceLevel& level, double price, const PriceRates& rates)
{
    // With a rate of 40 and the home currency leading, a price of 100 gives 2.5 in the second
    // currency; with the second currency leading, 2.5 gives 100.
    if (rates.secondCurrencyLeads) {
        level.cenaDol = price;
        level.cenaRozn = price * rates.rate;
    } else {
        level.cenaRozn = price;
        level.cenaDol = price / rates.rate;
    }
}

double leading(const PriceLevel& level, const PriceRates& rates) { return rates.secondCurrencyLeads ? level.cenaDol : level.cenaRozn; }

} // namespace

void PriceTable::loadMethod(bool markup)
{
    m_markup = markup;
    if (!markup) {
        PriceLevel& first = m_levels[0];
        first.fixedMarkup = first.fixedMarkupDol = first.discountPercent = 0;
        first.discountCalcOn = false;
    }
}

void PriceTable::cellChanged(int number, PriceColumn column, const PriceRates& rates)
{
    // Checked before anything is derived, so a bad rate raises without touching the dependent
    // values.
    requireRate(rates);
    PriceLevel& row = level(number);
    const PriceLevel& first = m_levels[0];
    switch (column) {
    case PriceColumn::CenaRozn:
    case PriceColumn::CenaDol: {
        const bool dol = column == PriceColumn::CenaDol;
        if (dol)
            row.cenaRozn = row.cenaDol * rates.rate;
        else
            row.cenaDol = row.cenaRozn / rates.rate;
        const double price = dol ? row.cenaDol : row.cenaRozn;
        if (!m_markup) {
            // A level-1 price of 0 gives no discount to measure against.
            const double base = dol ? first.cenaDol : first.cenaRozn;
            // With level 1 at 200, a typed 150 gives 1 - 150 / 200 = 0.25.
            row.discountPercent = base != 0 ? 1 - price / base : 0;
            if (number == 1) {
                row.discountPercent = 0;
                deriveFromFirst(rates);
            }
        } else {
            const double cost = dol ? rates.purchaseDol : rates.purchase;
            const double fixed = dol ? row.fixedMarkupDol : row.fixedMarkup;
            // The inverse of the markup formula below: cost 100, fixed markup 20 and price 150
            // give 150 / 120 - 1 = 0.25. Without a purchase price the percentage becomes 0.
            row.discountPercent = cost > 0 && cost + fixed != 0 ? price / (cost + fixed) - 1 : 0;
        }
        return;
    }
    case PriceColumn::FixedMarkup:
    case PriceColumn::FixedMarkupDol:
    case PriceColumn::DiscountPercent:
    case PriceColumn::DiscountCalcOn:
    case PriceColumn::RoundTo:
        break;
    }
    if (!row.discountCalcOn)
        return;
    if (!m_markup) {
        // Level 1 is the base of the discounts, so it has nothing to be derived from.
        if (number == 1)
            return;
        setLeading(row, RoundPrice((1 - row.discountPercent) * leading(first, rates), row.roundTo), rates);
        return;
    }
    if (rates.secondCurrencyLeads) {
        // The fixed markup follows the leading currency even if the user edited the other one,
        // whose value is overwritten here.
        row.fixedMarkup = row.fixedMarkupDol * rates.rate;
        setLeading(row, RoundPrice((1 + row.discountPercent) * (rates.purchaseDol + row.fixedMarkupDol), row.roundTo), rates);
    } else {
        row.fixedMarkupDol = row.fixedMarkup / rates.rate;
        setLeading(row, RoundPrice((1 + row.discountPercent) * (rates.purchase + row.fixedMarkup), row.roundTo), rates);
    }
}

void PriceTable::deriveFromFirst(const PriceRates& rates)
{
    const double base = leading(m_levels[0], rates);
    for (int i = 1; i < kLevels; ++i) {
        PriceLevel& row = m_levels[i];
        if (row.discountCalcOn)
            setLeading(row, RoundPrice((1 - row.discountPercent) * base, row.roundTo), rates);
    }
}

void PriceTable::switchMethod(bool markup, const PriceRates& rates)
{
    if (markup == m_markup)
        return;
    m_markup = markup;
    const PriceLevel& first = m_levels[0];
    const double base = markup ? rates.purchase : first.cenaRozn;
    const double baseDol = markup ? rates.purchaseDol : first.cenaDol;
    // Without both bases no ratio can be formed: the new method stays in force and the percentages
    // keep their old values.
    if (!(base > 0 && baseDol > 0))
        return;
    for (PriceLevel& row : m_levels) {
        // At a purchase price of 100, a price of 130 becomes a markup of 0.3; with level 1 at 200,
        // a price of 150 becomes a discount of 0.25.
        const double ratio = rates.secondCurrencyLeads ? row.cenaDol / baseDol : row.cenaRozn / base;
        row.discountPercent = markup ? ratio - 1 : 1 - ratio;
    }
}

} // namespace orv
