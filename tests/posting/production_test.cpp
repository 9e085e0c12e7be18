/*
 * Posts production acts and checks what they draw, what the product costs, and that a roll-back or
 * a refusal leaves the tables as they were. Components are taken from the incoming lines of their
 * batch, oldest first, and their cost becomes the product's purchase price; a production item that
 * is short is made first by a line nested in the same act. Tests write an act, take a snapshot,
 * run the posting and compare rows, remainders and the ordered list of movements. Tables of cases
 * share one database, so each case must put back what the next one relies on.
 */
#include "posting/production_fixture.h"

#include "common/lookup.h"
#include "posting/production/production_line.h"
#include "workstation/local_params.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

TEST_P(ProductionTest, AProductIsMadeFromItsComponentsOldestFirstAtWhatTheyCostAndTheRollBackGivesEverythingBack)
{
    const int doc = act(4);
    // Two snapshots for two purposes: this one is edited below into the exact state expected after
    // posting, the next one is what the roll-back must return to.
    const Snapshot before = rows();
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());

    // 4 loaves take 6 of flour (A's 4 at 8, then 2 of B at 12) and 2 of yeast at 5: 66, 16.5 a loaf.
    Snapshot expected = before;
    // Only the listed columns are edited, so a change the posting makes anywhere else in the
    // snapshot shows up as a difference too.
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_a, {{QStringLiteral("kol_current"), 0.0}});
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_b, {{QStringLiteral("kol_current"), 18.0}});
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_y, {{QStringLiteral("kol_current"), 8.0}});
    // The line becomes the incoming line of its own product: it names itself in list_prih_number
    // and holds all 4 loaves, ready to be drawn by later documents.
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_line,
              {{QStringLiteral("reestr_number"), m_breadBatch},
               {QStringLiteral("list_prih_number"), m_line},
               {QStringLiteral("kol_current"), 4.0},
               {QStringLiteral("cena_opt"), 16.5},
               {QStringLiteral("cena_opt_dol"), 16.5},
               {QStringLiteral("cena_zak"), 16.5},
               {QStringLiteral("cena_zak_dol"), 16.5}});
    changeRow(expected, QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_flourBatch, {{QStringLiteral("kol"), 18.0}});
    changeRow(expected, QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_yeastBatch, {{QStringLiteral("kol"), 8.0}});
    // The 1 purchased loaf plus the 4 made. The new loaves join the batch the workshop already
    // has.
    changeRow(expected, QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_breadBatch, {{QStringLiteral("kol"), 5.0}});
    // The purchase total is 4 x 16.5 = 66, equal to what the components cost, and the sale total
    // is 4 x 50 = 200.
    changeRow(expected, QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc,
              {{QStringLiteral("utv"), 1},
               {QStringLiteral("sum_opt"), 66.0},
               {QStringLiteral("sum_opt_dol"), 66.0},
               {QStringLiteral("sum_rozn"), 200.0},
               {QStringLiteral("sum_dol"), 200.0},
               {QStringLiteral("sys_kurs"), current_kurs(ctx())},
               {QStringLiteral("user_number"), m_user}});
    // One row for each receipt drawn from, not for each component: flour needs two, as A gives its
    // 4 at 8 and B the other 2 at 12.
    addConsumption(expected, doc, m_line, m_flourBatch, m_a, 4, 8, 15, QStringLiteral("S-A"));
    addConsumption(expected, doc, m_line, m_flourBatch, m_b, 2, 12, 15, QStringLiteral("S-B"));
    addConsumption(expected, doc, m_line, m_yeastBatch, m_y, 2, 5, 7, QStringLiteral("S-Y"));
    // The product's incoming row names the act and its line both as the movement and as its
    // source, since the goods first enter stock here.
    addJournalRow(expected, {{QStringLiteral("reestr_number"), m_breadBatch},
                             {QStringLiteral("nakl_number"), doc},
                             {QStringLiteral("list_number"), m_line},
                             {QStringLiteral("nakl_prih_number"), doc},
                             {QStringLiteral("list_prih_number"), m_line},
                             {QStringLiteral("rash_prih"), 1},
                             {QStringLiteral("kol"), 4.0},
                             {QStringLiteral("cena_opt"), 16.5},
                             {QStringLiteral("cena_opt_dol"), 16.5},
                             {QStringLiteral("cena_rozn"), 50.0},
                             {QStringLiteral("cena_dol"), 50.0},
                             {QStringLiteral("serial_number"), QStringLiteral("S-L")}});
    EXPECT_EQ(snapshotDiff(expected, rows()), QStringList()) << snapshotDiff(expected, rows()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(journalRows(ctx()),
              (QStringList{QStringLiteral("Document Approve"), QStringLiteral("Document Approve"), QStringLiteral("Document Approved")}));

    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
    // What the roll-back does not restore: the sale total and the cost stay on the act, while the
    // purchase total goes to 0 and the line lets go of its batch.
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opt")).toDouble(), 0);
    EXPECT_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 200);
    EXPECT_EQ(lineField(m_line, QStringLiteral("cena_opt")).toDouble(), 16.5);
    EXPECT_EQ(lineField(m_line, QStringLiteral("reestr_number")).toInt(), 0);
}

TEST_P(ProductionTest, AShortProductionItemComponentIsMadeFirstByANestedLineAndTakenBackFirst)
{
    // A sandwich takes a loaf; the bread batch holds 1, so 2 loaves are baked inside the act.
    const int sandwich = goods(QStringLiteral("Sandwich"), {{QStringLiteral("tovar_type"), 1}});
    // One loaf for each sandwich, so 3 are needed against 1 in stock and the shortage is 2,
    // exactly one run of the bread recipe.
    recipe(sandwich, 1, {{m_bread, 1, 1}});
    const int doc = document(DocType::ProductionAct, {{QStringLiteral("point2_number"), m_department}});
    const int l = line(doc, sandwich, 3, 90, {{QStringLiteral("serial_number"), QStringLiteral("S-L")}});
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc)) << (ui().messages.isEmpty() ? QString() : ui().messages.front().text).toStdString();
    EXPECT_TRUE(ui().messages.isEmpty());

    // The nested loaves: 3 of flour from A at 8 and 1 of yeast at 5, 29 for 2; then the
    // sandwiches take the older purchased loaf at 30 and the 2 baked ones.
    EXPECT_EQ(moves(doc), (QStringList{QStringLiteral("Flour 3@8>"), QStringLiteral("Yeast 1@5>"), QStringLiteral("Bread 2@14.5<"),
                                       QStringLiteral("Bread 1@30>"), QStringLiteral("Bread 2@14.5>"), QStringLiteral("Sandwich 3@%1<").arg(59.0 / 3)}));
    // Finds the line the posting added: it belongs to the same act and is not the line the test
    // wrote.
    RecordsetPtr nested = lookup::open(ctx(), QStringLiteral("select * from list where nakl_number=? and list_number<>?"), {doc, l});
    ASSERT_EQ(nested->recordCount(), 1);
    EXPECT_EQ(nested->value(QStringLiteral("tovar_number")).toInt(), m_bread);
    EXPECT_EQ(nested->value(QStringLiteral("reestr_number")).toInt(), m_breadBatch);
    // A nested line names the line it was made for, whereas a line of the act itself names itself.
    // This is what tells the two apart.
    EXPECT_EQ(nested->value(QStringLiteral("list_prih_number")).toInt(), l);
    EXPECT_EQ(nested->value(QStringLiteral("kol")).toDouble(), 2);
    // The sandwiches took both baked loaves, so nothing is left on the nested line though its
    // quantity stays 2.
    EXPECT_EQ(nested->value(QStringLiteral("kol_current")).toDouble(), 0);
    EXPECT_EQ(kolOf(m_breadBatch), 0);
    EXPECT_EQ(rest(m_p), 0);
    // The sandwiches cost 30 for the purchased loaf and 29 for the two baked ones, 59 in all. The
    // nested line adds its own 29, so the loaves' cost counts twice in this total.
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opt")).toDouble(), 59 + 29);   // every line of the act counts

    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
}

TEST_P(ProductionTest, ARecipeThatNeedsItsOwnProductIsRefusedAndLeavesNothing)
{
    // Directly, and through another production item's recipe whose batch is missing.
    const int dough = goods(QStringLiteral("Dough"), {{QStringLiteral("tovar_type"), 1}});
    const int loop = goods(QStringLiteral("Loop"), {{QStringLiteral("tovar_type"), 1}});
    // Loop is a production item without a batch, so the posting sets out to make it, and its
    // recipe leads back to Dough. For goods that are not a production item the missing batch would
    // be the refusal.
    recipe(dough, 1, {{m_flour, 1, 0.5}, {loop, 1, 0.5}});
    recipe(loop, 1, {{dough, 1, 1}});
    const int self = goods(QStringLiteral("Self"), {{QStringLiteral("tovar_type"), 1}});
    recipe(self, 1, {{self, 1, 1}});
    // There is stock to cover the 1 needed, and still the act is refused: a recipe that names its
    // own product is wrong whatever the batch holds.
    batch(self, 5, 10, 10);
    for (int product : {dough, self}) {
        SCOPED_TRACE(product);
        const int doc = document(DocType::ProductionAct, {{QStringLiteral("point2_number"), m_department}});
        line(doc, product, 1, 10);
        const Snapshot before = rows();
        EXPECT_FALSE(approve(doc));
        // One message, although the loop could be followed without end: the recursion must stop as
        // soon as it meets a product already being made.
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::RecipeContainsItself});
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    }
}

TEST_P(ProductionTest, EveryRefusalOfALineLeavesTheDatabaseAsItWas)
{
    const int cake = goods(QStringLiteral("Cake"), {{QStringLiteral("tovar_type"), 1}});
    const int salt = goods(QStringLiteral("Salt"));
    const int stick = goods(QStringLiteral("Stick"), {{QStringLiteral("tovar_type"), 1}});
    struct Case {
        const char* what;
        std::function<int()> make;   // the act
        QList<int> answers;
        QList<int> messages;
        std::function<void()> undo;
    };
    const auto nothing = [] {};
    // Gives the goods a recipe and writes an act making one of them. The recipe stays until
    // dropRecipes() runs, so a case that uses this must undo with it.
    const auto productOf = [&](int goodsNumber, const QList<Part>& parts) {
        recipe(goodsNumber, 1, parts);
        const int doc = document(DocType::ProductionAct, {{QStringLiteral("point2_number"), m_department}});
        line(doc, goodsNumber, 1, 10);
        return doc;
    };
    // Keeps the fixture's bread recipe, which the acts of the other cases need.
    const auto dropRecipes = [&] {
        db().execute(QStringLiteral("delete from recipe_list where recipe_number<>?"), {m_recipe});
        db().execute(QStringLiteral("delete from recipe where recipe_number<>?"), {m_recipe});
    };
    const auto warnings = [&](bool on) { SetLocalParam(ctx(), QStringLiteral("ShowNegativeRestsWarningMessage"), on); };
    const Case cases[] = {
        {"the line names a recipe of another goods item",
         [&] { return act(1, {{QStringLiteral("recipe_number"), recipe(m_yeast, 1, {{m_flour, 1, 1}})}}); }, {}, {Msg::RecipeNotFound}, dropRecipes},
        {"a recipe making nothing",
         [&] {
             // The quantities drawn are scaled by the recipe's output, so an output of 0 gives
             // nothing to divide by. The undo returns it to 2 loaves.
             db().execute(QStringLiteral("update recipe set size=0 where recipe_number=?"), {m_recipe});
             return act(1);
         },
         {}, {Msg::RecipeOutputNotPositive}, [&] { db().execute(QStringLiteral("update recipe set size=2 where recipe_number=?"), {m_recipe}); }},
        {"a recipe without components", [&] { return productOf(cake, {}); }, {}, {Msg::RecipeHasNoComponents}, dropRecipes},
        {"a component of no quantity", [&] { return productOf(cake, {{m_flour, 0, 1}}); }, {}, {Msg::RecipeComponentQuantityNotPositive}, dropRecipes},
        {"a component the workshop has no batch of", [&] { return productOf(cake, {{salt, 1, 1}}); }, {}, {Msg::ComponentHasNoBatch}, dropRecipes},
        {"a component batch without receipts",
         [&] {
             // The batch claims 5 in stock, but no incoming line stands behind it, so there is no
             // receipt to draw from and no cost to take.
             batch(salt, 5, 1, 1);
             return productOf(cake, {{salt, 1, 1}});
         },
         {}, {Msg::BatchHasNoReceipts}, [&] {
             dropRecipes();
             // The batch must go as well as the recipe: the last case counts on salt having no
             // batch.
             db().execute(QStringLiteral("delete from reestr where tovar_number=?"), {salt});
         }},
        {"too little flour: the warning cancelled",
         [&] {
             // 40 loaves need 60 of flour and the batch holds 24. With the right to go negative
             // this is a question, which the case answers with a cancel.
             setUser(QStringLiteral("negative_rests"), 1);
             return act(40);
         },
         {vbCancel}, {Msg::ComponentBelowNeedGoOn}, [&] { setUser(QStringLiteral("negative_rests"), 0); }},
        // No answer could let the line through: refused before any question.
        {"too little flour, without the right to negative stock", [&] { return act(40); }, {vbOK}, {Msg::NegativeRestNotAllowed}, nothing},
        {"too little flour, the warnings off: the right is still asked",
         [&] {
             // Turning the warnings off silences the question only. Without the right the line is
             // still refused, and that message is still shown.
             warnings(false);
             return act(40);
         },
         {}, {Msg::NegativeRestNotAllowed}, [&] { warnings(true); }},
        {"the receipts hold less than the batch, without the right to negative stock",
         [&] {
             // The batch still says 24, enough for the 6 needed, but its receipts now hold 1 + 1.
             // The shortage appears only when the receipts are drawn on, and the right is asked
             // there too.
             db().execute(QStringLiteral("update list set kol_current=1 where list_number in (?, ?)"), {m_a, m_b});
             return act(4);
         },
         {vbOK}, {Msg::NegativeRestNotAllowed}, [&] {
             db().execute(QStringLiteral("update list set kol_current=case when list_number=? then 4 else 20 end where list_number in (?, ?)"), {m_a, m_a, m_b});
         }},
        {"a short production item whose own making is refused",
         [&] {
             // The workshop has no sticks, so they would be made inside the act, and that fails
             // for want of salt. The refusal of the inner line must end the whole act, with its
             // own message and no second one.
             recipe(stick, 1, {{salt, 1, 1}});
             return productOf(cake, {{stick, 2, 1}});
         },
         {}, {Msg::ComponentHasNoBatch}, dropRecipes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // The case's own preparations are already in the tables, so only what the posting writes
        // can make a difference.
        const Snapshot before = rows();
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("MainProdUtv"), [&] { return MainProdUtv(ctx(), doc, m_user, true); }));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // Runs even when an expectation above has failed, as those do not end the test, so one bad
        // case does not upset the ones after it.
        c.undo();
    }
}

TEST_P(ProductionTest, ShortComponentsGoNegativeOnTheLastReceiptForAUserWithTheRight)
{
    setUser(QStringLiteral("negative_rests"), 1);
    struct Case {
        const char* what;
        bool warnings;
        bool shopServer;
        QList<int> messages;
    };
    // Two questions when asked: the batch is below the need, then the issue goes beyond what the
    // last receipt holds. Yeast adds none, as 20 loaves take exactly the 10 in stock.
    const Case cases[] = {
        {"asked first", true, false, {Msg::ComponentBelowNeedGoOn, Msg::IssueBeyondBatchGoOn}},
        {"the warnings off", false, false, {}},
        {"the unattended shop server", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocalParam(ctx(), QStringLiteral("ShowNegativeRestsWarningMessage"), c.warnings);
        // The warnings stay on in that case, so it shows that the server mode alone is enough to
        // keep the posting from asking.
        ctx().setShopServerMode(c.shopServer);
        const int doc = act(20);   // 30 of flour: A's 4, then B's 20 and 6 more
        ui().clear();
        // The silent cases use up no answers, so those queued for one case must not reach the
        // next.
        ui().answers.clear();
        ui().answers.enqueue(vbOK);
        ui().answers.enqueue(vbOK);
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("MainProdUtv"), [&] { return MainProdUtv(ctx(), doc, m_user, true); }));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(rest(m_a), 0);
        // B gives its 20 and goes 6 below zero, the same -6 as the batch's 24 - 30. The shortage
        // lies on one receipt, so the remainders still add up to the batch.
        EXPECT_EQ(rest(m_b), -6);
        EXPECT_EQ(kolOf(m_flourBatch), -6);
        // What goes beyond the stock is not a movement of its own: B's row carries 20 + 6 = 26 at
        // B's price.
        EXPECT_EQ(moves(doc).mid(0, 2), (QStringList{QStringLiteral("Flour 4@8>"), QStringLiteral("Flour 26@12>")}));
        // The next case counts on A and B holding 4 and 20 again, so a failed roll-back ends the
        // test here.
        ASSERT_TRUE(rollBack(doc));
        ctx().setShopServerMode(false);
    }
}

TEST_P(ProductionTest, ALineIsMadeOnlyIntoABatchOfItsOwnProduct)
{
    // The batch the caller names for the line must exist and hold the product.
    struct Case {
        const char* what;
        int reestr;
        int message;
    };
    const Case cases[] = {
        {"no such batch", 999999, Msg::BatchNoLongerExists},
        {"a batch of other goods", 0, Msg::ProductBatchHoldsOtherGoods},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = act(1);
        // 0 in the table stands for the flour batch, whose number is known only once the fixture
        // is set up.
        const int reestr = c.reestr ? c.reestr : m_flourBatch;
        db().execute(QStringLiteral("update list set reestr_number=?, list_prih_number=list_number where list_number=?"), {reestr, m_line});
        const Snapshot before = rows();
        ui().clear();
        // The line maker is called directly, below MainProdUtv, because the batch is named on the
        // line by the caller. It still needs the transaction: returning false is what makes the
        // wrapper undo the work.
        const bool made = RunPostingTransaction(ctx(), QStringLiteral("SimpleProd"), [&] {
            RecordsetPtr header = lookup::open(ctx(), QStringLiteral("select * from nakl where nakl_number=?"), {doc}, LockType::Optimistic);
            RecordsetPtr line = lookup::open(ctx(), QStringLiteral("select * from list where list_number=?"), {m_line}, LockType::Optimistic);
            ProductLine making(ctx(), *header, {});
            return making.make(*line);
        });
        EXPECT_FALSE(made);
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    }
}

TEST_P(ProductionTest, AComponentDrawnFromSeveralIncomingLinesLeavesTheRemainderOnTheLast)
{
    // The user may go negative and is not asked.
    setUser(QStringLiteral("negative_rests"), 1);
    SetLocalParam(ctx(), QStringLiteral("ShowNegativeRestsWarningMessage"), false);
    // Sets the two receipts and the batch together. The third value must be the sum over all the
    // flour receipts, a third one included, or the batch and its receipts disagree before the act
    // begins.
    const auto setRests = [&](double a, double b, double batchKol) {
        db().execute(QStringLiteral("update list set kol_current=? where list_number=?"), {a, m_a});
        db().execute(QStringLiteral("update list set kol_current=? where list_number=?"), {b, m_b});
        db().execute(QStringLiteral("update reestr set kol=? where reestr_number=?"), {batchKol, m_flourBatch});
    };
    // These two numbers also serve as switches in the loop: a nonzero c has its remainder checked,
    // and a nonzero flourTwice is named as the act's recipe. Their cases must set them back to 0.
    int c = 0;        // a third receipt of flour, the newest
    int twice = 0;    // a second receipt row of A, between A's and B's
    int flourTwice = 0;   // a recipe naming flour twice
    struct Case {
        const char* what;
        std::function<void()> setUp;
        double kol;   // loaves: 1.5 of flour each
        double restA, restB, restC, batchKol;
        QStringList flour;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"three lines, the last going negative",
         [&] {
             // 4 + 20 + 3 = 27 in stock against 20 x 1.5 = 30 needed. A and B are emptied and C,
             // the newest, takes the last 6, ending at 3 - 6 = -3.
             c = receipt(m_flourBatch, m_flour, 3, 14, today(), QStringLiteral("S-C"));
             setRests(4, 20, 27);
         },
         20, 0, 0, -3, -3, {QStringLiteral("Flour 4@8>"), QStringLiteral("Flour 20@12>"), QStringLiteral("Flour 6@14>")},
         [&] {
             db().execute(QStringLiteral("delete from jrn where list_number=?"), {c});
             db().execute(QStringLiteral("delete from list where list_number=?"), {c});
             c = 0;
             setRests(4, 20, 24);
         }},
        {"no line holding stock: all are read and the last takes everything", [&] { setRests(0, 0, 0); }, 2, 0, -3, 0, -3, {QStringLiteral("Flour 3@12>")},
         [&] { setRests(4, 20, 24); }},
        {"a line met twice gives only once",
         [&] {
             // A second incoming row for line A, of quantity 0 and dated before B's. If A's
             // remainder were counted once for each row, A would seem to hold 8 and give all 6; it
             // must give its 4 and leave 2 to B.
             twice = addMove({{QStringLiteral("reestr_number"), m_flourBatch}, {QStringLiteral("nakl_number"), lineField(m_a, QStringLiteral("nakl_number"))},
                              {QStringLiteral("list_number"), m_a}, {QStringLiteral("nakl_prih_number"), lineField(m_a, QStringLiteral("nakl_number"))},
                              {QStringLiteral("list_prih_number"), m_a}, {QStringLiteral("date_move"), today().addDays(-4)}, {QStringLiteral("kol"), 0},
                              {QStringLiteral("cena_opt"), 8}, {QStringLiteral("cena_opt_dol"), 8}, {QStringLiteral("rash_prih"), 1},
                              {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}, {QStringLiteral("reestr2_number"), 0}});
         },
         4, 0, 18, 0, 18, {QStringLiteral("Flour 4@8>"), QStringLiteral("Flour 2@12>")},
         [&] { db().execute(QStringLiteral("delete from jrn where jrn_number=?"), {twice}); }},
        {"flour named twice in the recipe: the second reads what the first took",
         [&] { flourTwice = recipe(m_bread, 2, {{m_flour, 3, 0.5}, {m_flour, 1, 0.5}}); }, 2, 0, 20, 0, 20,
         {QStringLiteral("Flour 3@8>"), QStringLiteral("Flour 1@8>")},
         [&] {
             // The recipe's components are found by its number, so they and the recipe go
             // together, and the bread is left with the fixture's recipe alone.
             db().execute(QStringLiteral("delete from recipe_list where recipe_number=?"), {flourTwice});
             db().execute(QStringLiteral("delete from recipe where recipe_number=?"), {flourTwice});
             flourTwice = 0;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.setUp();
        // Without a recipe named, the act uses the fixture's, which takes 1.5 of flour a loaf. The
        // recipe with flour twice takes 3 + 1 for 2 loaves, which is exactly the 4 on A.
        const int doc = flourTwice ? act(k.kol, {{QStringLiteral("recipe_number"), flourTwice}}) : act(k.kol);
        const Snapshot before = snap(rollBackLeaves());
        ASSERT_TRUE(approve(doc));
        EXPECT_EQ(ui().numbers(), QList<int>());
        EXPECT_EQ(rest(m_a), k.restA);
        EXPECT_EQ(rest(m_b), k.restB);
        // Only the first case has a third receipt; in the others restC is just a placeholder in
        // the table.
        if (c != 0) {
            EXPECT_EQ(rest(c), k.restC);
        }
        EXPECT_EQ(kolOf(m_flourBatch), k.batchKol);
        // Flour is drawn before yeast, so its rows come first and the rest of the act's movements
        // can be left out.
        EXPECT_EQ(moves(doc).mid(0, int(k.flour.size())), k.flour);
        ASSERT_TRUE(rollBack(doc));
        EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
        k.undo();
    }
}

TEST_P(ProductionTest, ANestedLineSeesWhatTheOuterLineTookBeforeItAndTheOuterLineTakesWhatItMade)
{
    // A sandwich takes 1 of butter and 1 of flour, then a loaf; the bread batch holds 1, so 2
    // loaves are baked inside the act from the flour the sandwiches left.
    const int sandwich = goods(QStringLiteral("Sandwich"), {{QStringLiteral("tovar_type"), 1}});
    const int butter = goods(QStringLiteral("Butter"), {{QStringLiteral("tovar_type"), 0}});
    receipt(batch(butter, 5, 3, 3), butter, 5, 2, today().addDays(-2), QStringLiteral("S-U"));
    // The order of the components matters: flour stands before bread, so the sandwiches have drawn
    // their own flour by the time the missing loaves are baked.
    recipe(sandwich, 1, {{butter, 1, 0.2}, {m_flour, 1, 0.3}, {m_bread, 1, 0.5}});
    const int doc = document(DocType::ProductionAct, {{QStringLiteral("point2_number"), m_department}});
    line(doc, sandwich, 3, 90);
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());

    // The sandwiches' 3 of flour leave 1 on A; the loaves take it and 2 of B with 1 of yeast: 37
    // for 2. The sandwiches then take the purchased loaf at 30 and the 2 baked ones: 6 + 24 + 30 + 37.
    EXPECT_EQ(moves(doc), (QStringList{QStringLiteral("Butter 3@2>"), QStringLiteral("Flour 3@8>"), QStringLiteral("Flour 1@8>"), QStringLiteral("Flour 2@12>"), QStringLiteral("Yeast 1@5>"),
                                       QStringLiteral("Bread 2@18.5<"), QStringLiteral("Bread 1@30>"), QStringLiteral("Bread 2@18.5>"),
                                       QStringLiteral("Sandwich 3@%1<").arg(97.0 / 3)}));
    EXPECT_EQ(rest(m_a), 0);
    EXPECT_EQ(rest(m_b), 18);
    // 2 loaves take 1 of the 10 of yeast. The flour adds up likewise: 24 less 3 for the sandwiches
    // and 3 for the loaves leaves 18.
    EXPECT_EQ(rest(m_y), 9);
    EXPECT_EQ(kolOf(m_flourBatch), 18);
    EXPECT_EQ(kolOf(m_yeastBatch), 9);
    // 1 purchased and 2 baked, less the 3 taken. If the outer line kept the remainders it had read
    // before the baking, it would miss the new loaves and go below zero.
    EXPECT_EQ(kolOf(m_breadBatch), 0);
    EXPECT_EQ(rest(m_p), 0);

    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
}

TEST_P(ProductionTest, ARefusalLateInTheActLeavesNothingWritten)
{
    // Three lines of bread: 2, 2 and 10 loaves; yeast holds 6, so the last line runs short of
    // it after its flour was drawn.
    db().execute(QStringLiteral("update list set kol_current=6 where list_number=?"), {m_y});
    // The batch is lowered together with its receipt, so the shortage comes from the need alone.
    db().execute(QStringLiteral("update reestr set kol=6 where reestr_number=?"), {m_yeastBatch});
    const int doc = document(DocType::ProductionAct, {{QStringLiteral("point2_number"), m_department}});
    // At 0.5 of yeast a loaf the first two lines take 1 each and leave 4, while the third needs 5.
    // Flour is enough for all three: 3 + 3 + 15 = 21 of 24.
    for (double kol : {2.0, 2.0, 10.0})
        line(doc, m_bread, kol, 50);
    // A user who may go below zero is asked, and cancels.
    setUser(QStringLiteral("negative_rests"), 1);
    Snapshot before = rows();
    ui().clear();
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("MainProdUtv"), [&] { return MainProdUtv(ctx(), doc, m_user, true); }));
    // A single question shows that the first two lines went through unasked, so their writes were
    // there to be undone.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ComponentBelowNeedGoOn});
    setUser(QStringLiteral("negative_rests"), 0);
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());

    // Taken back, the second line's product shows two receipt rows: the roll-back stops there.
    db().execute(QStringLiteral("update list set kol=1 where nakl_number=? and kol=10"), {doc});
    // With 1 loaf on the last line the act takes 2.5 of yeast out of 6 and goes through without
    // the right to negative stock.
    ASSERT_TRUE(approve(doc));
    RecordsetPtr second = lookup::open(ctx(), QStringLiteral("select list_number from list where nakl_number=? order by list_number"), {doc});
    // Sorted by line number, one step on gives the second of the three lines. It has a neighbour
    // on either side, so a roll-back going line by line, from either end, has undone one before it
    // gets here.
    second->moveNext();
    const int l = second->value(QStringLiteral("list_number")).toInt();
    // The extra row has a quantity of 0, so no stock or sum changes; only the number of receipt
    // rows for the line is off, and that is what the roll-back refuses.
    addMove({{QStringLiteral("reestr_number"), m_breadBatch}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("list_number"), l},
             {QStringLiteral("nakl_prih_number"), doc}, {QStringLiteral("list_prih_number"), l}, {QStringLiteral("date_move"), today()},
             {QStringLiteral("kol"), 0}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(DocType::ProductionAct)},
             {QStringLiteral("reestr2_number"), 0}});
    before = rows();
    EXPECT_FALSE(rollBack(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReceiptRowsSeveral});
    // The line already taken back when the roll-back stops must be posted again in full, with its
    // stock, its movements and its batch.
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
}

ORV_ON_BOTH_ENGINES(ProductionTest);

} // namespace
