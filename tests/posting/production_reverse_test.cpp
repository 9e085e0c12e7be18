/*
 * Posts acts that take kits apart into their components, and checks the stock, prices, messages
 * and roll-back that follow. SetUp adds a kit with a recipe, a batch and a receipt to the flour,
 * yeast and bread of the base fixture. reverse() writes an act, and post() and takeBack() run the
 * posting and its roll-back, each in a posting transaction. Snapshots taken before and after show
 * that a refusal changes no row and that a roll-back returns to the state before posting.
 * reverse() keeps the kit's line in m_line, so later checks refer to the latest act.
 */
#include "posting/production_fixture.h"

#include "common/lookup.h"
#include "posting/waybills/shipment.h"
#include "support/posting_invariants.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A kit of the workshop, 4 of which come apart into 2 of flour (a quarter of the cost) and 4 of
// yeast (three quarters); 6 kits lie in their batch from receipt K, bought at 10.
class ReverseProductionTest : public ProductionTest {
protected:
    void SetUp() override
    {
        ProductionTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so control
        // still comes back here. Going on would write goods and batches into a fixture that is not
        // ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_kit = goods(QStringLiteral("Kit"), {{QStringLiteral("tovar_type"), 1}});
        // The quantities are for the recipe's whole output of 4 kits, so one kit gives 0.5 of
        // flour and 1 of yeast. The shares must add up to 1: the posting refuses 0.25 and 0.5 with
        // CostSharesNotWhole.
        m_kitRecipe = recipe(m_kit, 4, {{m_flour, 2, 0.25}, {m_yeast, 4, 0.75}});
        m_kitBatch = batch(m_kit, 6, 20, 20);
        // The receipt holds the same 6 as the batch, so an act of 6 empties both and an act of 8
        // goes beyond both.
        m_k = receipt(m_kitBatch, m_kit, 6, 10, today().addDays(-2), QStringLiteral("S-K"));
    }

    // A reverse production act taking `kol` kits apart from receipt K.
    int reverse(double kol, const QVariantMap& lineColumns = {})
    {
        const int doc = document(DocType::ReverseProductionAct, {{QStringLiteral("point2_number"), m_department}});
        QVariantMap v{{QStringLiteral("reestr_number"), m_kitBatch}, {QStringLiteral("list_prih_number"), m_k}};
        // The caller's columns go in after the defaults, and insert() replaces the value under an
        // existing key, so a test can name another batch, receipt or price for the line.
        for (auto it = lineColumns.cbegin(); it != lineColumns.cend(); ++it)
            v.insert(it.key(), it.value());
        // The kit's line is kept for componentLines() and for the price checks. A second call
        // overwrites it, so a test that makes two acts must read the first one's line before
        // making the next.
        m_line = line(doc, m_kit, kol, 20, v);
        return doc;
    }
    bool post(int doc)
    {
        // Messages left from an earlier posting would otherwise be counted with those of this one.
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("MainProdReverseUtv"), [&] { return MainProdReverseUtv(ctx(), doc, m_user, true); });
    }
    bool takeBack(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("MainReverseProdOtk"), [&] { return MainReverseProdOtk(ctx(), doc, true); });
    }
    // The snapshots on both sides of a roll-back must be taken with this same list, or what the
    // roll-back leaves behind would show up as a difference.
    static QList<Leftover> takeBackLeaves() { return leftoversOf({QStringLiteral("MainReverseProdOtk")}); }
    // The component lines the posting added, as "goods kol cena_zak/cena_opt".
    QStringList componentLines(int doc)
    {
        QStringList out;
        // The kit's own line is left out by its number, m_line, so `doc` must be the act made
        // last. Sorting by line number gives the components in the order they were added, and the
        // last column tells whether each one names the kit's line as its source.
        RecordsetPtr rs = lookup::open(ctx(),
                                       QStringLiteral("select tovar.tovar_name, list.kol, list.kol_current, list.cena_zak, list.cena_opt, list.list_prih_number"
                                                      " from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                                      " where list.nakl_number=? and list.list_number<>? order by list.list_number"),
                                       {doc, m_line});
        for (; !rs->eof(); rs->moveNext())
            out << QStringLiteral("%1 %2/%3 %4/%5 of %6")
                       .arg(rs->value(0).toString())
                       .arg(rs->value(1).toDouble())
                       .arg(rs->value(2).toDouble())
                       .arg(rs->value(3).toDouble())
                       .arg(rs->value(4).toDouble())
                       .arg(rs->value(5).toInt() == m_line ? QStringLiteral("the line") : QStringLiteral("another"));
        return out;
    }
    // The value of the act's movements at purchase price: 1 in rash_prih picks what came in, 0
    // what went out. For 6 kits both sides come to 60, as 3 x 5 + 6 x 7.5 came in and 6 x 10 went
    // out.
    double valueOf(int doc, int rashPrih)
    {
        return lookup::firstValue(ctx(), QStringLiteral("select sum(kol*cena_opt) as v from jrn where nakl_number=? and rash_prih=?"), {doc, rashPrih},
                                  QStringLiteral("v"), 0)
            .toDouble();
    }

    // m_k is the number of the receipt's line, not of its document: it goes into list_prih_number
    // of the act's line.
    int m_kit = 0, m_kitRecipe = 0, m_kitBatch = 0, m_k = 0;
};

TEST_P(ReverseProductionTest, KitsComeApartIntoTheirComponentsAtTheirCostSharesAndGoBackTogether)
{
    const int doc = reverse(6);
    // Taken once the act is written but before it is posted, so the unposted act itself is part of
    // the state the roll-back must return to.
    const Snapshot beforeRollBack = snap(takeBackLeaves());
    ASSERT_TRUE(post(doc));
    EXPECT_TRUE(ui().messages.isEmpty());

    // Flour: 2/4 x 6 = 3 at 10 x 4 x 0.25 / 2 = 5; yeast: 4/4 x 6 = 6 at 10 x 4 x 0.75 / 4 = 7.5.
    EXPECT_EQ(componentLines(doc), (QStringList{QStringLiteral("Flour 3/3 5/5 of the line"), QStringLiteral("Yeast 6/6 7.5/7.5 of the line")}));
    // The sign at the end is the direction, < into stock and > out of it. The components come in
    // before the kits go out, and the kits leave at receipt K's 10, not at their sale price of 20.
    EXPECT_EQ(moves(doc), (QStringList{QStringLiteral("Flour 3@5<"), QStringLiteral("Yeast 6@7.5<"), QStringLiteral("Kit 6@10>")}));
    EXPECT_DOUBLE_EQ(valueOf(doc, 1), valueOf(doc, 0));
    EXPECT_EQ(kolOf(m_kitBatch), 0);
    // The components join the batches the workshop already has: 24 + 3 of flour here, 10 + 6 of
    // yeast below.
    EXPECT_EQ(kolOf(m_flourBatch), 27);
    EXPECT_EQ(kolOf(m_yeastBatch), 16);
    EXPECT_EQ(rest(m_k), 0);
    EXPECT_EQ(lineField(m_line, QStringLiteral("cena_opt")).toDouble(), 10);
    // The totals count the component lines only: 3 x 5 + 6 x 7.5 bought, 3 x 15 + 6 x 7 for sale.
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opt")).toDouble(), 60);
    EXPECT_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 87);
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(journalRows(ctx()), QStringList{QStringLiteral("Document Approved")});

    ASSERT_TRUE(takeBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(takeBackLeaves())), QStringList());
    // The roll-back clears the purchase total but leaves the sale total and the purchase price on
    // the line. The snapshots do not pin these values, so they are checked by themselves.
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opt")).toDouble(), 0);
    EXPECT_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 87);
    EXPECT_EQ(lineField(m_line, QStringLiteral("cena_opt")).toDouble(), 10);
}

TEST_P(ReverseProductionTest, ThirdsAreStoredWholeAndAMissingComponentBatchIsMadeAtTheCardsPrice)
{
    // One kit of a recipe making 3, whose single component no batch holds yet.
    const int salt = goods(QStringLiteral("Salt"));
    // Both components go, as the new one takes the whole cost share of 1. With a size of 3, one
    // kit gives 1 x 1 / 3 of salt.
    db().execute(QStringLiteral("delete from recipe_list where recipe_number=?"), {m_kitRecipe});
    db().execute(QStringLiteral("update recipe set size=3 where recipe_number=?"), {m_kitRecipe});
    insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
           {{QStringLiteral("recipe_number"), m_kitRecipe}, {QStringLiteral("tovar_number"), salt}, {QStringLiteral("kol"), 1.0}, {QStringLiteral("self_cost_percent"), 1.0}});
    const int doc = reverse(1);
    ASSERT_TRUE(post(doc));
    RecordsetPtr made = lookup::open(ctx(), QStringLiteral("select kol, point_number, post_number from reestr where tovar_number=?"), {salt});
    ASSERT_EQ(made->recordCount(), 1);
    // Compared exactly, so a third rounded to a few decimals on its way into the batch would fail.
    // The journal row below is held to the same value.
    EXPECT_EQ(made->value(0).toDouble(), 1.0 / 3);
    EXPECT_EQ(made->value(1).toInt(), m_department);
    EXPECT_EQ(made->value(2).toInt(), 0);
    EXPECT_EQ(lookup::firstValue(ctx(), QStringLiteral("select kol from jrn where nakl_number=? and rash_prih<>0"), {doc}, QStringLiteral("kol"), 0).toDouble(),
              1.0 / 3);
    // Taken back, the batch it made stays, empty.
    ASSERT_TRUE(takeBack(doc));
    // The default of -1 tells a batch that is gone from one that is there and holds 0.
    EXPECT_EQ(lookup::firstValue(ctx(), QStringLiteral("select kol from reestr where tovar_number=?"), {salt}, QStringLiteral("kol"), -1).toDouble(), 0);
}

TEST_P(ReverseProductionTest, EveryRefusalOfThePostingLeavesTheDatabaseAsItWas)
{
    const int shop = department(QStringLiteral("Shop"));
    struct Case {
        const char* what;
        std::function<int()> make;
        QList<int> answers;
        QList<int> messages;
        std::function<void()> undo;
    };
    const auto nothing = [] {};
    // Writes the shares of the kit's recipe only. It serves to spoil them and to restore them,
    // since the rows outlive the case.
    const auto shares = [&](double flour, double yeast) {
        db().execute(QStringLiteral("update recipe_list set self_cost_percent=? where tovar_number=? and recipe_number=?"), {flour, m_flour, m_kitRecipe});
        db().execute(QStringLiteral("update recipe_list set self_cost_percent=? where tovar_number=? and recipe_number=?"), {yeast, m_yeast, m_kitRecipe});
    };
    const Case cases[] = {
        {"cost shares of 0.25 and 0.5", [&] { shares(0.25, 0.5); return reverse(6); }, {}, {Msg::CostSharesNotWhole}, [&] { shares(0.25, 0.75); }},
        {"a sale price off the second-currency price", [&] { return reverse(6, {{QStringLiteral("cena_dol"), 0.0}}); }, {}, {Msg::ShipmentPriceNotAtRate}, nothing},
        {"a batch of another department",
         [&] { return reverse(6, {{QStringLiteral("reestr_number"), addBatch({{QStringLiteral("point_number"), shop}, {QStringLiteral("tovar_number"), m_kit}})}}); },
         {}, {Msg::BatchOfOtherDepartment}, nothing},
        {"no incoming line named", [&] { return reverse(6, {{QStringLiteral("list_prih_number"), 0}}); }, {}, {Msg::ReverseLineNamesNoReceipt}, nothing},
        {"the incoming line came into another department",
         [&] {
             // Only the receipt is foreign here: the act's line still names the workshop's own kit
             // batch, so the check on the batch's department passes and the one on the receipt is
             // reached.
             const int there = addBatch({{QStringLiteral("point_number"), shop}, {QStringLiteral("tovar_number"), m_kit}, {QStringLiteral("kol"), 6.0}});
             return reverse(6, {{QStringLiteral("list_prih_number"), receipt(there, m_kit, 6, 10, today().addDays(-2), QStringLiteral("S-T"))}});
         },
         {}, {Msg::NamedReceiptAtOtherDepartment}, nothing},
        {"more than the incoming line holds, cancelled",
         [&] {
             // With the right to go below zero the user is asked instead of being refused
             // outright: 8 kits against the 6 that receipt K holds.
             setUser(QStringLiteral("negative_rests"), 1);
             return reverse(8);
         },
         {vbCancel}, {Msg::IssueBeyondBatchGoOn}, [&] { setUser(QStringLiteral("negative_rests"), 0); }},
        // No answer could let the line through: refused before any question.
        {"more than the incoming line holds, without the right", [&] { return reverse(8); }, {vbOK}, {Msg::NegativeRestNotAllowed}, nothing},
        {"bought above the line's sale price by a user who may not sell below it",
         [&] {
             // 9.99 is just under the purchase price of 10. The second-currency price is lowered
             // with it, as a mismatch between the two is refused with another message.
             setUser(QStringLiteral("sale_more_purchase"), 1);
             return reverse(6, {{QStringLiteral("cena_rozn"), 9.99}, {QStringLiteral("cena_dol"), 9.99}});
         },
         {}, {Msg::SalePriceBelowPurchase}, [&] { setUser(QStringLiteral("sale_more_purchase"), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // Taken after make(), so the act and whatever the case changed for it do not count as
        // traces of the posting.
        const Snapshot before = rows();
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        // Run directly and not through post(), which begins by clearing the ui after the answers
        // have been queued.
        EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("MainProdReverseUtv"), [&] { return MainProdReverseUtv(ctx(), doc, m_user, true); }));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // Rights and cost shares would carry over into the next case, which could then be refused
        // for the wrong reason.
        c.undo();
    }
}

TEST_P(ReverseProductionTest, TheRollBackIsRefusedOnceAComponentHasLeftStock)
{
    const int doc = reverse(6);
    ASSERT_TRUE(post(doc));
    // One unit of the yeast that came out was sold since.
    db().execute(QStringLiteral("update list set kol_current=kol-1 where nakl_number=? and tovar_number=?"), {doc, m_yeast});
    const Snapshot before = rows();
    // The yeast line came in with 6 and now holds 5. Taking back the full 6 would remove stock
    // that has already gone elsewhere.
    EXPECT_FALSE(takeBack(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReceivedGoodsConsumed});
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
}

// The flour that came out of the kits lies on the act's flour line: a sale of all the flour in
// the batch takes receipts A and B and then that line, and leaves each of them at 0 (none goes
// below 0 while another still holds stock).
TEST_P(ReverseProductionTest, AComponentLineIsAnIncomingLineOfItsBatch)
{
    const int doc = reverse(6);
    ASSERT_TRUE(post(doc));
    const int flourLine = db().scalar(QStringLiteral("select list_number from list where nakl_number=? and tovar_number=?"), {doc, m_flour}).toInt();
    ASSERT_EQ(rest(flourLine), 3);
    ASSERT_EQ(kolOf(m_flourBatch), 27);
    const int sale = document(DocType::SalesInvoice);
    // 27 is the whole batch: 4 on A, 20 on B and the 3 from the kits. Had the posting raised the
    // batch without giving the act's line a remainder, the receipts would fall 3 short.
    line(sale, m_flour, 27, 15, {{QStringLiteral("reestr_number"), m_flourBatch}, {QStringLiteral("cena_dol"), 15.0}});
    ui().clear();
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {sale, m_user, false, false}); }))
        << testing::PrintToString(ui().numbers());
    EXPECT_EQ(rest(m_a), 0);
    EXPECT_EQ(rest(m_b), 0);
    EXPECT_EQ(rest(flourLine), 0);
    EXPECT_EQ(kolOf(m_flourBatch), 0);
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

ORV_ON_BOTH_ENGINES(ReverseProductionTest);

} // namespace
