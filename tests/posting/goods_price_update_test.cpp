/*
 * Checks what happens to a goods card's price levels and its last cost when the price of one level
 * is given, by reading the stored card back after the update. The rule tests build a card with its
 * calculation columns, run TovarPriceUpdate on a request and compare the result with figures
 * worked out by hand. They cover discounts taken from level 1, markups on the cost, and the
 * pairing of national and second currency prices through the rate. The remaining tests cover
 * requests that write nothing and the same update handed as a callback to a pasted price rule.
 */
#include "documents/clipboard/clipboard_pastes.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "posting/stock/goods_price_update.h"
#include "support/posting_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

class GoodsPriceUpdateTest : public PostingTest {
protected:
    // Level 1 is kept in cena_rozn_sprav while higher levels are numbered, so level 3 in the
    // second currency reads cena_rozn3_dol. An empty column comes out as 0, so an expected 0 does
    // not tell an unset price from a stored zero.
    double price(int card, int level, bool second = false)
    {
        QString column = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
        if (second)
            column += QStringLiteral("_dol");
        return field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), card, column).toDouble();
    }
    QVariant cardField(int card, const QString& column) { return field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), card, column); }
    // A level calculated by the card's rule.
    static QVariantMap calculated(int level, double percent, int roundTo, double fixed = 0, double fixedDol = 0)
    {
        // The percent is a fraction, 0.1 for 10 %. The two fixed amounts are stored independently,
        // so a test has to choose a pair that fits its rate, such as 10 and 5 at rate 2.
        return {{QStringLiteral("discount_calc_on%1").arg(level), 1},
                {QStringLiteral("discount_percent%1").arg(level), percent},
                {QStringLiteral("round_to%1").arg(level), roundTo},
                {QStringLiteral("fixed_markup%1").arg(level), fixed},
                {QStringLiteral("fixed_markup%1_dol").arg(level), fixedDol}};
    }
    // Later parts win, because insert replaces an existing key. A case can therefore override one
    // column of the shared rules, even with an empty value.
    static QVariantMap merged(std::initializer_list<QVariantMap> parts)
    {
        QVariantMap out;
        for (const QVariantMap& p : parts)
            for (auto it = p.cbegin(); it != p.cend(); ++it)
                out.insert(it.key(), it.value());
        return out;
    }
    // Both prices are taken as given, but the second currency cost is worked out here: 7 at rate 2
    // gives 3.5. At rate 0 the floating-point division gives infinity, so such a request can still
    // be built and passed on.
    static TovarPriceUpdateRequest request(int card, int level, double price, double priceDol, double cost = 0, double rate = 2)
    {
        TovarPriceUpdateRequest r;
        r.tovarNumber = card;
        r.level = level;
        r.price = price;
        r.priceDol = priceDol;
        r.lastCenaOpt = cost;
        r.lastCenaOptDol = cost / rate;
        r.rate = rate;
        return r;
    }
};

TEST_P(GoodsPriceUpdateTest, TheDiscountRuleDerivesTheLevelsFromLevelOne)
{
    const QDateTime now(QDate(2024, 3, 5), QTime(11, 0));
    ctx().setClock([now] { return now; });
    // Level 2: 10 % off, to units; level 3: 20 % off, to hundredths; level 4 not calculated.
    const QVariantMap rules = merged({calculated(2, 0.1, 3), calculated(3, 0.2, 1), {{QStringLiteral("cena_rozn4"), 44.0}}});
    struct Case {
        const char* what;
        int level;
        double price;
        QVariantMap more;
        double level1, level2, level3;
    };
    // For 33.333 at level 3, 33.333 / 0.8 = 41.66625 gives level 1 as 41.67; then 41.67 * 0.9 =
    // 37.503 becomes 38 and 41.67 * 0.8 = 33.336 becomes 33.34, replacing the price that was
    // given. A full discount would mean dividing by zero, so the stored 50 stands. An empty
    // discount also leaves level 1 alone, yet counts as 0 % when level 3 is derived from it.
    const Case cases[] = {
        {"level 0 is level 1", 0, 100, {}, 100, 90, 80},
        {"a discounted level tells level 1 back", 3, 80, {}, 100, 90, 80},
        {"level 1 back is rounded to hundredths", 3, 33.333, {}, 41.67, 38, 33.34},
        {"a discount of 100 % tells nothing back", 3, 80, {{QStringLiteral("discount_percent3"), 1.0}, {QStringLiteral("cena_rozn_sprav"), 50.0}}, 50, 45, 0},
        {"an empty discount tells nothing back", 3, 80, {{QStringLiteral("discount_percent3"), QVariant()}, {QStringLiteral("cena_rozn_sprav"), 50.0}}, 50, 45, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new card for each case, since the update rewrites level 1 and the next case would
        // start from that.
        const int card = goods(QStringLiteral("Tea"), merged({rules, c.more}));
        TovarPriceUpdate(ctx(), request(card, c.level, c.price, c.price / 2, 7));
        EXPECT_NEAR(price(card, 1), c.level1, 1e-9);
        EXPECT_NEAR(price(card, 2), c.level2, 1e-9);
        EXPECT_NEAR(price(card, 3), c.level3, 1e-9);
        EXPECT_NEAR(price(card, 2, true), c.level2 / 2, 1e-9);   // the twin by the rate, unrounded
        EXPECT_DOUBLE_EQ(price(card, 4), 44);
        EXPECT_DOUBLE_EQ(cardField(card, QStringLiteral("last_cena_opt")).toDouble(), 7);
        EXPECT_DOUBLE_EQ(cardField(card, QStringLiteral("last_cena_opt_dol")).toDouble(), 3.5);
        if (!isPostgres()) {   // the server's clock otherwise
            EXPECT_EQ(cardField(card, QStringLiteral("last_edit_date")).toDateTime(), now);
        } else {
            EXPECT_FALSE(cardField(card, QStringLiteral("last_edit_date")).isNull());
        }
    }
}

TEST_P(GoodsPriceUpdateTest, TheMarkupRuleDerivesTheLevelsFromTheCost)
{
    // Level 2: cost + 10, then a markup found from its price; level 3: cost + 50 %, to units.
    const QVariantMap markup = merged({{{QStringLiteral("discount_markup"), 1}}, calculated(2, 0, 1, 10, 5), calculated(3, 0.5, 3)});
    struct Case {
        const char* what;
        double cost;
        bool keep;
        double percent2, level2, level3;
    };
    // The fixed amount is added before the markup: (50 + 10) * (1 + 0.2) = 72, hence 0.2. With the
    // prices kept, the given 72 is ignored and level 2 becomes (50 + 10) * 1 = 60. Level 3 is 50 *
    // 1.5 = 75 whenever there is a cost.
    const Case cases[] = {
        {"the given price sets its level's markup", 50, false, 0.2, 72, 75},
        {"without a cost nothing is derived", 0, false, 0, 72, 0},
        {"keeping the prices renews the levels by the rules", 50, true, 0, 60, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int card = goods(QStringLiteral("Tea"), markup);
        TovarPriceUpdateRequest r = request(card, 2, 72, 36, c.cost);
        r.keepPrices = c.keep;
        TovarPriceUpdate(ctx(), r);
        EXPECT_NEAR(cardField(card, QStringLiteral("discount_percent2")).toDouble(), c.percent2, 1e-12);
        EXPECT_NEAR(price(card, 2), c.level2, 1e-9);
        EXPECT_NEAR(price(card, 3), c.level3, 1e-9);
        EXPECT_DOUBLE_EQ(cardField(card, QStringLiteral("last_cena_opt")).toDouble(), c.cost);
    }
}

TEST_P(GoodsPriceUpdateTest, TheLeadingCurrencyIsDerivedAndItsTwinFollowsByTheRate)
{
    struct Case {
        const char* what;
        bool secondLeads;
        bool markupRule;
        double level2, level2Dol;
    };
    // Level 1 holds 100 / 2.5; level 2 is 10 % off it (discount rule) or cost + 25 % (markup
    // rule, cost 80 / 2); the rate is 40.
    const Case cases[] = {
        {"discount rule, national", false, false, 90, 2.25},
        {"discount rule, second currency", true, false, 90, 2.25},
        {"markup rule, national", false, true, 100, 2.5},
        {"markup rule, second currency", true, true, 100, 2.5},
    };
    // The inputs agree at rate 40 (100 / 40 = 2.5 and 80 / 40 = 2), so either leading currency
    // must reach the same pair. Only the separate card after the loop shows which one led.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int card = goods(QStringLiteral("Tea"), merged({{{QStringLiteral("discount_markup"), c.markupRule ? 1 : 0}},
                                                              calculated(2, c.markupRule ? 0.25 : 0.1, 0)}));
        TovarPriceUpdateRequest r = request(card, 1, 100, 2.5, 80, 40);
        r.secondCurrencyLeads = c.secondLeads;
        TovarPriceUpdate(ctx(), r);
        EXPECT_NEAR(price(card, 2), c.level2, 1e-9);
        EXPECT_NEAR(price(card, 2, true), c.level2Dol, 1e-12);
    }
    // Second currency leading: the calculated 2.5 (rounded to hundredths) gives the national
    // twin as it comes out of the rate, unrounded.
    const int card = goods(QStringLiteral("Tea"), merged({calculated(2, 0, 1)}));
    // The national price is passed as 0, so the expected 100.3075 has to come from 2.5 * 40.123. A
    // twin rounded to hundredths would be 100.31 and fail.
    TovarPriceUpdateRequest r = request(card, 2, 0, 2.5, 0, 40.123);
    r.secondCurrencyLeads = true;
    TovarPriceUpdate(ctx(), r);
    EXPECT_DOUBLE_EQ(price(card, 2, true), 2.5);
    EXPECT_DOUBLE_EQ(price(card, 2), 2.5 * 40.123);
}

TEST_P(GoodsPriceUpdateTest, ARateOrALevelThatCannotBeUsedIsRefusedBeforeAnythingIsWritten)
{
    const int card = goods(QStringLiteral("Tea"), merged({calculated(2, 0.1, 1), {{QStringLiteral("cena_rozn_sprav"), 5.0}}}));
    const auto before = snapshot(db(), {QStringLiteral("tovar")});
    // The price of 10 differs from the stored 5, so a write made before the refusal would show in
    // the comparison. Level 16 is one past the 15 levels that a pasted rule carries.
    for (const TovarPriceUpdateRequest& r : {request(card, 1, 10, 5, 3, 0), request(card, 1, 10, 5, 3, -1), request(card, 16, 10, 5, 3, 2)}) {
        EXPECT_TRUE(raisesIn(QStringLiteral("TovarPriceUpdate"), [&] { TovarPriceUpdate(ctx(), r); }));
        EXPECT_EQ(snapshotDiff(before, snapshot(db(), {QStringLiteral("tovar")})), QStringList());
    }
    // A card that does not exist is named, and nothing is written.
    TovarPriceUpdate(ctx(), request(999999, 1, 10, 5));
    // Unlike the refusals above, this call returns normally and reports through the user
    // interface.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::GoodsCardToUpdateNotFound});
    EXPECT_EQ(snapshotDiff(before, snapshot(db(), {QStringLiteral("tovar")})), QStringList());
}

TEST_P(GoodsPriceUpdateTest, ThePriceRulePasteBringsTheCardUpToDateThroughIt)
{
    // The second currency prices expected below rest on this rate of 4: 200 / 4 = 50 and 150 / 4 =
    // 37.5.
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, double_value) values ('current_kurs', 3, 4)"));
    const int card = goods(QStringLiteral("Tea"), {{QStringLiteral("last_cena_opt"), 8.0}});
    // Discount rule; level 1 at 200, level 2 at 150 and calculated 25 % off to units, the rest
    // empty. Each level's update sees what the one before wrote.
    QStringList f{QStringLiteral("PriceRuleCopy"), QStringLiteral("0")};
    // Fields are read by position, seven per level after the two leading ones. Level 2's price
    // matches its rule, 200 * 0.75 = 150, so recalculating it changes nothing.
    for (int n = 1; n <= 15; ++n) {
        const bool second = n == 2;
        f << (n == 1 ? QStringLiteral("200") : second ? QStringLiteral("150") : QStringLiteral("0")) << QStringLiteral("0") << (second ? QStringLiteral("0.25") : QStringLiteral("0"))
          << (second ? QStringLiteral("True") : QStringLiteral("False")) << (second ? QStringLiteral("3") : QStringLiteral("0")) << QStringLiteral("0")
          << QStringLiteral("0");
    }
    RecordsetPtr row = OpenRecordset(db(), QStringLiteral("select * from tovar where tovar_number=?"), {card}, LockType::Optimistic);
    PastePriceRule(ctx(), row.get(), f.join(QLatin1Char(';')), false, TovarPriceUpdate);
    EXPECT_DOUBLE_EQ(price(card, 1), 200);
    EXPECT_DOUBLE_EQ(price(card, 1, true), 50);
    EXPECT_DOUBLE_EQ(price(card, 2), 150);
    EXPECT_DOUBLE_EQ(price(card, 2, true), 37.5);
    // The update stores the cost found in its request, so a paste that passed on 0 would wipe out
    // the card's 8.
    EXPECT_DOUBLE_EQ(cardField(card, QStringLiteral("last_cena_opt")).toDouble(), 8);
}

// Tests written with TEST_P run only once their suite is instantiated, so this line has to stay.
ORV_ON_BOTH_ENGINES(GoodsPriceUpdateTest);

} // namespace
