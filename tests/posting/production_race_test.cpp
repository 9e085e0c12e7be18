#include "posting/production_fixture.h"
#include "posting/waybills/shipment.h"
#include "posting/workstation_race.h"
#include "support/posting_invariants.h"

#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

// A production act, or a reverse one, posted on one workstation while another sells flour and
// bread from the same batches, on one server.
class ProductionRaceTest : public ProductionTest {
protected:
    // The deadlocks the server broke in the test's database. Each connection hands its count
    // to the server's statistics as it ends: asked once the workstations' connections are gone.
    int deadlocks()
    {
        for (int i = 0; i < 100; ++i) {
            db().scalar(QStringLiteral("select pg_stat_clear_snapshot()"));
            if (db().scalar(QStringLiteral("select count(*) from pg_stat_activity where datname=current_database() and pid<>pg_backend_pid()")).toInt() == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        db().scalar(QStringLiteral("select pg_stat_clear_snapshot()"));
        return db().scalar(QStringLiteral("select deadlocks from pg_stat_database where datname=current_database()")).toInt();
    }
};

// The act's posting comes to the bread's batch first and to the flour's after it, the sale
// takes them in the order of their numbers, flour first: held for a moment by a third session,
// the bread's batch makes both wait, the act for the bread, the sale for the bread while it
// holds the flour. Locking as it came to them, the act then waited for the flour the sale
// held while the sale waited for its bread, and the server broke the deadlock by ending one of
// them (run again, it went through: only the server's count saw it). Locking everything it
// may change up front, in the order every posting keeps, the act holds the flour before it
// waits for the bread, so the sale waits for the act and follows it.
TEST_P(ProductionRaceTest, AnActAndASaleOfItsStockWaitForEachOtherWithoutADeadlock)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database lets one writer in at a time";
    // Enough bread for a sale after a reverse act.
    const int q = receipt(m_breadBatch, m_bread, 4, 30, today().addDays(-4), QStringLiteral("S-Q"));
    db().execute(QStringLiteral("update reestr set kol=5 where reestr_number=?"), {m_breadBatch});

    const int user = m_user;
    struct Case {
        const char* what;
        std::function<int()> make;
        std::function<bool(Context&, int)> post;
    };
    const Case cases[] = {
        {"a production act", [&] { return act(2); }, [user](Context& c, int doc) { return MainProdUtv(c, doc, user, false); }},
        {"a reverse production act",
         [&] {
             const int doc = document(DocType::ReverseProductionAct, {{QStringLiteral("point2_number"), m_department}});
             line(doc, m_bread, 1, 50, {{QStringLiteral("reestr_number"), m_breadBatch}, {QStringLiteral("list_prih_number"), q}});
             return doc;
         },
         [user](Context& c, int doc) { return MainProdReverseUtv(c, doc, user, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int made = c.make();
        const int sale = document(DocType::SalesInvoice);
        line(sale, m_flour, 1, 15, {{QStringLiteral("reestr_number"), m_flourBatch}});
        line(sale, m_bread, 1, 50, {{QStringLiteral("reestr_number"), m_breadBatch}});
        const int before = deadlocks();

        RaceOutcome out[2];
        const auto post = [&](int w, int doc, const std::function<bool(Context&, int)>& posting) {
            return std::thread([&, w, doc, posting] {
                try {
                    TestWorkstation ws(tempPath() + QStringLiteral("/%1-ws%2").arg(made).arg(w), database().connectionString());
                    out[w].posted = RunPostingTransaction(*ws.ctx, QStringLiteral("Race"), [&] { return posting(*ws.ctx, doc); });
                    out[w].messages = ws.ui.numbers();
                } catch (const std::exception& e) {
                    out[w].failure = QString::fromLocal8Bit(e.what());
                }
            });
        };
        Transaction hold(db());
        db().scalar(QStringLiteral("select kol from reestr where reestr_number=? for update"), {m_breadBatch});
        std::thread making = post(0, made, c.post);
        const bool actWaits = connectionsWait(db(), 1);
        std::thread selling = post(1, sale, [user](Context& ctx, int doc) { return NaklRashodUtv(ctx, {doc, user, false, false}); });
        const bool bothWait = connectionsWait(db(), 2);
        hold.commit();
        making.join();
        selling.join();

        EXPECT_TRUE(actWaits);
        EXPECT_TRUE(bothWait);
        for (const RaceOutcome& o : out) {
            EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
            EXPECT_TRUE(o.posted) << numberList(o.messages);
        }
        EXPECT_EQ(deadlocks(), before);
        EXPECT_TRUE(postingInvariantsHold(ctx()));
    }
}

ORV_ON_BOTH_ENGINES(ProductionRaceTest);

} // namespace
