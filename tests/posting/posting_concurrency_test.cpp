#include "common/documents/doc_numbering.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "posting/posting_load_fixture.h"
#include "posting/production/production.h"
#include "posting/workstation_race.h"
#include "session/posting_transaction.h"

#include <QSet>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

using Kind = PostingMix::Kind;

// Workstations posting at once on one server, a thread and a connection each: shipments,
// transfers, receipts into the same batches, revaluation and correction acts of them, client orders and
// their reservations, pay-in slips, payment orders, and production acts that consume the two
// goods items and reverse ones that give them back, on the same two batches, the same receipts, the same partner and the same number counters, with now and
// then a roll-back of a workstation's own latest posting. Every question is answered Cancel, so
// no batch may be taken below zero. Which posting wins a race differs from run to run; what is
// asserted does not: postings ran at the same time, the books agree with themselves, nothing is
// oversold, no number is given twice, and a refused posting said why in a numbered message
// (no error report) and changed no row of its document. ORV_POSTING_CONCURRENCY_WORKSTATIONS
// and ORV_POSTING_CONCURRENCY_ROUNDS set the size (small here; run it large by hand).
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

    static int sizeFrom(const char* name, int fallback)
    {
        const char* n = std::getenv(name);
        return n ? std::max(1, std::atoi(n)) : fallback;
    }
    static int workstations() { return sizeFrom("ORV_POSTING_CONCURRENCY_WORKSTATIONS", 3); }
    static int rounds() { return sizeFrom("ORV_POSTING_CONCURRENCY_ROUNDS", 20); }
    static constexpr int kCancels = 100;

    struct Log {
        int approved = 0;
        int refused = 0;
        QStringList numbers;   // "type:number" of every document made
        QStringList faults;
    };

    // How many postings are under way at once, and the most that ever were.
    struct InFlight {
        std::atomic<int> now{0};
        std::atomic<int> most{0};
        void enter()
        {
            const int n = ++now;
            int m = most.load();
            while (n > m && !most.compare_exchange_weak(m, n)) {
            }
        }
        void leave() { --now; }
    };

    static bool approved(Connection& c, int doc)
    {
        return c.scalar(QStringLiteral("select utv from nakl where nakl_number = ?"), {doc}).toInt() != 0;
    }

    // The rows of the document its own posting writes: its header, its lines, its stock-journal
    // rows and its lines' reservation uses; without what other workstations' postings change on
    // a document that stands (its open amount settled, its incoming lines and order lines drawn
    // on).
    static QStringList ownRows(Connection& c, int doc)
    {
        const KeyedRows rows = keyedSnapshot(c, {QStringLiteral("nakl"), QStringLiteral("list"), QStringLiteral("jrn"), QStringLiteral("jrn_rezerv")},
                                             {QStringLiteral("sum_opl"), QStringLiteral("sum_opl_dol"), QStringLiteral("kol_current")});
        QStringList out;
        QStringList lines;
        const auto belongs = [&](const QMap<QString, QString>& row, const char* column, const QStringList& to) {
            return to.contains(row.value(QLatin1String(column)));
        };
        const QStringList self{QString::number(doc)};
        for (const char* table : {"nakl", "list", "jrn", "jrn_rezerv"}) {
            const auto& t = rows.value(QLatin1String(table));
            for (auto it = t.cbegin(); it != t.cend(); ++it) {
                const bool mine = qstrcmp(table, "nakl") == 0 ? it.key() == self.first()
                                  : qstrcmp(table, "jrn_rezerv") == 0 ? belongs(it.value(), "list_number", lines)
                                                                      : belongs(it.value(), "nakl_number", self);
                if (!mine)
                    continue;
                if (qstrcmp(table, "list") == 0)
                    lines << it.key();
                QStringList cells;
                for (auto c = it.value().cbegin(); c != it.value().cend(); ++c)
                    cells << c.key() + QLatin1Char('=') + c.value();
                out << QStringLiteral("%1 %2: %3").arg(QLatin1String(table), it.key(), cells.join(QLatin1Char('|')));
            }
        }
        return out;
    }

    // One workstation's rounds.
    void work(int w, std::latch& ready, Log& log, InFlight& inFlight)
    {
        TestWorkstation ws(tempPath() + QStringLiteral("/ws%1").arg(w), database().connectionString());
        Context& c = *ws.ctx;
        c.setActiveUser(m_user);
        PostingMix mix(c, m_places, std::uint32_t(100 + w));
        QList<QPair<Kind, int>> mine;
        ready.arrive_and_wait();
        static constexpr Kind kinds[] = {Kind::Sale,        Kind::Sale,  Kind::Transfer, Kind::Receipt,    Kind::Revaluation,
                                         Kind::Correction,  Kind::ClientOrder, Kind::Reservation, Kind::PayIn, Kind::PayOut, Kind::Production,
                                         Kind::ReverseProduction};
        for (int round = 0; round < rounds(); ++round) {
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
            const QStringList rowsBefore = ownRows(c.mainConnection(), doc);
            ws.ui.clear();
            ws.ui.answers.clear();
            for (int i = 0; i < kCancels; ++i)
                ws.ui.answers.enqueue(vbCancel);
            inFlight.enter();
            const bool done = rollBack ? mix.rollBack(kind, doc) : mix.approve(kind, doc);
            inFlight.leave();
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
            for (const MessageRequest& m : ws.ui.messages) {
                if (m.number == 0)
                    log.faults << what + QStringLiteral(": refused with an error report: ") + m.text;
                // Run again as a deadlock's victim, a posting goes through: batches are locked in
                // one order, so a deadlock is rare, and never one every run meets.
                if (m.number == Msg::PostingDeadlocked)
                    log.faults << what + QStringLiteral(": refused, a deadlock's victim every time it ran");
            }
            const bool nowApproved = kind == Kind::Reservation
                                         ? c.mainConnection().scalar(QStringLiteral("select order_rezerved from nakl where nakl_number = ?"), {doc}).toInt() != 0
                                         : approved(c.mainConnection(), doc);
            if (kind != Kind::Reservation && nowApproved != wasApproved)
                log.faults << what + QStringLiteral(": refused, yet its approval changed");
            // A client order is anyone's to reserve (the oldest not reserved): another
            // workstation reserving it meanwhile changes its rows, and may be why this
            // workstation's reservation or roll-back of it was refused.
            if (kind == Kind::Reservation || kind == Kind::ClientOrder)
                continue;
            const QStringList rowsAfter = ownRows(c.mainConnection(), doc);
            if (rowsAfter != rowsBefore)
                log.faults << what + QStringLiteral(": refused, yet its rows changed:\n") + snapshotDiff({{QString(), rowsBefore}}, {{QString(), rowsAfter}}).join(QLatin1Char('\n'));
        }
    }
};

TEST_P(PostingConcurrencyTest, WorkstationsPostingOnSharedStockLoseNothing)
{
    std::vector<Log> logs(workstations());
    InFlight inFlight;
    std::latch ready(workstations());
    std::vector<std::thread> threads;
    for (int w = 0; w < workstations(); ++w) {
        threads.emplace_back([&, w] {
            try {
                work(w, ready, logs[w], inFlight);
            } catch (const std::exception& e) {
                logs[w].faults << QStringLiteral("workstation %1 stopped: %2").arg(w).arg(QString::fromLocal8Bit(e.what()));
            }
        });
    }
    for (std::thread& t : threads)
        t.join();

    QStringList numbers;
    int approvedAll = 0;
    int refusedAll = 0;
    for (const Log& log : logs) {
        EXPECT_TRUE(log.faults.isEmpty()) << log.faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(log.approved, 0);
        numbers += log.numbers;
        approvedAll += log.approved;
        refusedAll += log.refused;
    }
    RecordProperty("postings_done", approvedAll);
    RecordProperty("postings_refused", refusedAll);
    RecordProperty("most_at_once", inFlight.most.load());
    // Otherwise the run proved nothing about postings racing each other.
    EXPECT_GE(inFlight.most.load(), 2) << "no two postings were ever under way at once";
    EXPECT_EQ(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), numbers.size()) << "a document number was given twice";
    EXPECT_TRUE(postingInvariantsHold(ctx()));
    EXPECT_EQ(count(QStringLiteral("reestr"), QStringLiteral("kol < 0")), 0) << "a batch was oversold";
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("kol_current < 0")), 0) << "a receipt was oversold";
}

// A production act is rolled back while another workstation takes apart some of what it made.
// The roll-back reads whether its product line was drawn on only once it holds the product's
// batch, so it waits for the reverse act, then sees it and refuses with its message; reading
// the line first, it found it whole and took its full quantity from a batch that no longer
// held it (a batch oversold), or failed on the line changed under it.
TEST_P(PostingConcurrencyTest, AProductionRollBackWaitsForAReverseActOnItsProductAndThenRefuses)
{
    PostingMix mix(ctx(), m_places, 7);
    const int act = mix.make(Kind::Production);
    ASSERT_TRUE(mix.approve(Kind::Production, act));
    const int reverse = mix.make(Kind::ReverseProduction);
    ASSERT_GT(reverse, 0);
    const int batch = mix.batchOf(m_places.product);
    const double made = db().scalar(QStringLiteral("select kol from reestr where reestr_number = ?"), {batch}).toDouble();

    // The reverse act is posted and, before it commits, the roll-back starts and waits for it.
    bool posted = true;
    QList<int> messages;
    QString failure;
    std::thread rollBack;
    bool waiting = false;
    const bool tookApart = RunPostingTransaction(ctx(), QStringLiteral("MainProdReverseUtv"), [&] {
        if (!MainProdReverseUtv(ctx(), reverse, m_user, false))
            return false;
        rollBack = std::thread([&] {
            try {
                TestWorkstation ws(tempPath() + QStringLiteral("/ws"), database().connectionString());
                ws.ctx->setActiveUser(m_user);
                posted = PostingMix(*ws.ctx, m_places, 8).rollBack(Kind::Production, act);
                messages = ws.ui.numbers();
            } catch (const std::exception& e) {
                failure = QString::fromLocal8Bit(e.what());
            }
        });
        // Until the roll-back waits for the reverse act.
        waiting = anotherConnectionWaits(db());
        return true;
    });
    if (rollBack.joinable())
        rollBack.join();

    EXPECT_TRUE(waiting);
    ASSERT_TRUE(tookApart);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_FALSE(posted);
    EXPECT_EQ(messages, QList<int>{int(Msg::ReceivedGoodsIssued)});
    EXPECT_TRUE(approved(db(), act));
    const double left = db().scalar(QStringLiteral("select kol from reestr where reestr_number = ?"), {batch}).toDouble();
    const double takenApart = db().scalar(QStringLiteral("select sum(kol) from list where nakl_number = ? and reestr_number = ?"), {reverse, batch}).toDouble();
    EXPECT_DOUBLE_EQ(left, made - takenApart);
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

} // namespace

ORV_ON_BOTH_ENGINES(PostingConcurrencyTest);
