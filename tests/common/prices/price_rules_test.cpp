/*
 * Checks price rounding on its own, then the readers that fetch level prices, markups, percentages
 * and rounding modes from a goods card. The readers are finally combined into one price the way a
 * rule uses them: fixed markup, percentage, rounding. A switched-off rule or an absent card yields
 * a neutral value, while the rule readers raise for a level that has no columns.
 */
#include "common/prices/price_rules.h"

#include "support/calcs_fixture.h"
#include "support/raises.h"

#include <limits>

namespace orv::test {
namespace {

TEST(RoundPrice, EachModeIncludingNegativeValuesAndHalves)
{
    struct Case {
        double value;
        int mode;
        double expected;
    };
    // Halves go up towards the larger number, not away from zero: 12.5 becomes 13, but -12.5
    // becomes -12. The double nearest to 1.005 lies slightly below it, so plain scaling and
    // rounding would give 1.00 instead of 1.01. Unknown modes act like mode 1.
    const Case cases[] = {
        {3.14159, 0, 3.14159}, {-7.777, 0, -7.777},                       // unchanged
        {7.125, 1, 7.13},      {7.124, 1, 7.12},     {-7.125, 1, -7.12},   // hundredths, halves up
        {1.005, 1, 1.01},                                                  // the half the price was written with
        {3.14159, 2, 3.1},     {3.15, 2, 3.2},       {-3.15, 2, -3.1},     // tenths
        {12.5, 3, 13},         {12.49, 3, 12},       {-12.5, 3, -12},      {-12.51, 3, -13},
        {1234.5, 4, 1230},     {1235, 4, 1240},      {-1235, 4, -1230},    // tens
        {149.99, 5, 100},      {150, 5, 200},        {-150, 5, -100},      // hundreds
        {7.125, 9, 7.13},      {7.125, -1, 7.13},    {7.125, 6, 7.13},     // other modes: hundredths
        {12345678.49, 3, 12345678},                                        // large values keep their fraction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " mode " << c.mode);
        // Results such as 7.13 have no exact binary form, so a tiny tolerance is allowed.
        EXPECT_NEAR(RoundPrice(c.value, c.mode), c.expected, 1e-9);
    }
    // A price too large to take to hundredths.
    EXPECT_TRUE(raisesIn(QStringLiteral("RoundPrice"), [] { RoundPrice(std::numeric_limits<double>::max(), 1); }));
}

class PriceRulesTest : public CalcsTest {};

TEST_P(PriceRulesTest, LevelPricesAndRuleReadersFollowTheSwitches)
{
    // The card fills level 3's percentage but switches that level off, and fills a price for level
    // 6, which the price reader does not serve. Both values must stay unseen.
    const int card = addGoods(QStringLiteral("Bread"),
                              {{QStringLiteral("cena_rozn_sprav"), 10.0}, {QStringLiteral("cena_rozn_sprav_dol"), 1.0},
                               {QStringLiteral("cena_rozn3"), 30.0},      {QStringLiteral("cena_rozn5_dol"), 5.5},
                               {QStringLiteral("cena_rozn6"), 60.0},      {QStringLiteral("discount_markup"), 1},
                               {QStringLiteral("discount_calc_on1"), 1},  {QStringLiteral("discount_percent1"), 0.25},
                               {QStringLiteral("fixed_markup1"), 20.0},   {QStringLiteral("fixed_markup1_dol"), 2.0},
                               {QStringLiteral("round_to1"), 3},          {QStringLiteral("discount_calc_on3"), 0},
                               {QStringLiteral("discount_percent3"), 0.5}, {QStringLiteral("discount_calc_on2"), 1},
                               {QStringLiteral("discount_percent2"), 0.2}});
    // Here level 1 is on with a percentage while the card's own switch is off; the card's switch
    // wins.
    const int off = addGoods(QStringLiteral("Salt"), {{QStringLiteral("discount_markup"), 0}, {QStringLiteral("discount_calc_on1"), 1},
                                                      {QStringLiteral("discount_percent1"), 0.25}});
    // Leaves level 2 with a null rounding mode, which has to read as 0.
    db().execute(QStringLiteral("update tovar set round_to2 = null where tovar_number = ?"), {card});

    EXPECT_DOUBLE_EQ(GetPriceItemCard(ctx(), card, 0, false), 10);   // level 0 is level 1
    EXPECT_DOUBLE_EQ(GetPriceItemCard(ctx(), card, 1, true), 1);
    EXPECT_DOUBLE_EQ(GetPriceItemCard(ctx(), card, 3, false), 30);
    EXPECT_DOUBLE_EQ(GetPriceItemCard(ctx(), card, 5, true), 5.5);
    EXPECT_DOUBLE_EQ(GetPriceItemCard(ctx(), card, 6, false), 0);    // levels above 5 are not read
    EXPECT_DOUBLE_EQ(GetPriceItemCard(ctx(), 9999, 1, false), 0);

    // Level 0 stands for level 1 here too, hence 0.25.
    EXPECT_DOUBLE_EQ(GetPriceTorgNaz(ctx(), card, 0), 0.25);
    EXPECT_DOUBLE_EQ(GetPriceTorgNaz(ctx(), card, 2), 0.2);
    EXPECT_DOUBLE_EQ(GetPriceTorgNaz(ctx(), card, 3), 0);            // the level's rule is off
    EXPECT_DOUBLE_EQ(GetPriceTorgNaz(ctx(), off, 1), 0);             // the card's rule is off
    EXPECT_DOUBLE_EQ(GetPriceFixedMarkup(ctx(), card, 1, false), 20);
    EXPECT_DOUBLE_EQ(GetPriceFixedMarkup(ctx(), card, 1, true), 2);
    EXPECT_DOUBLE_EQ(GetPriceFixedMarkup(ctx(), card, 3, false), 0);
    EXPECT_TRUE(GetDiscountMarkUp(ctx(), card));
    EXPECT_FALSE(GetDiscountMarkUp(ctx(), off));
    EXPECT_FALSE(GetDiscountMarkUp(ctx(), 9999));
    EXPECT_EQ(GetPriceCenaRound(ctx(), card, 1), 3);
    EXPECT_EQ(GetPriceCenaRound(ctx(), card, 2), 0);                 // empty: no rounding
    EXPECT_EQ(GetPriceCenaRound(ctx(), 9999, 1), 0);
    EXPECT_TRUE(ui().messages.isEmpty());

    // The rule of level 1 for a purchase price of 80.
    const double p = 80;
    // The fixed markup is added before the percentage is applied: (80 + 20) * 1.25 = 125. The
    // other order would give 80 * 1.25 + 20 = 120. Mode 3 then rounds to whole units and leaves
    // 125 as it is.
    const double price = RoundPrice((p + GetPriceFixedMarkup(ctx(), card, 1, false)) * (1 + GetPriceTorgNaz(ctx(), card, 1)),
                                    GetPriceCenaRound(ctx(), card, 1));
    EXPECT_DOUBLE_EQ(price, 125);
}

TEST_P(PriceRulesTest, ALevelWithoutColumnsRaisesNamingTheReader)
{
    // The card's switch is on, because a card whose rule is off may be answered with 0 instead of
    // a raise.
    const int card = addGoods(QStringLiteral("Bread"), {{QStringLiteral("discount_markup"), 1}});
    // Unlike GetPriceItemCard, which answers 0 for level 6, these readers must not turn an
    // impossible level into a neutral value: a caller would then price the goods without the rule
    // and never know.
    EXPECT_TRUE(raisesIn(QStringLiteral("GetPriceTorgNaz"), [&] { GetPriceTorgNaz(ctx(), card, 16); }));
    EXPECT_TRUE(raisesIn(QStringLiteral("GetPriceFixedMarkup"), [&] { GetPriceFixedMarkup(ctx(), card, 16, true); }));
    EXPECT_TRUE(raisesIn(QStringLiteral("GetPriceCenaRound"), [&] { GetPriceCenaRound(ctx(), card, -2); }));
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(PriceRulesTest);

} // namespace
} // namespace orv::test
