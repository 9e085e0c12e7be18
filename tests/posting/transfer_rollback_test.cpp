/*
 * Checks what rolling back a posted transfer restores, what it refuses and when it removes the
 * receiving batch. The tests post a transfer, change the database behind its back, roll it back,
 * and compare the messages and the rows with what is expected. Where a refusal is expected, the
 * snapshot is taken after the change, so a difference can come only from the rollback. Cases in
 * one test share a database, so each loop ends by restoring the stock the next case counts on.
 */
#include "posting/transfer_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

class TransferRollbackTest : public TransferTest {
protected:
    // Looks at m_line only, and is called after approve(), when the line names its Shop batch.
    // Further lines of a transfer have to be looked up by their own number.
    int receivingBatch() { return field(QStringLiteral("list"), QStringLiteral("list_number"), m_line, QStringLiteral("reestr2_number")).toInt(); }

    // A revaluation row of the batch dated tomorrow, of an act of its own.
    void laterRevaluation(int reestr)
    {
        // Tomorrow's date puts the act after the transfer, whose rows are dated today. It also
        // lets the clean-up find these rows with date_move later than today.
        const int act = document(DocType::Revaluation, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), today().addDays(1)}});
        // The quantity is zero, so the row changes no stock total and only its date and type can
        // hold the rollback.
        addMove({{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("nakl_number"), act}, {QStringLiteral("date_move"), today().addDays(1)},
                 {QStringLiteral("kol"), 0.0}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(DocType::Revaluation)}});
    }
};

// Each case moves 10 to Shop and takes them back, which leaves the batch at 0. It is then removed,
// unless a line or a journal row of another document still refers to it.
TEST_P(TransferRollbackTest, AnEmptiedReceivingBatchGoesOnlyWhenNothingElseNamesIt)
{
    struct Case {
        const char* what;
        std::function<void(int reestr)> meanwhile;
        bool kept;
    };
    const Case cases[] = {
        {"made by the transfer and used by nothing else", [](int) {}, false},
        {"named by another document's line",
         [&](int reestr) {
             // The order is not posted and takes nothing from the batch; a line that merely names
             // it is enough to keep it.
             const int order = document(DocType::ClientOrder, {{QStringLiteral("point1_number"), m_shop}});
             line(order, m_tea, 1, 20, {{QStringLiteral("reestr_number"), reestr}});
         },
         true},
        {"named by another journal row as the second batch",
         [&](int reestr) {
             // The row's own batch is the Store one, and Shop's appears only in reestr2_number, so
             // that column has to be searched too. With no quantity and a date 20 days back, it is
             // neither a stock movement nor a later one.
             const int other = document(DocType::TransferIssue);
             addMove({{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("reestr2_number"), reestr}, {QStringLiteral("nakl_number"), other},
                      {QStringLiteral("date_move"), today().addDays(-20)}, {QStringLiteral("kol"), 0.0}, {QStringLiteral("rash_prih"), 0},
                      {QStringLiteral("nakl_type"), code(DocType::TransferIssue)}});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = transfer(10);
        ASSERT_TRUE(approve(doc));
        const int reestr = receivingBatch();
        c.meanwhile(reestr);
        ASSERT_TRUE(rollBack(doc));
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(shopBatches(), c.kept ? QStringList{QStringLiteral("0@20")} : QStringList());
        EXPECT_EQ(batchKol(), 24);
        // Removes the batch a case kept, so the next transfer starts with no Shop batch to add to.
        db().execute(QStringLiteral("delete from reestr where point_number=?"), {m_shop});
    }
}

TEST_P(TransferRollbackTest, RefusalsLeaveThePostedTransferAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(int doc)> meanwhile;
        QList<int> answers;
        QList<int> messages;
    };
    // Plain refusals need no answer, while the two questions are given Cancel, which must refuse
    // as well. In the negative case Shop's batch is set to 5, so giving back 10 would leave it at
    // -5.
    const Case cases[] = {
        {"a department closed since", [&](int) { db().execute(QStringLiteral("update point set closed=1 where point_number=?"), {m_department}); }, {},
         {Msg::TransferRollbackDepartmentClosed}},
        {"part of the delivery sold at the receiver",
         [&](int) {
             // One of the 10 delivered is sold through a real posting, so the receipt is used up
             // the way the program does it, not by an edited quantity.
             const int sale = document(DocType::SalesInvoice, {{QStringLiteral("point1_number"), m_shop}});
             line(sale, m_tea, 1, 20, {{QStringLiteral("reestr_number"), receivingBatch()}});
             ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {sale, m_user, false, false}); }));
         },
         {},
         {Msg::ReceivedGoodsConsumed}},
        {"the receiving batch would go negative, Cancel",
         [&](int) { db().execute(QStringLiteral("update reestr set kol=5 where reestr_number=?"), {receivingBatch()}); }, {vbCancel},
         {Msg::BatchGoesNegativeGoOn}},
        {"the receipt row gone, Cancel", [&](int doc) { db().execute(QStringLiteral("delete from jrn where nakl_number=? and rash_prih<>0"), {doc}); }, {vbCancel},
         {Msg::ReceiptRowMissingGoOn}},
        {"two receipt rows",
         [&](int doc) {
             // Copies the receipt row under the same document and line. jrn_number is not among
             // the copied columns, so the second row does not repeat the first one's number.
             db().execute(QStringLiteral("insert into jrn (reestr_number, reestr2_number, nakl_number, list_number, nakl_prih_number, list_prih_number, date_move, kol, rash_prih,"
                                         " nakl_type) select reestr_number, reestr2_number, nakl_number, list_number, nakl_prih_number, list_prih_number, date_move,"
                                         " kol, rash_prih, nakl_type from jrn where nakl_number=? and rash_prih<>0"),
                          {doc});
         },
         {},
         {Msg::ReceiptRowsSeveral}},
        {"the sending batch revalued since", [&](int) { laterRevaluation(m_batch); }, {}, {Msg::TransferBatchRevaluedLater}},
        {"the receiving batch revalued since", [&](int) { laterRevaluation(receivingBatch()); }, {}, {Msg::TransferBatchRevaluedLater}},
        {"the issue rows gone", [&](int doc) { db().execute(QStringLiteral("delete from jrn where nakl_number=? and rash_prih=0"), {doc}); }, {},
         {Msg::LineHasNoIssueRows}},
        {"the receiving batch gone",
         [&](int) { db().execute(QStringLiteral("update list set reestr2_number=999999 where list_number=?"), {m_line}); }, {},
         {Msg::ReceiverBatchNotFound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = transfer(10);
        ASSERT_TRUE(approve(doc));
        c.meanwhile(doc);
        // Taken after the case's own change, so that change is not counted as something the
        // refused rollback did.
        const Snapshot before = rows();
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("NaklPeredOtk"), [&] { return NaklPeredOtk(ctx(), doc, true); }));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // Out of the way of the next case: the transfer taken back by hand.
        db().execute(QStringLiteral("update point set closed=0"));
        // Journal rows go before the batches, because the subquery finds Shop's batches in reestr
        // and would find none once they are deleted. The date condition removes the later
        // revaluations, including the one on the Store batch, which would otherwise hold the
        // transfers of the following cases.
        db().execute(QStringLiteral("delete from jrn where nakl_number=? or date_move>? or reestr_number in (select reestr_number from reestr where point_number=?)"),
                     {doc, today(), m_shop});
        db().execute(QStringLiteral("delete from reestr where point_number=?"), {m_shop});
        db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {doc});
        // Puts back the fixture's receipts, 4 in A and 20 in B, to match the batch total of 24 set
        // next.
        db().execute(QStringLiteral("update list set kol_current=case when list_number=? then 4 else 20 end where list_number in (?, ?)"), {m_a, m_a, m_b});
        db().execute(QStringLiteral("update reestr set kol=24 where reestr_number=?"), {m_batch});
    }
}

// A question in a posting that nobody answers closes itself with Cancel: both are answered OK.
TEST_P(TransferRollbackTest, OKToTheQuestionsGoesOn)
{
    const int doc = transfer(10);
    ASSERT_TRUE(approve(doc));
    const int reestr = receivingBatch();
    // The receiving batch lost 7 by hand and the receipt row is gone: the batch is left at -7.
    db().execute(QStringLiteral("update reestr set kol=3 where reestr_number=?"), {reestr});
    // Only the receipt row goes. The issue rows, with rash_prih 0, stay, and a line without them
    // is refused outright.
    db().execute(QStringLiteral("delete from jrn where nakl_number=? and rash_prih<>0"), {doc});
    ui().answers.enqueue(vbOK);
    ui().answers.enqueue(vbOK);
    const bool done = rollBack(doc);
    // The order matters: the negative batch is asked about before the missing receipt row.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::BatchGoesNegativeGoOn, Msg::ReceiptRowMissingGoOn}));
    ASSERT_TRUE(done);
    // 3 - 10 = -7. A batch below zero is not an empty one, so it stays, while Store still gets its
    // 10 back.
    EXPECT_EQ(shopBatches(), QStringList{QStringLiteral("-7@20")});
    EXPECT_EQ(batchKol(), 24);
    // The transfer line is itself the receipt of the goods at Shop, so nothing may remain on it
    // afterwards.
    EXPECT_EQ(rest(m_line), 0);
}

TEST_P(TransferRollbackTest, WithTheSequenceCheckOffLaterRevaluationsDoNotHoldIt)
{
    // With the check on, a later revaluation of either batch is enough to refuse, as the refusal
    // cases above show. Here both are revalued and the rollback passes without a message.
    setParam(QStringLiteral("DocumentSequenceCheck"), ParamBool, 0);
    const int doc = transfer(10);
    ASSERT_TRUE(approve(doc));
    laterRevaluation(m_batch);
    laterRevaluation(receivingBatch());
    EXPECT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The second line's batches, on either side, revalued after the transfer: the batches of all
// lines are counted together, and the refusal names the second line's goods and the department
// of the batch; nothing the first line gave back stays.
TEST_P(TransferRollbackTest, ALaterLinesBatchRevaluedSinceHoldsTheWholeTransfer)
{
    const int coffee = goods(QStringLiteral("Coffee"));
    const int store = batch(coffee, 10, 20, 20);
    // Coffee needs a posted purchase with 10 left on its line and a journal row, so that the
    // transfer has a receipt to draw its 4 from.
    const int bought = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), today().addDays(-6)}});
    const int boughtLine = line(bought, coffee, 10, 20,
                                {{QStringLiteral("kol_current"), 10.0}, {QStringLiteral("cena_opt"), 7.0}, {QStringLiteral("cena_opt_dol"), 7.0},
                                 {QStringLiteral("reestr_number"), store}});
    incomingRow(store, bought, boughtLine, 10, 7, today().addDays(-6));
    struct Case {
        const char* what;
        bool receiving;
        const char* department;
    };
    for (const Case& c : {Case{"its sending batch", false, "Store"}, Case{"its receiving batch", true, "Shop"}}) {
        SCOPED_TRACE(c.what);
        // Tea is the first line and has nothing against it; the obstacle lies only with the coffee
        // added next.
        const int doc = transfer(3);
        const int second = line(doc, coffee, 4, 20, {{QStringLiteral("reestr_number"), store}});
        ASSERT_TRUE(approve(doc));
        // The second line's receiving batch is read through its own number, since receivingBatch()
        // would return the tea's.
        laterRevaluation(c.receiving ? field(QStringLiteral("list"), QStringLiteral("list_number"), second, QStringLiteral("reestr2_number")).toInt() : store);
        const Snapshot before = rows();
        EXPECT_FALSE(rollBack(doc));
        ASSERT_EQ(ui().numbers(), QList<int>{Msg::TransferBatchRevaluedLater});
        const QStringList params = ui().messages.front().params;
        EXPECT_EQ(params.mid(0, 2), (QStringList{QStringLiteral("Coffee"), QString::fromLatin1(c.department)}));
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // Out of the way of the next case: the later act goes and the transfer is taken back.
        db().execute(QStringLiteral("delete from jrn where date_move>?"), {today()});
        // The same document now rolls back normally, which shows that the later act was the only
        // obstacle and also restores the stock for the next case.
        ASSERT_TRUE(rollBack(doc));
    }
}

// Lines of one transfer that share the sending batch, its receipts and the receiving batch: each
// line gives back onto what the lines before it left, and the receiving batch goes with the last
// line that named it.
TEST_P(TransferRollbackTest, LinesSharingTheirBatchesAndReceiptsGiveBackOntoWhatTheEarlierLinesLeft)
{
    // Three lines of 3, 3 and 5 go into one Shop batch, hence the 11 expected after posting.
    const int doc = transfer(3);
    for (const double kol : {3.0, 5.0})
        addSale(doc, kol);
    // Compared without the columns and rows that rollBackLeaves() lists as legitimately different
    // after a rollback.
    const Snapshot before = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_EQ(shopBatches(), QStringList{QStringLiteral("11@20")});
    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
    EXPECT_EQ(shopBatches(), QStringList());
    EXPECT_EQ(rest(m_a), 4);
    EXPECT_EQ(rest(m_b), 20);
    EXPECT_EQ(batchKol(), 24);
}

// A receiving batch the first line leaves empty while the second line still names it: whether it
// goes is decided as it was left, by what names it then, and the second line meets the result.
TEST_P(TransferRollbackTest, AReceivingBatchLeftEmptyByOneLineIsCheckedBeforeTheNextLineNamingIt)
{
    struct Case {
        const char* what;
        bool secondLineRowsNameIt;
        bool done;
        QList<int> messages;
        QStringList shopBatchesAfter;
    };
    // Shop's batch is set to 3 instead of 8, so the first line's 3 bring it to exactly 0. If it
    // stays, the second line's 5 take it to -5 after an OK. If it goes, the second line is refused
    // and the batch is back at 3, because the first line's work is undone too.
    const Case cases[] = {
        {"the second line's rows still name it: it stays and goes below zero", true, true, {Msg::BatchGoesNegativeGoOn}, {QStringLiteral("-5@20")}},
        {"nothing names it any more: it goes and the second line finds no batch", false, false, {Msg::ReceiverBatchNotFound}, {QStringLiteral("3@20")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = transfer(3);
        const int second = addSale(doc, 5);
        ASSERT_TRUE(approve(doc));
        ASSERT_EQ(shopBatches(), QStringList{QStringLiteral("8@20")});
        db().execute(QStringLiteral("update reestr set kol=3 where point_number=?"), {m_shop});
        // Clears both kinds of journal row that name the batch: the receipt row is deleted and the
        // issue rows lose their second batch. The second line's own reestr2_number is left alone,
        // and the case expects that this does not keep the batch.
        if (!c.secondLineRowsNameIt) {
            db().execute(QStringLiteral("delete from jrn where list_number=? and rash_prih<>0"), {second});
            db().execute(QStringLiteral("update jrn set reestr2_number=0 where list_number=?"), {second});
        }
        const Snapshot before = rows();
        ui().clear();
        if (c.done)
            ui().answers.enqueue(vbOK);
        EXPECT_EQ(RunPostingTransaction(ctx(), QStringLiteral("NaklPeredOtk"), [&] { return NaklPeredOtk(ctx(), doc, true); }), c.done);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(shopBatches(), c.shopBatchesAfter);
        if (c.done) {
            EXPECT_EQ(rest(m_a), 4);
            EXPECT_EQ(rest(m_b), 20);
            EXPECT_EQ(batchKol(), 24);
            // A completed rollback leaves no journal rows of the transfer, for either line.
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from jrn where nakl_number=?"), {doc}).toInt(), 0);
        } else {
            EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        }
        // The refused case leaves the transfer posted and the other leaves a batch at -5, so both
        // are cleared by hand. As above, the journal goes first because its subquery needs the
        // batches.
        db().execute(QStringLiteral("delete from jrn where nakl_number=? or reestr_number in (select reestr_number from reestr where point_number=?)"), {doc, m_shop});
        db().execute(QStringLiteral("delete from reestr where point_number=?"), {m_shop});
        db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {doc});
        db().execute(QStringLiteral("update list set kol_current=case when list_number=? then 4 else 20 end where list_number in (?, ?)"), {m_a, m_a, m_b});
        db().execute(QStringLiteral("update reestr set kol=24 where reestr_number=?"), {m_batch});
    }
}

ORV_ON_BOTH_ENGINES(TransferRollbackTest);

} // namespace
