/*
 * Posts sales invoices against stock received in two lots and checks which receipts pay for them,
 * what is written, and what a roll-back restores. The tests build a document with helpers of the
 * shared fixture, approve it, and compare whole-database snapshots, issue rows and queued user
 * messages with the expected ones. Two of them are tables of cases run in a loop over one
 * database, so each pass must put back the stock, prices and user rights that its case changed.
 * Unless a case says otherwise, receipt A holds 4 at 8, receipt B holds 20 at 12, their batch
 * holds 24, and goods sell at 20.
 */
#include "posting/shipment_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

TEST_P(ShipmentTest, TheOldestReceiptsAreConsumedFirstAndTheRollBackGivesEverythingBack)
{
    // The quantity of 10 is more than A holds, so the issue must cross from A into B: 4 from A and
    // 6 from B.
    const int doc = invoice(10, {{QStringLiteral("serial_number"), QStringLiteral("S-1")}});
    const Snapshot before = rows();
    // Taken before the approval, despite being used only after the roll-back: it is the state the
    // roll-back has to return to, limited to what rollBackLeaves() selects.
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());

    // The expectation is the old state plus the listed changes, so a column the approval touches
    // without being named here shows up as a difference, as does a listed change that did not
    // happen.
    Snapshot expected = before;
    // A is emptied, 4 - 4 = 0, and B gives the other six, 20 - 6 = 14. The batch below falls by
    // the full ten, 24 - 10 = 14.
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_a, {{QStringLiteral("kol_current"), 0.0}});
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_b, {{QStringLiteral("kol_current"), 14.0}});
    // The average purchase price of what left: (4 x 8 + 6 x 12) / 10.
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_line,
              {{QStringLiteral("new_rest"), 14.0},
               {QStringLiteral("cena_opt"), 10.4},
               {QStringLiteral("cena_opt_dol"), 10.4},
               {QStringLiteral("cena_zak"), 10.4},
               {QStringLiteral("cena_zak_dol"), 10.4}});
    changeRow(expected, QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, {{QStringLiteral("kol"), 14.0}});
    // The purchase total is 4 x 8 + 6 x 12 = 104 and the sale total is 10 x 20 = 200. Both
    // currencies show the same figures in this test.
    changeRow(expected, QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc,
              {{QStringLiteral("utv"), 1},
               {QStringLiteral("fiscal_document"), 0},
               {QStringLiteral("sum_opt"), 104.0},
               {QStringLiteral("sum_opt_dol"), 104.0},
               {QStringLiteral("sum_rozn"), 200.0},
               {QStringLiteral("sum_dol"), 200.0},
               {QStringLiteral("sum_volume"), 0.0},
               {QStringLiteral("sum_weight"), 0.0},
               {QStringLiteral("sys_kurs"), current_kurs(ctx())},
               {QStringLiteral("user_number"), m_user},
               {QStringLiteral("sum_vzr"), 200.0},
               {QStringLiteral("sum_vzr_dol"), 200.0},
               {QStringLiteral("sum_opl"), 200.0},
               {QStringLiteral("sum_opl_dol"), 200.0}});
    // The partner's balance goes down by the sale total, not by the purchase cost.
    changeRow(expected, QStringLiteral("point"), QStringLiteral("point_number"), m_partner,
              {{QStringLiteral("saldo"), -200.0}, {QStringLiteral("saldo_dol"), -200.0}});
    // One invoice line yields one issue row for each receipt it draws on. Each row has its own
    // quantity and purchase price, but both repeat the serial number of the line.
    addIssueRow(expected, doc, m_a, 4, 8, QStringLiteral("S-1"));
    addIssueRow(expected, doc, m_b, 6, 12, QStringLiteral("S-1"));
    EXPECT_EQ(snapshotDiff(expected, rows()), QStringList()) << snapshotDiff(expected, rows()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(journalRows(ctx()), (QStringList{QStringLiteral("Document Approve"), QStringLiteral("Document Approved")}));

    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
    // The roll-back does not clear everything: the purchase total returns to zero, while the sale
    // total stays at 200 and the line keeps the new_rest of 14 it got on approval.
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opt")).toDouble(), 0);
    EXPECT_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 200);
    EXPECT_EQ(lineValue("new_rest"), 14);
}

TEST_P(ShipmentTest, IssueCases)
{
    // One row of the table: how to set up the invoice, how the user answers, and the state
    // expected after a successful approval.
    struct Case {
        const char* what;
        // Deferred as a function because it changes stock and rights. It must run in the loop,
        // after the previous case has been cleaned up, and not while the table is being built.
        std::function<int()> make;   // the invoice
        // Replies are queued before the approval and handed to its questions; messages lists the
        // numbers expected in the order they appear.
        QList<int> answers;
        QList<int> messages;
        // Each entry reads as receipt name, quantity, then purchase price: "A 4@8" is four from A
        // at 8. The order matters, since the lists are compared element by element.
        QStringList rows;            // the invoice's issue rows
        double restA, restB, batch;
        // This is the batch's rest right after the first line, so it differs from batch when a
        // document has several lines. With lines of 3 and 3 it is 24 - 3 = 21, while the batch
        // ends at 18.
        double newRest;              // of the invoice line
    };
    const Case cases[] = {
        {"a receipt of the same date with a lower line number goes first",
         [&] {
             // Two receipts of one date whose rows were written in the other order.
             const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
             const int first = line(doc, m_tea, 2, 20, {{QStringLiteral("kol_current"), 2.0}, {QStringLiteral("cena_opt"), 5.0}, {QStringLiteral("cena_opt_dol"), 5.0}});
             const int second = line(doc, m_tea, 2, 20, {{QStringLiteral("kol_current"), 2.0}, {QStringLiteral("cena_opt"), 6.0}, {QStringLiteral("cena_opt_dol"), 6.0}});
             // The incoming rows are written second line first, so taking them in the order
             // written would start with D. Only ordering by line number within the date gives C 2
             // and then D 1. Both are used before A because of their date.
             incomingRow(m_batch, doc, second, 2, 6, today().addDays(-9));
             incomingRow(m_batch, doc, first, 2, 5, today().addDays(-9));
             // Gives the two extra receipts the letters by which the expected issue rows refer to
             // them.
             m_names.insert(first, QStringLiteral("C"));
             m_names.insert(second, QStringLiteral("D"));
             // Keeps the batch in step with its receipts: 24 + 2 + 2 = 28, which leaves 25 after
             // the sale of 3.
             db().execute(QStringLiteral("update reestr set kol=28 where reestr_number=?"), {m_batch});
             return invoice(3);
         },
         {}, {}, {QStringLiteral("C 2@5"), QStringLiteral("D 1@6")}, 4, 20, 25, 25},
        {"the named receipt alone, however old the others",
         [&] { return invoice(5, {{QStringLiteral("list_prih_number"), m_b}}); }, {}, {}, {QStringLiteral("B 5@12")}, 4, 15, 19, 19},
        {"a named receipt holding less than the line goes negative without a question",
         [&] {
             // B drops to 3 while the batch is set to 10, which still covers the five. The check
             // on the batch has nothing to ask, and B alone ends at 3 - 5 = -2.
             db().execute(QStringLiteral("update list set kol_current=3 where list_number=?"), {m_b});
             db().execute(QStringLiteral("update reestr set kol=10 where reestr_number=?"), {m_batch});
             return invoice(5, {{QStringLiteral("list_prih_number"), m_b}});
         },
         {}, {}, {QStringLiteral("B 5@12")}, 4, -2, 5, 5},
        {"no receipt holds stock: the newest takes the line",
         [&] {
             db().execute(QStringLiteral("update list set kol_current=0 where list_number in (?, ?)"), {m_a, m_b});
             // Without this right the shortfall would be refused. With it, the user is still
             // asked, and the OK lets the line through.
             setUser(QStringLiteral("negative_rests"), 1);
             db().execute(QStringLiteral("update reestr set kol=0 where reestr_number=?"), {m_batch});
             return invoice(3);
         },
         {vbOK}, {Msg::IssueBeyondBatchGoOn}, {QStringLiteral("B 3@12")}, 0, -3, -3, -3},
        {"short with negative stock allowed: the last receipt goes negative",
         [&] {
             setUser(QStringLiteral("negative_rests"), 1);
             // Thirty against 24: A gives its 4 and B takes the remaining 26, ending at 20 - 26 =
             // -6. The shortfall stays in the last receipt's row and gets no row of its own.
             return invoice(30);
         },
         {vbOK}, {Msg::IssueBeyondBatchGoOn}, {QStringLiteral("A 4@8"), QStringLiteral("B 26@12")}, 0, -6, -6, -6},
        {"short on the shop server: no question",
         [&] {
             setUser(QStringLiteral("negative_rests"), 1);
             // This mode suppresses the question but not the need for the right, which is why
             // negative_rests is set as well. The refusal table has the same shortage without it.
             ctx().setShopServerMode(true);
             return invoice(25);
         },
         {}, {}, {QStringLiteral("A 4@8"), QStringLiteral("B 21@12")}, 0, -1, -1, -1},
        {"serial-numbered goods named without the line's serial number: a warning only",
         [&] {
             db().execute(QStringLiteral("update tovar set serial_number_check=1 where tovar_number=?"), {m_tea});
             // The receipt is named but the line has no serial number. That brings up a message
             // and still approves, unlike the refusals for a missing receipt or a number that does
             // not match.
             return invoice(2, {{QStringLiteral("list_prih_number"), m_a}});
         },
         {}, {Msg::SerialNumberMissing}, {QStringLiteral("A 2@8")}, 2, 20, 22, 22},
        {"two lines on one batch: the second takes what the first left of the batch and its receipts",
         [&] {
             const int doc = invoice(3);
             // The second line must see what the first one used. A has 4 - 3 = 1 left, so the line
             // takes that one and then 2 from B.
             addSale(doc, 3);
             return doc;
         },
         {}, {}, {QStringLiteral("A 3@8"), QStringLiteral("A 1@8"), QStringLiteral("B 2@12")}, 0, 18, 18, 21},
        {"a receipt a named line emptied stays out of a later line's walk: the one left holding stock takes the shortfall",
         [&] {
             setUser(QStringLiteral("negative_rests"), 1);
             const int doc = invoice(1);
             addSale(doc, 20, {{QStringLiteral("list_prih_number"), m_b}});
             // After the first two lines A holds 3, B holds 0 and the batch 3. The walk skips B
             // although it is the newer receipt, so A takes all five and ends at 3 - 5 = -2.
             addSale(doc, 5);
             return doc;
         },
         {vbOK}, {Msg::IssueBeyondBatchGoOn}, {QStringLiteral("A 1@8"), QStringLiteral("B 20@12"), QStringLiteral("A 5@8")}, -2, 0, -2, 23},
        {"a named line first: the later lines' walk leaves out the receipt it emptied",
         [&] {
             setUser(QStringLiteral("negative_rests"), 1);
             // Here the emptying comes before any walk over the receipts. The two later lines both
             // fall on A: 4 - 1 = 3, then 3 - 5 = -2. The first line leaves 24 - 20 = 4 on the
             // batch.
             const int doc = invoice(20, {{QStringLiteral("list_prih_number"), m_b}});
             addSale(doc, 1);
             addSale(doc, 5);
             return doc;
         },
         {vbOK}, {Msg::IssueBeyondBatchGoOn}, {QStringLiteral("B 20@12"), QStringLiteral("A 1@8"), QStringLiteral("A 5@8")}, -2, 0, -2, 4},
        {"an earlier line took every receipt's stock: the next walks all of them and the newest goes negative",
         [&] {
             setUser(QStringLiteral("negative_rests"), 1);
             // Once this line has used all 24, no receipt holds stock. The walk then cannot leave
             // out the empty ones, and B, the newest, goes to -3.
             const int doc = invoice(24);
             addSale(doc, 3);
             return doc;
         },
         {vbOK}, {Msg::IssueBeyondBatchGoOn}, {QStringLiteral("A 4@8"), QStringLiteral("B 20@12"), QStringLiteral("B 3@12")}, 0, -3, -3, 0},
        {"a receipt with two incoming rows on the batch gives its stock once",
         [&] {
             // A second incoming row for A on the same batch. Counting stock by incoming rows
             // would find 8 in A and take all six there; the right result takes 4 and goes on to B
             // for 2.
             incomingRow(m_batch, field(QStringLiteral("list"), QStringLiteral("list_number"), m_a, QStringLiteral("nakl_number")).toInt(), m_a, 4, 8,
                         today().addDays(-8));
             return invoice(6);
         },
         {}, {}, {QStringLiteral("A 4@8"), QStringLiteral("B 2@12")}, 0, 18, 18, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_TRUE(approve(doc));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(issued(doc), c.rows);
        EXPECT_EQ(rest(m_a), c.restA);
        EXPECT_EQ(rest(m_b), c.restB);
        EXPECT_EQ(batchKol(), c.batch);
        EXPECT_EQ(lineValue("new_rest"), c.newRest);
        // Back to a batch of 24 from A 4 and B 20 for the next case.
        ASSERT_TRUE(rollBack(doc)) << ui().numbers().size();
        // Undoing the document is not enough, because the cases also change settings and stock
        // directly. All of them are reset whichever case has just run.
        ctx().setShopServerMode(false);
        db().execute(QStringLiteral("update tovar set serial_number_check=0"));
        setUser(QStringLiteral("negative_rests"), 0);
        // Drops the journal rows of receipts that a case added, such as C and D, so that later
        // walks cannot find them.
        db().execute(QStringLiteral("delete from jrn where list_number not in (?, ?)"), {m_a, m_b});
        // Keeps the lowest-numbered row for each list line, which removes a second incoming row
        // given to A.
        db().execute(QStringLiteral("delete from jrn where jrn_number not in (select min(jrn_number) from jrn group by list_number)"));
        // A roll-back returns a receipt to what it held before the approval, which may be a value
        // set by the case, such as 3 or 0. The starting rests are therefore written outright.
        db().execute(QStringLiteral("update list set kol_current=case when list_number=? then 4 else 20 end where list_number in (?, ?)"), {m_a, m_a, m_b});
        db().execute(QStringLiteral("update reestr set kol=24 where reestr_number=?"), {m_batch});
    }
}

TEST_P(ShipmentTest, EveryIssueRefusalLeavesTheDatabaseAsItWas)
{
    struct Case {
        const char* what;
        std::function<int()> make;
        QList<int> messages;
        // Defaulted so that cases in which no question is answered can leave it out.
        QList<int> answers = {};
    };
    const auto serialGoods = [&] { db().execute(QStringLiteral("update tovar set serial_number_check=1 where tovar_number=?"), {m_tea}); };
    // A receipt of 3 at 8 on a batch of the same goods in a different department, so that naming
    // it from the invoice conflicts on the department.
    const auto farReceipt = [&] {
        const int far = department(QStringLiteral("Far"));
        return receipt(addBatch({{QStringLiteral("point_number"), far}, {QStringLiteral("tovar_number"), m_tea}, {QStringLiteral("kol"), 3.0}}), 3, 8,
                       today().addDays(-2));
    };
    const Case cases[] = {
        {"no quantity", [&] { return invoice(0); }, {Msg::LineQuantityZero}},
        {"a negative quantity", [&] { return invoice(-1); }, {Msg::LineQuantityNegative}},
        {"prices off the document's rate", [&] { return invoice(1, {{QStringLiteral("cena_dol"), 19.0}}); }, {Msg::ShipmentPriceNotAtRate}},
        {"no such batch", [&] { return invoice(1, {{QStringLiteral("reestr_number"), 999999}}); }, {Msg::LineHasNoBatch}},
        {"a batch of another department",
         [&] {
             // The foreign batch has the same goods, enough stock and the sale price of 20, which
             // leaves the department as the point of conflict.
             return invoice(1, {{QStringLiteral("reestr_number"), addBatch({{QStringLiteral("point_number"), department(QStringLiteral("Other"))},
                                                                             {QStringLiteral("tovar_number"), m_tea}, {QStringLiteral("kol"), 5.0},
                                                                             {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0}})}});
         },
         {Msg::BatchOfOtherDepartment}},
        {"a named line that brought nothing in",
         [&] {
             // The line shows a rest of 1, but no incoming row is written for it. Holding a rest
             // does not make a line a receipt.
             const int other = line(document(DocType::PurchaseInvoice), m_tea, 1, 20, {{QStringLiteral("kol_current"), 1.0}});
             return invoice(1, {{QStringLiteral("list_prih_number"), other}});
         },
         {Msg::LineReceiptNotFound}},
        {"a named receipt at another department", [&] { return invoice(1, {{QStringLiteral("list_prih_number"), farReceipt()}}); },
         {Msg::NamedReceiptAtOtherDepartment}},
        {"serial-numbered goods without a named receipt",
         [&] {
             serialGoods();
             return invoice(1, {{QStringLiteral("serial_number"), QStringLiteral("SN1")}});
         },
         {Msg::SerialNumberNeedsReceipt}},
        {"a serial number the named receipt does not carry",
         [&] {
             serialGoods();
             // The named receipt has a number of its own, and it differs from the one on the line.
             db().execute(QStringLiteral("update jrn set serial_number='SN1' where list_number=?"), {m_a});
             return invoice(1, {{QStringLiteral("list_prih_number"), m_a}, {QStringLiteral("serial_number"), QStringLiteral("SN2")}});
         },
         {Msg::SerialNumberNotReceipts}},
        {"a serial number another receipt brought in (letter case aside)",
         [&] {
             serialGoods();
             db().execute(QStringLiteral("update jrn set serial_number='' where list_number=?"), {m_a});
             // The number is stored in lower case on B and asked for in upper case on A. The
             // search has to ignore case to report that it came with another receipt.
             db().execute(QStringLiteral("update jrn set serial_number='sn9' where list_number=?"), {m_b});
             return invoice(1, {{QStringLiteral("list_prih_number"), m_a}, {QStringLiteral("serial_number"), QStringLiteral("SN9")}});
         },
         {Msg::SerialNumberCameWithOtherReceipt}},
        {"a batch no receipt brought in",
         [&] {
             // The batch itself shows 5 in stock, more than the line needs, yet there is no
             // receipt to take it from.
             const int bare = batch(m_tea, 5, 20, 20);
             return invoice(1, {{QStringLiteral("reestr_number"), bare}});
         },
         {Msg::BatchHasNoReceipts}},
        // Of two certain refusals the first the issue meets: the missing receipt before the stock.
        {"a goods item never received, without the right to negative stock",
         [&] {
             const int never = batch(m_tea, 0, 20, 20);
             return invoice(1, {{QStringLiteral("reestr_number"), never}});
         },
         {Msg::BatchHasNoReceipts}},
        {"short, and the question declined",
         [&] {
             // The right is granted so that the question is reached at all; the refusal then comes
             // from the queued Cancel.
             setUser(QStringLiteral("negative_rests"), 1);
             return invoice(25);
         },
         {Msg::IssueBeyondBatchGoOn},
         {vbCancel}},
        // No answer could let the line through: refused before any question.
        {"short, without the right to negative stock", [&] { return invoice(25); }, {Msg::NegativeRestNotAllowed}, {vbOK}},
        {"short on the shop server, without the right: no question, refused",
         [&] {
             // Nothing is shown to the user here, so the false result of the approval is the only
             // sign of the refusal.
             ctx().setShopServerMode(true);
             return invoice(25);
         },
         {}},
        {"a receipt bought above the sale price",
         [&] {
             setUser(QStringLiteral("sale_more_purchase"), 1);
             // Ten pieces are needed to reach B, the receipt priced above 20. A sale of four or
             // fewer would be served from A at 8 and never meet the floor.
             db().execute(QStringLiteral("update list set cena_opt=21 where list_number=?"), {m_b});
             return invoice(10);
         },
         {Msg::SalePriceBelowPurchase}},
        {"a receipt bought above the second-currency sale price",
         [&] {
             setUser(QStringLiteral("sale_more_purchase"), 1);
             // Only the second-currency price is raised. The first-currency price stays at 12, so
             // that comparison passes and the other message is the one expected.
             db().execute(QStringLiteral("update list set cena_opt_dol=21 where list_number=?"), {m_b});
             return invoice(10);
         },
         {Msg::SalePriceDolBelowPurchase}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // Taken after make(), so the case's own preparation is not counted as a change. What is
        // left to compare is the effect of the failed approval alone.
        const Snapshot before = rows();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(approve(doc));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // No roll-back is needed, as nothing was posted; only the settings and purchase prices
        // changed by the cases are put back.
        ctx().setShopServerMode(false);
        setUser(QStringLiteral("sale_more_purchase"), 0);
        setUser(QStringLiteral("negative_rests"), 0);
        db().execute(QStringLiteral("update tovar set serial_number_check=0"));
        db().execute(QStringLiteral("update list set cena_opt=case when list_number=? then 8 else 12 end, cena_opt_dol=case when list_number=? then 8 else 12 end"
                                    " where list_number in (?, ?)"),
                     {m_a, m_a, m_a, m_b});
    }
}

// The floor's refusal names the line's price and the user; the first receipt's row was written
// before it and goes with the roll-back.
TEST_P(ShipmentTest, ThePurchasePriceFloorNamesThePriceAndTheUser)
{
    setUser(QStringLiteral("sale_more_purchase"), 1);
    // The line takes A's 4 at 8 without trouble and is refused at B, where 21 is above the sale
    // price of 20.
    db().execute(QStringLiteral("update list set cena_opt=21 where list_number=?"), {m_b});
    EXPECT_FALSE(approve(invoice(10)));
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::SalePriceBelowPurchase});
    EXPECT_EQ(ui().messages.front().params, (QStringList{QStringLiteral("Tea"), QStringLiteral("20"), QStringLiteral("poster")}));
}

TEST_P(ShipmentTest, AJobTakesNoStockAndItsBatchJustHoldsOne)
{
    // The goods type is what makes this item a job; the rest of the setup is an ordinary sales
    // line.
    const int repair = goods(QStringLiteral("Repair"), {{QStringLiteral("tovar_type"), 2}});
    const int jobBatch = batch(repair, 0, 5, 5);
    const int doc = document(DocType::SalesInvoice);
    // Set by hand because invoice() is not used here, and lineValue() below reads the line held in
    // m_line.
    m_line = line(doc, repair, 7, 5, {{QStringLiteral("reestr_number"), jobBatch}});
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    // The batch goes from 0 to 1 whatever the quantity sold. Ordinary goods would have gone to 0 -
    // 7 = -7.
    EXPECT_EQ(batchKol(jobBatch), 1);
    // A job still gets its issue row, with 0 in place of a receipt, the full quantity of 7 and no
    // purchase cost. That is why sum_opt below is zero.
    EXPECT_EQ(issued(doc), QStringList{QStringLiteral("0 7@0")});
    EXPECT_EQ(lineValue("new_rest"), 0);
    EXPECT_EQ(docField(doc, QStringLiteral("sum_opt")).toDouble(), 0);
    ASSERT_TRUE(rollBack(doc));
    // The roll-back takes the row away and leaves the batch.
    Snapshot expected = beforeRollBack;
    changeRow(expected, QStringLiteral("reestr"), QStringLiteral("reestr_number"), jobBatch, {{QStringLiteral("kol"), 1.0}});
    EXPECT_EQ(snapshotDiff(expected, snap(rollBackLeaves())), QStringList());
}

// Tests written with TEST_P run only for the parameters their suite is instantiated with, so a new
// test above needs no registration of its own.
ORV_ON_BOTH_ENGINES(ShipmentTest);

} // namespace
