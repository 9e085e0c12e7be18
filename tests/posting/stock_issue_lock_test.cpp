#include "posting/shipment_fixture.h"
#include "posting/workstation_race.h"

#include "db/cursor.h"
#include "db/transaction.h"

#include <functional>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

// The oldest-first walk of a sale locks, on the server, only the incoming lines it takes from:
// the batch of the shipment fixture gets a third, newest receipt C of 10 bought at 15.
class StockIssueLockTest : public ShipmentTest {
protected:
    void SetUp() override
    {
        ShipmentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_c = receipt(m_batch, 10, 15, today());
        m_names.insert(m_c, QStringLiteral("C"));
        db().execute(QStringLiteral("update reestr set kol=34 where reestr_number=?"), {m_batch});
    }

    // The receipts' lines the approval locked: on the server a lock leaves its transaction in
    // the row's xmax, and a row changed after it was locked keeps the lock in its new version.
    QStringList locked()
    {
        QStringList out;
        Cursor q = db().query(QStringLiteral("select list_number from list where list_number in (?, ?, ?) and xmax::text <> '0' order by list_number"),
                              {m_a, m_b, m_c});
        while (q.next())
            out << m_names.value(q.value(0).toInt());
        return out;
    }

    int m_c = 0;
};

TEST_P(StockIssueLockTest, TheWalkLocksTheIncomingLinesItTakesFromOnly)
{
    struct Case {
        const char* what;
        std::function<int()> make;
        QList<int> messages;
        QStringList rows;
        double restA, restB, restC;
        QStringList locked;   // on the server
    };
    const Case cases[] = {
        {"the oldest receipt covers the line", [&] { return invoice(3); }, {}, {QStringLiteral("A 3@8")}, 1, 20, 10, {QStringLiteral("A")}},
        {"a second line on the batch takes the rest of the oldest and part of the next",
         [&] {
             const int doc = invoice(3);
             addSale(doc, 3);
             return doc;
         },
         {}, {QStringLiteral("A 3@8"), QStringLiteral("A 1@8"), QStringLiteral("B 2@12")}, 0, 18, 10,
         {QStringLiteral("A"), QStringLiteral("B")}},
        {"more than the batch holds: the newest takes what is left and goes below zero",
         [&] {
             setUser(QStringLiteral("negative_rests"), 1);
             return invoice(40);
         },
         {Msg::IssueBeyondBatchGoOn}, {QStringLiteral("A 4@8"), QStringLiteral("B 20@12"), QStringLiteral("C 16@15")}, 0, 0, -6,
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every receipt line written anew: no lock of an earlier case shows.
        db().execute(QStringLiteral("update list set kol_current=kol_current where list_number in (?, ?, ?)"), {m_a, m_b, m_c});
        const int doc = c.make();
        for (int i = 0; i < c.messages.size(); ++i)
            ui().answers.enqueue(vbOK);
        ASSERT_TRUE(approve(doc));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(issued(doc), c.rows);
        EXPECT_EQ(rest(m_a), c.restA);
        EXPECT_EQ(rest(m_b), c.restB);
        EXPECT_EQ(rest(m_c), c.restC);
        if (isPostgres()) {
            EXPECT_EQ(locked(), c.locked);
        }
        ASSERT_TRUE(rollBack(doc));
        EXPECT_EQ(rest(m_a), 4);
        EXPECT_EQ(rest(m_b), 20);
        EXPECT_EQ(rest(m_c), 10);
        EXPECT_EQ(batchKol(), 34);
        setUser(QStringLiteral("negative_rests"), 0);
    }
}

// Another writer takes stock from the oldest receipt's line after the approval read it and
// before it could lock it: the approval waits for it and walks on what the writer left under the
// lock. An emptied line is passed over; a line left short no longer covers the sale alone, and
// the batch's next receipt gives the rest (walking on the line read alone would drive it below
// zero while the next receipt holds stock).
TEST_P(StockIssueLockTest, AnIncomingLineEmptiedOrLeftShortBeforeTheLockIsWalkedAsItStands)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database lets one writer in at a time";
    struct Case {
        const char* what;
        double left;   // what the other writer leaves on the oldest line
        QStringList rows;
        double restA, restB;
    };
    const Case cases[] = {
        {"emptied", 0, {QStringLiteral("B 3@12")}, 0, 17},
        {"left short of the sale", 1, {QStringLiteral("A 1@8"), QStringLiteral("B 2@12")}, 0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = invoice(3);
        Transaction hold(db());
        db().scalar(QStringLiteral("select kol_current from list where list_number=? for update"), {m_a});

        RaceOutcome out;
        const int user = m_user;
        std::thread approval([&] {
            try {
                TestWorkstation ws(tempPath() + QStringLiteral("/ws"), database().connectionString());
                out.posted = RunPostingTransaction(*ws.ctx, QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(*ws.ctx, {doc, user, false, false}); });
                out.messages = ws.ui.numbers();
            } catch (const std::exception& e) {
                out.failure = QString::fromLocal8Bit(e.what());
            }
        });
        // Until the approval waits for the held line.
        const bool waiting = anotherConnectionWaits(db());
        db().execute(QStringLiteral("update list set kol_current=? where list_number=?"), {c.left, m_a});
        hold.commit();
        approval.join();

        EXPECT_TRUE(waiting);
        EXPECT_TRUE(out.failure.isEmpty()) << out.failure.toStdString();
        ASSERT_TRUE(out.posted);
        EXPECT_EQ(out.messages, QList<int>{});
        EXPECT_EQ(issued(doc), c.rows);
        EXPECT_EQ(rest(m_a), c.restA);
        EXPECT_EQ(rest(m_b), c.restB);
        EXPECT_EQ(rest(m_c), 10);
        // The next case starts from the fixture's stock.
        ASSERT_TRUE(rollBack(doc));
        db().execute(QStringLiteral("update list set kol_current=4 where list_number=?"), {m_a});
        EXPECT_EQ(rest(m_b), 20);
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(StockIssueLockTest);
