#include "schema/base_updater.h"

#include "db/connection.h"
#include "schema/default_main_database.h"
#include "schema/main_schema.h"
#include "schema/upgrade_step.h"
#include "support/db_fixture.h"
#include "catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

QStringList expectedIndexes()
{
    QStringList out;
    for (const UpgradeIndex& ix : upgradeIndexes())
        out << ix.index.name.toLower();
    out.sort();
    return out;
}

QString reportText(Context& ctx)
{
    QFile f(ctx.paths().dataFile(QStringLiteral("report.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

class BaseUpdater : public DbTest {};

TEST_P(BaseUpdater, BaseTablesReachTheCurrentSchemaAndASecondRunChangesNothing)
{
    createBaseTables(db());
    UpgradeTrace first;
    ASSERT_TRUE(base_updater(ctx(), db(), &first));
    EXPECT_FALSE(first.statements.isEmpty());

    const Catalogue upgraded = readCatalogue(db());
    EXPECT_EQ(columnNames(upgraded), columnNames(currentMainTables()));
    EXPECT_EQ(upgraded.indexes, expectedIndexes());
    // A table that a column step names before its own creation step has that column at once.
    EXPECT_TRUE(upgraded.tables.value(QStringLiteral("route_agent")).join(QLatin1Char(',')).contains(QStringLiteral("date_of_route")));

    UpgradeTrace second;
    ASSERT_TRUE(base_updater(ctx(), db(), &second));
    EXPECT_TRUE(second.statements.isEmpty()) << second.statements.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readCatalogue(db()), upgraded);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(BaseUpdater, DatabaseMadeFromTheDefinitionEqualsTheUpgradedOneAndNeedsNoChange)
{
    createBaseTables(db());
    ASSERT_TRUE(base_updater(ctx(), db()));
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

    UpgradeTrace trace;
    ASSERT_TRUE(base_updater(ctx(), *made, &trace));
    EXPECT_TRUE(trace.statements.isEmpty()) << trace.statements.join(QLatin1Char('\n')).toStdString();
}

TEST_P(BaseUpdater, AFailingStepEndsTheRunReportedAndTheNextConnectGoesOnFromThere)
{
    createBaseTables(db());
    db().execute(QStringLiteral("DROP TABLE kat"));
    db().forgetSchemaCache();

    UpgradeTrace trace;
    EXPECT_FALSE(base_updater(ctx(), db(), &trace));
    EXPECT_TRUE(reportText(ctx()).contains(QStringLiteral("CurrentFunction=base_updater")));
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
    ui().clear();
    ASSERT_TRUE(base_updater(ctx(), db()));
    EXPECT_EQ(columnNames(readCatalogue(db())), columnNames(currentMainTables()));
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

    ASSERT_TRUE(base_updater(ctx(), db()));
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

    ASSERT_TRUE(base_updater(ctx(), db()));
    EXPECT_TRUE(journal.tableColumns(QStringLiteral("sys_jrn")).contains(QStringLiteral("message")));
    EXPECT_EQ(reports.scalar(QStringLiteral("SELECT report_style FROM report_call")).toInt(), 0);
    EXPECT_FALSE(reports.scalar(QStringLiteral("SELECT report_style FROM report_call")).isNull());

    // Without the tables the local steps pass over them, silently.
    journal.execute(QStringLiteral("DROP TABLE sys_jrn"));
    reports.execute(QStringLiteral("DROP TABLE report_call"));
    ui().clear();
    UpgradeTrace trace;
    EXPECT_TRUE(base_updater(ctx(), db(), &trace));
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
            ok[i] = base_updater(*ws.ctx, ws.ctx->mainConnection(), &traces[i]);
            for (const MessageRequest& m : ws.ui.messages)
                failures[i] += m.text.toStdString() + "\n";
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

TEST_P(BaseUpdater, ShowsProgressOnTheStartWindowWhileItIsShown)
{
    createBaseTables(db());
    ui().startWindow = true;
    ASSERT_TRUE(base_updater(ctx(), db()));
    ASSERT_FALSE(ui().startLog.isEmpty());
    EXPECT_EQ(ui().startLog.first(), QStringLiteral("Check Database Structure..."));
    EXPECT_TRUE(ui().startLog.contains(QStringLiteral("Table [point] Field [agent_si_allow] Check Table Structure...")));
    EXPECT_TRUE(ui().startLog.contains(QStringLiteral("Table [discount_rules] Check Table Exist...")));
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
