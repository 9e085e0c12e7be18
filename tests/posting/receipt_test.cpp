/*
 * Checks that approving a receipt with NaklPrihodUtv and rolling it back with NaklPrihodOtk leave
 * the expected batches, stock journal rows, document sums and last-purchase marks. A test builds
 * its document and stock, queues the answers to the questions it expects, takes a snapshot, and
 * only then posts through receive() or rollBack(). It then compares the message numbers shown, the
 * rows of reestr and jrn, and the snapshots. A refusal must leave the whole snapshot unchanged,
 * while an approval followed by its roll-back is compared with rollBackLeaves() passed to snap().
 * Rows and settings live on through a test, so the table-driven tests clean up by hand after each
 * case.
 */
#include "common/prices/purchase_history.h"
#include "lang/message_ids.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/receipt_rollback.h"
#include "schema/last_purchase_line.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The fixture keeps one item, m_goods, which invoice() sells on every document it makes. Two
// receipts at the same price therefore meet in one batch unless a test changes the price, the
// supplier or the settings.
class ReceiptTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here before goods() is called.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Flour"));
    }

    // A purchase invoice of one line bought at 8 and sold at 10, the second currency at rate 1.
    int invoice(double kol = 5, const QVariantMap& lineColumns = {}, const QVariantMap& header = {}, DocType type = DocType::PurchaseInvoice)
    {
        // The document comes first because the line needs its number. The result is that number,
        // still unapproved, so callers can add further lines or stock before posting.
        const int doc = document(type, header);
        QVariantMap v{{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}};
        // Overrides go in after the defaults, and insert replaces an existing key. Passing only
        // cena_zak_dol 5 thus leaves cena_zak at 8 and makes the two disagree.
        for (auto it = lineColumns.cbegin(); it != lineColumns.cend(); ++it)
            v.insert(it.key(), it.value());
        line(doc, m_goods, kol, 10, v);
        return doc;
    }
    // Passing 0 as the user stands for m_user. The posting runs inside RunPostingTransaction, and
    // its bool result is what the tests take for approved or refused.
    bool receive(int doc, int user = 0)
    {
        return RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"),
                                     [&] { return NaklPrihodUtv(ctx(), {doc, user ? user : m_user, true, false}); });
    }
    bool rollBack(int doc)
    {
        return RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodOtk"), [&] { return NaklPrihodOtk(ctx(), doc, true); });
    }
    // Passed to snap() when the state before an approval is compared with the state after its
    // roll-back. Refusals call snap() without it, as they are held to no change at all.
    QList<Leftover> rollBackLeaves()
    {
        return leftoversOf({QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl"), QStringLiteral("NaklPrihodOtk"), QStringLiteral("AktPerOtk")});
    }
    // The department's batches of the goods as "kol@rozn/dol post", by number.
    QStringList batches()
    {
        // The query has no filter, so batches of other items appear too, such as Salt in the
        // revaluation test. The order by reestr_number puts older batches first, which the
        // expected lists rely on.
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select * from reestr order by reestr_number"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1@%2/%3 p%4")
                       .arg(rs.value(QStringLiteral("kol")).toDouble())
                       .arg(rs.value(QStringLiteral("cena_rozn")).toDouble())
                       .arg(rs.value(QStringLiteral("cena_dol")).toDouble())
                       .arg(rs.value(QStringLiteral("post_number")).toInt());
        return out;
    }
    // The stock journal as "type in|out kol@opt/rozn", by number.
    QStringList movements()
    {
        // The order by jrn_number makes the list show the sequence in which rows were written, so
        // a test can tell that a revaluation was posted before the receipt it belongs to.
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select * from jrn order by jrn_number"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("t%1 %2 %3@%4/%5")
                       .arg(rs.value(QStringLiteral("nakl_type")).toInt())
                       .arg(rs.value(QStringLiteral("rash_prih")).toInt() ? QStringLiteral("in") : QStringLiteral("out"))
                       .arg(rs.value(QStringLiteral("kol")).toDouble())
                       .arg(rs.value(QStringLiteral("cena_opt")).toDouble())
                       .arg(rs.value(QStringLiteral("cena_rozn")).toDouble());
        return out;
    }
    QVariant lineField(int doc, const QString& column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; only the
        // document number is bound. With several lines, the order makes the first one added the
        // one that is read, given rising numbers.
        return scalar(QStringLiteral("select %1 from list where nakl_number=? order by list_number").arg(column), {doc});
    }
    int actOf(int doc)
    {
        // An act is found by the receipt's number in its bundle_nakl_number. An empty result turns
        // into 0, which is why the first caller asserts a number above 0 before reading the act's
        // fields.
        return scalar(QStringLiteral("select nakl_number from nakl where bundle_nakl_number=? and nakl_type=?"), {doc, code(DocType::Revaluation)}).toInt();
    }
    // A journal row of another document on the batch, dated `date`.
    void laterMove(int reestr, DocType type, const QDateTime& date, const QVariantMap& header = {})
    {
        // By default the other document is approved on the same date as its journal row; the
        // header argument can override either column.
        QVariantMap h{{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), date}};
        for (auto it = header.cbegin(); it != header.cend(); ++it)
            h.insert(it.key(), it.value());
        const int doc = document(type, h);
        // The row is always an incoming one of 1, whatever the type, because the tests need its
        // date and type rather than its quantity. The batch's own kol is not raised: a batch of 4
        // with two such rows still reaches 9 after receiving 5.
        addMove({{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("date_move"), date},
                 {QStringLiteral("kol"), 1.0}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(type)}});
    }

    // What the boxes said, for a failure's report.
    std::string shown()
    {
        QStringList out;
        for (const auto& m : ui().messages)
            out << QString::number(m.number) + QLatin1Char(' ') + m.params.join(QLatin1Char('|')) + QLatin1Char(' ') + m.text;
        return out.join(QLatin1Char('\n')).toStdString();
    }

    int m_goods = 0;
};

// Covers the plain path with no stock beforehand: one line, one new batch, one journal row, no
// question. With expenses of 8 on 40 the purchase price becomes 8 * 1.2 = 9.6 in the journal,
// while the document's own sum_opt stays at 40.
TEST_P(ReceiptTest, AnInvoiceOpensANewBatchAndItsRollBackTakesItAway)
{
    const int doc = invoice(5, {{QStringLiteral("comment"), QStringLiteral("dry")}},
                            {{QStringLiteral("nakl_rash"), 8.0}, {QStringLiteral("sum_opt"), 40.0}, {QStringLiteral("sum_opt_dol"), 40.0}});
    // Taken after the document exists and before it is approved, so the later comparison covers
    // exactly the approval and its roll-back.
    const Snapshot before = snap(rollBackLeaves());
    ASSERT_TRUE(receive(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    // The expenses raise the purchase price by a fifth (8 on a purchase of 40).
    EXPECT_EQ(batches(), QStringList{QStringLiteral("5@10/10 p0")});
    EXPECT_EQ(movements(), QStringList{QStringLiteral("t1 in 5@9.6/10")});
    EXPECT_EQ(lineField(doc, QStringLiteral("kol_current")).toDouble(), 5);
    // No batch existed before, so the highest number is the one this receipt opened, and the line
    // must point to it.
    EXPECT_EQ(lineField(doc, QStringLiteral("reestr_number")).toInt(), scalar(QStringLiteral("select max(reestr_number) from reestr")).toInt());
    EXPECT_EQ(scalar(QStringLiteral("select comment from reestr")).toString(), QStringLiteral("dry"));
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opt")).toDouble(), 40);   // before the expenses
    EXPECT_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 50);
    EXPECT_EQ(docField(doc, QStringLiteral("user_number")).toInt(), m_user);
    EXPECT_TRUE(settlementInvariantHolds());
    // The goods card takes the line's sale price and the landed purchase price.
    EXPECT_EQ(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_goods, QStringLiteral("cena_rozn_sprav")).toDouble(), 10);

    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
}

// The stock of 4 is priced at 8 and the invoice sells at 10, so approval must ask before it
// changes the price of goods already held. Salt has no batch and joins the invoice to show that a
// line without a price conflict adds no question.
TEST_P(ReceiptTest, AnInvoiceAtAnotherSalePriceRevaluesTheBatchThroughAnAttachedAct)
{
    const int old = batch(m_goods, 4, 8, 8);
    const int doc = invoice(5);
    line(doc, goods(QStringLiteral("Salt")), 1, 3, {{QStringLiteral("cena_zak"), 2.0}, {QStringLiteral("cena_zak_dol"), 2.0}});
    const Snapshot before = snap(rollBackLeaves());
    // The question is asked during the approval, so its answer has to be waiting before receive()
    // is called.
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(receive(doc));
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::RevalueBatchQuestion});
    EXPECT_EQ(ui().messages.front().params,
              (QStringList{QStringLiteral("Flour"), QStringLiteral("8.00 rub."), QStringLiteral("10.00 rub."), QStringLiteral("1")}));
    const int act = actOf(doc);
    ASSERT_GT(act, 0);
    EXPECT_EQ(docField(act, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(docField(act, QStringLiteral("osn")).toString(), QStringLiteral("Revaluation on receipt of invoice No.1"));
    EXPECT_EQ(docField(act, QStringLiteral("sum_rozn")).toDouble(), 8);   // 4 units raised by 2
    // The batch is revalued first, then receives at the new price; Salt gets a batch of its own.
    EXPECT_EQ(batches(), (QStringList{QStringLiteral("9@10/10 p0"), QStringLiteral("1@3/3 p0")}));
    // The act writes a pair of rows, all 4 out at 8 and back in at 10, and only then come the
    // receipt's 5. The journal's purchase price is 0 on the act's rows because just the sale price
    // moves.
    EXPECT_EQ(movements(), (QStringList{QStringLiteral("t4 out 4@0/8"), QStringLiteral("t4 in 4@0/10"), QStringLiteral("t1 in 5@8/10"),
                                        QStringLiteral("t1 in 1@2/3")}));
    // The line joins the existing batch instead of opening one, which is why that batch ends at 4
    // + 5 = 9.
    EXPECT_EQ(lineField(doc, QStringLiteral("reestr_number")).toInt(), old);

    // Drops the approval's question, so the emptiness check after the roll-back sees only what the
    // roll-back itself showed.
    ui().clear();
    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
}

// The price moves the other way round from a purchase: the batch keeps its 12 and the 2 returned
// units are raised from 10 to 12. The act therefore covers 2 units, not the 4 in stock, and the
// batch ends at 4 + 2 = 6.
TEST_P(ReceiptTest, AReturnRevaluesTheReturnedGoodsToTheBatchsPriceAndKeepsTheGoodsCard)
{
    batch(m_goods, 4, 12, 12);
    const int doc = invoice(2, {}, {{QStringLiteral("return"), 1}}, DocType::ReturnReport);
    const Snapshot before = snap(rollBackLeaves());
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(receive(doc));
    const int act = actOf(doc);
    EXPECT_EQ(docField(act, QStringLiteral("osn")).toString(), QStringLiteral("Revaluation on return of invoice No.1"));
    EXPECT_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {act}).toDouble(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select cena_rozn_after from list where nakl_number=?"), {act}).toDouble(), 12);
    EXPECT_EQ(batches(), QStringList{QStringLiteral("6@12/12 p0")});
    EXPECT_EQ(movements(), (QStringList{QStringLiteral("t4 out 2@0/10"), QStringLiteral("t4 in 2@0/12"), QStringLiteral("t16 in 2@8/10")}));
    // The return was made at 10, yet the card's price stays at 0; a purchase invoice at the same
    // price sets it to 10.
    EXPECT_EQ(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_goods, QStringLiteral("cena_rozn_sprav")).toDouble(), 0);

    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
}

TEST_P(ReceiptTest, EveryRefusalOfTheApprovalLeavesTheDatabaseAsItWas)
{
    // Each case builds its stock and document in make, which returns the document number. The
    // messages must match in number and order, and answers holds the replies to queue, none by
    // default.
    struct Case {
        const char* what;
        std::function<int()> make;
        QList<int> messages;
        QList<int> answers = {};
    };
    // Gives a one-line invoice for an item whose own columns are the reason for the refusal, so
    // invoice() with its ordinary m_goods cannot be used.
    const auto refusing = [&](const QVariantMap& goodsColumns) {
        const int doc = document(DocType::PurchaseInvoice);
        line(doc, goods(QStringLiteral("Odd"), goodsColumns), 1, 10);
        return doc;
    };
    // The prices invoice() fills in agree at rate 1, so an override draws the message:
    // cena_zak_dol 5 against cena_zak 8, or cena_dol 9 against a sale price of 10. For that last
    // case the same message number is expected twice although a single vbCancel is queued.
    const Case cases[] = {
        {"a job", [&] { return refusing({{QStringLiteral("tovar_type"), 2}}); }, {Msg::JobCannotBeReceived}},
        {"closed goods", [&] { return refusing({{QStringLiteral("tov_closed"), 1}}); }, {Msg::GoodsClosedInLine}},
        {"purchase prices off the rate", [&] { return invoice(5, {{QStringLiteral("cena_zak_dol"), 5.0}}); }, {Msg::PurchasePriceNotAtDocumentRate}},
        {"below purchase price",
         [&] {
             // The comparison with the purchase price depends on this setting of the user. Both
             // purchase columns go to 12 together, so they still agree at the document's rate and
             // the sale price of 10 is what fails.
             db().execute(QStringLiteral("update \"user\" set sale_more_purchase=1 where user_number=?"), {m_user});
             return invoice(5, {{QStringLiteral("cena_zak"), 12.0}, {QStringLiteral("cena_zak_dol"), 12.0}});
         },
         {Msg::SalePriceBelowPurchase}},
        {"below purchase price in the second currency",
         [&] {
             db().execute(QStringLiteral("update \"user\" set sale_more_purchase=1 where user_number=?"), {m_user});
             // The numbers pass every earlier check: 8 / 4 is the document's rate of 2, 10 / 2.5
             // is the system rate of 4, and 10 is above 8. Only in the second currency is the sale
             // price, 2.5, below the purchase price, 4.
             setParam(QStringLiteral("current_kurs"), ParamDouble, 4.0);
             return invoice(5, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 4.0}, {QStringLiteral("cena_dol"), 2.5}},
                            {{QStringLiteral("kurs"), 2.0}});
         },
         {Msg::SalePriceDolBelowPurchase}},
        {"no quantity", [&] { return invoice(0); }, {Msg::LineQuantityZero}},
        {"negative quantity", [&] { return invoice(-1); }, {Msg::LineQuantityNegative}},
        {"sale prices off the system rate, left", [&] { return invoice(5, {{QStringLiteral("cena_dol"), 9.0}}); },
         {Msg::SalePriceNotAtSystemRate, Msg::SalePriceNotAtSystemRate}, {vbCancel}},
        {"negative purchase price", [&] { return invoice(5, {{QStringLiteral("cena_zak"), -1.0}, {QStringLiteral("cena_zak_dol"), -1.0}}); },
         {Msg::PurchasePriceNegative}},
        {"negative sale price", [&] { return invoice(5, {{QStringLiteral("cena_rozn"), -1.0}, {QStringLiteral("cena_dol"), -1.0}}); },
         {Msg::SalePriceNegative}},
        {"revaluation declined",
         [&] {
             batch(m_goods, 4, 8, 8);
             return invoice(5);
         },
         {Msg::RevalueBatchQuestion}, {vbCancel}},
        {"revalued after the receipt's date",
         [&] {
             // The batch already stands at 10, the invoice's price, so no revaluation is needed.
             // The revaluation dated a day later is enough to refuse the receipt.
             const int b = batch(m_goods, 4, 10, 10);
             laterMove(b, DocType::Revaluation, today().addDays(1));
             return invoice(5);
         },
         {Msg::BatchRevaluedLater}},
        {"moved after the receipt's date at another price",
         [&] {
             // Here the batch's price differs, so approval would have to revalue it before a
             // movement that is already recorded. It is refused outright, without the revaluation
             // question.
             const int b = batch(m_goods, 4, 8, 8);
             laterMove(b, DocType::SalesInvoice, today().addDays(1));
             return invoice(5);
         },
         {Msg::BatchMovedLaterAtOtherPrice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // Taken after make() because the case's own document, stock and settings are part of the
        // state that the refusal must preserve.
        const Snapshot before = snap();
        ui().clear();
        // A reply that an earlier case left unused would otherwise answer this case's question.
        ui().answers.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(receive(doc));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        // Each case starts from no stock and the default settings.
        db().execute(QStringLiteral("delete from jrn"));
        db().execute(QStringLiteral("delete from reestr"));
        db().execute(QStringLiteral("update \"user\" set sale_more_purchase=0"));
        setParam(QStringLiteral("current_kurs"), ParamDouble, 1.0);
    }
}

// Uses both kinds of later movement that the refusal cases reject. With DocumentSequenceCheck off,
// only the ordinary revaluation question remains, and 4 + 5 units end up at the new price of 10.
TEST_P(ReceiptTest, WithTheSequenceCheckOffLaterMovementsHoldNothing)
{
    setParam(QStringLiteral("DocumentSequenceCheck"), ParamBool, false);
    const int b = batch(m_goods, 4, 8, 8);
    laterMove(b, DocType::Revaluation, today().addDays(1));
    laterMove(b, DocType::SalesInvoice, today().addDays(2));
    const int doc = invoice(5);
    ui().answers.enqueue(vbOK);
    EXPECT_TRUE(receive(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::RevalueBatchQuestion});
    EXPECT_EQ(batches(), QStringList{QStringLiteral("9@10/10 p0")});
    // Back on, the roll-back meets the later revaluation.
    setParam(QStringLiteral("DocumentSequenceCheck"), ParamBool, true);
    ui().clear();
    EXPECT_FALSE(rollBack(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::BatchRevaluedLater});
}

TEST_P(ReceiptTest, SalePricesOffTheRateAreBroughtIntoLineFromThisLineOn)
{
    // OK to question 14 takes the second-currency prices from the national ones at the rate.
    setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
    // The document's rate of 1 keeps the purchase prices of 8 and 8 in agreement while the system
    // rate is 2. The sale side is off: 10 at rate 2 gives 5, not 4.
    const int doc = invoice(5, {{QStringLiteral("cena_dol"), 4.0}}, {{QStringLiteral("kurs"), 1.0}});
    line(doc, goods(QStringLiteral("Rice")), 1, 6, {{QStringLiteral("cena_zak"), 1.0}, {QStringLiteral("cena_zak_dol"), 1.0}});
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(receive(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::SalePriceNotAtSystemRate});
    // The one OK also covers the following line: 10 / 2 = 5 for the first and 6 / 2 = 3 for Rice,
    // with no second question.
    EXPECT_EQ(scalar(QStringLiteral("select sum(cena_dol) from list where nakl_number=?"), {doc}).toDouble(), 5 + 3);
}

// The two lines share item and price, so 5 + 3 land in one batch. With add_ree_post on, the next
// invoice has the same item and price but another supplier, and opens a batch of its own marked
// with that supplier's number.
TEST_P(ReceiptTest, TwoLinesOfOneBatchAddUpAndAnotherSupplierSplitsOnlyWhenAsked)
{
    const int doc = invoice(5);
    line(doc, m_goods, 3, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
    ASSERT_TRUE(receive(doc));
    EXPECT_EQ(batches(), QStringList{QStringLiteral("8@10/10 p0")});

    setParam(QStringLiteral("add_ree_post"), ParamBool, true);
    const int other = invoice(2, {}, {{QStringLiteral("point2_number"), partner(QStringLiteral("Mill"))}});
    ASSERT_TRUE(receive(other)) << shown();
    EXPECT_EQ(batches(), (QStringList{QStringLiteral("8@10/10 p0"), QStringLiteral("2@10/10 p%1").arg(docField(other, QStringLiteral("point2_number")).toInt())}));
}

// The newest purchase is chosen by approval date and, on equal dates, by the higher document
// number, not by the order in which documents were approved. The mark in tovar holds the
// list_number of the winning line.
TEST_P(ReceiptTest, TheLastPurchaseFollowsApprovalDatesThroughApprovalsAndRollBacks)
{
    const QDateTime day = today();
    const auto bought = [&](double price, const QDateTime& date) {
        // The approval date is set on the document beforehand, which lets a purchase dated
        // yesterday be approved after today's.
        return invoice(5, {{QStringLiteral("cena_zak"), price}, {QStringLiteral("cena_zak_dol"), price}}, {{QStringLiteral("date_utv"), date}});
    };
    const auto mark = [&] { return scalar(QStringLiteral("select last_zak_list from tovar where tovar_number=?"), {m_goods}); };
    const auto markOf = [&](int doc) { return lineField(doc, QStringLiteral("list_number")).toInt(); };
    const int first = bought(8, day);
    const int older = bought(9, day.addDays(-1));
    const int sameDay = bought(7, day);   // the same approval date, a higher document number

    EXPECT_TRUE(mark().isNull());   // a new item is not known until its first purchase posting
    // The steps build on one another, each starting from the stock and mark the previous one left,
    // so their order cannot be changed. The price and the marked document are what must hold after
    // the step.
    struct Step {
        const char* what;
        std::function<bool()> act;
        double price;
        int markedDoc;   // 0: never bought
    };
    const Step steps[] = {
        {"the first purchase", [&] { return receive(first); }, 8, first},
        {"an older purchase approved later", [&] { return receive(older); }, 8, first},
        {"the same day, a later document", [&] { return receive(sameDay); }, 7, sameDay},
        {"the newest rolled back", [&] { return rollBack(sameDay); }, 8, first},
        {"the next one rolled back", [&] { return rollBack(first); }, 9, older},
        {"the last one rolled back", [&] { return rollBack(older); }, 0, 0},
        {"bought again", [&] { return receive(first); }, 8, first},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A failed step ends the test, since the expectations of the later ones would mean
        // nothing.
        ASSERT_TRUE(step.act()) << shown();
        // An empty mark reads as 0, which matches a markedDoc of 0 once every purchase has been
        // rolled back.
        EXPECT_EQ(mark().toInt(), step.markedDoc ? markOf(step.markedDoc) : 0);
        EXPECT_DOUBLE_EQ(LastCenaZak(ctx(), m_goods, 0), step.price);
        EXPECT_DOUBLE_EQ(LastPurchaseKol(ctx(), m_goods), step.price ? 5 : 0);
    }
    EXPECT_EQ(LastPurchaseDate(ctx(), m_goods), day);
    // Marking every item afresh finds what the postings kept.
    const QVariant kept = mark();
    // The postings update the mark step by step, while this works it out for all items at once;
    // both must choose the same line.
    recountLastPurchaseLines(db());
    EXPECT_EQ(mark(), kept);
}

TEST_P(ReceiptTest, TheRollBackIsRefusedOnceTheGoodsWereIssued)
{
    // Any user is told the line is consumed; one who may issue and take issues back is told to
    // roll the issues back first.
    const int limited = user(QStringLiteral("limited"));
    db().execute(QStringLiteral("update user_rights set \"00approve\"=0 where user_number=?"), {limited});
    for (const auto& [who, message] : {std::pair{m_user, int(Msg::ReceivedGoodsIssued)}, std::pair{limited, int(Msg::ReceivedGoodsConsumed)}}) {
        SCOPED_TRACE(message);
        const int doc = invoice(5);
        // The previous pass may have left another active user. Approval is done as m_user each
        // time, so the message depends only on who rolls back.
        ctx().setActiveUser(m_user);
        ASSERT_TRUE(receive(doc));
        // Stands in for an issue of one unit: the line received 5 and now has 4 left.
        db().execute(QStringLiteral("update list set kol_current=4 where nakl_number=?"), {doc});
        ctx().setActiveUser(who);
        const Snapshot before = snap();
        ui().clear();
        EXPECT_FALSE(rollBack(doc));
        EXPECT_EQ(ui().numbers(), QList<int>{message});
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    }
}

TEST_P(ReceiptTest, TheRollBacksQuestionsAndRefusalsOverTheStockJournal)
{
    // The receipt is approved first, then meanwhile alters the stored data, then the roll-back
    // runs. The done flag says whether it must succeed with the queued answers.
    struct Case {
        const char* what;
        std::function<void(int doc)> meanwhile;
        QList<int> answers;
        bool done;
        QList<int> messages;
    };
    const auto receiptRow = [&](int doc) { return QStringLiteral("select jrn_number from jrn where nakl_number=%1").arg(doc); };
    // With kol forced to 2, taking back 5 would leave -3, so the roll-back asks. A missing receipt
    // row is also a question, whereas a doubled row, two acts or an approved payment refuse
    // without offering a choice.
    const Case cases[] = {
        {"batch would go negative, OK", [&](int) { db().execute(QStringLiteral("update reestr set kol=2")); }, {vbOK}, true, {Msg::BatchGoesNegativeGoOn}},
        {"batch would go negative, Cancel", [&](int) { db().execute(QStringLiteral("update reestr set kol=2")); }, {vbCancel}, false,
         {Msg::BatchGoesNegativeGoOn}},
        {"no receipt row, OK", [&](int doc) { db().execute(QStringLiteral("delete from jrn where jrn_number in (%1)").arg(receiptRow(doc))); }, {vbOK}, true,
         {Msg::ReceiptRowMissingGoOn}},
        {"no receipt row, Cancel", [&](int doc) { db().execute(QStringLiteral("delete from jrn where jrn_number in (%1)").arg(receiptRow(doc))); },
         {vbCancel}, false, {Msg::ReceiptRowMissingGoOn}},
        {"two receipt rows",
         [&](int doc) {
             // Copies the receipt's row onto the same document and line, so the line has two rows
             // where one is expected.
             db().execute(QStringLiteral("insert into jrn (reestr_number, nakl_number, list_number, kol, rash_prih, nakl_type)"
                                         " select reestr_number, nakl_number, list_number, kol, rash_prih, nakl_type from jrn where nakl_number=?"),
                          {doc});
         },
         {}, false, {Msg::ReceiptRowsSeveral}},
        {"two acts attached",
         [&](int doc) {
             document(DocType::Revaluation, {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), doc}});
             document(DocType::Revaluation, {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), doc}});
         },
         {}, false, {Msg::SeveralActsAttached}},
        {"an approved payment attached",
         [&](int doc) { document(DocType::PaymentOrder, {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), doc}}); }, {}, false,
         {Msg::ApprovedDocumentsAttached}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = invoice(5);
        ASSERT_TRUE(receive(doc));
        c.meanwhile(doc);
        const Snapshot before = snap();
        ui().clear();
        ui().answers.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_EQ(rollBack(doc), c.done);
        EXPECT_EQ(ui().numbers(), c.messages);
        // Only a refusal can be compared with the snapshot, because a completed roll-back is meant
        // to change the data.
        if (!c.done) {
            EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        }
        // Removes the journal and the attached acts and payments, but not the batches, so a later
        // case may receive onto stock left by an earlier one. The cases that need an exact kol set
        // it themselves.
        db().execute(QStringLiteral("delete from jrn"));
        db().execute(QStringLiteral("delete from nakl where nakl_type<>?"), {code(DocType::PurchaseInvoice)});
    }
}

TEST_P(ReceiptTest, AnEmptiedBatchStaysWhileAnythingElseNamesIt)
{
    // Receives 5, lets the caller add a reference to the batch, rolls back, and returns whether
    // the batch row is still there. The checks are EXPECT and not ASSERT because an ASSERT cannot
    // be used in a function that returns a value.
    const auto emptied = [&](const std::function<void(int reestr)>& meanwhile) {
        const int doc = invoice(5);
        EXPECT_TRUE(receive(doc));
        const int reestr = lineField(doc, QStringLiteral("reestr_number")).toInt();
        meanwhile(reestr);
        EXPECT_TRUE(rollBack(doc));
        const bool kept = scalar(QStringLiteral("select count(*) from reestr where reestr_number=?"), {reestr}).toInt() == 1;
        db().execute(QStringLiteral("delete from jrn"));
        db().execute(QStringLiteral("delete from list where nakl_number<>?"), {doc});
        db().execute(QStringLiteral("delete from reestr"));
        return kept;
    };
    EXPECT_FALSE(emptied([](int) {}));
    // Despite the helper's name the row is dated three days back, so the sequence check has no
    // later movement to object to, and the row only serves as a reference to the batch.
    EXPECT_TRUE(emptied([&](int reestr) { laterMove(reestr, DocType::PurchaseInvoice, today().addDays(-3)); }));
    // Here no journal row names the batch; a line of another document does, and that alone must
    // keep it.
    EXPECT_TRUE(emptied([&](int reestr) { line(document(DocType::SalesInvoice), m_goods, 1, 10, {{QStringLiteral("reestr_number"), reestr}}); }));
}

// Two lines of one batch: the batch gives back both and goes with the last line. When the first
// line leaves it empty, whether it goes is decided as it was left, by what names it then, and
// the second line meets the result.
TEST_P(ReceiptTest, TwoLinesOfOneBatchAreTakenBackOntoWhatTheFirstLeft)
{
    // The number passed to meanwhile is the list_number of the second line, so a case can remove
    // that line's journal row alone. The batchesAfter list is checked on success and refusal
    // alike.
    struct Case {
        const char* what;
        std::function<void(int secondLine)> meanwhile;
        QList<int> answers;
        bool done;
        QList<int> messages;
        QStringList batchesAfter;
    };
    // As received, the batch goes 8 - 5 = 3, then 3 - 3 = 0, and is removed. With kol set to 5 the
    // first line empties it; the second line's journal row keeps it, and 0 - 3 gives -3 after an
    // OK. Without that row the batch is gone when the second line looks for it, and the refusal
    // brings back the 5.
    const Case cases[] = {
        {"as received", [](int) {}, {}, true, {}, {}},
        {"the batch holds only the first line's: the second line's row keeps it and takes it below zero",
         [&](int) { db().execute(QStringLiteral("update reestr set kol=5")); }, {vbOK}, true, {Msg::BatchGoesNegativeGoOn}, {QStringLiteral("-3@10/10 p0")}},
        {"and the second line's receipt row is gone: the batch goes with the first line",
         [&](int secondLine) {
             db().execute(QStringLiteral("update reestr set kol=5"));
             db().execute(QStringLiteral("delete from jrn where list_number=?"), {secondLine});
         },
         {}, false, {Msg::LineBatchNotFound}, {QStringLiteral("5@10/10 p0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = invoice(5);
        const int secondLine = line(doc, m_goods, 3, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
        // Two snapshots are needed: this one to prove a full return to the state before approval,
        // and the one after meanwhile to prove that a refusal changed nothing.
        const Snapshot beforeApproval = snap(rollBackLeaves());
        ASSERT_TRUE(receive(doc)) << shown();
        ASSERT_EQ(batches(), QStringList{QStringLiteral("8@10/10 p0")});
        c.meanwhile(secondLine);
        const Snapshot before = snap();
        ui().clear();
        ui().answers.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_EQ(rollBack(doc), c.done);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(batches(), c.batchesAfter);
        // A success that raised a question started from altered stock, so it cannot match the
        // state before approval; there only an empty journal is required.
        if (!c.done)
            EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        else if (c.messages.isEmpty())
            EXPECT_EQ(snapshotDiff(beforeApproval, snap(rollBackLeaves())), QStringList());
        else
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from jrn"), {}).toInt(), 0);
        db().execute(QStringLiteral("delete from jrn"));
        db().execute(QStringLiteral("delete from reestr"));
        db().execute(QStringLiteral("delete from nakl where nakl_type<>?"), {code(DocType::PurchaseInvoice)});
    }
}

// The TEST_P bodies above run only once the fixture is instantiated, and this one line does it for
// all of them.
ORV_ON_BOTH_ENGINES(ReceiptTest);

} // namespace
