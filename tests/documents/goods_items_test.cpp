/*
 * Checks goods items made new or copied, the list prices taken over from stock batches, and the
 * pastes of price rules, discounts and codes onto goods, categories and clients. Each test sets up
 * rows through the fixture, calls one or more of the document functions, then reads the columns
 * back from the database and compares the exact list of messages shown. The fixture's user starts
 * with the catalogue and client rights, and a test withdraws them to see the refusal. Tests built
 * on a table of cases run them in order on one database, so a later case sees what an earlier one
 * wrote.
 */
#include "support/working_state_probe.h"
#include <QDateTime>

#include "documents/clipboard/goods_pastes.h"
#include "documents/documents_fixture.h"
#include "documents/new_goods.h"
#include "documents/price_list_from_stock.h"
#include "lang/message_ids.h"
#include "support/raises.h"
#include "workstation/uihost.h"

using namespace orv;
using namespace orv::test;

namespace {

// Goods items, their prices from the stock register and the pastes onto them, by a user who
// may edit the catalogue and the clients unless a case takes the right away.
class GoodsItemsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the calls below need its database, context and user.
        DocumentsTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here before anything is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        allow(true);
        // The batch prices in the tests below agree with this rate: 1.1 x 40 = 44, 1.2 x 40 = 48
        // and 2 x 40 = 80.
        setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
        // Every column named here has a value other than zero or empty, so the copy test can tell
        // a column that was carried over from one that was left out.
        m_milk = goods(QStringLiteral("Milk"), {{QStringLiteral("articul"), QStringLiteral("M-1")}, {QStringLiteral("cena_rozn_sprav"), 30},
                                               {QStringLiteral("last_cena_opt"), 20}, {QStringLiteral("izmer_number"), 3}});
    }
    // Switches both rights together, so a refused case has neither; which message appears then
    // depends on the function called.
    void allow(bool on)
    {
        // The table name is quoted because user is a reserved word in SQL.
        db().execute(QStringLiteral("update \"user\" set tovar_sprav=?, cli_sprav=? where user_number=?"), {on ? 1 : 0, on ? 1 : 0, m_user});
    }
    QVariant goodsField(int tovar, const QString& column) { return field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), tovar, column); }
    // A copied price rule: 5 percent off at every level.
    static QString priceRule()
    {
        QStringList fields{QStringLiteral("PriceRuleCopy"), QStringLiteral("0")};
        // Seven fields for each of 15 levels after the two leading ones, 107 in all. The third of
        // each seven is the percentage, read back as discount_percent1, discount_percent2 and so
        // on.
        for (int level = 1; level <= 15; ++level)
            fields << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("5") << QStringLiteral("0") << QStringLiteral("1")
                   << QStringLiteral("0") << QStringLiteral("0");
        // join() puts separators only between fields, so the closing one is added by hand.
        return fields.join(QLatin1Char(';')) + QLatin1Char(';');
    }
    // A top of 0 puts the category at the root; any other value is the number of its parent.
    int category(const QString& name, int top)
    {
        return insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), top}});
    }
    int m_milk = 0;
};

TEST_P(GoodsItemsTest, ANewItemIsNamedByTheClockAndGoesToTheCurrentOrHighestOrANewCategory)
{
    // A fixed clock makes the name predictable. The single digits of 7 March, 9:05 show that the
    // parts are written without leading zeros.
    ctx().setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 12)); });
    struct Case {
        const char* what;
        QStringList categories;   // made before, in order
        int active;               // the current category: 0, or the n-th category made (1-based)
        int expectedCategory;     // the n-th category made; 0: a new one
    };
    const Case cases[] = {
        {"no category at all", {}, 0, 0},
        {"the highest", {QStringLiteral("A"), QStringLiteral("B")}, 0, 2},
        {"the current", {QStringLiteral("A"), QStringLiteral("B")}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs to start without categories, or the highest one could be left from the
        // case before.
        db().execute(QStringLiteral("delete from kat"));
        QList<int> made;
        for (const QString& name : c.categories)
            made << category(name, 0);
        // Set on every round, also to 0, because NewGoodCreate leaves its category as the current
        // one and the next case would inherit it.
        ctx().setActiveKatNumber(c.active ? made[c.active - 1] : 0);
        const int tovar = NewGoodCreate(ctx(), 0);
        ASSERT_GT(tovar, 0);
        EXPECT_TRUE(goodsField(tovar, QStringLiteral("tovar_name")).toString().endsWith(QStringLiteral("2024_3_7_9_5_12")));
        const int kat = goodsField(tovar, QStringLiteral("kat_number")).toInt();
        EXPECT_EQ(ctx().activeKatNumber(), kat);
        if (c.expectedCategory) {
            // The case counts from 1 and the list from 0: in "the highest", 2 means made[1],
            // category B.
            EXPECT_EQ(kat, made[c.expectedCategory - 1]);
        } else {
            // With no category to use, the new one is expected at the root.
            EXPECT_EQ(field(QStringLiteral("kat"), QStringLiteral("kat_number"), kat, QStringLiteral("top_kat")).toInt(), 0);
        }
        EXPECT_EQ(goodsField(tovar, QStringLiteral("kol_default")).toInt(), 1);
        EXPECT_EQ(goodsField(tovar, QStringLiteral("round_to1")).toDouble(), 1);
    }
    // A number no item has makes a new item too.
    const int fresh = NewGoodCreate(ctx(), 987654);
    // Asking for an unknown number is no error: the call falls back to the same naming by the
    // clock.
    EXPECT_TRUE(goodsField(fresh, QStringLiteral("tovar_name")).toString().endsWith(QStringLiteral("2024_3_7_9_5_12")));
}

TEST_P(GoodsItemsTest, ACopyTakesEveryColumnButArticleAndLastPricesUnlessTheNameIsTaken)
{
    // The category needs a known name because the refusal further down reports it beside the name
    // that is taken.
    const int kat = category(QStringLiteral("Dairy"), 0);
    db().execute(QStringLiteral("update tovar set kat_number=? where tovar_number=?"), {kat, m_milk});
    // An item whose name only matches with "_" as a wildcard does not stand in the way.
    goods(QStringLiteral("MilkXcopy"));
    const int copy = CreateGoodsCopy(ctx(), m_milk);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(goodsField(copy, QStringLiteral("tovar_name")).toString(), QStringLiteral("Milk_copy"));
    EXPECT_EQ(goodsField(copy, QStringLiteral("kat_number")).toInt(), kat);
    EXPECT_EQ(goodsField(copy, QStringLiteral("izmer_number")).toInt(), 3);
    EXPECT_EQ(goodsField(copy, QStringLiteral("cena_rozn_sprav")).toDouble(), 30);
    // A null and an empty QString compare equal, so the article may be stored as Null or as empty
    // text. In the same way a Null price reads as 0 in the next check.
    EXPECT_EQ(goodsField(copy, QStringLiteral("articul")).toString(), QString());
    EXPECT_EQ(goodsField(copy, QStringLiteral("last_cena_opt")).toDouble(), 0);

    // The name is taken (letter case ignored): nothing is made.
    db().execute(QStringLiteral("update tovar set tovar_name='MILK_COPY' where tovar_number=?"), {copy});
    // Counted after the first copy was made, so both refusals below are measured against a
    // catalogue that already holds it.
    const int goodsBefore = count(QStringLiteral("tovar"));
    EXPECT_EQ(CreateGoodsCopy(ctx(), m_milk), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::GoodsCopyNameTaken});
    EXPECT_EQ(ui().messages.front().params, (QStringList{QStringLiteral("Milk_copy"), QStringLiteral("Dairy")}));
    EXPECT_EQ(count(QStringLiteral("tovar")), goodsBefore);

    // Without the catalogue right, or without an item, nothing either.
    ui().clear();
    // Asked while the user still has the right, so the single message expected below shows that an
    // item number of 0 is turned down silently.
    EXPECT_EQ(CreateGoodsCopy(ctx(), 0), 0);
    allow(false);
    // The name is still taken at this point, yet only the missing right is reported: the right is
    // checked before the name.
    EXPECT_EQ(CreateGoodsCopy(ctx(), m_milk), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditGoods});
    EXPECT_EQ(count(QStringLiteral("tovar")), goodsBefore);
}

TEST_P(GoodsItemsTest, RegisterPricesGoToTheChosenLevelAfterConfirmationAndRight)
{
    const int cheese = goods(QStringLiteral("Cheese"));
    const int b1 = batch(m_milk, 1, 44, 1.1);
    const int b2 = batch(m_milk, 1, 48, 1.2);
    const int b3 = batch(cheese, 1, 80, 2);
    struct Case {
        const char* what;
        bool right;
        int answer;
        QList<int> batches;
        int level;
        QList<int> messages;
        double milk, cheese;   // the level's price afterwards
    };
    // Prices are not reset between cases. The two that must change nothing come first, while level
    // 2 is still 0, and the last one looks at another level's column. In "level 2" milk gets 48
    // from b2 and then 44 from b1, so 44 stays. The second case shows that the question comes
    // before the check of the right.
    const Case cases[] = {
        {"cancelled", true, vbCancel, {b1, b3}, 2, {Msg::UpdatePriceListQuestion}, 0, 0},
        {"no right, asked first", false, vbOK, {b1, b3}, 2, {Msg::UpdatePriceListQuestion, Msg::NoRightToEditGoods}, 0, 0},
        // Two batches of milk: the last one chosen wins.
        {"level 2", true, vbOK, {b2, b3, b1}, 2, {Msg::UpdatePriceListQuestion}, 44, 80},
        {"level 1", true, vbOK, {b2}, 1, {Msg::UpdatePriceListQuestion}, 48, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        allow(c.right);
        // Each case asks exactly one question, so one queued answer is used up per round.
        ui().answers.enqueue(c.answer);
        UpdatePriceListFromReestr(ctx(), c.batches, c.level);
        EXPECT_EQ(ui().numbers(), c.messages);
        // Level 1 is kept in cena_rozn_sprav, without a number; the other levels follow the
        // pattern cena_rozn2, cena_rozn3.
        const QString column = c.level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(c.level);
        // A milk figure of 0 means no comparison for milk; cheese is compared in every case, zero
        // included.
        if (c.milk) {
            EXPECT_EQ(goodsField(m_milk, column).toDouble(), c.milk);
        }
        EXPECT_EQ(goodsField(cheese, column).toDouble(), c.cheese);
    }
}

TEST_P(GoodsItemsTest, ABatchWithoutAPriceStopsThePriceUpdateWithEveryCardAsItWas)
{
    const int cheese = goods(QStringLiteral("Cheese"));
    const int b1 = batch(cheese, 1, 80, 2);
    // Only cena_dol is Null while the price of 44 stays, so the missing cena_dol alone is enough
    // to stop the update.
    const int b2 = batch(m_milk, 1, 44, 1.1, {{QStringLiteral("cena_dol"), QVariant()}});
    EXPECT_TRUE(raisesIn(QStringLiteral("UpdatePriceListFromReestr"), [&] { UpdatePriceListFromReestr(ctx(), {b1, b2}, 2); }));
    // Cheese comes first in the list and its batch is complete, so a price written before the
    // error would show here as 80.
    EXPECT_EQ(goodsField(cheese, QStringLiteral("cena_rozn2")).toDouble(), 0);
}

TEST_P(GoodsItemsTest, PastesNeedTheirRightAndChangeTheChosenRows)
{
    const int cheese = goods(QStringLiteral("Cheese"));
    const int client = partner(QStringLiteral("Client"));
    struct Case {
        const char* what;
        bool right;
        std::function<void()> paste;
        QList<int> messages;
        // A function rather than a value, because the database has to be read after the paste has
        // run.
        std::function<bool()> changed;
    };
    const QString discount = QStringLiteral("DiscountCopy;1;0;7;");
    const int kat = category(QStringLiteral("Cheeses"), 0);
    db().execute(QStringLiteral("update tovar set kat_number=? where tovar_number=?"), {kat, cheese});
    const auto ruled = [&](int tovar) { return goodsField(tovar, QStringLiteral("discount_percent1")).toDouble() == 5; };
    // The refused pastes come before the permitted ones, so their checks read rows no paste has
    // touched yet. In "code" the unknown number 987654 stands between two real items, and the
    // check on cheese shows that the paste carries on past it.
    const Case cases[] = {
        {"rule onto goods without right", false, [&] { PastePriceRuleToGoods(ctx(), {m_milk}, priceRule()); }, {Msg::NoRightToEditGoods},
         [&] { return ruled(m_milk); }},
        {"rule onto a category without right", false, [&] { PastePriceRuleToCategory(ctx(), kat, priceRule()); }, {Msg::NoRightToEditGoods},
         [&] { return ruled(cheese); }},
        {"discount without right", false, [&] { PasteClientDiscount(ctx(), {client}, discount); }, {Msg::NoRightClients},
         [&] { return field(QStringLiteral("point"), QStringLiteral("point_number"), client, QStringLiteral("discount_card_percent")).toDouble() == 7; }},
        {"code without right", false, [&] { PasteGoodsUktzed(ctx(), {m_milk}, QStringLiteral("0401\r\n")); }, {Msg::NoRightToEditGoods},
         [&] { return goodsField(m_milk, QStringLiteral("UKTZED_code")).toString() == QStringLiteral("0401\r\n"); }},
        {"discount", true, [&] { PasteClientDiscount(ctx(), {client}, discount); }, {},
         [&] { return field(QStringLiteral("point"), QStringLiteral("point_number"), client, QStringLiteral("discount_card_percent")).toDouble() == 7; }},
        // The line end is kept.
        {"code", true, [&] { PasteGoodsUktzed(ctx(), {m_milk, 987654, cheese}, QStringLiteral("0401\r\n")); }, {},
         [&] { return goodsField(cheese, QStringLiteral("UKTZED_code")).toString() == QStringLiteral("0401\r\n"); }},
        {"rule onto goods", true, [&] { PastePriceRuleToGoods(ctx(), {m_milk}, priceRule()); }, {Msg::PriceRulePasted}, [&] { return ruled(m_milk); }},
        {"rule onto a category", true, [&] { PastePriceRuleToCategory(ctx(), kat, priceRule()); }, {Msg::PriceRulePasted}, [&] { return ruled(cheese); }},
        // A code on the clipboard is no price rule: the message comes, nothing changes.
        {"rule of another kind", true, [&] { PastePriceRuleToGoods(ctx(), {m_milk}, QStringLiteral("0401")); }, {Msg::PriceRulePasted},
         [&] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        allow(c.right);
        c.paste();
        EXPECT_EQ(ui().numbers(), c.messages);
        // One comparison serves both kinds: without the right the change must be absent, with it
        // present. The case that changes nothing returns true to fit this.
        EXPECT_EQ(c.changed(), c.right);
    }
}

// With nothing on the clipboard a paste does nothing and says nothing: no word that rules were
// pasted, none of a missing right.
TEST_P(GoodsItemsTest, AnEmptyClipboardPastesNothingAndSaysNothing)
{
    const int client = partner(QStringLiteral("Client"));
    const int kat = category(QStringLiteral("Cheeses"), 0);
    // Starting values of 3 here and 4 below differ both from 0 and from what the other tests
    // paste, so clearing a column would be noticed as well as filling it.
    db().execute(QStringLiteral("update tovar set kat_number=?, discount_percent1=3 where tovar_number=?"), {kat, m_milk});
    db().execute(QStringLiteral("update point set discount_card_percent=4 where point_number=?"), {client});
    // Without the right a refusal would be expected if the right were checked first; the silence
    // shows that the empty text is noticed earlier.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "with the right" : "without it");
        allow(right);
        ui().clear();
        PastePriceRuleToGoods(ctx(), {m_milk}, QString());
        PastePriceRuleToGoods(ctx(), {m_milk}, QString(), false);
        PastePriceRuleToCategory(ctx(), kat, QString());
        PastePriceRuleToCategory(ctx(), 0, QString());
        PasteClientDiscount(ctx(), {client}, QString());
        PasteGoodsUktzed(ctx(), {m_milk}, QString());
        EXPECT_EQ(ui().numbers(), QList<int>{});
        EXPECT_EQ(goodsField(m_milk, QStringLiteral("discount_percent1")).toDouble(), 3);
        EXPECT_EQ(field(QStringLiteral("point"), QStringLiteral("point_number"), client, QStringLiteral("discount_card_percent")).toDouble(), 4);
        EXPECT_TRUE(goodsField(m_milk, QStringLiteral("UKTZED_code")).toString().isEmpty());
    }
}

// From the goods list (111) the rules come without the text's level prices; 5408 brings the
// prices too.
TEST_P(GoodsItemsTest, APriceRuleBringsItsLevelPricesOnlyWhenAskedTo)
{
    db().execute(QStringLiteral("update tovar set cena_rozn2=7 where tovar_number=?"), {m_milk});
    const auto level2 = [&] { return goodsField(m_milk, QStringLiteral("cena_rozn2")).toDouble(); };
    // The call that keeps the price has to come first, since the second one overwrites the 7 it is
    // checked against.
    PastePriceRuleToGoods(ctx(), {m_milk}, priceRule(), true);
    EXPECT_EQ(goodsField(m_milk, QStringLiteral("discount_percent2")).toDouble(), 5);
    EXPECT_EQ(level2(), 7);
    PastePriceRuleToGoods(ctx(), {m_milk}, priceRule(), false);
    // The rule's text holds 0 as the price of each level, so bringing the prices along replaces 7
    // with 0.
    EXPECT_EQ(level2(), 0);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::PriceRulePasted, Msg::PriceRulePasted}));
}

TEST_P(GoodsItemsTest, APriceRuleReachesTheWholeSubtreeAndACycleStopsItWithNothingChanged)
{
    const QString rule = priceRule();
    const int a = category(QStringLiteral("A"), 0);
    const int b = category(QStringLiteral("B"), a);
    const int c = category(QStringLiteral("C"), b);
    const int other = category(QStringLiteral("Other"), 0);
    // The item lies two levels below A, so a paste that reached only A and its direct children
    // would miss it.
    const int inC = goods(QStringLiteral("deep"), {{QStringLiteral("kat_number"), c}});
    const int inOther = goods(QStringLiteral("beside"), {{QStringLiteral("kat_number"), other}});
    const auto percent = [&](int tovar) { return goodsField(tovar, QStringLiteral("discount_percent1")).toDouble(); };

    PastePriceRuleToCategory(ctx(), a, rule);
    EXPECT_EQ(percent(inC), 5);
    EXPECT_NE(percent(inOther), 5);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::PriceRulePasted});

    // The root: the whole catalogue.
    PastePriceRuleToCategory(ctx(), 0, rule);
    EXPECT_EQ(percent(inOther), 5);
    // This test gives milk no category of its own, and a paste at the root still reaches it.
    EXPECT_EQ(percent(m_milk), 5);

    // A planted cycle: A under C. One error, nothing changed.
    db().execute(QStringLiteral("update tovar set discount_percent1=0"));
    db().execute(QStringLiteral("update kat set top_kat=? where kat_number=?"), {c, a});
    // Starting at B the walk goes to C, then to A, and A leads back to B.
    EXPECT_TRUE(raisesIn(QStringLiteral("PastePriceRuleRecursive"), [&] { PastePriceRuleToCategory(ctx(), b, rule); }));
    // C is reached before the cycle closes, so a rule written along the way and kept would show
    // here as 5.
    EXPECT_EQ(percent(inC), 0);
}

// The body of a TEST_P runs only once its suite is instantiated, so the fixture has to be named
// here.
ORV_ON_BOTH_ENGINES(GoodsItemsTest);

} // namespace
