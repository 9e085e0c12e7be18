/*
 * Takes transfers of goods between departments' batches through approval and roll-back and checks
 * stock, prices, journal rows, messages and attached acts. A transfer line plays two parts: it
 * issues from the receipts of its sending batch, oldest first, and once approved it is itself an
 * incoming line of the receiving batch, with its own rest and a purchase price averaged over what
 * it took. The tests share the fixture's database, its current line m_line and the queue of
 * answers in ui(). So a snapshot has to follow the making of the document and precede the
 * approval, and answers are queued before the approval that asks for them. Tests that loop over
 * cases also put stock, settings or batches back before the next case.
 */
#include "common/lookup.h"
#include "posting/transfer_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The expected state is the snapshot from before the approval with the foreseen changes written
// into it, so an unforeseen change in anything rows() covers fails the test as well. The line's 10
// empties receipt A of its 4 and takes 6 of B's 20.
TEST_P(TransferTest, GoodsLeaveTheOldestReceiptsAndEnterTheReceivingBatchAsAnIncomingLine)
{
    const int shop = shopBatch(5);
    const int doc = transfer(10, {{QStringLiteral("serial_number"), QStringLiteral("S-1")}});
    // Two snapshots for two comparisons: rows() is the base of the expected state after the
    // approval, while rollBackLeaves() selects what has to be as before once the document is
    // rolled back. Both must be taken while the document is still unapproved.
    const Snapshot before = rows();
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());

    Snapshot expected = before;
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_a, {{QStringLiteral("kol_current"), 0.0}});
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_b, {{QStringLiteral("kol_current"), 14.0}});
    // (4 x 8 + 6 x 12) / 10; the transfer writes no rest on the line.
    changeRow(expected, QStringLiteral("list"), QStringLiteral("list_number"), m_line,
              {{QStringLiteral("reestr2_number"), shop},
               {QStringLiteral("kol_current"), 10.0},
               {QStringLiteral("cena_opt"), 10.4},
               {QStringLiteral("cena_opt_dol"), 10.4},
               {QStringLiteral("cena_zak"), 10.4},
               {QStringLiteral("cena_zak_dol"), 10.4}});
    // A batch's kol moves by the whole line: 24 - 10 = 14 at Store, which is also what its
    // receipts still hold (A 0 + B 14), and 5 + 10 = 15 at Shop.
    changeRow(expected, QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, {{QStringLiteral("kol"), 14.0}});
    changeRow(expected, QStringLiteral("reestr"), QStringLiteral("reestr_number"), shop, {{QStringLiteral("kol"), 15.0}});
    // The header sums the line at both prices: 10 x 10.4 = 104 at purchase price and 10 x 20 = 200
    // at sale price. The second-currency sums equal the first ones because the document's rate is
    // 1.
    changeRow(expected, QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc,
              {{QStringLiteral("utv"), 1},
               {QStringLiteral("sum_opt"), 104.0},
               {QStringLiteral("sum_opt_dol"), 104.0},
               {QStringLiteral("sum_rozn"), 200.0},
               {QStringLiteral("sum_dol"), 200.0},
               {QStringLiteral("sum_volume"), 0.0},
               {QStringLiteral("sum_weight"), 0.0},
               {QStringLiteral("sum_vzr"), 0.0},
               {QStringLiteral("sum_vzr_dol"), 0.0},
               {QStringLiteral("sys_kurs"), current_kurs(ctx())},
               {QStringLiteral("user_number"), m_user}});
    // One outgoing journal row for each receipt taken from, at that receipt's own price, then one
    // incoming row for the whole line at the average. The two sides carry the same value: 4 x 8 +
    // 6 x 12 = 10 x 10.4 = 104. The batch that moves comes first and the one opposite second, so
    // the two swap places in the incoming row.
    addTransferRow(expected, doc, m_batch, shop, m_a, 4, 8, false);
    addTransferRow(expected, doc, m_batch, shop, m_b, 6, 12, false);
    addTransferRow(expected, doc, shop, m_batch, m_line, 10, 10.4, true);
    // No balance moved: the point rows are as they were.
    EXPECT_EQ(snapshotDiff(expected, rows()), QStringList()) << snapshotDiff(expected, rows()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(journalRows(ctx()), (QStringList{QStringLiteral("Document Approve"), QStringLiteral("Document Approved")}));
    EXPECT_TRUE(postingInvariantsHold(ctx()));

    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
    // The roll-back leaves the purchase price worked out by the approval on the line, which is why
    // it is checked apart from the snapshot.
    EXPECT_EQ(lineValue("cena_opt"), 10.4);
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// Follows goods through two transfers: Store sends 10 to Shop and Shop sends 4 back. The second
// must issue from the first one's line as from a receipt, leaving it 10 - 4 = 6, and carry its
// averaged price on instead of going back to the 8 and 12 of the original receipts.
TEST_P(TransferTest, GoodsAnEarlierTransferBroughtInAreIssuedFromThatTransferLine)
{
    const int first = transfer(10);
    ASSERT_TRUE(approve(first));
    const int firstLine = m_line;
    // The approval writes the receiving batch to the line's reestr2_number, so it can be read only
    // now; the return line needs it as its sending batch.
    const int shop = field(QStringLiteral("list"), QStringLiteral("list_number"), firstLine, QStringLiteral("reestr2_number")).toInt();

    // Back from Shop to Store.
    const int back = document(DocType::TransferIssue, {{QStringLiteral("point1_number"), m_shop}, {QStringLiteral("point2_number"), m_department}});
    const int backLine = line(back, m_tea, 4, 20, {{QStringLiteral("reestr_number"), shop}});
    ASSERT_TRUE(approve(back));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(rest(firstLine), 6);
    // Reads a column of the return line's outgoing journal row. A single value is enough, since
    // all 4 come from one incoming line and so make one such row.
    const auto issuedFrom = [&](const char* column) {
        return scalar(QStringLiteral("select %1 from jrn where list_number=? and rash_prih=0").arg(QLatin1String(column)), {backLine}).toInt();
    };
    EXPECT_EQ(issuedFrom("list_prih_number"), firstLine);
    EXPECT_EQ(issuedFrom("nakl_prih_number"), first);
    // It goes back into the Store batch it came from, the fullest one there at its price.
    EXPECT_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), backLine, QStringLiteral("reestr2_number")).toInt(), m_batch);
    // 24 - 10 sent + 4 returned.
    EXPECT_EQ(batchKol(), 18);
    // Bought at 10.40 in the first transfer.
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), backLine, QStringLiteral("cena_opt")).toDouble(), 10.4);
    EXPECT_TRUE(postingInvariantsHold(ctx()));

    // The first transfer stays while Shop has consumed part of it.
    EXPECT_FALSE(rollBack(first));
    // Rolling the first transfer back would take 10 out of Shop, where its line holds only 6. The
    // transfers therefore have to be undone newest first: with the return rolled back the first
    // line has its 10 again and can go too.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReceivedGoodsConsumed});
    ASSERT_TRUE(rollBack(back));
    ASSERT_TRUE(rollBack(first));
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(TransferTest, TheReceivingBatchIsTheFullestMatchingOneOrMadeAtTheLinesPrices)
{
    // Each batch in shopAfter is written as quantity@sale price, and the transfer brings 10 at 20.
    // A match shows as a quantity grown by 10, a batch that does not match keeps its own and a new
    // 10@20 stands beside it.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QStringList shopAfter;   // Shop's batches
    };
    const Case cases[] = {
        {"none there: made empty at the line's prices, then filled", [] {}, {QStringLiteral("10@20")}},
        {"two matching: the fuller one", [&] {
             // 7 + 10 = 17; had the smaller batch been chosen, the result would be 13 and 7.
             shopBatch(3);
             shopBatch(7);
         }, {QStringLiteral("3@20"), QStringLiteral("17@20")}},
        {"another supplier's batch matches while batches are not split by supplier",
         [&] { db().execute(QStringLiteral("update reestr set post_number=? where reestr_number=?"), {m_partner, shopBatch(2)}); },
         {QStringLiteral("12@20")}},
        {"with batches split by sale price, one at another price is not the line's",
         [&] {
             // Splitting by sale price is what keeps the batch at 18 out of the search. With the
             // setting off, a batch at another price is taken as the receiving one and revalued,
             // as a later test shows.
             setParam(QStringLiteral("cena_rozn_grouping"), ParamBool, 1);
             shopBatch(2, 18);
         },
         {QStringLiteral("2@18"), QStringLiteral("10@20")}},
        // The batch the receiving side prepares is found again when the goods arrive: one batch.
        {"a reserve attribute in use that the line leaves empty: made once, then filled", [&] { setParam(QStringLiteral("rez_on1"), ParamBool, 1); },
         {QStringLiteral("10@20")}},
        {"a reserve attribute in use: a batch with another value is not the line's",
         [&] {
             setParam(QStringLiteral("rez_on1"), ParamBool, 1);
             db().execute(QStringLiteral("update reestr set rezerv1=? where reestr_number=?"), {QStringLiteral("red"), shopBatch(2)});
         },
         {QStringLiteral("2@20"), QStringLiteral("10@20")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shop's batches and both settings outlive a case, so they are cleared before arrange()
        // sets up its own; a batch left behind could match the next line and change the choice.
        // Store's stock needs no reset, because the roll-back at the end of the loop returns the
        // 10.
        db().execute(QStringLiteral("delete from reestr where point_number=?"), {m_shop});
        setParam(QStringLiteral("rez_on1"), ParamBool, 0);
        setParam(QStringLiteral("cena_rozn_grouping"), ParamBool, 0);
        c.arrange();
        const int doc = transfer(10);
        ASSERT_TRUE(approve(doc));
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(shopBatches(), c.shopAfter);
        ASSERT_TRUE(rollBack(doc));
    }
}

// Two lines of one goods item: the second issues from what the first left of the sending batch
// and its receipts, and adds to what the first brought into the receiving batch.
TEST_P(TransferTest, LinesOfOneGoodsItemShareTheirSendingAndReceivingBatches)
{
    const int shop = shopBatch(5);
    const int doc = transfer(10);
    const int first = m_line;
    // In spite of its name addSale here gives the transfer a second line, 6 of the same goods from
    // the same Store batch. It has to be added before the snapshot, or the comparison after the
    // roll-back would find a new line.
    const int second = addSale(doc, 6);
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    // Store keeps 24 - 10 - 6 = 8 and Shop gets 5 + 10 + 6 = 21. The first line empties A and
    // takes 6 of B, so the second finds stock on B alone and leaves it 20 - 6 - 6 = 8.
    EXPECT_EQ(batchKol(), 8);
    EXPECT_EQ(shopBatches(), QStringList{QStringLiteral("21@20")});
    EXPECT_EQ(rest(m_a), 0);
    EXPECT_EQ(rest(m_b), 8);
    // Each line is an incoming line of the Shop batch holding all it brought.
    for (const int l : {first, second}) {
        EXPECT_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), l, QStringLiteral("reestr2_number")).toInt(), shop);
        EXPECT_EQ(rest(l), field(QStringLiteral("list"), QStringLiteral("list_number"), l, QStringLiteral("kol")).toDouble());
    }
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), first, QStringLiteral("cena_opt")).toDouble(), 10.4);
    // The second line took nothing from A, so its price is B's 12: the average is made per line,
    // not per document or goods item.
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), second, QStringLiteral("cena_opt")).toDouble(), 12);
    EXPECT_TRUE(postingInvariantsHold(ctx()));

    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// Within one department a batch kept apart by a reserve value receives one line and sends the
// next: the later line meets the earlier one as an incoming line of its sending batch.
TEST_P(TransferTest, WithinOneDepartmentALaterLineIssuesFromWhatAnEarlierLineBroughtIn)
{
    // With the reserve attribute in use, the value on a line picks its receiving batch: rez_list1
    // "red" leads to the batch whose rezerv1 is "red", and a line without a value goes to the
    // plain batch. Both batches hold tea at 20, so the price does not tell them apart.
    setParam(QStringLiteral("rez_on1"), ParamBool, 1);
    const int red = batch(m_tea, 3, 20, 20, {{QStringLiteral("rezerv1"), QStringLiteral("red")}});
    const int c = receipt(red, 3, 9, today().addDays(-3));
    // Both sides are the same department. That is allowed as long as a line's receiving batch
    // differs from its sending one; a transfer into its own batch is refused, as the refusal cases
    // below show.
    const int doc = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_department}});
    const int first = line(doc, m_tea, 10, 20, {{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("rez_list1"), QStringLiteral("red")}});
    const int second = line(doc, m_tea, 5, 20, {{QStringLiteral("reestr_number"), red}});
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    // The first line takes A's 4 at 8 and 6 of B's at 12 into the red batch; the second takes
    // the red receipt's 3 at 9 and 2 of the first line's 10 back into the plain batch.
    EXPECT_EQ(batchKol(), 19);
    // Each batch's quantity equals the rests of its incoming lines. Red: 3 + 10 - 5 = 8, all on
    // the first line now that c is empty. Plain: 24 - 10 + 5 = 19, made up of A 0, B 14 and the
    // second line's 5.
    EXPECT_EQ(batchKol(red), 8);
    EXPECT_EQ(rest(m_a), 0);
    EXPECT_EQ(rest(m_b), 14);
    EXPECT_EQ(rest(c), 0);
    EXPECT_EQ(rest(first), 8);
    EXPECT_EQ(rest(second), 5);
    EXPECT_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), first, QStringLiteral("reestr2_number")).toInt(), red);
    EXPECT_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), second, QStringLiteral("reestr2_number")).toInt(), m_batch);
    // This gives 9.56. It comes out only if the first line's average of 10.4 is already written
    // when the second line issues from it, so the lines must be posted one after another.
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), second, QStringLiteral("cena_opt")).toDouble(), (3 * 9 + 2 * 10.4) / 5);
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// A question in a posting that nobody answers closes itself with Cancel: the tests answer OK.
TEST_P(TransferTest, AReceivingBatchAtAnotherPriceIsRevaluedByAnAttachedActFirst)
{
    const int shop = shopBatch(5, 18);
    const int doc = transfer(10);
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    ui().answers.enqueue(vbOK);
    // The result is kept and asserted after the message check, so an approval that fails still
    // shows which question it asked.
    const bool posted = approve(doc);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::RevalueBatchQuestion});
    ASSERT_TRUE(posted);
    EXPECT_EQ(shopBatches(), QStringList{QStringLiteral("15@20")});
    EXPECT_EQ(attachedActs(doc), 1);
    // The act revalued the 5 there before the 10 came in at the new price.
    const int act = scalar(QStringLiteral("select nakl_number from nakl where bundle_nakl_number=?"), {doc}).toInt();
    EXPECT_EQ(docField(act, QStringLiteral("point1_number")).toInt(), m_shop);
    EXPECT_NE(docField(act, QStringLiteral("utv")).toInt(), 0);
    // The act's line has the 5 that stood in the batch, not 15, which proves that it was posted
    // before the transferred goods arrived.
    EXPECT_EQ(scalar(QStringLiteral("select kol from list where nakl_number=? and reestr_number=?"), {act, shop}).toDouble(), 5);
    EXPECT_TRUE(postingInvariantsHold(ctx()));

    // Rolling back the transfer takes its act along: the price returns to 18, the quantity to 5,
    // and the act's document is gone.
    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(shopBatches(), QStringList{QStringLiteral("5@18")});
    EXPECT_EQ(attachedActs(doc), 0);
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(TransferTest, BothSidesRevaluedAreBothRolledBackAndDeleted)
{
    shopBatch(5, 18);
    // Sold on at 22 while the Store batch sells at 20: the sending side is revalued too.
    const int doc = transfer(10, {{QStringLiteral("cena_rozn"), 22.0}, {QStringLiteral("cena_dol"), 22.0}});
    const Snapshot beforeRollBack = snap(rollBackLeaves());
    // One OK for each side's revaluation: Shop from 18 to 22 and Store from 20 to 22. The empty
    // queue checked after the approval proves that both questions were asked.
    for (int question = 0; question < 2; ++question)
        ui().answers.enqueue(vbOK);
    ASSERT_TRUE(approve(doc));
    EXPECT_TRUE(ui().answers.isEmpty());
    EXPECT_EQ(attachedActs(doc), 2);
    EXPECT_EQ(shopBatches(), QStringList{QStringLiteral("15@22")});
    EXPECT_TRUE(postingInvariantsHold(ctx()));
    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(attachedActs(doc), 0);
    EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
}

TEST_P(TransferTest, TheReceivingBatchTakesTheLinesCommentByTheRule)
{
    struct Case {
        const char* batchComment;
        const char* lineComment;
        bool update;
        const char* after;
    };
    // The rule in four cases: an empty batch comment is filled even with comm_update off; a
    // comment that differs only in letter case is not replaced even with it on; any other
    // difference is settled by the setting.
    const Case cases[] = {
        {"", "fresh", false, "fresh"},
        {"Fresh", "fRESH", true, "Fresh"},
        {"old", "fresh", false, "old"},
        {"old", "fresh", true, "fresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.batchComment) + " / " + c.lineComment);
        const int shop = shopBatch(5);
        db().execute(QStringLiteral("update reestr set comment=? where reestr_number=?"), {QString::fromLatin1(c.batchComment), shop});
        setParam(QStringLiteral("comm_update"), ParamBool, c.update ? 1 : 0);
        const int doc = transfer(1, {{QStringLiteral("comment"), QString::fromLatin1(c.lineComment)}});
        ASSERT_TRUE(approve(doc));
        EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), shop, QStringLiteral("comment")).toString(), QLatin1String(c.after));
        ASSERT_TRUE(rollBack(doc));
        // The roll-back leaves the batch in place. If it stayed, the next case would have two
        // matching Shop batches of 5, and the transfer might fill the one whose comment is not
        // being checked.
        db().execute(QStringLiteral("delete from jrn where reestr_number=?"), {shop});
        db().execute(QStringLiteral("delete from reestr where reestr_number=?"), {shop});
    }
}

TEST_P(TransferTest, TheReceiversReservationsAreReleasedAndWhatOthersReserveStaysCovered)
{
    struct Case {
        const char* what;
        double shopReserves, othersReserve, kol;
        QStringList refusal;    // 388's parameters; empty: posted
        double reserveAfter;
    };
    // The transfer releases the receiver's reservations up to its own quantity, and what remains
    // reserved must fit in the stock left. First case: 24 reserved, 4 released, 20 remain against
    // 24 - 4 = 20, so it just fits. Second: 26 - 4 = 22 remain, 2 of the 24 are free and 4 are
    // wanted. Third: the 24 belong to another partner, nothing is released and not even 1 is free.
    // The refusal names the goods, the free quantity, the stock and the quantity still reserved.
    const Case cases[] = {
        {"the release makes room to the last unit", 20, 4, 4, {}, 20},
        // The free stock shown is what is left after the release: 24 - 22.
        {"a release that still leaves too little", 26, 0, 4, {QStringLiteral("Tea"), QStringLiteral("2"), QStringLiteral("24"), QStringLiteral("22")}, 0},
        {"nothing of the receiver's to release", 0, 24, 1, {QStringLiteral("Tea"), QStringLiteral("0"), QStringLiteral("24"), QStringLiteral("24")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier orders stay in the database but stop reserving. The flag on the orders and the
        // sum on the batch are reset together, since a reservation is recorded in both.
        db().execute(QStringLiteral("update nakl set order_rezerved=0 where nakl_type=?"), {code(DocType::ClientOrder)});
        db().execute(QStringLiteral("update reestr set kol_rezerv=0 where reestr_number=?"), {m_batch});
        // Makes an approved client order that reserves kol of the batch for the holder. The
        // quantity goes on the order line's kol_current and is added to the batch's kol_rezerv;
        // the two must agree, so an order made without the second step would not count in the
        // batch's sum.
        auto order = [&](int holder, double kol) {
            const int o = document(DocType::ClientOrder, {{QStringLiteral("utv"), 1}, {QStringLiteral("order_rezerved"), 1}, {QStringLiteral("point2_number"), holder}});
            line(o, m_tea, kol, 20, {{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("kol_current"), kol}});
            db().execute(QStringLiteral("update reestr set kol_rezerv=kol_rezerv+? where reestr_number=?"), {kol, m_batch});
        };
        if (c.shopReserves > 0)
            order(m_shop, c.shopReserves);
        if (c.othersReserve > 0)
            order(m_partner, c.othersReserve);
        const int doc = transfer(c.kol);
        const Snapshot before = rows();
        const Snapshot beforeRollBack = snap(rollBackLeaves());
        const bool posted = approve(doc);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(posted);
            EXPECT_TRUE(ui().messages.isEmpty());
            EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, QStringLiteral("kol_rezerv")).toDouble(), c.reserveAfter);
            EXPECT_TRUE(postingInvariantsHold(ctx()));
            ASSERT_TRUE(rollBack(doc));
            EXPECT_EQ(snapshotDiff(beforeRollBack, snap(rollBackLeaves())), QStringList());
        } else {
            EXPECT_FALSE(posted);
            EXPECT_EQ(ui().numbers(), QList<int>{Msg::ReservedStockNotCovered});
            // Stops here when no message came, because last() must not be called on an empty list.
            ASSERT_FALSE(ui().messages.isEmpty());
            EXPECT_EQ(ui().messages.last().params, c.refusal);
            EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        }
    }
}

TEST_P(TransferTest, EveryApprovalRefusalLeavesTheDatabaseAsItWas)
{
    // make() sets the scene and returns the document's number, answers are queued for the
    // approval's questions, and messages lists in order everything it is expected to show.
    struct Case {
        const char* what;
        std::function<int()> make;   // the document to approve
        QList<int> answers;
        QList<int> messages;
    };
    const Case cases[] = {
        {"a missing document", [] { return 999999; }, {}, {Msg::TransferNotFound}},
        {"not a transfer", [&] { return invoice(1); }, {}, {Msg::NotATransfer}},
        {"the receiving department closed",
         [&] {
             db().execute(QStringLiteral("update point set closed=1 where point_number=?"), {m_shop});
             return transfer(1);
         },
         {},
         {Msg::TransferDepartmentClosed}},
        {"no number, Cancel", [&] { return transfer(1, {}, {{QStringLiteral("doc_number"), QString()}}); }, {vbCancel}, {Msg::TransferNumberEmptyGoOn}},
        {"second-currency price off the current rate",
         [&] {
             setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
             // At the document's own rate of 1 the prices agree; at today's rate of 2 they do not.
             return transfer(1);
         },
         {},
         {Msg::TransferPriceNotAtRate}},
        {"into its own department's batch", [&] { return transfer(1, {}, {{QStringLiteral("point2_number"), m_department}}); }, {}, {Msg::TransferIntoItsOwnBatch}},
        {"Cancel to the revaluation of the receiving batch",
         [&] {
             shopBatch(5, 18);
             return transfer(1);
         },
         {vbCancel},
         {Msg::RevalueBatchQuestion}},
        {"one goods item at two sale prices",
         [&] {
             const int doc = transfer(1);
             addSale(doc, 1, {{QStringLiteral("cena_rozn"), 19.0}, {QStringLiteral("cena_dol"), 19.0}});
             return doc;
         },
         {},
         {Msg::GoodsAtSeveralSalePrices}},
        {"the receiving batch revalued after the transfer's date",
         [&] {
             // The later revaluation is a journal row of the batch dated tomorrow, with a quantity
             // of 0 because an act moves no goods. The transfer must not be posted behind it.
             const int shop = shopBatch(5);
             const int act = document(DocType::Revaluation, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), today().addDays(1)}});
             addMove({{QStringLiteral("reestr_number"), shop}, {QStringLiteral("nakl_number"), act}, {QStringLiteral("date_move"), today().addDays(1)},
                      {QStringLiteral("kol"), 0.0}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(DocType::Revaluation)}});
             return transfer(1);
         },
         {},
         {Msg::BatchRevaluedLater}},
        {"more than the batch holds, Cancel",
         [&] {
             // The batch holds 24, so 30 is 6 short. With the right to negative stock this becomes
             // a question, which Cancel turns into a refusal. The next case lacks the right, and
             // the OK queued there changes nothing.
             setUser(QStringLiteral("negative_rests"), 1);
             return transfer(30);
         },
         {vbCancel},
         {Msg::IssueBeyondBatchGoOn}},
        // No answer could let the line through: refused before any question.
        {"more than the batch holds, without the right to negative stock", [&] { return transfer(30); }, {vbOK}, {Msg::NegativeRestNotAllowed}},
        // The first line's receipt row lies at the receiving department.
        {"a line naming an earlier line of the transfer, of other goods, as its receipt",
         [&] {
             const int doc = transfer(1);
             const int coffee = goods(QStringLiteral("Coffee"));
             line(doc, coffee, 1, 20, {{QStringLiteral("reestr_number"), batch(coffee, 5, 20, 20)}, {QStringLiteral("list_prih_number"), m_line}});
             return doc;
         },
         {},
         {Msg::NamedReceiptAtOtherDepartment}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.make();
        // Taken after make(), so the rows it wrote count as the starting state and the comparison
        // shows what the approval alone left behind. The messages and answers are cleared next, so
        // that nothing from an earlier case or the set-up is counted.
        const Snapshot before = rows();
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("NaklPeredUtv"), [&] { return NaklPeredUtv(ctx(), {doc, m_user, true, false}); }));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // Out of the way of the next case.
        setUser(QStringLiteral("negative_rests"), 0);
        db().execute(QStringLiteral("update point set closed=0"));
        setParam(QStringLiteral("current_kurs"), ParamDouble, 1.0);
        // The journal rows go first: they are found through Shop's batches, and with the batches
        // already deleted the subquery would return nothing and the rows would stay.
        db().execute(QStringLiteral("delete from jrn where reestr_number in (select reestr_number from reestr where point_number=?)"), {m_shop});
        db().execute(QStringLiteral("delete from reestr where point_number=?"), {m_shop});
    }
}

TEST_P(TransferTest, ATransferFromAWorkshopHoldingItsGoodsMakesNothingFirst)
{
    // Tea is no production item: the workshop transfers it from stock like any department.
    db().execute(QStringLiteral("update point set point_type=1 where point_number=?"), {m_department});
    const int doc = transfer(1);
    EXPECT_TRUE(approve(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    // No document is attached to the transfer, so nothing was produced ahead of it.
    EXPECT_FALSE(lookup::anyRow(ctx(), QStringLiteral("select nakl_number from nakl where bundle_nakl_number=?"), {doc}));
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
}

// A sale and a transfer rolled back while another sale has taken from the same batch since their
// approval: the roll-back itself leaves each line the rest its batch keeps after it as things
// stand now, written in its own transaction.
TEST_P(TransferTest, ARollBackLeavesEachLineTheRestItsBatchKeepsNow)
{
    struct Case {
        const char* what;
        bool transfers;
    };
    for (const Case& c : {Case{"a sale", false}, Case{"a transfer", true}}) {
        SCOPED_TRACE(c.what);
        // With 24 held, the line is typed with a rest of 22. Its own 2 and the other sale's 1
        // bring the batch to 21, and the roll-back returns the 2, making 23. The line must then
        // show 23 - 2 = 21, which is held - 3, and not the 22 it was typed with.
        const double held = batchKol();
        // The rest the line was given when it was typed in.
        const QVariantMap typed{{QStringLiteral("new_rest"), held - 2}};
        const int doc = c.transfers ? transfer(2, typed) : invoice(2, typed);
        // Remembered now, because making the other sale moves m_line on to that sale's line.
        const int own = m_line;
        // Sales have to go through the base fixture's approve and rollBack, named in full because
        // the unqualified calls here are the ones for transfers.
        ASSERT_TRUE(c.transfers ? approve(doc) : ShipmentTest::approve(doc));
        const auto restOf = [&] { return field(QStringLiteral("list"), QStringLiteral("list_number"), own, QStringLiteral("new_rest")).toDouble(); };
        const int other = invoice(1);
        ASSERT_TRUE(ShipmentTest::approve(other));
        ASSERT_TRUE(c.transfers ? rollBack(doc) : ShipmentTest::rollBack(doc));
        EXPECT_DOUBLE_EQ(batchKol(), held - 1);
        EXPECT_DOUBLE_EQ(restOf(), held - 3);
        // Gives back the other sale's 1, so the next case starts from the same quantity.
        ASSERT_TRUE(ShipmentTest::rollBack(other));
    }
}

ORV_ON_BOTH_ENGINES(TransferTest);

} // namespace
