#include "support/db_fixture.h"

#include "session/local_databases.h"
#include "session/main_connection.h"
#include "workstation/paths.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

namespace orv::test {

namespace {
QAtomicInt g_databaseCounter;

QString pgOption(const QString& options, const QString& key, const QString& fallback)
{
    for (const QString& part : options.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && part.left(eq) == key)
            return part.mid(eq + 1);
    }
    return fallback;
}

QString pgConnectionString(const QString& database)
{
    const QString o = postgresConnectionOptions();
    return QStringLiteral("Provider=PostgreSQL;Data Source=%1:%2;Initial Catalog=%3;User ID=%4;Password=%5")
        .arg(pgOption(o, QStringLiteral("host"), QStringLiteral("127.0.0.1")), pgOption(o, QStringLiteral("port"), QStringLiteral("5432")),
             database, pgOption(o, QStringLiteral("user"), QStringLiteral("postgres")), pgOption(o, QStringLiteral("password"), QString()));
}
}

QString engineName(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

std::string engineParamName(const ::testing::TestParamInfo<Engine>& info)
{
    return engineName(info.param).toStdString();
}

QString postgresConnectionOptions()
{
    return qEnvironmentVariable("ORV_TEST_PG");
}

TestDatabase::TestDatabase(Engine engine, const QString& folder) : m_engine(engine)
{
    if (engine == Engine::SQLite) {
        m_connectionString = QStringLiteral("Provider=SQLite;Data Source=") + folder + QStringLiteral("/main.db");
        Connection c;
        if (!c.open(m_connectionString, true))
            throw std::runtime_error(c.lastErrorText().toStdString());
        return;
    }
    m_pgName = QStringLiteral("orvt_%1_%2_%3")
                   .arg(QCoreApplication::applicationPid())
                   .arg(g_databaseCounter.fetchAndAddRelaxed(1))
                   .arg(QRandomGenerator::global()->bounded(1000000));
    Connection admin;
    if (!admin.open(pgConnectionString(QStringLiteral("postgres"))))
        throw std::runtime_error(("PostgreSQL is not reachable: " + admin.lastErrorText()).toStdString());
    admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_pgName));
    m_connectionString = pgConnectionString(m_pgName);
    Connection c;
    if (!c.open(m_connectionString))
        throw std::runtime_error(c.lastErrorText().toStdString());
    c.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
}

TestDatabase::~TestDatabase()
{
    if (m_pgName.isEmpty())
        return;
    Connection admin;
    if (admin.open(pgConnectionString(QStringLiteral("postgres")))) {
        try {
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
        } catch (...) {
        }
    }
}

std::unique_ptr<Connection> TestDatabase::connect() const
{
    auto c = std::make_unique<Connection>();
    if (!c->open(m_connectionString))
        throw std::runtime_error(c->lastErrorText().toStdString());
    return c;
}

TestWorkstation::TestWorkstation(const QString& root, const QString& mainConnectionString)
{
    PathRoots roots;
    roots.documents = root + QStringLiteral("/docs");
    roots.programs = root + QStringLiteral("/programs");
    roots.program = root + QStringLiteral("/programs/orv3");
    QDir().mkpath(roots.documents);
    ctx = std::make_unique<Context>(ui, Paths(roots));
    ctx->setSystemLocale(QLocale::c());
    if (!openLocalDatabases(*ctx))
        throw std::runtime_error("local databases could not be opened");
    if (!mainConnectionString.isEmpty()) {
        auto main = std::make_unique<Connection>();
        if (!main->open(mainConnectionString))
            throw std::runtime_error(main->lastErrorText().toStdString());
        main->setRetryPolicy(mainRetryPolicy(*ctx));
        ctx->setMainConnection(std::move(main));
    }
}

TestWorkstation::~TestWorkstation() = default;

QString TestWorkstation::dataFolder() const
{
    return ctx->DefaultPath();
}

void DbTest::SetUp()
{
    QLocale::setDefault(QLocale::c());
    if (engine() == Engine::PostgreSQL && postgresConnectionOptions().isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "CI=true but no PostgreSQL server is configured (ORV_TEST_PG)";
        GTEST_SKIP() << "no PostgreSQL server configured (set ORV_TEST_PG)";
    }
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    m_db = std::make_unique<TestDatabase>(engine(), m_dir->path());
    m_ws = std::make_unique<TestWorkstation>(m_dir->path() + QStringLiteral("/ws1"), m_db->connectionString());
}

void DbTest::TearDown()
{
    m_ws.reset();
    m_db.reset();
    m_dir.reset();
}

std::unique_ptr<TestWorkstation> DbTest::secondWorkstation()
{
    return std::make_unique<TestWorkstation>(m_dir->path() + QStringLiteral("/ws%1").arg(2 + m_extraWorkstations++),
                                         m_db->connectionString());
}

} // namespace orv::test
