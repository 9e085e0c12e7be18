/*
 * Copies a table with a column of each kind from the source connection to a target and compares
 * both sides row by row. The fixture creates the table on both connections but fills only the
 * source, so each test decides what the target holds beforehand. TableCopy can be called on its
 * own, as the plain copies do, or inside a CopyRun, which puts several copies into one transaction
 * that lasts until commit(). The tests with a CopyRun check what is undone when a row is refused
 * and what goes on when a refusal is merely listed.
 */
#include "workstation/run_progress.h"
#include "maintenance/copy_run.h"
#include "maintenance/table_copy.h"
#include "schema/column_kinds.h"
#include "support/raises.h"
#include "maintenance/maintenance_fixture.h"

namespace orv::test {
namespace {

using namespace cols;

// A table with a column of each kind the main database uses.
TableDef kindsTable()
{
    return {QStringLiteral("kinds"),
            {key(QStringLiteral("kinds_number")), text(QStringLiteral("name")), real(QStringLiteral("amount")), date(QStringLiteral("moment")),
             picture(QStringLiteral("photo")), flag(QStringLiteral("active")), whole(QStringLiteral("qty")), guid(QStringLiteral("row_guid"))},
            {},
            {}};
}

// The explicit length keeps the bytes after the embedded zero, where a constructor without a
// length would stop. The literal has 9 bytes, so 10 also takes in its terminating zero.
const QByteArray kPicture("\x89PNG\x00\x01\xff'\"", 10);
const QDateTime kMoment(QDate(2026, 3, 4), QTime(13, 45, 12));
// The placeholders are filled by position, and kAllKinds reads the columns in the same order. A
// column added to kindsTable() has to be added to both statements and to each list of values.
const QString kInsertKind = QStringLiteral("INSERT INTO kinds (kinds_number, name, amount, moment, photo, active, qty, row_guid) VALUES (?,?,?,?,?,?,?,?)");
const QString kAllKinds = QStringLiteral("SELECT kinds_number, name, amount, moment, photo, active, qty, row_guid FROM kinds ORDER BY kinds_number");

class TableCopyTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The source table is written in the dialect of whichever engine the run uses, while the
        // target is PostgreSQL in either case.
        source().execute(createTableSql(kindsTable(), source().engine()));
        target().execute(createTableSql(kindsTable(), Engine::PostgreSQL));
        // Keys with a gap; quoted text, Nulls, a negative fraction, a date with time, bytes.
        const QVariantList rowsToCopy[] = {
            {1, QStringLiteral("O'Hara \"Jr\"; DROP TABLE kinds --"), -0.25, kMoment, kPicture, 1, QVariant(), QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")},
            {2, QVariant(), QVariant(), QVariant(), QVariant(), 0, 7, QVariant()},
            {5, QStringLiteral("Кириллица"), 1e-5, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QByteArray("x"), 0, -3, QString()},
        };
        // Values travel as parameters, so quotes, bytes and Nulls reach the source unchanged and a
        // difference found later comes from the copy.
        for (const QVariantList& r : rowsToCopy)
            source().execute(kInsertKind, r);
    }
    TableCopyResult copy(CopyMode mode, bool keepIdentity = true)
    {
        return TableCopy(ctx(), source(), target(), {QStringLiteral("kinds"), keepIdentity, mode, {}, {}});
    }
};

TEST_P(TableCopyTest, CopiesEveryValueAsItIsAndTheNextKeyFollowsTheLargest)
{
    const TableCopyResult result = copy(CopyMode::InsertOnly);
    EXPECT_EQ(result.rows, 3);
    EXPECT_TRUE(result.refusedKeys.isEmpty());
    EXPECT_EQ(rows(target(), kAllKinds), rows(source(), kAllKinds));
    // Nulls stay Null: no date of today, no 0, no empty text put in their place.
    EXPECT_EQ(rows(target(), QStringLiteral("SELECT COUNT(*) FROM kinds WHERE name IS NULL AND amount IS NULL AND moment IS NULL AND photo IS NULL")),
              (QList<QVariantList>{{1}}));

    QVariantList created;
    // Leaving out the key makes the target number the row itself. Inserting explicit keys does not
    // advance a PostgreSQL sequence, so the copy has to move it on: the largest key is 5, hence 6,
    // where a count of the three rows would give 4.
    target().executeReturning(QStringLiteral("INSERT INTO kinds (name) VALUES ('new') RETURNING kinds_number"), {}, &created);
    EXPECT_EQ(created.value(0).toInt(), 6);
}

TEST_P(TableCopyTest, StatusLineAndProgressCountTheRowJustWritten)
{
    // A clock on which every row is a repaint apart, so every row's line reaches the screen.
    ui().clockStep = RunProgress::kRepaintEveryMs;
    copy(CopyMode::InsertOnly);
    ASSERT_EQ(ui().statusTexts.size(), 3);
    // The second of three rows: 2 written so far out of 3 in all, which shows that the count
    // includes the row just written.
    EXPECT_EQ(ui().statusTexts[1], QStringLiteral("Table transfer. Table: kinds Records Affected: 2 All Records: 3"));
    EXPECT_EQ(ui().progressValue, 100);
}

TEST_P(TableCopyTest, InsertOrUpdateChangesOnlyTheMatchingRowAndNeverItsKey)
{
    // Key 2 is in the source as well, with a Null name and amount there, so an update that passed
    // over Nulls would leave "old" and 9.5 behind. Key 9 exists only in the target and must stay
    // as it is.
    target().execute(kInsertKind, {2, QStringLiteral("old"), 9.5, kMoment, kPicture, 1, 1, QVariant()});
    target().execute(kInsertKind, {9, QStringLiteral("other"), 1.0, kMoment, QVariant(), 1, 1, QVariant()});
    const QList<QVariantList> other = rows(target(), QStringLiteral("SELECT kinds_number, name, amount, moment, photo, active, qty, row_guid FROM kinds WHERE kinds_number = 9"));
    copy(CopyMode::InsertOrUpdate);

    QList<QVariantList> expected = rows(source(), kAllKinds);
    // Key 9 is larger than the source's keys 1, 2 and 5, so appending it last matches the order of
    // kAllKinds.
    expected << other;
    EXPECT_EQ(rows(target(), kAllKinds), expected);
}

TEST_P(TableCopyTest, ARefusedRowStopsTheRunAndLeavesTheTargetAsItWas)
{
    // Collides with the source's largest key. When rows are copied in key order, 1 and 2 are
    // already written at the refusal and have to be undone.
    target().execute(kInsertKind, {5, QStringLiteral("already there"), 0.0, QVariant(), QVariant(), 0, 0, QVariant()});
    const QList<QVariantList> before = rows(target(), kAllKinds);
    // The exception leaves the lambda before commit() and destroys the CopyRun on its way, so the
    // checks below see both connections after the run has ended.
    EXPECT_TRUE(raisesIn(QStringLiteral("RowInsert"), [&] {
        CopyRun run(ctx(), source(), target());
        copy(CopyMode::InsertOnly);
        run.commit();
    }));
    EXPECT_EQ(rows(target(), kAllKinds), before);
    EXPECT_FALSE(source().inTransaction());
    EXPECT_FALSE(target().inTransaction());
}

// The shop database is a file: the same copy fills it, keys kept, and it numbers on past them.
TEST_P(TableCopyTest, AFileDatabaseTargetGetsEveryValueAndNumbersOn)
{
    Connection file;
    ASSERT_TRUE(file.open(QStringLiteral("Provider=SQLite;Data Source=") + tempPath() + QStringLiteral("/target.db"), true));
    file.execute(createTableSql(kindsTable(), Engine::SQLite));
    // Called directly because copy() is tied to the fixture's target. There is no CopyRun around
    // it either.
    EXPECT_EQ(TableCopy(ctx(), source(), file, {QStringLiteral("kinds"), true, CopyMode::InsertOnly, {}, {}}).rows, 3);
    EXPECT_EQ(rows(file, kAllKinds), rows(source(), kAllKinds));
    // Again without a key: after 1, 2 and 5 the file database must go on with 6.
    file.execute(QStringLiteral("INSERT INTO kinds (name) VALUES ('next')"));
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT kinds_number FROM kinds WHERE name = 'next'")).toInt(), 6);
}

// Settlements whose counter-document the target does not hold are passed over, counted and
// listed; the rest of the run goes on in the same transaction.
TEST_P(TableCopyTest, RefusedSettlementRowsAreListedAndTheRunGoesOn)
{
    const TableDef docs{QStringLiteral("docs"), {key(QStringLiteral("docs_number"))}, {}, {}};
    const TableDef settlements{QStringLiteral("jrn_opl"),
                               {key(QStringLiteral("jrn_opl_number")), references(whole(QStringLiteral("nakl2_number")), QStringLiteral("docs"), QStringLiteral("docs_number")),
                                real(QStringLiteral("sum_opl"))},
                               {},
                               {}};
    // The settlements table refers to docs, so docs has to be created first on each connection.
    for (Connection* c : {&source(), &target()}) {
        c->execute(createTableSql(docs, c->engine()));
        c->execute(createTableSql(settlements, c->engine()));
    }
    // The target holds document 10 but not 11. Settlement 2 points to 11 and is refused, while 1
    // and 3 point to 10 and are copied.
    target().execute(QStringLiteral("INSERT INTO docs (docs_number) VALUES (10)"));
    source().execute(QStringLiteral("INSERT INTO docs (docs_number) VALUES (10), (11)"));
    source().execute(QStringLiteral("INSERT INTO jrn_opl (jrn_opl_number, nakl2_number, sum_opl) VALUES (1, 10, 5), (2, 11, 6), (3, 10, 7)"));

    CopyRun run(ctx(), source(), target());
    const TableCopyResult result = TableCopy(ctx(), source(), target(), {QStringLiteral("jrn_opl"), true, CopyMode::InsertOnly, {}, {}});
    // A failed statement normally makes the rest of a PostgreSQL transaction unusable. Copying a
    // second table after the refusal shows that the run can still write and commit.
    copy(CopyMode::InsertOnly);
    run.commit();

    EXPECT_EQ(result.rows, 2);
    // Holds the key of the refused settlement, not a number of rows; that it equals the count
    // above is a coincidence.
    EXPECT_EQ(result.refusedKeys, QVariantList{2});
    EXPECT_EQ(rows(target(), QStringLiteral("SELECT jrn_opl_number FROM jrn_opl ORDER BY 1")), (QList<QVariantList>{{1}, {3}}));
    EXPECT_EQ(target().scalar(QStringLiteral("SELECT COUNT(*) FROM kinds")).toInt(), 3);
}

ORV_ON_BOTH_ENGINES(TableCopyTest);

} // namespace
} // namespace orv::test
