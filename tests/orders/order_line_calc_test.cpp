/*
 * Checks the price and quantity arithmetic of an order line without a database. The typed-cell and
 * rate-change tests fill a MemoryRow, run one calculation on it through the LineRow interface and
 * read the results back from its map. The last test works on a card of level prices instead and
 * checks the returned pair. Cases are table rows with the expected numbers worked out beforehand,
 * compared within 1e-9 where rounding noise can occur.
 */
#include <QVariantMap>
#include <gtest/gtest.h>

#include "orders/order_line_calc.h"
#include "orders/order_line_fill.h"

namespace orv::test {
namespace {

// A line held in memory, as a grid row holds it before it is saved.
class MemoryRow : public LineRow {
public:
    QVariantMap values;
    bool looseUnits = true;
    // A field the row does not hold gives an invalid QVariant, which converts to 0 just as an
    // emptied cell does. Cases can therefore list only the fields that matter to them.
    QVariant value(const QString& field) const override { return values.value(field); }
    // Writes straight into the map, so a later read in the same calculation sees the new value; a
    // field not there before is added.
    void setValue(const QString& field, const QVariant& value) override { values[field] = value; }
    bool looseUnitsShown() const override { return looseUnits; }
};

// Only the fields named in expected are compared, so a case says nothing about the others.
struct LineCase {
    const char* name;
    QVariantMap line;          // the line after the typed cell was accepted
    const char* edited;        // the field typed into
    bool looseUnits;
    OrderLineRates rates;
    QVariantMap expected;      // the fields that must read so afterwards
};

// The two rates differ so that a conversion at the wrong one shows: 90 gives 2.25 at 40 but about
// 2.37 at 38. The twins expected with these rates all come out at 40.
const OrderLineRates kRates{38, 40, 100, 2.5};   // K 38, R 40, P(h) 100, P(s) 2.5

// The quantity, pack and price rules of a typed cell, case by case.
TEST(OrderLineCalcTest, ATypedCellRecomputesTheLineAsItsRuleSays)
{
    // Quantity 25 in packs of 10 is 2 packs and 5 loose; back again, 3 packs and 4 loose make 34,
    // or 30 when loose units are hidden. A pack size of 0 cannot divide, so the packs stay and the
    // whole quantity is loose. For prices, 90 at rate 40 gives 2.25, and the discounts are what is
    // missing to the reference pair: 100 - 90 = 10 and 2.5 - 2.25 = 0.25.
    const QList<LineCase> cases{
        {"quantity splits into packs and loose units", {{"kol", 25}, {"kol_in_pak", 10}}, "kol", true, kRates,
         {{"kol_pak", 2.0}, {"kol_add", 5.0}, {"kol", 25.0}}},
        {"quantity with loose units hidden keeps none", {{"kol", 25}, {"kol_in_pak", 10}}, "kol", false, kRates,
         {{"kol_pak", 2.0}, {"kol_add", 0.0}}},
        {"quantity without pack size leaves the packs", {{"kol", 7}, {"kol_in_pak", 0}, {"kol_pak", 3}}, "kol", true, kRates,
         {{"kol_pak", 3.0}, {"kol_add", 7.0}}},
        {"emptied quantity reads 0", {{"kol", QVariant()}, {"kol_in_pak", 10}}, "kol", true, kRates,
         {{"kol", 0.0}, {"kol_pak", 0.0}, {"kol_add", 0.0}}},
        {"packs give the quantity with loose units", {{"kol_pak", 3}, {"kol_in_pak", 10}, {"kol_add", 4}}, "kol_pak", true, kRates,
         {{"kol", 34.0}, {"kol_add", 4.0}}},
        {"packs give the quantity without loose units", {{"kol_pak", 3}, {"kol_in_pak", 10}, {"kol_add", 4}}, "kol_pak", false, kRates,
         {{"kol", 30.0}, {"kol_add", 0.0}}},
        {"pack size gives the quantity", {{"kol_pak", 2}, {"kol_in_pak", 12}, {"kol_add", 1}}, "kol_in_pak", true, kRates,
         {{"kol", 25.0}}},
        {"negative loose units become 0", {{"kol_pak", 3}, {"kol_in_pak", 10}, {"kol_add", -2}}, "kol_add", true, kRates,
         {{"kol_add", 0.0}, {"kol", 30.0}}},
        {"home sale price gives its twin and the discounts", {{"cena_rozn", 90}}, "cena_rozn", true, kRates,
         {{"cena_dol", 2.25}, {"sum_skid", 10.0}, {"sum_skid_dol", 0.25}}},
        {"second sale price gives its twin and the discounts", {{"cena_dol", 2}}, "cena_dol", true, kRates,
         {{"cena_rozn", 80.0}, {"sum_skid", 20.0}, {"sum_skid_dol", 0.5}}},
        {"home discount gives the price; the twin discount follows the price", {{"sum_skid", 10}}, "sum_skid", true, kRates,
         {{"cena_rozn", 90.0}, {"cena_dol", 2.25}, {"sum_skid", 10.0}, {"sum_skid_dol", 0.25}}},
        {"second discount gives the price at the order's rate", {{"sum_skid_dol", 0.5}}, "sum_skid_dol", true, kRates,
         {{"cena_dol", 2.0}, {"cena_rozn", 80.0}, {"sum_skid", 20.0}, {"sum_skid_dol", 0.5}}},
        {"emptied home price is 0 and the discount the whole price", {{"cena_rozn", QVariant()}}, "cena_rozn", true, kRates,
         {{"cena_rozn", 0.0}, {"cena_dol", 0.0}, {"sum_skid", 100.0}, {"sum_skid_dol", 2.5}}},
        {"purchase price gives its twin at the current rate", {{"cena_zak", 60}}, "cena_zak", true, kRates,
         {{"cena_zak_dol", 1.5}}},
        {"second purchase price gives its twin", {{"cena_zak_dol", 1.5}}, "cena_zak_dol", true, kRates, {{"cena_zak", 60.0}}},
        {"emptied purchase price reads 0", {{"cena_zak", QVariant()}}, "cena_zak", true, kRates, {{"cena_zak", 0.0}, {"cena_zak_dol", 0.0}}},
        {"a rate of 0 divides as 1", {{"cena_rozn", 90}}, "cena_rozn", true, {0, 0, 100, 2.5}, {{"cena_dol", 90.0}}},
        {"a field without a rule changes nothing", {{"comment", "x"}, {"kol", 5}}, "comment", true, kRates, {{"kol", 5}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRow row;
        row.values = c.line;
        row.looseUnits = c.looseUnits;
        recalculateOrderLine(QLatin1String(c.edited), row, c.rates);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_NEAR(row.values.value(it.key()).toDouble(), it.value().toDouble(), 1e-9) << it.key().toStdString();
        // The row began with two fields; a rule that wrote any other field would have added a key
        // to the map.
        if (QLatin1String(c.edited) == QLatin1String("comment")) {
            EXPECT_EQ(row.values.size(), 2);
        }
    }
}

// A new rate reprices the leading currency's twin, rounded to cents and back when asked.
TEST(OrderLineCalcTest, ARateChangeRepricesTheTwinOfTheLeadingPrice)
{
    struct Case {
        const char* name;
        double cenaRozn, cenaDol, rate;
        bool secondLeads, round;
        double expectRozn, expectDol;
    };
    // Rounding moves the leading price too. With the second currency leading, 1.234 * 40.5 =
    // 49.977 becomes 49.98, and the second price is then taken back from it as 49.98 / 40.5. With
    // the home currency leading, 100 / 3 becomes 33.33 and the home price 99.99. Unrounded, the
    // leading price stays as it was.
    const QList<Case> cases{
        {"second currency leads, rounded", 0, 1.234, 40.5, true, true, 49.98, 49.98 / 40.5},
        {"second currency leads, unrounded", 0, 1.234, 40.5, true, false, 1.234 * 40.5, 1.234},
        {"home currency leads, rounded", 100, 0, 3, false, true, 3 * 33.33, 33.33},
        {"home currency leads, unrounded", 100, 0, 3, false, false, 100, 100.0 / 3},
        {"a rate of 0 reprices at 1", 100, 7, 0, false, false, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRow row;
        // The discount and the purchase price hold values that no case computes, so a stray write
        // to either would show.
        row.values = {{"cena_rozn", c.cenaRozn}, {"cena_dol", c.cenaDol}, {"sum_skid", 1}, {"cena_zak", 5}};
        repriceOrderLine(row, c.rate, c.secondLeads, c.round);
        EXPECT_NEAR(row.values["cena_rozn"].toDouble(), c.expectRozn, 1e-9);
        EXPECT_NEAR(row.values["cena_dol"].toDouble(), c.expectDol, 1e-9);
        // Discounts and purchase prices are not touched.
        EXPECT_EQ(row.values["sum_skid"].toDouble(), 1);
        EXPECT_EQ(row.values["cena_zak"].toDouble(), 5);
    }
}

// The price of a new line: a discount choice takes level 1 less the discount, in cents; a price
// level takes its pair as it stands; the leading currency gives the twin.
TEST(OrderLineCalcTest, TheLinePriceFollowsThePriceChoice)
{
    // The arrays count from 0, so level 1 is at index 0 and level 15 at index 14. The second price
    // of level 1 is deliberately not 99.99 / 40, which lets the result show which currency led.
    GoodsLevelPrices card;
    card.home[0] = 99.99;
    card.second[0] = 2.47;
    card.home[2] = 120;
    card.second[2] = 3;
    card.home[14] = 300;
    card.second[14] = 7.5;
    struct Case {
        const char* name;
        int choice;
        double discount, rate;
        bool second;
        double home, dol;
    };
    // From 2 up, choice n means level n - 1: 4 is level 3 and 16 is level 15. With the second
    // currency leading, 2.47 less 5 % is 2.3465, rounded to 2.35, and the home price is 2.35 * 40
    // = 94 rather than 94.99. At rate 40 the level twins equal the card's own; the case with rate
    // 0 shows that they are computed, giving 120 and not the card's 3.
    const QList<Case> cases{
        {"fixed discount, home leads", 0, 0.05, 40, false, 94.99, 94.99 / 40},
        {"variable discount, second leads", 1, 0.05, 40, true, 2.35 * 40, 2.35},
        {"no discount", 0, 0, 40, false, 99.99, 99.99 / 40},
        {"level 3", 4, 0.05, 40, false, 120, 3},
        {"level 15", 16, 0, 40, true, 300, 7.5},
        {"a level past 15 gives 0", 17, 0, 40, false, 0, 0},
        {"a rate of 0 converts at 1", 4, 0, 0, false, 120, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinePrice p = orderLinePrice(card, {0, c.choice, c.discount, c.rate, c.second});
        EXPECT_NEAR(p.home, c.home, 1e-9);
        EXPECT_NEAR(p.second, c.dol, 1e-9);
    }
    // The discounts of a level order are measured against the order's own level.
    EXPECT_EQ(orderReferencePrice(card, 4).home, 120);
    // A discount choice refers to level 1 at its full price, before any discount is taken off.
    EXPECT_EQ(orderReferencePrice(card, 1).home, 99.99);
}

} // namespace
} // namespace orv::test
