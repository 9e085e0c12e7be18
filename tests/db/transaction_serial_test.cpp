/*
 * Walks one connection through a table of steps that open, nest, commit and roll back
 * transactions, reading both serials before and after each step. The steps share two guards and
 * start from the state the previous step left, so their order cannot be changed freely.
 */
#include "db/connection.h"
#include "db/transaction.h"
#include "support/db_fixture.h"

#include <QSet>
#include <functional>
#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

class TransactionSerialTest : public DbTest {};

// The serials caches of a transaction compare: the transaction's stays for all of it and is
// never seen again; the level's moves whenever a level begins or ends; both are 0 outside.
TEST_P(TransactionSerialTest, MoveWithTheLevelsAndNeverComeBack)
{
    Connection& c = db();
    // optional lets a step choose when a guard ends: emplace opens it and reset destroys it, which
    // rolls back whatever was not committed.
    std::optional<Transaction> outer;
    std::optional<Transaction> inner;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool open;              // a transaction is open afterwards
        // This and sameLevel are compared only when open is true; for the steps that end the whole
        // transaction both serials must simply be 0.
        bool sameTransaction;   // the same transaction as before the step
        bool sameLevel;
    };
    const Step steps[] = {
        {"begin", [&] { outer.emplace(c); }, true, false, false},
        {"a statement", [&] { c.execute(QStringLiteral("select 1")); }, true, true, true},
        {"a savepoint", [&] { inner.emplace(c); }, true, true, false},
        {"its release", [&] { inner->commit(); inner.reset(); }, true, true, false},
        {"a savepoint rolled back", [&] { inner.emplace(c); inner.reset(); }, true, true, false},
        {"commit", [&] { outer->commit(); outer.reset(); }, false, false, false},
        {"begin again", [&] { outer.emplace(c); }, true, false, false},
        {"roll back", [&] { outer.reset(); }, false, false, false},
        {"begin once more", [&] { outer.emplace(c, TransactionKind::Posting); }, true, false, false},
    };
    EXPECT_EQ(c.transactionSerial(), 0u);
    EXPECT_EQ(c.levelSerial(), 0u);
    QSet<quint64> transactions;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const quint64 transaction = c.transactionSerial();
        const quint64 level = c.levelSerial();
        step.act();
        if (!step.open) {
            EXPECT_EQ(c.transactionSerial(), 0u);
            EXPECT_EQ(c.levelSerial(), 0u);
            continue;
        }
        EXPECT_NE(c.transactionSerial(), 0u);
        EXPECT_EQ(c.transactionSerial() == transaction, step.sameTransaction);
        EXPECT_EQ(c.levelSerial() == level, step.sameLevel);
        // A step that begins a transaction must bring a serial not seen in this run, not merely
        // one that differs from the 0 before it.
        if (!step.sameTransaction) {
            EXPECT_FALSE(transactions.contains(c.transactionSerial()));
            transactions.insert(c.transactionSerial());
        }
    }
    // The last step leaves its transaction open; this rolls it back.
    outer.reset();
}

ORV_ON_BOTH_ENGINES(TransactionSerialTest);

} // namespace
