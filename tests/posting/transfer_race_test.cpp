/*
 * Posts two documents at the same moment from separate threads and connections and checks that
 * both movements count. Each round prepares its documents on the fixture's own connection, hands
 * them to race(), then reads the quantities back. Both documents are rolled back at the end, so
 * the next round meets the same stock.
 */
#include "posting/transfer_fixture.h"
#include "posting/workstation_race.h"

using namespace orv;
using namespace orv::test;

namespace {

// Two workstations posting at the same moment: a transfer against a shipment or another transfer.
class TransferRaceTest : public TransferTest {
protected:
    using Outcome = RaceOutcome;
    using Posting = std::function<bool(Context&)>;

    void race(const Posting (&postings)[2], Outcome (&out)[2], int round)
    {
        // A directory for each round keeps a report.txt left by an earlier round of the test out
        // of this round's outcome.
        raceTwoWorkstations(tempPath() + QStringLiteral("/transfer-round%1").arg(round), database().connectionString(),
                            [&](Context& c, int w) { return postings[w](c); }, out);
    }
    static constexpr int kRounds = 3;
};

TEST_P(TransferRaceTest, ATransferAndAShipmentFromOneBatchConserveStock)
{
    // A local copy, so the lambdas capture a number and not the fixture; each thread must post
    // through the context it is given.
    const int user = m_user;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Store holds 24 (4 + 20): 10 go to Shop and 10 to the partner at once.
        db().execute(QStringLiteral("update reestr set kol=24 where reestr_number=?"), {m_batch});
        db().execute(QStringLiteral("update list set kol_current=case when list_number=? then 4 else 20 end where list_number in (?, ?)"), {m_a, m_a, m_b});
        const int moved = transfer(10);
        const int sold = invoice(10);
        const Posting postings[2] = {[=](Context& c) { return NaklPeredUtv(c, {moved, user, false, false}); },
                                     [=](Context& c) { return NaklRashodUtv(c, {sold, user, false, false}); }};
        Outcome out[2];
        race(postings, out, round);
        for (const Outcome& o : out) {
            EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
            EXPECT_TRUE(o.posted);
        }
        // 24 - 10 - 10 = 4; if one posting overwrote the other's result, 14 would remain. The
        // receipts are compared as a sum, whichever posting drew on which.
        EXPECT_EQ(batchKol(), 4);
        EXPECT_EQ(rest(m_a) + rest(m_b), 4);
        EXPECT_TRUE(postingInvariantsHold(ctx()));
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodOtk"), [&] { return NaklRashodOtk(ctx(), sold, false); }));
        ASSERT_TRUE(rollBack(moved));
    }
}

TEST_P(TransferRaceTest, TwoTransfersIntoOneReceivingBatchBothAddToIt)
{
    const int user = m_user;
    const int shop = shopBatch(5);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int docs[2] = {transfer(3), transfer(4)};
        const Posting postings[2] = {[=](Context& c) { return NaklPeredUtv(c, {docs[0], user, false, false}); },
                                     [=](Context& c) { return NaklPeredUtv(c, {docs[1], user, false, false}); }};
        Outcome out[2];
        race(postings, out, round);
        for (const Outcome& o : out) {
            EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
            EXPECT_TRUE(o.posted);
        }
        // Shop has 5 + 3 + 4 = 12 and Store 24 - 3 - 4 = 17. Store is not reset by hand here, so
        // the rollbacks below must restore it for the next round.
        EXPECT_EQ(batchKol(shop), 12);
        EXPECT_EQ(batchKol(), 17);
        EXPECT_TRUE(postingInvariantsHold(ctx()));
        ASSERT_TRUE(rollBack(docs[1]));
        ASSERT_TRUE(rollBack(docs[0]));
        EXPECT_EQ(batchKol(shop), 5);
    }
}

ORV_ON_BOTH_ENGINES(TransferRaceTest);

} // namespace
