/*
 * Checks the pass that compares the prices on a shipment's lines with those of their batches and,
 * where they differ, makes a revaluation act attached to the shipment. Tests build a document with
 * shipment() and shipped(), then call check(), which opens header and lines inside a posting
 * transaction, runs SalePricesCheck and leaves the number of the act in m_act. actLines() reads
 * that act, so it has to follow check(). As a refused pass is rolled back, the refusal cases can
 * compare whole snapshots.
 */
#include "common/lookup.h"
#include "lang/message_ids.h"
#include "posting/acts/revaluation_act.h"
#include "posting/waybills/sale_prices_check.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"
#include "workstation/local_params.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A batch of 10 at 100 and 50 at rate 2, shipped by a sales invoice at rate 2.
class SalePricesCheckTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
        m_goods = goods(QStringLiteral("Jam"));
        m_batch = batch(m_goods, 10, 100, 50);
    }

    int shipment(DocType type = DocType::SalesInvoice) { return document(type, {{QStringLiteral("kurs"), 2.0}}); }
    // Adds a line of 3 units. A `reestr` of -1 stands for m_batch, 0 leaves the line without a
    // batch for the pass to find one, and another number is used as it is. A `goodsNumber` of 0
    // stands for m_goods.
    int shipped(int doc, double price, double priceDol, int reestr = -1, int goodsNumber = 0)
    {
        return line(doc, goodsNumber ? goodsNumber : m_goods, 3, price,
                    {{QStringLiteral("cena_dol"), priceDol}, {QStringLiteral("reestr_number"), reestr < 0 ? m_batch : reestr}});
    }
    // The pass inside a posting transaction, committed when it passes.
    bool check(int doc, SalePricesVariant variant = SalePricesVariant::Shipment)
    {
        ui().clear();
        // m_act is filled through a reference, so it is set to 0 first; otherwise the act of an
        // earlier call could be taken for one made by this call.
        m_act = 0;
        return RunPostingTransaction(ctx(), QStringLiteral("SalePricesCheck"), [&] {
            RecordsetPtr header = lookup::open(ctx(), QStringLiteral("select * from nakl where nakl_number=?"), {doc});
            RecordsetPtr lines = lookup::open(ctx(),
                                              QStringLiteral("select list.*, tovar.tovar_name, tovar.tovar_type from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                                             " where list.nakl_number=? order by list.list_number"),
                                              {doc}, LockType::Optimistic);
            // The rows come from a join of two tables, so the recordset has to be told that
            // changes go to list, found by list_number. The pass needs this to write the batch it
            // picks into a line that has none.
            lines->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
            return SalePricesCheck(ctx(), variant, *header, *lines, m_user, true, m_act);
        });
    }
    QStringList actLines()
    {
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select kol, cena_rozn, cena_dol, cena_rozn_after, cena_dol_after from list where nakl_number=? order by list_number"), {m_act});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1: %2/%3 -> %4/%5").arg(rs.value(0).toDouble()).arg(rs.value(1).toDouble()).arg(rs.value(2).toDouble())
                       .arg(rs.value(3).toDouble()).arg(rs.value(4).toDouble());
        return out;
    }
    // Adds an approved document and one journal row of 1 unit by hand, without posting it. `in`
    // gives the direction of the movement: true stores rash_prih 1, false 0.
    void laterMove(DocType type, const QDateTime& date, bool in)
    {
        const int doc = document(type, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}});
        addMove({{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("date_move"), date},
                 {QStringLiteral("kol"), 1.0}, {QStringLiteral("rash_prih"), in ? 1 : 0}, {QStringLiteral("nakl_type"), code(type)}});
    }

    int m_goods = 0;
    int m_batch = 0;
    int m_act = 0;
};

// The goods have two batches, of 10 and of 3 units, with the same prices. The loose line must get
// the batch of 10, and since its prices equal the batch's, no act is made.
TEST_P(SalePricesCheckTest, LinesAtTheBatchsPricesMakeNoActAndALineWithoutABatchTakesTheFullestOne)
{
    batch(m_goods, 3, 100, 50);
    const int doc = shipment();
    shipped(doc, 100, 50);
    const int loose = shipped(doc, 100, 50, 0);
    EXPECT_TRUE(check(doc));
    EXPECT_EQ(m_act, 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), loose, QStringLiteral("reestr_number")).toInt(), m_batch);
    EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_type=?"), {code(DocType::Revaluation)}), 0);
}

TEST_P(SalePricesCheckTest, DifferingLinesMakeOneAttachedActAfterOneQuestion)
{
    // Both limits are raised to 100 %, so the markdowns of 10 % and 20 % below are not refused.
    db().execute(QStringLiteral("update \"user\" set max_discount=1 where user_number=?"), {m_user});
    db().execute(QStringLiteral("update tovar set discount_limitation=1 where tovar_number=?"), {m_goods});
    const int doc = shipment();
    shipped(doc, 90, 45);
    // This line is at the batch's prices and must leave no line in the act, which gets two lines
    // from three shipped ones.
    shipped(doc, 100, 50);
    shipped(doc, 80, 40);
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(check(doc));
    // Two lines differ, but the user is asked once, with the prices of the first of them.
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::RevalueShippedBatchQuestion});
    EXPECT_EQ(ui().messages.front().params, (QStringList{QStringLiteral("Jam"), QStringLiteral("100.00 rub."), QStringLiteral("90.00 rub."), QStringLiteral("1")}));
    // The currency's own full stop ends no sentence: no doubled stop after the price.
    EXPECT_TRUE(ui().messages.front().text.contains(QStringLiteral("90.00 rub.:"))) << ui().messages.front().text.toStdString();
    EXPECT_FALSE(ui().messages.front().text.contains(QStringLiteral(".."))) << ui().messages.front().text.toStdString();
    ASSERT_GT(m_act, 0);
    EXPECT_EQ(actLines(), (QStringList{QStringLiteral("3: 100/50 -> 90/45"), QStringLiteral("3: 100/50 -> 80/40")}));
    EXPECT_EQ(docField(m_act, QStringLiteral("bundle_nakl_number")).toInt(), doc);
    EXPECT_EQ(docField(m_act, QStringLiteral("user_number")).toInt(), m_user);
    EXPECT_EQ(docField(m_act, QStringLiteral("utv")).toInt(), 0);
    // The sum of the change over the act's lines: 3 * (90 - 100) = -30 and 3 * (80 - 100) = -60.
    EXPECT_EQ(docField(m_act, QStringLiteral("sum_rozn")).toDouble(), -30 - 60);
    EXPECT_EQ(docField(m_act, QStringLiteral("osn")).toString(), QStringLiteral("Revaluation on shipment of invoice No.1"));
    // Posted, it records the change of what leaves; the batch keeps its price for what stays.
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("AktPerUtv"), [&] { return AktPerUtv(ctx(), m_act, m_user, false); }));
    EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, QStringLiteral("cena_rozn")).toDouble(), 100);
}

// The line is dearer than the batch, 120 against 100, so an act is needed, and no answer is queued
// because no question may come.
TEST_P(SalePricesCheckTest, InShopModeTheActIsMadeWithoutAsking)
{
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
    const int doc = shipment();
    shipped(doc, 120, 60);
    EXPECT_TRUE(check(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_GT(m_act, 0);
}

// Each case must end with one message, a false answer and the tables as they were, including
// batches the pass had already given to lines. The last case shows the question itself as the only
// message, since declining it adds no other.
TEST_P(SalePricesCheckTest, EveryRefusalLeavesTheDatabaseAsItWas)
{
    struct Case {
        const char* what;
        std::function<int()> make;
        int message;
        SalePricesVariant variant = SalePricesVariant::Shipment;
        QList<int> answers = {};
    };
    const Case cases[] = {
        {"prices off the document's rate", [&] { const int d = shipment(); shipped(d, 100, 49); return d; }, Msg::ShipmentPriceNotAtRate},
        {"prices off the current rate", [&] { const int d = shipment(DocType::TransferIssue); shipped(d, 100, 49); return d; }, Msg::TransferPriceNotAtRate,
         SalePricesVariant::Transfer},
        {"a job transferred",
         [&] {
             const int d = shipment(DocType::TransferIssue);
             // The goods card with tovar_type 2 is what makes this line a job; its prices and
             // batch are in order, so that nothing else can refuse it.
             shipped(d, 100, 50, -1, goods(QStringLiteral("Repair"), {{QStringLiteral("tovar_type"), 2}}));
             return d;
         },
         Msg::JobCannotBeReceived, SalePricesVariant::Transfer},
        {"no batch of the goods", [&] { const int d = shipment(); shipped(d, 100, 50, 0, goods(QStringLiteral("Honey"))); return d; }, Msg::LineHasNoBatch},
        {"batch of another department",
         [&] {
             const int d = shipment();
             // The line names its batch outright, so the pass has no search to do and must notice
             // the department of the batch given.
             shipped(d, 100, 50, addBatch({{QStringLiteral("point_number"), department(QStringLiteral("Far"))}, {QStringLiteral("tovar_number"), m_goods}}));
             return d;
         },
         Msg::BatchOfOtherDepartment},
        {"revalued after the document's date",
         [&] {
             laterMove(DocType::Revaluation, today().addDays(1), true);
             const int d = shipment();
             shipped(d, 100, 50);
             return d;
         },
         Msg::BatchRevaluedLater},
        {"first received after the document's date",
         [&] {
             // The journal is emptied after each case, so this receipt of tomorrow is the first
             // one the batch has.
             laterMove(DocType::PurchaseInvoice, today().addDays(1), true);
             const int d = shipment();
             shipped(d, 100, 50);
             return d;
         },
         Msg::BatchReceivedAfterDocument},
        // A line without a batch is given one in the pass, after the document's batches were
        // read: its batch's history still counts.
        {"a line given its batch in the pass, revalued after the document's date",
         [&] {
             laterMove(DocType::Revaluation, today().addDays(1), true);
             const int d = shipment();
             shipped(d, 100, 50, 0);
             return d;
         },
         Msg::BatchRevaluedLater},
        {"a line given its batch in the pass, first received after the document's date",
         [&] {
             laterMove(DocType::PurchaseInvoice, today().addDays(1), true);
             const int d = shipment(DocType::TransferIssue);
             shipped(d, 100, 50, 0);
             return d;
         },
         Msg::BatchReceivedAfterDocument, SalePricesVariant::Transfer},
        {"revaluation declined", [&] { const int d = shipment(); shipped(d, 90, 45); return d; }, Msg::RevalueShippedBatchQuestion, SalePricesVariant::Shipment,
         {vbCancel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // Taken once the case's document and movements are stored, so a difference can only come
        // from the pass.
        const Snapshot before = snap();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(check(doc, c.variant));
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        // The later movements of one case would otherwise refuse the document of the next.
        db().execute(QStringLiteral("delete from jrn"));
    }
    // With the sequence check off, neither later movement holds the document.
    setParam(QStringLiteral("DocumentSequenceCheck"), ParamBool, false);
    // Either of these two movements was enough to refuse a document in the loop. Now both are
    // there at once, and the pass must still succeed.
    laterMove(DocType::Revaluation, today().addDays(1), true);
    laterMove(DocType::PurchaseInvoice, today().addDays(1), true);
    const int doc = shipment();
    shipped(doc, 100, 50);
    EXPECT_TRUE(check(doc));
}

ORV_ON_BOTH_ENGINES(SalePricesCheckTest);

} // namespace
