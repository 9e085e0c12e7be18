#include "common/documents/doc_numbering.h"
#include "db/transaction.h"
#include "posting/posting_load_fixture.h"

#include <QSet>
#include <latch>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

using Kind = PostingMix::Kind;

// Workstations posting at once on one server, a thread and a connection each: shipments,
// transfers, client orders and their reservations, pay-in slips, payment orders, and production
// acts that consume the two goods items and reverse ones that give them back, on the same two
// batches, the same receipts, the same partner and the same number counters, with now and
// then a roll-back of a workstation's own latest posting. Every question is answered Cancel, so
// no batch may be taken below zero. Which posting wins a race differs from run to run; what is
// asserted does not: the books agree with themselves, nothing is oversold, no number is given
// twice, and a refused posting changed nothing of its document and said why.
class PostingConcurrencyTest : public PostingMixTest {
protected:
    void SetUp() override
    {
        PostingMixTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!isPostgres())
            GTEST_SKIP() << "workstations sharing one database run on the server; a SQLite file has one writer at a time";
        setUpMix({"Tea", "Coffee"});
        PostingMix(ctx(), m_places, 0).stockUp(30);
    }

    static constexpr int kWorkstations = 3;
    static constexpr int kRounds = 20;
    static constexpr int kCancels = 100;

    struct Log {
        int approved = 0;
        int refused = 0;
        QStringList numbers;   // "type:number" of every document made
        QStringList faults;
    };

    static bool approved(Connection& c, int doc)
    {
        return c.scalar(QStringLiteral("select utv from nakl where nakl_number = ?"), {doc}).toInt() != 0;
    }

    // One workstation's rounds.
    void work(int w, std::latch& ready, Log& log)
    {
        TestWorkstation ws(tempPath() + QStringLiteral("/ws%1").arg(w), database().connectionString());
        Context& c = *ws.ctx;
        c.setActiveUser(m_user);
        PostingMix mix(c, m_places, std::uint32_t(100 + w));
        QList<QPair<Kind, int>> mine;
        ready.arrive_and_wait();
        static constexpr Kind kinds[] = {Kind::Sale,  Kind::Sale,   Kind::Transfer,   Kind::ClientOrder,       Kind::Reservation,
                                         Kind::PayIn, Kind::PayOut, Kind::Production, Kind::ReverseProduction};
        for (int round = 0; round < kRounds; ++round) {
            const bool rollBack = round % 4 == 3 && !mine.isEmpty();
            const QPair<Kind, int> p = rollBack ? mine.last() : qMakePair(kinds[mix.uniform(0, int(std::size(kinds)) - 1)], 0);
            const Kind kind = p.first;
            int doc = p.second;
            if (!rollBack) {
                doc = mix.make(kind);
                if (!doc)
                    continue;
                if (kind != Kind::Reservation) {
                    const int series = c.mainConnection().scalar(QStringLiteral("select nakl_type from nakl where nakl_number = ?"), {doc}).toInt();
                    Transaction t(c.mainConnection());
                    const QString number = GetNewDocNumber(c, series, true, m_department);
                    c.mainConnection().execute(QStringLiteral("update nakl set doc_number = ? where nakl_number = ?"), {number, doc});
                    t.commit();
                    log.numbers << QStringLiteral("%1:%2").arg(series).arg(number);
                }
            }
            const bool wasApproved = kind == Kind::Reservation ? rollBack : approved(c.mainConnection(), doc);
            ws.ui.clear();
            ws.ui.answers.clear();
            for (int i = 0; i < kCancels; ++i)
                ws.ui.answers.enqueue(vbCancel);
            const bool done = rollBack ? mix.rollBack(kind, doc) : mix.approve(kind, doc);
            const QString what = QStringLiteral("workstation %1 %2 %3 %4").arg(w).arg(QLatin1String(rollBack ? "rolling back" : "approving"),
                                                                                     QLatin1String(PostingMix::name(kind)))
                                     .arg(doc);
            if (done) {
                ++log.approved;
                if (rollBack)
                    mine.removeLast();
                else
                    mine << qMakePair(kind, doc);
                continue;
            }
            ++log.refused;
            if (ws.ui.messages.isEmpty())
                log.faults << what + QStringLiteral(": refused without a word");
            const bool nowApproved = kind == Kind::Reservation
                                         ? c.mainConnection().scalar(QStringLiteral("select order_rezerved from nakl where nakl_number = ?"), {doc}).toInt() != 0
                                         : approved(c.mainConnection(), doc);
            if (kind != Kind::Reservation && nowApproved != wasApproved)
                log.faults << what + QStringLiteral(": refused, yet its approval changed");
        }
    }
};

TEST_P(PostingConcurrencyTest, WorkstationsPostingOnSharedStockLoseNothing)
{
    Log logs[kWorkstations];
    std::latch ready(kWorkstations);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkstations; ++w) {
        threads.emplace_back([&, w] {
            try {
                work(w, ready, logs[w]);
            } catch (const std::exception& e) {
                logs[w].faults << QStringLiteral("workstation %1 stopped: %2").arg(w).arg(QString::fromLocal8Bit(e.what()));
            }
        });
    }
    for (std::thread& t : threads)
        t.join();

    QStringList numbers;
    for (const Log& log : logs) {
        EXPECT_EQ(log.faults, QStringList{});
        EXPECT_GT(log.approved, 0);
        numbers += log.numbers;
    }
    EXPECT_EQ(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), numbers.size()) << "a document number was given twice";
    EXPECT_TRUE(postingInvariantsHold(ctx()));
    EXPECT_EQ(count(QStringLiteral("reestr"), QStringLiteral("kol < 0")), 0) << "a batch was oversold";
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("kol_current < 0")), 0) << "a receipt was oversold";
}

} // namespace

ORV_ON_BOTH_ENGINES(PostingConcurrencyTest);
