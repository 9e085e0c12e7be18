/*
 * Runs production acts through approval and roll-back and checks both the messages raised and the
 * rows left behind. The usual pattern is to build the act, take a snapshot, post with queued
 * answers, and compare a second snapshot with the first, or with the first edited for the change
 * expected. The helpers add what the bread of the fixture cannot give: a product without a batch,
 * and journal rows dated after the act. Cases looped over in one test share a database, so each
 * pass has to undo whatever could change the outcome of the next.
 */
#include "posting/production_fixture.h"

#include "common/lookup.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The product's batch at the workshop and its price: found, made, or revalued first.
class ProductionApprovalTest : public ProductionTest {
protected:
    // Writes only an approved document and a journal row of one unit. The batch's own quantity and
    // price stay as they were, so a refusal that follows comes from the row and its date, not from
    // changed stock. The row is marked as a receipt whatever the type.
    void laterMove(int reestr, DocType type, const QDateTime& date)
    {
        const int doc = document(type, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}});
        addMove({{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("date_move"), date},
                 {QStringLiteral("kol"), 1.0}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(type)}});
    }
    int attachedAct(int doc)
    {
        return lookup::firstValue(ctx(), QStringLiteral("select nakl_number from nakl where bundle_nakl_number=? and nakl_type=?"),
                                  {doc, code(DocType::Revaluation)}, QStringLiteral("nakl_number"), 0)
            .toInt();
    }
    // A production item without a batch, made of flour.
    int roll()
    {
        // Made on first use and kept, so a second call returns the same product instead of adding
        // another Roll with a recipe of its own.
        if (!m_roll) {
            m_roll = goods(QStringLiteral("Roll"), {{QStringLiteral("tovar_type"), 1}});
            recipe(m_roll, 1, {{m_flour, 1, 1}});
        }
        return m_roll;
    }
    int rollAct(double price, double priceDol)
    {
        const int doc = document(DocType::ProductionAct, {{QStringLiteral("point2_number"), m_department}});
        line(doc, roll(), 1, price, {{QStringLiteral("cena_dol"), priceDol}});
        return doc;
    }
    // The bread batches as "kol@cena_rozn", lowest number first. Comparing the whole list also
    // catches a stray batch: two new loaves put in a batch of their own would give 1@50 and 2@60
    // where 3@60 is expected.
    QStringList breadBatches()
    {
        QStringList out;
        RecordsetPtr rs = lookup::open(ctx(), QStringLiteral("select kol, cena_rozn from reestr where tovar_number=? order by reestr_number"), {m_bread});
        for (; !rs->eof(); rs->moveNext())
            out << QStringLiteral("%1@%2").arg(rs->value(0).toDouble()).arg(rs->value(1).toDouble());
        return out;
    }

    int m_roll = 0;
};

TEST_P(ProductionApprovalTest, AProductWithoutABatchGetsANewOneThatTheRollBackTakesAway)
{
    db().execute(QStringLiteral("delete from jrn where list_number=?"), {m_p});
    db().execute(QStringLiteral("delete from reestr where reestr_number=?"), {m_breadBatch});
    const int doc = act(2);
    // Taken once the act is written but before it is approved, so the act and its line belong to
    // the expected state and only the effects of posting have to vanish.
    const Snapshot before = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_EQ(breadBatches(), QStringList{QStringLiteral("2@50")});
    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
}

TEST_P(ProductionApprovalTest, ABatchAtAnotherPriceIsRevaluedByAnAttachedActOnlyWhenTheUserAgrees)
{
    // The line asks for 60 in both currencies while the batch stands at 50, so the line's two
    // prices agree with each other and only the batch's price is in question.
    const int doc = act(2, {{QStringLiteral("cena_rozn"), 60.0}, {QStringLiteral("cena_dol"), 60.0}});
    const Snapshot before = snap(rollBackLeaves());
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(approve(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::RevalueBatchQuestion});
    EXPECT_EQ(attachedAct(doc), 0);

    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(approve(doc));
    // approve() clears the messages first, so this is the second run's question alone. It is an
    // ASSERT because front() below must not be called on an empty list.
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::RevalueBatchQuestion});
    EXPECT_EQ(ui().messages.front().params, (QStringList{QStringLiteral("Bread"), QStringLiteral("50.00 rub."), QStringLiteral("60.00 rub."), QStringLiteral("1")}));
    const int revaluation = attachedAct(doc);
    ASSERT_GT(revaluation, 0);
    EXPECT_EQ(docField(revaluation, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(docField(revaluation, QStringLiteral("point1_number")).toInt(), m_department);
    EXPECT_EQ(docField(revaluation, QStringLiteral("point2_number")).toInt(), m_department);
    EXPECT_EQ(docField(revaluation, QStringLiteral("sum_rozn")).toDouble(), 10);   // the loaf held, raised by 10
    // The batch is revalued first, then the two loaves enter it at the new price.
    EXPECT_EQ(breadBatches(), QStringList{QStringLiteral("3@60")});

    // The roll-back takes the act back and deletes it; the batch keeps the price it was given.
    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(attachedAct(doc), 0);
    Snapshot expected = before;
    // Only the two prices are edited in the earlier snapshot, so an empty difference also shows
    // that the batch is back at 1 loaf.
    changeRow(expected, QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_breadBatch, {{QStringLiteral("cena_rozn"), 60.0}, {QStringLiteral("cena_dol"), 60.0}});
    EXPECT_EQ(snapshotDiff(expected, snap(rollBackLeaves())), QStringList());
}

TEST_P(ProductionApprovalTest, EveryRefusalOfTheApprovalLeavesTheDatabaseAsItWas)
{
    // make builds the document with its surroundings and returns its number, answers are queued in
    // the order given, and messages is the exact list expected, questions included.
    struct Case {
        const char* what;
        std::function<int()> make;
        QList<int> answers;
        QList<int> messages;
    };
    const Case cases[] = {
        {"another type of document", [&] { return document(DocType::Revaluation); }, {}, {Msg::DocumentTypeNotPostedHere}},
        {"already approved", [&] { return document(DocType::ProductionAct, {{QStringLiteral("utv"), 1}}); }, {}, {Msg::DocumentAlreadyApproved}},
        {"without lines", [&] { return document(DocType::ProductionAct); }, {}, {Msg::DocumentHasNoLines}},
        {"without a number, cancelled",
         [&] {
             const int doc = act(2);
             db().execute(QStringLiteral("update nakl set doc_number=null where nakl_number=?"), {doc});
             return doc;
         },
         {vbCancel}, {Msg::DocumentNumberEmptyGoOn}},
        {"a line of no quantity", [&] { return act(0); }, {}, {Msg::LineQuantityZero}},
        {"a line below zero", [&] { return act(-1); }, {}, {Msg::LineQuantityNegative}},
        // Left so, the product's new batch is made at the line's prices, and the line refused.
        {"prices apart, left so", [&] { return rollAct(20, 1); }, {vbCancel}, {Msg::SalePriceNotAtSystemRate, Msg::SalePriceNotAtSystemRate}},
        {"the batch revalued after the act's date",
         [&] {
             // The act's price equals the batch's 50 here, so the later revaluation is refused
             // even where no new price is asked for.
             laterMove(m_breadBatch, DocType::Revaluation, today().addDays(1));
             return act(2);
         },
         {}, {Msg::BatchRevaluedLater}},
        {"the batch moved after the act's date, at another price",
         [&] {
             laterMove(m_breadBatch, DocType::SalesInvoice, today().addDays(1));
             // A line at 60 against a batch at 50 would otherwise lead to the question about
             // revaluing; with the later move no question is raised, so no answer is queued.
             return act(2, {{QStringLiteral("cena_rozn"), 60.0}, {QStringLiteral("cena_dol"), 60.0}});
         },
         {}, {Msg::BatchMovedLaterAtOtherPrice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // make() has already run, so its rows are part of the state to be kept, and anything the
        // refused approval wrote without undoing it shows as a difference.
        const Snapshot before = rows();
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("MainProdUtv"), [&] { return MainProdUtv(ctx(), doc, m_user, true); }));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // The cases share the bread batch. Without this, the revaluation row dated tomorrow would
        // still lie on it in the next case, which expects a different message.
        db().execute(QStringLiteral("delete from jrn where nakl_number in (select nakl_number from nakl where nakl_type in (?, ?))"),
                     {code(DocType::Revaluation), code(DocType::SalesInvoice)});
    }
}

TEST_P(ProductionApprovalTest, PricesApartAreRecalculatedFromTheLineOnWhenTheUserAgrees)
{
    // At rate 1 the rolls' and the buns' second-currency prices are off; OK on the rolls sets both.
    const int doc = act(1);
    const int rolls = line(doc, roll(), 1, 20, {{QStringLiteral("cena_dol"), 2.0}});
    const int bun = goods(QStringLiteral("Bun"), {{QStringLiteral("tovar_type"), 1}});
    recipe(bun, 1, {{m_yeast, 1, 1}});
    const int buns = line(doc, bun, 1, 30, {{QStringLiteral("cena_dol"), 3.0}});
    // One answer is queued for two lines that are off, so a second question at the buns would show
    // as an extra message.
    ui().clear();
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("MainProdUtv"), [&] { return MainProdUtv(ctx(), doc, m_user, true); }));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::SalePriceNotAtSystemRate});
    EXPECT_EQ(ui().messages.front().params, (QStringList{QStringLiteral("1"), QStringLiteral("Roll"), QStringLiteral("2")}));
    EXPECT_EQ(lineField(m_line, QStringLiteral("cena_dol")).toDouble(), 50);
    EXPECT_EQ(lineField(rolls, QStringLiteral("cena_dol")).toDouble(), 20);
    EXPECT_EQ(lineField(buns, QStringLiteral("cena_dol")).toDouble(), 30);
}

TEST_P(ProductionApprovalTest, TheRollBackIsRefusedOnceAProductLeftStockOrItsBatchWasRevaluedSince)
{
    struct Case {
        const char* what;
        std::function<void(int doc)> after;
        QList<int> messages;
    };
    const Case cases[] = {
        {"a loaf sold, by a user who may take the sale back",
         [&](int) { db().execute(QStringLiteral("update list set kol_current=kol-1 where list_number=?"), {m_line}); }, {Msg::ReceivedGoodsIssued}},
        {"a loaf sold, by a user who may not",
         [&](int) {
             db().execute(QStringLiteral("update list set kol_current=kol-1 where list_number=?"), {m_line});
             // Dropping all rights and granting those of another department leaves a user who has
             // rights, though none at the workshop; the same missing loaf is then reported by the
             // other message.
             db().execute(QStringLiteral("delete from user_rights where user_number=?"), {m_user});
             grantAll(m_user, department(QStringLiteral("Elsewhere")));
         },
         {Msg::ReceivedGoodsConsumed}},
        {"the bread batch revalued after the act", [&](int) { laterMove(m_breadBatch, DocType::Revaluation, today().addDays(1)); }, {Msg::BatchRevaluedLater}},
        {"two approved revaluation acts attached",
         [&](int doc) {
             for (int i = 0; i < 2; ++i)
                 document(DocType::Revaluation, {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), doc}});
         },
         {Msg::SeveralActsAttached}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = act(2);
        ASSERT_TRUE(approve(doc));
        c.after(doc);
        const Snapshot before = rows();
        EXPECT_FALSE(rollBack(doc));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // Leave the act posted and its batch free for the next case.
        grantAll(m_user, m_department);
        // All the repairs run after every case, whichever one it was. Attached acts, a later
        // revaluation and a missing loaf each block a roll-back, so they have to be cleared before
        // the one below.
        db().execute(QStringLiteral("delete from nakl where nakl_type=? and bundle_nakl_number=?"), {code(DocType::Revaluation), doc});
        db().execute(QStringLiteral("delete from jrn where nakl_type=? and nakl_number<>?"), {code(DocType::Revaluation), doc});
        db().execute(QStringLiteral("update list set kol_current=kol where list_number=?"), {m_line});
        // This has to succeed: it returns the bread batch to 1 loaf for the next act, and shows
        // that the refusal left the act fit to be taken back.
        ASSERT_TRUE(rollBack(doc));
    }
}

ORV_ON_BOTH_ENGINES(ProductionApprovalTest);

} // namespace
