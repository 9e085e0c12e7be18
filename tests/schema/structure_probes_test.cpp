/*
 * Puts TableExists and FieldExists through existing, absent and unreadable tables, checking both
 * the answer and that nothing is shown to the user. Every test starts from the empty nakl table
 * that SetUp creates, while route_agent stands for a table that is absent. Several tests go on
 * using the connection after a failed probe, because a probe must not damage the work going on
 * around it.
 */
#include "schema/structure_probes.h"

#include "db/transaction.h"
#include "db/connection.h"
#include "db/error.h"
#include "support/db_fixture.h"

using namespace orv;
using namespace orv::test;

class StructureProbes : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("CREATE TABLE nakl (nakl_number integer PRIMARY KEY, utv smallint)"));
    }
};

TEST_P(StructureProbes, FieldExistsIgnoresLetterCaseOnEmptyAndFilledTables)
{
    struct Case {
        const char* column;
        bool expected;
    };
    // Pass 0 probes the empty table and pass 1 the same table with one row, so an answer that
    // depended on fetching a row would differ between them.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            db().execute(QStringLiteral("INSERT INTO nakl (nakl_number, utv) VALUES (1, 1)"));
        // date_utv ends in the name of a real column, so matching on part of a name would give a
        // wrong true.
        for (const Case& c : {Case{"utv", true}, Case{"UTV", true}, Case{"Nakl_Number", true}, Case{"date_utv", false}})
            EXPECT_EQ(FieldExists(QStringLiteral("nakl"), QLatin1String(c.column), db()), c.expected) << c.column << " pass " << pass;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(StructureProbes, FieldExistsOnAMissingTableRaises)
{
    // A missing column is answered with false, but a missing table raises, so a caller unsure of
    // the table has to ask TableExists first.
    EXPECT_THROW(FieldExists(QStringLiteral("route_agent"), QStringLiteral("date_of_route"), db()), DbError);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(StructureProbes, TableExistsAnswersSilently)
{
    EXPECT_TRUE(TableExists(QStringLiteral("nakl"), db()));
    EXPECT_TRUE(TableExists(QStringLiteral("NAKL"), db()));
    EXPECT_FALSE(TableExists(QStringLiteral("route_agent"), db()));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_FALSE(QFile::exists(ctx().paths().dataFile(QStringLiteral("report.txt"))));
    // A failed probe leaves the connection usable.
    EXPECT_TRUE(FieldExists(QStringLiteral("nakl"), QStringLiteral("utv"), db()));
}

// Only the engine's "no such table" answers "absent": a table that cannot be read, or a link
// that is gone, raises instead of passing for a missing table.
TEST_P(StructureProbes, AFailureThatSaysNothingOfTheTableRaises)
{
    // A view whose every read fails, though it is there.
    db().execute(isPostgres() ? QStringLiteral("CREATE VIEW broken AS SELECT 1/0 AS x")
                              : QStringLiteral("CREATE VIEW broken AS SELECT no_such_function(1) AS x"));
    // Creating the view succeeds because its select is not evaluated until the view is queried;
    // the probe's own read is what fails.
    EXPECT_THROW(TableExists(QStringLiteral("broken"), db()), DbError);
    EXPECT_THROW(FieldExists(QStringLiteral("broken"), QStringLiteral("x"), db()), DbError);
    {
        // PostgreSQL refuses further statements in a transaction after an error until a rollback,
        // to a savepoint at least, so the second probe shows that the first cleaned up after
        // itself.
        Transaction t(db());
        EXPECT_THROW(TableExists(QStringLiteral("broken"), db()), DbError);
        // The transaction around it is still good.
        EXPECT_TRUE(TableExists(QStringLiteral("nakl"), db()));
    }
    // The link gone.
    db().close();
    EXPECT_THROW(TableExists(QStringLiteral("nakl"), db()), Error);
    // Even for an absent table the answer may not be false here, since without a link nothing can
    // be known about it.
    EXPECT_THROW(TableExists(QStringLiteral("route_agent"), db()), Error);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(StructureProbes, AnswerInsideAnOpenTransactionWithoutSpoilingIt)
{
    Transaction t(db());
    db().execute(QStringLiteral("INSERT INTO nakl (nakl_number, utv) VALUES (1, 1)"));
    EXPECT_FALSE(TableExists(QStringLiteral("route_agent"), db()));
    EXPECT_THROW(FieldExists(QStringLiteral("route_agent"), QStringLiteral("date_of_route"), db()), Error);
    EXPECT_TRUE(FieldExists(QStringLiteral("nakl"), QStringLiteral("utv"), db()));
    db().execute(QStringLiteral("INSERT INTO nakl (nakl_number, utv) VALUES (2, 0)"));
    t.commit();
    // Both rows must be there: had the failed probe rolled back the whole transaction, the first
    // insert would be lost and the count would be 1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM nakl")).toInt(), 2);
}

TEST_P(StructureProbes, TakeTheUserTableWithOrWithoutBrackets)
{
    // user is a reserved word in PostgreSQL, hence the quotes here; the probes below get the name
    // bracketed or bare and must cope with both.
    db().execute(QStringLiteral("CREATE TABLE \"user\" (user_number integer PRIMARY KEY, admin smallint)"));
    EXPECT_TRUE(TableExists(QStringLiteral("[user]"), db()));
    EXPECT_TRUE(FieldExists(QStringLiteral("user"), QStringLiteral("admin"), db()));
}

TEST_P(StructureProbes, TellWhatTheyProbeAndShowNothing)
{
    QStringList told;
    const ProbeProgress progress = [&](const QString& table, const QString& column) {
        // A null column name marks a probe of the table itself.
        told << (column.isNull() ? table + QStringLiteral(" (table)") : table + QLatin1Char('.') + column);
    };
    ui().startWindow = true;
    FieldExists(QStringLiteral("nakl"), QStringLiteral("utv"), db(), progress);
    TableExists(QStringLiteral("jrn_opl"), db(), progress);
    // The whole list is compared, so a probe reported twice, or in another order, fails the test.
    EXPECT_EQ(told, QStringList({QStringLiteral("nakl.utv"), QStringLiteral("jrn_opl (table)")}));
    EXPECT_TRUE(ui().startLog.isEmpty());
}

ORV_ON_BOTH_ENGINES(StructureProbes);
