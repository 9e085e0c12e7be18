/*
 * Checks what the Transaction guard leaves behind when it commits, fails to commit, is destroyed
 * without a commit, or is nested in another guard. Inner blocks decide when a guard's destructor
 * runs, and the row counts and the depth read after the block show its effect. Every test starts
 * from one parent and one child, both with id 1.
 */
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "support/db_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// A parent and a child table whose reference is checked only at COMMIT: a child without its
// parent makes the commit itself fail, on both engines.
class TransactionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!isPostgres())
            db().execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        db().execute(QStringLiteral("create table parent (id integer primary key)"));
        db().execute(QStringLiteral("create table child (id integer primary key, parent_id integer references parent(id) deferrable initially deferred)"));
        db().execute(QStringLiteral("insert into parent (id) values (1)"));
        db().execute(QStringLiteral("insert into child (id, parent_id) values (1, 1)"));
    }
    int rows(const char* table) { return db().scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(); }
};

TEST_P(TransactionTest, AFailedCommitLeavesATransactionThatRollsBackToTheStateBefore)
{
    {
        Transaction t(db());
        db().execute(QStringLiteral("insert into parent (id) values (2)"));
        // There is no parent 99, but the deferred reference lets the insert pass; the COMMIT is
        // the first to notice.
        db().execute(QStringLiteral("insert into child (id, parent_id) values (2, 99)"));
        EXPECT_THROW(t.commit(), DbError);
        // Still counted as open: the guard, not the failed COMMIT, ends it.
        EXPECT_TRUE(db().inTransaction());
    }
    EXPECT_FALSE(db().inTransaction());
    // Parent 2 was valid in itself, yet it goes with child 2: the roll-back leaves just the rows
    // from SetUp.
    EXPECT_EQ(rows("parent"), 1);
    EXPECT_EQ(rows("child"), 1);
    // The connection takes the next transaction.
    Transaction next(db());
    db().execute(QStringLiteral("insert into parent (id) values (3)"));
    next.commit();
    EXPECT_EQ(rows("parent"), 2);
}

TEST_P(TransactionTest, NestedGuardsAreSavepointsThatUndoOnlyTheirOwnPart)
{
    Transaction outer(db(), TransactionKind::Posting);
    EXPECT_TRUE(db().inPosting());
    db().execute(QStringLiteral("insert into parent (id) values (2)"));
    {
        Transaction inner(db());
        EXPECT_TRUE(inner.nested());
        EXPECT_EQ(db().transactionDepth(), 2);
        db().execute(QStringLiteral("insert into parent (id) values (3)"));
        // A statement that fails inside the savepoint; on the server it spoils the level,
        // which the guard's roll-back repairs.
        EXPECT_THROW(db().execute(QStringLiteral("insert into parent (id) values (3)")), DbError);
    }
    // Only the savepoint has ended. The outer transaction must still accept statements, as the
    // next block shows.
    EXPECT_EQ(db().transactionDepth(), 1);
    {
        Transaction kept(db());
        db().execute(QStringLiteral("insert into parent (id) values (4)"));
        // This releases the savepoint but makes nothing permanent: row 4 now belongs to the outer
        // transaction and would be lost if that one rolled back.
        kept.commit();
    }
    outer.commit();
    EXPECT_FALSE(db().inTransaction());
    // Row 2 was written by outer and row 4 by kept; row 3 went with inner, so two of the three ids
    // remain.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from parent where id in (2, 3, 4)")).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from parent where id = 3")).toInt(), 0);
}

TEST_P(TransactionTest, APostingIsNeverOpenedInsideAnotherTransaction)
{
    Transaction plain(db());
    // The constructor throws, so the temporary guard's destructor never runs. The refusal itself
    // must therefore leave the depth at 1 and the connection out of posting.
    EXPECT_THROW(Transaction(db(), TransactionKind::Posting), Error);
    EXPECT_EQ(db().transactionDepth(), 1);
    EXPECT_FALSE(db().inPosting());
}

TEST_P(TransactionTest, AnErrorRaisedInsideKnowsATransactionWasOpen)
{
    Transaction t(db());
    try {
        db().execute(QStringLiteral("update no_such_table set x = 1"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        // The flag is read from the error and not from the connection, so it has to be recorded
        // when the error is raised.
        EXPECT_TRUE(e.inTransaction());
    }
}

ORV_ON_BOTH_ENGINES(TransactionTest);

} // namespace
