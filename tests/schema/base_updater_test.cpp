#include "schema/base_updater.h"

#include "db/connection.h"
#include "db/error.h"
#include "schema/column_kinds.h"
#include "schema/default_main_database.h"
#include "schema/main_schema.h"
#include "schema/upgrade_step.h"
#include "support/db_fixture.h"
#include "support/raises.h"
#include "catalogue.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

QStringList expectedIndexes(Engine engine)
{
    QStringList out;
    for (const UpgradeIndex& ix : upgradeIndexes())
        if (ix.index.isOn(engine))
            out << ix.index.name.toLower();
    out.sort();
    return out;
}

// The base tables, one column short: an older database that a migration of the upgrade
// cannot work on.
void createBaseTablesWithout(Connection& c, const QString& table, const QString& column)
{
    for (TableDef t : baseMainTables()) {
        if (t.name == table)
            t.columns.removeIf([&](const ColumnDef& col) { return col.name == column; });
        c.execute(createTableSql(t, c.engine()));
    }
    c.forgetSchemaCache();
}

// Everything the upgrade tells its caller, in order.
struct ProgressLog {
    int checks = 0;
    QStringList probes;   // "table" or "table.column"
    QList<Error> passedOver;

    SchemaProgress progress(bool takeFailures = true)
    {
        SchemaProgress p;
        p.checkingStructure = [this] { ++checks; };
        p.probing = [this](const QString& table, const QString& column) {
            probes << (column.isNull() ? table : table + QLatin1Char('.') + column);
        };
        if (takeFailures)
            p.passedOver = [this](const Error& e) { passedOver << e; };
        return p;
    }
};

} // namespace

class BaseUpdater : public DbTest {};

TEST_P(BaseUpdater, BaseTablesReachTheCurrentSchemaAndASecondRunChangesNothing)
{
    createBaseTables(db());
    UpgradeTrace first;
    ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &first));
    EXPECT_FALSE(first.statements.isEmpty());

    const Catalogue upgraded = readCatalogue(db());
    EXPECT_EQ(columnNames(upgraded), columnNames(currentMainTables()));
    EXPECT_EQ(upgraded.indexes, expectedIndexes(db().engine()));
    // A table that a column step names before its own creation step has that column at once.
    EXPECT_TRUE(upgraded.tables.value(QStringLiteral("route_agent")).join(QLatin1Char(',')).contains(QStringLiteral("date_of_route")));

    UpgradeTrace second;
    ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &second));
    EXPECT_TRUE(second.statements.isEmpty()) << second.statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readCatalogue(db()), upgraded);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Every open looks every item up again, and reads the whole structure for it in one request
// (on the server one more for the roles' rights): a column, a table or an index dropped by hand
// is there again after it, and an up-to-date database is left as it is.
TEST_P(BaseUpdater, EveryOpenLooksEveryItemUpInOneReadAndAddsWhatIsMissing)
{
    createBaseTables(db());
    ProgressLog firstLog;
    UpgradeTrace first;
    ASSERT_NO_THROW(base_updater(ctx(), db(), firstLog.progress(), &first));
    EXPECT_FALSE(firstLog.probes.isEmpty());
    const Catalogue upgraded = readCatalogue(db());

    ProgressLog secondLog;
    UpgradeTrace second;
    const quint64 sent = db().statementsSent();
    ASSERT_NO_THROW(base_updater(ctx(), db(), secondLog.progress(), &second));
    EXPECT_LE(db().statementsSent() - sent, isPostgres() ? 2u : 1u);
    EXPECT_EQ(secondLog.checks, 1);
    QStringList firstProbes = first.probes;
    QStringList secondProbes = second.probes;
    firstProbes.sort();
    secondProbes.sort();
    EXPECT_EQ(secondProbes, firstProbes);
    EXPECT_TRUE(secondLog.probes.contains(QStringLiteral("nakl.BonusPaid")));
    EXPECT_TRUE(second.statements.isEmpty()) << second.statements.join(QLatin1Char('\n')).toStdString();

    struct Case {
        const char* what;
        const char* sql;
        const char* statement;   // what the next open runs to put it back
    };
    for (const Case& c : {Case{"a column", "ALTER TABLE nakl DROP COLUMN bonuspaid", "bonuspaid"},
                          Case{"a table a step makes", "DROP TABLE discount_rules", "discount_rules"},
                          Case{"an index", "DROP INDEX IX_DocumentGuid", "ix_documentguid"}}) {
        SCOPED_TRACE(c.what);
        db().execute(QLatin1String(c.sql));
        db().forgetSchemaCache();
        UpgradeTrace next;
        ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &next));
        EXPECT_FALSE(next.statements.filter(QLatin1String(c.statement), Qt::CaseInsensitive).isEmpty()) << next.statements.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(readCatalogue(db()), upgraded);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The link lost before the structure is read, or after it was read and before what is missing
// is added: the run raises, and nothing is taken for missing and made anew.
TEST_P(BaseUpdater, ALinkLostWhileTheUpgradeLooksRaisesAndAddsNothing)
{
    createBaseTables(db());
    ASSERT_NO_THROW(base_updater(ctx(), db()));
    const auto other = database().connect();
    enum class When { BeforeTheRead, WhileLooking };
    for (const When when : {When::BeforeTheRead, When::WhileLooking}) {
        SCOPED_TRACE(when == When::BeforeTheRead ? "before the read" : "while looking");
        // Something to add, so that the run would go on to add it.
        db().execute(QStringLiteral("ALTER TABLE nakl DROP COLUMN bonuspaid"));
        db().forgetSchemaCache();
        const int pid = isPostgres() ? db().scalar(QStringLiteral("select pg_backend_pid()")).toInt() : 0;
        bool done = false;
        const auto cut = [&] {
            done = true;
            if (isPostgres())
                other->execute(QStringLiteral("select pg_terminate_backend(?)"), {pid});
            else
                db().close();
        };
        SchemaProgress progress;
        if (when == When::BeforeTheRead) {
            progress.checkingStructure = cut;
        } else {
            progress.probing = [&](const QString& table, const QString&) {
                if (!done && table.compare(QLatin1String("jrn_opl"), Qt::CaseInsensitive) == 0)
                    cut();
            };
        }
        UpgradeTrace lost;
        EXPECT_THROW(base_updater(ctx(), db(), progress, &lost), Error);
        EXPECT_TRUE(done);
        EXPECT_TRUE(lost.statements.isEmpty()) << lost.statements.join(QLatin1Char('\n')).toStdString();
        db().close();
        ASSERT_TRUE(db().reopen());
        db().forgetSchemaCache();
        EXPECT_FALSE(db().tableColumns(QStringLiteral("nakl")).contains(QStringLiteral("bonuspaid")));
        ASSERT_NO_THROW(base_updater(ctx(), db()));
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A database made before an index took its present form keeps the old form until the upgrade
// makes the index anew: other key columns, fewer carried columns, all rows instead of some.
TEST_P(BaseUpdater, AnIndexOfAnOlderFormIsMadeAnewAndOnlyThatOne)
{
    createBaseTables(db());
    ASSERT_NO_THROW(base_updater(ctx(), db()));
    const Catalogue upgraded = readCatalogue(db());

    db().execute(QStringLiteral("DROP INDEX IX_jrn_reestr_number_date_move"));
    db().execute(QStringLiteral("CREATE INDEX IX_jrn_reestr_number_date_move ON jrn (reestr_number, date_move)"));
    db().execute(QStringLiteral("DROP INDEX IX_nakl_sum_vzr"));
    db().execute(isPostgres() ? QStringLiteral("CREATE INDEX IX_nakl_sum_vzr ON nakl (point2_number, date_utv, utv) INCLUDE (rash_prih, sum_vzr)")
                              : QStringLiteral("CREATE INDEX IX_nakl_sum_vzr ON nakl (point2_number, date_utv, utv, rash_prih, sum_vzr)"));
    QStringList expectedDrops{QStringLiteral("ix_jrn_reestr_number_date_move"), QStringLiteral("ix_nakl_sum_vzr")};
    // The server's own receipt-rows index: over all rows as an earlier program made it there, and
    // on a file database, where it is not kept.
    if (isPostgres())
        db().execute(QStringLiteral("DROP INDEX IX_jrn_incoming_rows"));
    db().execute(QStringLiteral("CREATE INDEX IX_jrn_incoming_rows ON jrn (reestr_number, date_move, list_number, nakl_type, rash_prih)%1")
                     .arg(isPostgres() ? QString() : QStringLiteral(" WHERE rash_prih <> 0")));
    expectedDrops << QStringLiteral("ix_jrn_incoming_rows");
    expectedDrops.sort();

    UpgradeTrace rebuilt;
    ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &rebuilt));
    QStringList drops;
    for (const QString& sql : rebuilt.statements.filter(QStringLiteral("DROP INDEX"), Qt::CaseInsensitive))
        drops << sql.section(QLatin1Char(' '), -1).toLower();
    drops.sort();
    EXPECT_EQ(drops, expectedDrops) << rebuilt.statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readCatalogue(db()), upgraded);

    // Now every index has its declared form: a further run makes nothing anew.
    UpgradeTrace again;
    ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &again));
    EXPECT_TRUE(again.statements.filter(QStringLiteral("INDEX"), Qt::CaseInsensitive).isEmpty())
        << again.statements.join(QLatin1Char('\n')).toStdString();
}

// A database made when the lines were indexed by their remaining quantity loses that index and
// gets the lines' indexes by batch; a further run finds nothing to do.
TEST_P(BaseUpdater, AnIndexNoLookupReadsIsDroppedAndItsSuccessorsMade)
{
    createBaseTables(db());
    ASSERT_NO_THROW(base_updater(ctx(), db()));
    const Catalogue upgraded = readCatalogue(db());

    db().execute(QStringLiteral("DROP INDEX IX_list_reestr_number"));
    db().execute(QStringLiteral("DROP INDEX IX_list_reestr2_number"));
    db().execute(QStringLiteral("CREATE INDEX IX_list_kol_reestr ON list (kol_current, reestr_number, reestr2_number)"));

    UpgradeTrace upgrade;
    ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &upgrade));
    const QStringList indexStatements = upgrade.statements.filter(QStringLiteral("INDEX"), Qt::CaseInsensitive);
    ASSERT_EQ(indexStatements.size(), 3) << upgrade.statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(indexStatements.at(0).startsWith(QStringLiteral("CREATE INDEX"), Qt::CaseInsensitive));
    EXPECT_TRUE(indexStatements.at(0).contains(QStringLiteral("ix_list_reestr_number"), Qt::CaseInsensitive));
    EXPECT_TRUE(indexStatements.at(1).contains(QStringLiteral("ix_list_reestr2_number"), Qt::CaseInsensitive));
    EXPECT_EQ(indexStatements.at(2).section(QLatin1Char(' '), 0, 1).toUpper(), QStringLiteral("DROP INDEX"));
    EXPECT_TRUE(indexStatements.at(2).contains(QStringLiteral("ix_list_kol_reestr"), Qt::CaseInsensitive));
    EXPECT_EQ(readCatalogue(db()), upgraded);

    UpgradeTrace again;
    ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &again));
    EXPECT_TRUE(again.statements.isEmpty()) << again.statements.join(QLatin1Char('\n')).toStdString();
}

// The indexes an earlier program made that no lookup reads any more, as it made them: each is
// dropped, and nothing else changes.
TEST_P(BaseUpdater, IndexesNoLookupReadsAreDroppedWhereFound)
{
    createBaseTables(db());
    ASSERT_NO_THROW(base_updater(ctx(), db()));
    const Catalogue upgraded = readCatalogue(db());

    const bool server = isPostgres();
    const struct {
        const char* name;
        QString sql;
    } older[] = {
        {"ix_reestr_open_batches", server ? QStringLiteral("CREATE INDEX IX_reestr_open_batches ON reestr (tovar_number, point_number, reestr_number) INCLUDE (kol) WHERE kol > 0")
                                          : QStringLiteral("CREATE INDEX IX_reestr_open_batches ON reestr (tovar_number, point_number, reestr_number, kol) WHERE kol > 0")},
        {"ix_nakl_sum_vzr_dol", server ? QStringLiteral("CREATE INDEX IX_nakl_sum_vzr_dol ON nakl (point2_number, date_utv, utv) INCLUDE (rash_prih, sum_vzr_dol)")
                                       : QStringLiteral("CREATE INDEX IX_nakl_sum_vzr_dol ON nakl (point2_number, date_utv, utv, rash_prih, sum_vzr_dol)")},
    };
    QStringList expectedDrops;
    for (const auto& index : older) {
        db().execute(index.sql);
        expectedDrops << QString::fromLatin1(index.name);
    }

    UpgradeTrace upgrade;
    ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &upgrade));
    const QStringList indexStatements = upgrade.statements.filter(QStringLiteral("INDEX"), Qt::CaseInsensitive);
    QStringList drops;
    for (const QString& sql : indexStatements)
        if (sql.startsWith(QStringLiteral("DROP INDEX"), Qt::CaseInsensitive))
            drops << sql.section(QLatin1Char(' '), -1).toLower();
    drops.sort();
    expectedDrops.sort();
    EXPECT_EQ(drops, expectedDrops) << upgrade.statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(indexStatements.size(), expectedDrops.size()) << upgrade.statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readCatalogue(db()), upgraded);
}

TEST_P(BaseUpdater, DatabaseMadeFromTheDefinitionEqualsTheUpgradedOneAndNeedsNoChange)
{
    createBaseTables(db());
    ASSERT_NO_THROW(base_updater(ctx(), db()));
    const Catalogue upgraded = readCatalogue(db());

    std::unique_ptr<Connection> made;
    std::unique_ptr<TestDatabase> second;
    if (isPostgres()) {
        // The creation script, run the way a new server database gets it: the separators
        // become ";" and the whole text goes to the server as one batch.
        second = std::make_unique<TestDatabase>(engine(), tempPath());
        made = second->connect();
        made->execute(QStringLiteral("DROP EXTENSION IF EXISTS citext"));
        QString script = mainDatabaseCreationScript();
        script.replace(QRegularExpression(QStringLiteral("GO\\r\\n"), QRegularExpression::CaseInsensitiveOption), QStringLiteral(";"));
        made->execute(script);
    } else {
        const QString file = tempPath() + QStringLiteral("/orv_be.db");
        QString error;
        ASSERT_TRUE(writeDefaultMainDatabase(file, &error)) << error.toStdString();
        made = std::make_unique<Connection>();
        ASSERT_TRUE(made->open(QStringLiteral("Provider=SQLite;Data Source=") + file));
    }
    EXPECT_EQ(readCatalogue(*made), upgraded);

    // Its first open looks, and changes nothing.
    UpgradeTrace trace;
    ASSERT_NO_THROW(base_updater(ctx(), *made, {}, &trace));
    EXPECT_TRUE(trace.statements.isEmpty()) << trace.statements.join(QLatin1Char('\n')).toStdString();
}

TEST_P(BaseUpdater, AFailingStepEndsTheRunRaisedAndTheNextConnectGoesOnFromThere)
{
    createBaseTables(db());
    db().execute(QStringLiteral("DROP TABLE kat"));
    db().forgetSchemaCache();

    UpgradeTrace trace;
    EXPECT_TRUE(raisesIn(QStringLiteral("base_updater"), [&] { base_updater(ctx(), db(), {}, &trace); }));
    EXPECT_TRUE(ui().messages.isEmpty());
    // What came before the failure stays done.
    EXPECT_TRUE(db().tableColumns(QStringLiteral("point")).contains(QStringLiteral("agent_si_allow")));
    EXPECT_TRUE(db().tableColumns(QStringLiteral("nakl")).contains(QStringLiteral("print_date")));
    EXPECT_FALSE(db().tableColumns(QStringLiteral("user_rights")).contains(QStringLiteral("22delete")));

    const TableDef* kat = nullptr;
    for (const TableDef& t : baseGoodsTables())
        if (t.name == QLatin1String("kat"))
            kat = &t;
    ASSERT_NE(kat, nullptr);
    db().execute(createTableSql(*kat, db().engine()));
    ASSERT_NO_THROW(base_updater(ctx(), db()));
    EXPECT_EQ(columnNames(readCatalogue(db())), columnNames(currentMainTables()));
}

// The two one-time migrations: a failure changes nothing of theirs and the run goes on, the
// caller told of it; without a caller to tell, it ends the run.
TEST_P(BaseUpdater, AFailedMigrationIsPassedOverToTheCallerAndTheRunGoesOn)
{
    struct Case {
        const char* procedure;
        const char* table;
        const char* missingColumn;
    };
    int made = 0;
    for (const Case& c : {Case{"ZadCalcNakl", "point", "saldo_dol"}, Case{"WriteExtKatName", "kat", "kat_name"}}) {
        for (const bool listening : {true, false}) {
            const QString folder = tempPath() + QStringLiteral("/older%1").arg(++made);
            ASSERT_TRUE(QDir().mkpath(folder));
            TestDatabase fresh(engine(), folder);
            std::unique_ptr<Connection> older = fresh.connect();
            createBaseTablesWithout(*older, QLatin1String(c.table), QLatin1String(c.missingColumn));
            ProgressLog log;
            if (!listening) {
                EXPECT_TRUE(raisesIn(QLatin1String(c.procedure), [&] { base_updater(ctx(), *older, log.progress(false)); }));
                continue;
            }
            ASSERT_NO_THROW(base_updater(ctx(), *older, log.progress()));
            ASSERT_EQ(log.passedOver.size(), 1) << c.procedure;
            EXPECT_EQ(log.passedOver.first().procedure(), QLatin1String(c.procedure));
            // The steps after it ran to the end.
            EXPECT_TRUE(older->tableColumns(QStringLiteral("delive_point")).contains(QStringLiteral("delive_point_name"))) << c.procedure;
        }
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BaseUpdater, ObsoleteColumnsAreDroppedWithTheirIndexes)
{
    createBaseTables(db());
    db().execute(QStringLiteral("ALTER TABLE nakl ADD COLUMN points_franch double precision"));
    db().execute(QStringLiteral("ALTER TABLE nakl ADD COLUMN date_franch_upload timestamp"));
    db().execute(QStringLiteral("ALTER TABLE list ADD COLUMN bonussum double precision"));
    db().execute(QStringLiteral("ALTER TABLE point ADD COLUMN licence_date timestamp"));
    db().execute(QStringLiteral("CREATE INDEX ix_list_bonussum ON list (bonussum)"));
    db().forgetSchemaCache();

    ASSERT_NO_THROW(base_updater(ctx(), db()));
    EXPECT_EQ(columnNames(readCatalogue(db())), columnNames(currentMainTables()));
}

TEST_P(BaseUpdater, TheLocalDatabasesGetTheirColumnWhereTheTableIsThere)
{
    Connection& journal = ctx().local(LocalDatabase::Journal);
    Connection& reports = ctx().local(LocalDatabase::Reports);
    journal.execute(QStringLiteral("DROP TABLE IF EXISTS sys_jrn"));
    journal.execute(QStringLiteral("CREATE TABLE sys_jrn (sys_jrn_number INTEGER PRIMARY KEY, operation TEXT)"));
    reports.execute(QStringLiteral("DROP TABLE IF EXISTS report_call"));
    reports.execute(QStringLiteral("CREATE TABLE report_call (report_call_number INTEGER PRIMARY KEY, report_name TEXT)"));
    reports.execute(QStringLiteral("INSERT INTO report_call (report_name) VALUES ('Stock')"));
    journal.forgetSchemaCache();
    reports.forgetSchemaCache();
    createBaseTables(db());

    ASSERT_NO_THROW(base_updater(ctx(), db()));
    EXPECT_TRUE(journal.tableColumns(QStringLiteral("sys_jrn")).contains(QStringLiteral("message")));
    EXPECT_EQ(reports.scalar(QStringLiteral("SELECT report_style FROM report_call")).toInt(), 0);
    EXPECT_FALSE(reports.scalar(QStringLiteral("SELECT report_style FROM report_call")).isNull());

    // Without the tables the local steps pass over them, silently.
    journal.execute(QStringLiteral("DROP TABLE sys_jrn"));
    reports.execute(QStringLiteral("DROP TABLE report_call"));
    ui().clear();
    UpgradeTrace trace;
    ASSERT_NO_THROW(base_updater(ctx(), db(), {}, &trace));
    EXPECT_TRUE(trace.probes.contains(QStringLiteral("table sys_jrn")));
    EXPECT_TRUE(trace.statements.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BaseUpdater, TwoWorkstationsConnectingAtOnceBothSucceed)
{
    createBaseTables(db());
    const QString connectionString = database().connectionString();
    std::atomic<int> ready{0};
    bool ok[2] = {false, false};
    UpgradeTrace traces[2];
    std::string failures[2];
    auto workstation = [&](int i) {
        try {
            TestWorkstation ws(tempPath() + QStringLiteral("/thread%1").arg(i), connectionString);
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            base_updater(*ws.ctx, ws.ctx->mainConnection(), {}, &traces[i]);
            ok[i] = true;
        } catch (const std::exception& e) {
            ++ready;
            failures[i] = e.what();
        }
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();

    EXPECT_TRUE(ok[0]) << failures[0];
    EXPECT_TRUE(ok[1]) << failures[1];
    // One of them did the work; the other found it done.
    const QStringList all = traces[0].statements + traces[1].statements;
    EXPECT_EQ(all.size(), QSet<QString>(all.begin(), all.end()).size());
    EXPECT_TRUE(traces[0].statements.isEmpty() || traces[1].statements.isEmpty());
    db().forgetSchemaCache();
    EXPECT_EQ(columnNames(readCatalogue(db())), columnNames(currentMainTables()));
}

TEST_P(BaseUpdater, TellsTheCallerWhereItIs)
{
    createBaseTables(db());
    ProgressLog log;
    ASSERT_NO_THROW(base_updater(ctx(), db(), log.progress()));
    EXPECT_EQ(log.checks, 1);
    EXPECT_TRUE(log.probes.contains(QStringLiteral("point.agent_si_allow")));
    EXPECT_TRUE(log.probes.contains(QStringLiteral("discount_rules")));
    EXPECT_TRUE(log.passedOver.isEmpty());
    // Only tables and their columns are told: the indexes, the text type and the server's
    // functions are no tables to check for. A table is checked for where a step makes it (or a
    // local database's step finds it), a column in a table there is.
    QSet<QString> made{QStringLiteral("sys_jrn"), QStringLiteral("report_call")};
    for (const UpgradeStep& step : upgradeSteps())
        if (step.kind == UpgradeStep::CreateTable)
            made.insert(step.table.toLower());
    QSet<QString> tables = made;
    for (const TableDef& t : currentMainTables())
        tables.insert(t.name.toLower());
    for (const QString& probe : std::as_const(log.probes)) {
        const QString table = probe.section(QLatin1Char('.'), 0, 0).toLower();
        EXPECT_TRUE(probe.contains(QLatin1Char('.')) ? tables.contains(table) : made.contains(table)) << probe.toStdString();
    }
    // The schema shows nothing itself.
    ui().startWindow = true;
    ASSERT_NO_THROW(base_updater(ctx(), db()));
    EXPECT_TRUE(ui().startLog.isEmpty());
}

ORV_ON_BOTH_ENGINES(BaseUpdater);

TEST(CreationScript, SeparatesStatementsByGoLinesAndCreatesTheTextTypeFirst)
{
    const QString script = mainDatabaseCreationScript();
    const QStringList lines = script.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(1), QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    EXPECT_EQ(lines.at(2), QStringLiteral("GO"));
    EXPECT_FALSE(script.contains(QLatin1Char('\n') + QString(QLatin1Char('\r')).repeated(2)));
    for (const QString& line : lines) {
        // A line that merely ends in the letters "go" would lose them to the separator rule.
        if (line != QLatin1String("GO")) {
            EXPECT_FALSE(line.endsWith(QStringLiteral("go"), Qt::CaseInsensitive)) << line.toStdString();
        }
        EXPECT_EQ(line.toLatin1(), line.toUtf8());
    }
    EXPECT_TRUE(script.endsWith(QStringLiteral("GO\r\n")));
}
