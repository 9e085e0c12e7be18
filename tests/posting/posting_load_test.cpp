#include "posting/posting_load_fixture.h"

#include <QMap>
#include <cstdlib>

using namespace orv;
using namespace orv::test;

namespace {

using Kind = PostingMix::Kind;

// Many documents of every kind approved and rolled back in a random order on one department's
// stock. After every step the books agree with themselves; a refused step leaves every row as
// it was; every roll-back undoes what its approval did and nothing else, each kind seen without
// the columns its own roll-back is known to leave: the latest posting's gives back the rows as
// they stood before it, an older one's moves back what its approval moved while the postings
// after it stand; and at the end, every posting rolled back newest first, the books are as the
// stock left them.
//
// The seeds are fixed; ORV_POSTING_LOAD_SEED runs one seed alone (the one a failure names) and
// ORV_POSTING_LOAD_STEPS sets the steps of each seed (kept small here; run it long by hand).
class PostingLoadTest : public PostingMixTest {
protected:
    void SetUp() override
    {
        PostingMixTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setUpMix({"Tea", "Coffee", "Sugar", "Salt"});
    }

    static QList<std::uint32_t> seeds()
    {
        if (const char* one = std::getenv("ORV_POSTING_LOAD_SEED"))
            return {std::uint32_t(std::strtoul(one, nullptr, 10))};
        return {11, 29, 4242};
    }
    static int steps()
    {
        const char* n = std::getenv("ORV_POSTING_LOAD_STEPS");
        return n ? std::atoi(n) : 120;
    }

    // The rows as a kind's roll-back is compared, without the columns it is known to leave.
    KeyedRows rowsFor(Kind k) { return postingRows(db(), leftoversOf(PostingMix::rollbacksOf(k))); }
    Snapshot everything() { return snap(); }

    struct Posted {
        Kind kind;
        int doc;
        KeyedRows before;   // the rows before its approval
        KeyedRows after;    // and right after it
        bool latest;        // nothing posted after it was rolled back since
    };

    // The roll-back of `p` undid its approval; `rolledBack` were the rows before it, the database
    // holds those after it. The newest posting, with nothing rolled back under it since it was
    // made, gives back the rows as they were.
    ::testing::AssertionResult undone(const Posted& p, const KeyedRows& rolledBack, bool newest)
    {
        return undoesItsApproval(p.before, p.after, rolledBack, rowsFor(p.kind), newest && p.latest);
    }

    // One seed's run; the counts of committed approvals by kind grow.
    void run(std::uint32_t seed, QMap<Kind, int>& approvals)
    {
        PostingMix mix(ctx(), m_places, seed);
        const Snapshot start = snap(leftoversOf(allRollbacks()));
        const double startRate = current_kurs(ctx());
        QList<Posted> stack;
        for (int step = 0; step < steps(); ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step << " (rerun with ORV_POSTING_LOAD_SEED=" << seed << ")");
            ui().clear();
            ui().answers.clear();
            if (mix.uniform(0, 9) == 0)
                ui().answers.enqueue(vbCancel);   // the first question of this step is refused
            std::string done;                     // what the step did, for the check after it
            if (stack.isEmpty() || mix.uniform(0, 9) < 6) {
                const Kind kind = PostingMix::kKinds[mix.uniform(0, int(std::size(PostingMix::kKinds)) - 1)];
                // A roll-back that deletes its document gives back the rows as they were before it was made.
                const KeyedRows unmade = PostingMix::rollBackDeletes(kind) ? rowsFor(kind) : KeyedRows{};
                const int doc = mix.make(kind);
                if (!doc)
                    continue;
                SCOPED_TRACE(testing::Message() << "approving " << PostingMix::name(kind) << " " << doc);
                const KeyedRows before = PostingMix::rollBackDeletes(kind) ? unmade : rowsFor(kind);
                const Snapshot exact = everything();
                const bool approved = mix.approve(kind, doc);
                done = testing::PrintToString(ui().numbers()) + (approved ? " approved " : " refused ") + PostingMix::name(kind) + " "
                       + std::to_string(doc);
                if (approved) {
                    stack.push_back({kind, doc, before, rowsFor(kind), true});
                    ++approvals[kind];
                } else {
                    ASSERT_TRUE(sameRows(exact, everything())) << "a refused approval wrote rows";
                    if (kind != Kind::Reservation)
                        mix.discard(doc);
                }
            } else {
                int at = mix.uniform(0, 2) ? int(stack.size()) - 1 : mix.uniform(0, int(stack.size()) - 1);
                // A currency revaluation goes back only as the latest posting: the postings after
                // it were approved at its rate, and their roll-backs refuse at any other.
                if (stack.at(at).kind == Kind::CurrencyRevaluation)
                    at = int(stack.size()) - 1;
                const Posted p = stack.at(at);
                SCOPED_TRACE(testing::Message() << "rolling back " << PostingMix::name(p.kind) << " " << p.doc);
                const Snapshot exact = everything();
                const KeyedRows from = rowsFor(p.kind);
                const bool rolledBack = mix.rollBack(p.kind, p.doc);
                done = testing::PrintToString(ui().numbers()) + (rolledBack ? " rolled back " : " refused to roll back ") + PostingMix::name(p.kind)
                       + " " + std::to_string(p.doc);
                if (rolledBack) {
                    ASSERT_TRUE(undone(p, from, at == stack.size() - 1));
                    stack.removeAt(at);
                    for (int i = at; i < stack.size(); ++i)
                        stack[i].latest = false;
                    if (p.kind != Kind::Reservation)
                        mix.discard(p.doc);
                } else {
                    ASSERT_TRUE(sameRows(exact, everything())) << "a refused roll-back wrote rows";
                }
            }
            ASSERT_TRUE(postingInvariantsHold(ctx())) << "after: messages " << done;
        }
        ui().answers.clear();
        while (!stack.isEmpty()) {
            const Posted p = stack.takeLast();
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", rolling back " << PostingMix::name(p.kind) << " " << p.doc << " at the end");
            ui().clear();
            const KeyedRows from = rowsFor(p.kind);
            ASSERT_TRUE(mix.rollBack(p.kind, p.doc)) << "messages " << testing::PrintToString(ui().numbers());
            ASSERT_TRUE(undone(p, from, true));
            if (p.kind != Kind::Reservation)
                mix.discard(p.doc);
            ASSERT_TRUE(postingInvariantsHold(ctx()));
        }
        EXPECT_TRUE(sameRows(start, snap(leftoversOf(allRollbacks())))) << "seed " << seed << ": everything rolled back did not give the start back";
        EXPECT_EQ(current_kurs(ctx()), startRate) << "seed " << seed << ": the system rate did not come back";
    }

    // Every roll-back of the mix, for the books at the start and the end of a seed.
    static QStringList allRollbacks()
    {
        QStringList all;
        for (Kind k : PostingMix::kKinds) {
            for (const QString& r : PostingMix::rollbacksOf(k)) {
                if (!all.contains(r))
                    all << r;
            }
        }
        return all;
    }
};

TEST_P(PostingLoadTest, RandomApprovalsAndRollBacksKeepTheBooks)
{
    PostingMix(ctx(), m_places, 0).stockUp(40);
    ASSERT_TRUE(postingInvariantsHold(ctx()));
    QMap<Kind, int> approvals;
    for (std::uint32_t seed : seeds()) {
        run(seed, approvals);
        if (HasFatalFailure())
            return;
    }
    // A kind that was never posted would make the run prove nothing about it.
    int all = 0;
    for (Kind k : PostingMix::kKinds) {
        EXPECT_GT(approvals.value(k), 0) << PostingMix::name(k) << " was never approved";
        all += approvals.value(k);
    }
    RecordProperty("approvals", all);
}

} // namespace

ORV_ON_BOTH_ENGINES(PostingLoadTest);
