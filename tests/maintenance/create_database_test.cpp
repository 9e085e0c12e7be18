/*
 * Tests the splitting of a creation script into statements and the creation of a database from
 * such a script on a real PostgreSQL server. The splitting test needs no server; the fixture's
 * tests are skipped without one. SetUp describes the new database from the connection options and
 * writes the default script to a temporary folder, which a test may overwrite or delete before
 * create() passes both on. Every test in a process uses the same database name, so TearDown must
 * drop it for the next one to start with none.
 */
#include "maintenance/create_database.h"
#include "schema/default_main_database.h"
#include "support/db_fixture.h"
#include "support/raises.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orv::test {
namespace {

// The expected lists also fix what happens around the separator: its case and surrounding spaces
// don't matter, lines inside a statement are joined by a bare \n, and blank statements are
// dropped, so the last script gives an empty list.
TEST(CreationScript, SplitsOnlyOnLinesThatHoldTheSeparatorAlone)
{
    struct Case {
        const char* script;
        QStringList statements;
    };
    const Case cases[] = {
        {"create table a (x int)\r\nGO\r\ncreate table b (y int)\r\nGO\r\n", {"create table a (x int)", "create table b (y int)"}},
        {"select 1\ngo\nselect 2\n  Go  \nselect 3", {"select 1", "select 2", "select 3"}},
        // A word that ends in the letters go stays part of its statement.
        {"insert into t values ('Chicago')\r\nselect 'go'\r\nGO", {"insert into t values ('Chicago')\nselect 'go'"}},
        {"GO\r\n\r\nGO\r\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(creationScriptStatements(QString::fromUtf8(c.script)), c.statements) << c.script;
}

QString pgOption(const QString& key, const QString& fallback)
{
    // The equals sign is part of the match, so a longer key with the same beginning isn't taken.
    // For "port=5433" the key has 4 characters and mid(5) gives "5433". Values can't contain
    // spaces, as the options are split there.
    for (const QString& part : postgresConnectionOptions().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (part.startsWith(key + QLatin1Char('=')))
            return part.mid(key.size() + 1);
    return fallback;
}

// A new database on the test server by a name that needs quoting; dropped at the end.
class CreateDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (postgresConnectionOptions().isEmpty()) {
            // On CI a missing server fails the test, because a skip would let the run pass with
            // nothing checked.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "CI=true but no PostgreSQL server is configured (ORV_TEST_PG)";
            GTEST_SKIP() << "no PostgreSQL server configured (set ORV_TEST_PG)";
        }
        ASSERT_TRUE(m_dir.isValid());
        m_ws = std::make_unique<TestWorkstation>(m_dir.path() + QStringLiteral("/ws"), QString());
        m_database.server = pgOption(QStringLiteral("host"), QStringLiteral("127.0.0.1")) + QLatin1Char(':') + pgOption(QStringLiteral("port"), QStringLiteral("5432"));
        // The process id keeps simultaneous runs on one server apart. Unquoted, the hyphen would
        // be a syntax error and the capitals would be folded to lower case.
        m_database.catalog = QStringLiteral("Orvt-New-%1").arg(QCoreApplication::applicationPid());
        m_database.user = pgOption(QStringLiteral("user"), QStringLiteral("postgres"));
        m_database.password = pgOption(QStringLiteral("password"), QString());
        m_script = m_dir.filePath(creationScriptFileName());
        writeScript(mainDatabaseCreationScript());
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp; the catalog is still empty if SetUp
        // stopped before naming it.
        if (m_database.catalog.isEmpty())
            return;
        Connection admin;
        // PostgreSQL can't drop the database a session is connected to, hence the connection to
        // "postgres". FORCE ends sessions still open on the test database, and IF EXISTS covers
        // tests that never created it.
        if (admin.open(serverConnectionString(m_database, QStringLiteral("postgres"))))
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_database.catalog));
    }
    void writeScript(const QString& text)
    {
        QFile f(m_script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    Context& ctx() { return *m_ws->ctx; }
    std::unique_ptr<Connection> create() { return CreateDataBaseByScript(ctx(), m_database, m_script); }

    QTemporaryDir m_dir;
    std::unique_ptr<TestWorkstation> m_ws;
    ServerDatabase m_database;
    QString m_script;
};

TEST_F(CreateDatabaseTest, ANewDatabaseHasTheTablesAndColumnsOfTheFileDatabase)
{
    const QString file = m_dir.filePath(defaultMainDatabaseFileName());
    QString error;
    ASSERT_TRUE(writeDefaultMainDatabase(file, &error)) << error.toStdString();
    Connection shipped;
    ASSERT_TRUE(shipped.open(QStringLiteral("Provider=SQLite;Data Source=") + file));

    std::unique_ptr<Connection> created = create();
    ASSERT_TRUE(created && created->isOpen());
    EXPECT_TRUE(created->isPostgres());

    Cursor tables = shipped.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    // Counted so that an empty table list can't pass without a single comparison. Tables found
    // only in the created database go unnoticed, since the loop follows the SQLite file.
    int compared = 0;
    while (tables.next()) {
        const QString t = tables.value(0).toString();
        EXPECT_EQ(created->tableColumns(t), shipped.tableColumns(t)) << t.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 30);
    const QStringList statusTexts = m_ws->ui.statusTexts;
    EXPECT_TRUE(statusTexts.contains(QStringLiteral("Creating Database: ") + m_database.catalog));
    EXPECT_EQ(statusTexts.last(), QStringLiteral("Database updated!"));
}

TEST_F(CreateDatabaseTest, AnExistingDatabaseIsOnlyUpgraded)
{
    // The returned connection is a temporary and closes at the end of this statement, before the
    // second run. The row marks the database: it would be lost if that run created the tables
    // anew.
    create()->execute(QStringLiteral("INSERT INTO izmer (izmer_name) VALUES ('kg')"));
    m_ws->ui.clear();
    QFile::remove(m_script);   // a second run needs no script

    std::unique_ptr<Connection> again = create();
    EXPECT_EQ(again->scalar(QStringLiteral("SELECT izmer_name FROM izmer")).toString(), QStringLiteral("kg"));
    EXPECT_FALSE(m_ws->ui.statusTexts.contains(QStringLiteral("Creating Database: ") + m_database.catalog));
}

TEST_F(CreateDatabaseTest, ABrokenScriptRaisesGivesNoConnectionAndLeavesNoTable)
{
    // The first statement is valid and the second fails, so the table count of 0 below shows that
    // the work of the first was undone too.
    writeScript(QStringLiteral("CREATE TABLE izmer (izmer_number integer)\r\nGO\r\nTHIS IS NO STATEMENT\r\nGO\r\n"));
    std::unique_ptr<Connection> created;
    EXPECT_TRUE(raisesIn(QStringLiteral("CreateDataBaseByScript"), [&] { created = create(); }));
    EXPECT_FALSE(created);

    Connection left;
    // Opening the catalog itself shows that the database outlives the failure, though without
    // tables.
    ASSERT_TRUE(left.open(serverConnectionString(m_database, m_database.catalog)));
    EXPECT_EQ(left.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'")).toInt(), 0);
}

TEST_F(CreateDatabaseTest, AMissingScriptIsAFailureNotAnEmptyDatabase)
{
    // Unlike the second run on an existing database, no database exists here yet, so the script is
    // needed.
    QFile::remove(m_script);
    EXPECT_TRUE(raisesIn(QStringLiteral("CreateDataBaseByScript"), [&] { create(); }));
}

} // namespace
} // namespace orv::test
