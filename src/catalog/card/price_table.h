#pragma once
#include <QString>

#include <array>

namespace orv {

// One retail price level of the goods card: its prices in both currencies and its rule.
struct PriceLevel {
    QString name;                 // the level's display name (price_list_names)
    double cenaRozn = 0;          // sale price, home currency
    double cenaDol = 0;           // sale price, second currency
    double fixedMarkup = 0;       // added to the purchase price before the markup, home currency
    double fixedMarkupDol = 0;    // the same, second currency
    double discountPercent = 0;   // a fraction: discount from level 1, or markup on the purchase price
    bool discountCalcOn = false;  // the level's price is derived by its rule
    int roundTo = 0;              // rounding mode 0 to 5 of the derived price
};

enum class PriceColumn { CenaRozn, CenaDol, FixedMarkup, FixedMarkupDol, DiscountPercent, DiscountCalcOn, RoundTo };

// What the rules read besides the table: the exchange rate (home units per second-currency
// unit), whether the second currency leads, and the last purchase prices.
struct PriceRates {
    double rate = 1;
    bool secondCurrencyLeads = false;
    double purchase = 0;      // P
    double purchaseDol = 0;   // P$
};

// The fifteen price levels of a goods item and their two methods: the discount method derives a
// level as a discount from level 1, the markup method as a markup on the last purchase price
// plus the level's fixed markup. The leading currency is computed and rounded; the other follows
// by the rate, unrounded. Everything works on the card's copy; the save writes it.
class PriceTable {
public:
    static constexpr int kLevels = 15;

    std::array<PriceLevel, kLevels>& levels() { return m_levels; }
    const std::array<PriceLevel, kLevels>& levels() const { return m_levels; }
    PriceLevel& level(int number) { return m_levels.at(number - 1); }   // 1 to 15
    const PriceLevel& level(int number) const { return m_levels.at(number - 1); }

    bool markup() const { return m_markup; }
    // Sets the method as loaded, recomputing nothing. In the discount method level 1 is the
    // base of the discounts: its rule reads as none.
    void loadMethod(bool markup);

    // After the user changed a cell of level `number`: a typed price gives the other currency
    // and the level's percentage (level 1's new price carries through every derived level in
    // the discount method); a changed rule derives the level's price when its rule is on.
    // A rate of 0 or less raises (a price would become infinite).
    void cellChanged(int number, PriceColumn column, const PriceRates& rates);

    // The user chose a method: the percentages of every level are taken from the prices (the
    // prices stay); choosing the method in force does nothing.
    void switchMethod(bool markup, const PriceRates& rates);

private:
    void deriveFromFirst(const PriceRates& rates);

    std::array<PriceLevel, kLevels> m_levels;
    bool m_markup = false;
};

} // namespace orv
