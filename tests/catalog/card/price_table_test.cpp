/*
 * Checks how the price table keeps a level's two currency prices and its percentage in step when
 * one cell changes. Each test writes cells straight through level(), which derives nothing, and
 * then calls cellChanged or switchMethod, which does the arithmetic with the rates passed in. In
 * the discount method a percentage is taken off level 1's price; in the markup method it is added
 * to the purchase price plus the fixed markup. The table runs in memory, so no database or fixture
 * is needed.
 */
#include "catalog/card/price_table.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {
namespace {

// The two purchase prices are given separately and not derived from the rate, so a test can leave
// out one or both; 0 stands for no purchase price.
PriceRates home(double rate = 40, double purchase = 0, double purchaseDol = 0) { return {rate, false, purchase, purchaseDol}; }
PriceRates second(double rate = 40, double purchase = 0, double purchaseDol = 0) { return {rate, true, purchase, purchaseDol}; }

// A discount table with level 1 at `first` in the leading currency of `rates`.
PriceTable discountTable(double first, const PriceRates& rates)
{
    PriceTable t;
    t.loadMethod(false);
    // Both currencies of level 1 are filled here because no cellChanged call follows to derive the
    // second one. The rate must not be 0, as the home branch divides by it.
    if (rates.secondCurrencyLeads) {
        t.level(1).cenaDol = first;
        t.level(1).cenaRozn = first * rates.rate;
    } else {
        t.level(1).cenaRozn = first;
        t.level(1).cenaDol = first / rates.rate;
    }
    return t;
}

// One change of one cell and what the changed level holds after it, by method, currency,
// rounding mode and the level-1 base.
TEST(PriceTableTest, ACellChangeDerivesTheLevelByItsMethodAndLeadingCurrency)
{
    const struct {
        const char* what;
        // A function rather than a ready table, so the table is built when its case runs and no
        // case sees another's edits.
        std::function<PriceTable()> arrange;
        int level;
        PriceColumn column;
        PriceRates rates;
        double cenaRozn, cenaDol, percent;
    } cases[] = {
        {"discount 15 % of 100 to units",
         [] {
             PriceTable t = discountTable(100, home());
             // The values run: home price, dollar price, fixed markup in home currency and in
             // dollars, percentage, rule switch, rounding mode.
             t.level(3) = {{}, 0, 0, 0, 0, 0.15, true, 3};
             return t;
         },
         3, PriceColumn::DiscountCalcOn, home(), 85, 85.0 / 40, 0.15},
        {"discount 12.5 % of 99.99 to hundredths",
         [] {
             PriceTable t = discountTable(99.99, home());
             // 99.99 x 0.875 = 87.49125, rounded to 87.49. The dollar price is the rounded home
             // price divided by the rate and is not rounded itself.
             t.level(2) = {{}, 0, 0, 0, 0, 0.125, true, 1};
             return t;
         },
         2, PriceColumn::RoundTo, home(), 87.49, 87.49 / 40, 0.125},
        {"discount 12.5 % of 99.99 to tens",
         [] {
             PriceTable t = discountTable(99.99, home());
             t.level(2) = {{}, 0, 0, 0, 0, 0.125, true, 4};
             return t;
         },
         2, PriceColumn::RoundTo, home(), 90, 90.0 / 40, 0.125},
        {"discount 12.5 % of 99.99 unrounded",
         [] {
             PriceTable t = discountTable(99.99, home());
             t.level(2) = {{}, 0, 0, 0, 0, 0.125, true, 0};
             return t;
         },
         2, PriceColumn::DiscountPercent, home(), 87.49125, 87.49125 / 40, 0.125},
        {"second currency leads: the dollar price is rounded, the home price follows",
         [] {
             PriceTable t = discountTable(10, second());
             // 10 x 0.85 = 8.5 dollars, then 8.5 x 40 = 340.
             t.level(2) = {{}, 0, 0, 0, 0, 0.15, true, 2};
             return t;
         },
         2, PriceColumn::DiscountPercent, second(), 340, 8.5, 0.15},
        {"a rule switched off derives nothing",
         [] {
             PriceTable t = discountTable(100, home());
             // An applied rule would replace 7 by 100 x 0.5 = 50.
             t.level(2) = {{}, 7, 7.0 / 40, 0, 0, 0.5, false, 3};
             return t;
         },
         2, PriceColumn::DiscountPercent, home(), 7, 7.0 / 40, 0.5},
        {"a typed price gives the discount from level 1, rule on or off",
         [] {
             PriceTable t = discountTable(100, home());
             // 1 - 80 / 100 = 0.2, and 80 / 40 = 2 dollars.
             t.level(4).cenaRozn = 80;
             return t;
         },
         4, PriceColumn::CenaRozn, home(), 80, 2, 0.2},
        {"a typed dollar price gives the home price and the discount",
         [] {
             PriceTable t = discountTable(100, home());
             // The typed side wins even though the home currency leads: 1.5 x 40 = 60, then 1 - 60
             // / 100 = 0.4.
             t.level(4).cenaDol = 1.5;
             return t;
         },
         4, PriceColumn::CenaDol, home(), 60, 1.5, 0.4},
        {"a level-1 price of 0 gives no discount",
         [] {
             PriceTable t = discountTable(0, home());
             // The discount would divide by level 1's price, so a base of 0 has to give 0 instead.
             t.level(2).cenaRozn = 80;
             return t;
         },
         2, PriceColumn::CenaRozn, home(), 80, 2, 0},
        {"markup on cost plus fixed markup",
         [] {
             PriceTable t;
             t.loadMethod(true);
             // The percentage applies to the fixed markup as well: (50 + 5) x 1.2 = 66, not 50 x
             // 1.2 + 5 = 65.
             t.level(2) = {{}, 0, 0, 5, 0, 0.2, true, 3};
             return t;
         },
         2, PriceColumn::DiscountPercent, home(40, 50, 1.25), 66, 66.0 / 40, 0.2},
        {"markup: a typed price gives the markup on cost plus fixed markup",
         [] {
             PriceTable t;
             t.loadMethod(true);
             // 77 / (50 + 5) - 1 = 0.4 replaces the stored 0.2, and the typed 77 stays.
             t.level(2) = {{}, 77, 0, 5, 0, 0.2, true, 3};
             return t;
         },
         2, PriceColumn::CenaRozn, home(40, 50, 1.25), 77, 77.0 / 40, 0.4},
        {"markup without a purchase: a typed price gives 0",
         [] {
             PriceTable t;
             t.loadMethod(true);
             // The fixed markup alone is no base for a percentage: 77 / 5 - 1 would give 14.4.
             t.level(2) = {{}, 77, 0, 5, 0, 0.2, true, 3};
             return t;
         },
         2, PriceColumn::CenaRozn, home(), 77, 77.0 / 40, 0},
        {"markup without a purchase: the rule counts the fixed markup only",
         [] {
             PriceTable t;
             t.loadMethod(true);
             // 5 x 1.5 = 7.5, which rounds to 8 units, and 8 / 40 = 0.2 dollars.
             t.level(2) = {{}, 0, 0, 5, 0, 0.5, true, 3};
             return t;
         },
         2, PriceColumn::FixedMarkup, home(), 8, 0.2, 0.5},
        {"markup with the second currency leading",
         [] {
             PriceTable t;
             t.loadMethod(true);
             // Level 1 is derived like the others in this method: (1 + 0.25) x 1.2 = 1.5 dollars,
             // then 1.5 x 40 = 60.
             t.level(1) = {{}, 0, 0, 0, 0.25, 0.2, true, 1};
             return t;
         },
         1, PriceColumn::FixedMarkupDol, second(40, 40, 1), 60, 1.5, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PriceTable t = c.arrange();
        t.cellChanged(c.level, c.column, c.rates);
        const PriceLevel& l = t.level(c.level);
        // A tolerance is used because values such as 87.49 / 40 have no exact binary form.
        EXPECT_NEAR(l.cenaRozn, c.cenaRozn, 1e-9);
        EXPECT_NEAR(l.cenaDol, c.cenaDol, 1e-9);
        EXPECT_NEAR(l.discountPercent, c.percent, 1e-9);
    }
}

// In the markup method a changed fixed markup gives its twin by the rate before the price.
TEST(PriceTableTest, MarkupRuleCarriesTheFixedMarkupToTheOtherCurrency)
{
    PriceTable t;
    t.loadMethod(true);
    // With 0 % and no purchase price, the price is the fixed markup itself, 4, and its twin is 4 /
    // 40 = 0.1.
    t.level(2) = {{}, 0, 0, 4, 0, 0, true, 0};
    t.cellChanged(2, PriceColumn::FixedMarkup, home(40));
    EXPECT_DOUBLE_EQ(t.level(2).fixedMarkupDol, 0.1);
    EXPECT_DOUBLE_EQ(t.level(2).cenaRozn, 4);
}

// Level 1's new price carries through the levels whose rule is on; the others keep their prices,
// and level 1's own rule cells compute nothing in the discount method.
TEST(PriceTableTest, LevelOnePriceCascadesToDerivedLevelsOnly)
{
    PriceTable t = discountTable(100, home());
    // Both levels start with prices that match their percentages of 100, so a later difference
    // comes from the new base: 200 x 0.9 = 180 for level 2, while level 3 would become 160 if its
    // rule were on.
    t.level(2) = {{}, 90, 2.25, 0, 0, 0.1, true, 3};
    t.level(3) = {{}, 80, 2, 0, 0, 0.2, false, 3};
    t.level(1).cenaRozn = 200;
    t.cellChanged(1, PriceColumn::CenaRozn, home());
    EXPECT_DOUBLE_EQ(t.level(1).cenaDol, 5);
    EXPECT_DOUBLE_EQ(t.level(1).discountPercent, 0);
    EXPECT_DOUBLE_EQ(t.level(2).cenaRozn, 180);
    EXPECT_DOUBLE_EQ(t.level(2).cenaDol, 4.5);
    EXPECT_DOUBLE_EQ(t.level(3).cenaRozn, 80);

    // Level 1 is the base of the discounts, so applying its own 50 % would halve it to 100 and
    // shift the levels below.
    t.level(1).discountPercent = 0.5;
    t.level(1).discountCalcOn = true;
    t.cellChanged(1, PriceColumn::DiscountPercent, home());
    EXPECT_DOUBLE_EQ(t.level(1).cenaRozn, 200);
}

// Switching the method takes every percentage from the prices and never changes a price;
// without both bases nothing changes, and the method in force switches nothing.
TEST(PriceTableTest, MethodSwitchTakesPercentagesFromPrices)
{
    PriceTable t = discountTable(100, home());
    // 120 lies above level 1 on purpose: over the cost of 80 it is a markup of 120 / 80 - 1 = 0.5,
    // and back in the discount method it is a negative discount, 1 - 120 / 100 = -0.2.
    t.level(2) = {{}, 120, 3, 0, 0, 0.1, true, 3};
    t.switchMethod(true, home(40, 80, 2));
    EXPECT_TRUE(t.markup());
    EXPECT_DOUBLE_EQ(t.level(1).discountPercent, 0.25);
    EXPECT_DOUBLE_EQ(t.level(2).discountPercent, 0.5);
    EXPECT_DOUBLE_EQ(t.level(2).cenaRozn, 120);

    // No purchase price is needed in this direction, since level 1 is the base.
    t.switchMethod(false, home());
    EXPECT_FALSE(t.markup());
    EXPECT_DOUBLE_EQ(t.level(2).discountPercent, -0.2);

    PriceTable noCost = discountTable(100, home());
    noCost.level(2).discountPercent = 0.3;
    // The home purchase price is there but the dollar one is 0, which is enough to keep the
    // percentages as they are.
    noCost.switchMethod(true, home(40, 80, 0));
    EXPECT_DOUBLE_EQ(noCost.level(2).discountPercent, 0.3);
    noCost.switchMethod(true, home(40, 80, 2));
    EXPECT_DOUBLE_EQ(noCost.level(2).discountPercent, 0.3);
}

TEST(PriceTableTest, AZeroRateIsRefusedBeforeAnythingChanges)
{
    PriceTable t = discountTable(100, home());
    // At a valid rate this price would give a discount of 0.5, so the 0 expected below shows that
    // the refusal came before the percentage was written.
    t.level(2).cenaRozn = 50;
    EXPECT_ANY_THROW(t.cellChanged(2, PriceColumn::CenaRozn, home(0)));
    EXPECT_DOUBLE_EQ(t.level(2).discountPercent, 0);
}

} // namespace
} // namespace orv::test
