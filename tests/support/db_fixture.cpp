#include "support/db_fixture.h"

#include "platform/report/report_connection.h"
#include "session/local_databases.h"
#include "session/main_connection.h"
#include "workstation/paths.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include <mutex>

#include <unistd.h>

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

// The connection that makes, copies and drops the tests' databases: one for all the tests of a
// process (a new session costs the server a process of its own, more than a test's own work on a
// small database). Held with its lock while it is used.
class PgAdmin {
public:
    PgAdmin() : m_lock(mutex())
    {
        std::unique_ptr<Connection>& admin = connection();
        if (admin && admin->isOpen())
            return;
        admin = std::make_unique<Connection>();
        if (!admin->open(pgConnectionString(QStringLiteral("postgres")))) {
            const QString error = admin->lastErrorText();
            admin.reset();
            throw std::runtime_error(("PostgreSQL is not reachable: " + error).toStdString());
        }
    }
    Connection* operator->() const { return connection().get(); }
    Connection& operator*() const { return *connection(); }

private:
    static std::recursive_mutex& mutex()
    {
        static std::recursive_mutex m;
        return m;
    }
    static std::unique_ptr<Connection>& connection()
    {
        static std::unique_ptr<Connection> c;
        return c;
    }
    std::lock_guard<std::recursive_mutex> m_lock;
};

QString newPgDatabaseName()
{
    return QStringLiteral("orvt_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(g_databaseCounter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(1000000));
}

// The logins its workstations' reports ran under, made on the server for it alone; after the
// database, which held their rights.
void dropReportLogins(Connection& admin, const QString& database)
{
    QStringList roles;
    Cursor q = admin.query(QStringLiteral("select rolname from pg_roles where starts_with(rolname, ?)"), {report::reportRolePrefix(database)});
    while (q.next())
        roles << q.value(0).toString();
    for (const QString& role : std::as_const(roles))
        admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
}

void dropPgDatabaseQuietly(Connection& admin, const QString& name)
{
    try {
        admin.execute(QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE false").arg(name));
    } catch (...) {
    }
    try {
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        dropReportLogins(admin, name);
    } catch (...) {
    }
}

QString shortHash(const QByteArray& data, int length)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(length));
}

// A template is named by the test program that makes it (and the server options it was given),
// by the template's own name and by the program's build: a rebuilt program makes its templates anew, and no program takes another's.
struct TemplateId {
    QString family; // the program and the template: what every build's name starts with
    QString name;   // the family and this build
};

TemplateId templateId(const QString& templateName)
{
    const QString program = QCoreApplication::applicationFilePath();
    const QFileInfo built(program);
    const QByteArray build = QByteArray::number(built.lastModified().toMSecsSinceEpoch()) + ' ' + QByteArray::number(built.size());
    TemplateId id;
    // Two checkouts whose builds share a path keep apart by their server options (ORV_TEST_PG).
    const QByteArray where = program.toUtf8() + ' ' + qEnvironmentVariable("ORV_TEST_PG").toUtf8();
    id.family = QStringLiteral("orvt_tpl_%1_%2_").arg(shortHash(where, 12), shortHash(templateName.toUtf8(), 8));
    id.name = id.family + shortHash(build, 12);
    return id;
}

// The template database on the server, made unless it is there. One process at a time looks
// and makes (a lock on the server); the finished template is marked as one, so a template left
// half made by a process that died is made anew.
void ensurePgTemplate(const TemplateId& id, const TestDatabase::Builder& build)
{
    const PgAdmin admin;
    const qint64 lockKey = shortHash(id.name.toUtf8(), 15).toLongLong(nullptr, 16);
    // Held until this function leaves, also when making the template fails (or, should the
    // unlock fail, until the connection closes).
    admin->scalar(QStringLiteral("SELECT pg_advisory_lock(?)"), {lockKey});
    struct Unlock {
        Connection& admin;
        qint64 key;
        ~Unlock()
        {
            try {
                admin.scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {key});
            } catch (...) {
            }
        }
    } unlock{*admin, lockKey};
    const QVariant ready = admin->scalar(QStringLiteral("SELECT datistemplate FROM pg_database WHERE datname = ?"), {id.name});
    if (!ready.isNull() && ready.toBool())
        return;
    dropPgDatabaseQuietly(*admin, id.name);
    // The templates of the program's earlier builds are of no more use.
    QStringList earlier;
    Cursor q = admin->query(QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname::text, ?)"), {id.family});
    while (q.next())
        earlier << q.value(0).toString();
    for (const QString& name : std::as_const(earlier))
        dropPgDatabaseQuietly(*admin, name);

    admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(id.name));
    try {
        const QString connectionString = pgConnectionString(id.name);
        {
            Connection c;
            if (!c.open(connectionString))
                throw std::runtime_error(c.lastErrorText().toStdString());
            c.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        }
        if (build)
            build(connectionString);
        // A database is copied only while nobody is connected to it.
        admin->scalar(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()"),
                      {id.name});
        admin->execute(QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE true").arg(id.name));
    } catch (...) {
        dropPgDatabaseQuietly(*admin, id.name);
        throw;
    }
}

// Copies the template into the new database `name`. A session that a test of another process
// still has on the template for a moment (it is being made) makes the copy wait and try again.
// The files are copied as they are: the server's default writes every page of the copy to its
// log as well, which for a small template costs it several times more work.
void copyPgTemplate(const QString& templateName, const QString& name)
{
    const PgAdmin admin;
    for (int attempt = 1;; ++attempt) {
        try {
            admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, templateName));
            return;
        } catch (const std::exception&) {
            if (attempt == 20)
                throw;
            QThread::msleep(100);
        }
    }
}

QString sqliteConnectionString(const QString& file)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + file;
}

// The template file, made unless it is there; one process at a time looks and makes (a lock
// file), and the file takes its name only when it is complete.
QString ensureSqliteTemplate(const TemplateId& id, const TestDatabase::Builder& build)
{
    // One folder per user: another user's could not be written.
    const QString folder = QDir::tempPath() + QStringLiteral("/orv-test-templates-%1").arg(getuid());
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("the template folder cannot be made: " + folder).toStdString());
    const QString file = folder + QLatin1Char('/') + id.name + QStringLiteral(".db");
    QLockFile lock(folder + QLatin1Char('/') + id.name + QStringLiteral(".lock"));
    // Only a lock of a process that is gone is stale: making a template may take long.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error(("the template lock cannot be taken: " + lock.fileName()).toStdString());
    if (QFileInfo::exists(file))
        return file;
    // The templates of the program's earlier builds are of no more use.
    for (const QString& earlier : QDir(folder).entryList({id.family + QStringLiteral("*.db")}, QDir::Files))
        QFile::remove(folder + QLatin1Char('/') + earlier);

    QTemporaryDir work(folder + QLatin1Char('/') + id.name + QStringLiteral(".XXXXXX"));
    if (!work.isValid())
        throw std::runtime_error(("a work folder cannot be made in " + folder).toStdString());
    const QString connectionString = sqliteConnectionString(work.path() + QStringLiteral("/main.db"));
    {
        Connection c;
        if (!c.open(connectionString, true))
            throw std::runtime_error(c.lastErrorText().toStdString());
    }
    if (build)
        build(connectionString);
    // One self-contained file, whatever journal the connections kept.
    const QString part = work.path() + QStringLiteral("/template.db");
    {
        Connection c;
        if (!c.open(connectionString))
            throw std::runtime_error(c.lastErrorText().toStdString());
        c.execute(QStringLiteral("VACUUM INTO '%1'").arg(QString(part).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    if (!QFile::rename(part, file))
        throw std::runtime_error(("the template cannot be stored as " + file).toStdString());
    return file;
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
        m_connectionString = sqliteConnectionString(folder + QStringLiteral("/main.db"));
        Connection c;
        if (!c.open(m_connectionString, true))
            throw std::runtime_error(c.lastErrorText().toStdString());
        return;
    }
    // On the server an empty database with the citext extension is a template too: a copy
    // costs less than adding the extension to each.
    const TemplateId id = templateId(QString());
    ensurePgTemplate(id, {});
    m_pgName = newPgDatabaseName();
    copyPgTemplate(id.name, m_pgName);
    m_connectionString = pgConnectionString(m_pgName);
}

TestDatabase::TestDatabase(Engine engine, const QString& folder, const QString& templateName, const Builder& build) : m_engine(engine)
{
    const TemplateId id = templateId(templateName);
    if (engine == Engine::SQLite) {
        const QString file = folder + QStringLiteral("/main.db");
        if (!QFile::copy(ensureSqliteTemplate(id, build), file))
            throw std::runtime_error(("the template cannot be copied to " + file).toStdString());
        m_connectionString = sqliteConnectionString(file);
        return;
    }
    ensurePgTemplate(id, build);
    m_pgName = newPgDatabaseName();
    copyPgTemplate(id.name, m_pgName);
    m_connectionString = pgConnectionString(m_pgName);
}

TestDatabase::~TestDatabase()
{
    if (m_pgName.isEmpty())
        return;
    try {
        const PgAdmin admin;
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
        dropReportLogins(*admin, m_pgName);
    } catch (...) {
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
    // The box is recorded by the host before it asks, so the last message is the one shown now.
    ui.transactionOpen = [this] {
        if (!ctx->inTransaction())
            return false;
        boxesInTransaction.push_back(ui.messages.constLast().number);
        return true;
    };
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

namespace {

// The tests that show a box while a transaction is open, by suite and name without the engine:
// those that hold a transaction of their own to see what a box does inside one, and those whose
// windows still ask inside one (to be put right; each entry goes once its box has moved out).
// Any other test fails on such a box.
const QHash<QString, const char*>& knownBoxesInTransaction()
{
    static const QHash<QString, const char*> known{
        {QStringLiteral("ShowMessageTest.InsideATransactionTheBoxClosesItselfAfterItsLifeTime"), "a box inside a transaction, on purpose"},
        {QStringLiteral("ShowMessageTest.ConnectionMessagesArePlainBoxesInEveryMode"), "a box inside a transaction, on purpose"},
        {QStringLiteral("ShowMessageTest.MissingNumberShowsAPlainBoxInEveryMode"), "a box inside a transaction, on purpose"},
        {QStringLiteral("ShowMessageTest.ABoxThatOnlyTellsWaitsForTheTransactionToEnd"), "a question inside a transaction, on purpose"},
        {QStringLiteral("PostingTransactionTest.APostingTransactionIsNeverOpenedInsideAnother"), "the test's own transaction is open"},
        {QStringLiteral("PostingTransactionTest.AQuestionThatClosedItselfIsToldOfAfterTheRollBack"), "a timed box inside a posting, on purpose"},
        {QStringLiteral("PostingEntryTest.EveryPostingRefusesToRunOutsideAPostingTransaction"), "the test's own transaction is open"},
    };
    return known;
}

// "Suite.Test" of the running test, without the instantiation's prefix and the engine.
QString runningTest()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return {};
    QString suite = QString::fromUtf8(info->test_suite_name());
    QString name = QString::fromUtf8(info->name());
    suite = suite.mid(suite.lastIndexOf(QLatin1Char('/')) + 1);
    name = name.left(name.indexOf(QLatin1Char('/')) < 0 ? name.size() : name.indexOf(QLatin1Char('/')));
    return suite + QLatin1Char('.') + name;
}

} // namespace

TestWorkstation::~TestWorkstation()
{
    if (!boxesInTransaction.isEmpty() && !knownBoxesInTransaction().contains(runningTest()))
        ADD_FAILURE() << "boxes shown while a transaction was open: " << numberList(boxesInTransaction);
    // The context goes first; what it shows on its way is not asked about.
    ui.transactionOpen = {};
}

std::string numberList(const QList<int>& numbers)
{
    QStringList out;
    for (const int n : numbers)
        out << QString::number(n);
    return out.join(QStringLiteral(", ")).toStdString();
}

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
    const StartingPoint start = startingPoint();
    if (start.templateName.isEmpty()) {
        m_db = std::make_unique<TestDatabase>(engine(), m_dir->path());
    } else {
        // The template is filled through a workstation of its own, so that each test's
        // workstation starts as new, whether its process made the template or not.
        m_db = std::make_unique<TestDatabase>(engine(), m_dir->path(), start.templateName, [&](const QString& connectionString) {
            struct Close {
                std::unique_ptr<TestWorkstation>& ws;
                ~Close() { ws.reset(); }
            } close{m_ws};
            m_ws = std::make_unique<TestWorkstation>(m_dir->path() + QStringLiteral("/template-ws"), connectionString);
            start.build();
            if (HasFailure())
                throw std::runtime_error("the template " + start.templateName.toStdString() + " could not be made");
        });
    }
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
