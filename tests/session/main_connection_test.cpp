#include "db/connection.h"
#include "db/connection_string.h"
#include "lang/message_ids.h"
#include "session/local_databases.h"
#include "workstation/local_params.h"
#include "session/main_connection.h"
#include "session/read_only_file.h"
#include "session/secret_params.h"
#include "session/passwd.h"
#include "lang/translate.h"
#include "schema/default_main_database.h"
#include "schema/main_schema.h"
#include "support/db_fixture.h"

#include "schema/catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

namespace {

TEST(ConnectionString, ParametersTypesAndAuthentication)
{
    const QString file = QStringLiteral("Provider=SQLite;Data Source=/home/u/ORV3DataBase/orv_be.db;Jet OLEDB:Database Password=qq");
    EXPECT_EQ(GetParameterFromConnection(file, QStringLiteral("Data Source")), QStringLiteral("/home/u/ORV3DataBase/orv_be.db"));
    EXPECT_EQ(GetParameterFromConnection(file, QStringLiteral("Password")), QStringLiteral("qq"));
    EXPECT_EQ(GetParameterFromConnection(file, QStringLiteral("database password")), QStringLiteral("qq"));
    EXPECT_EQ(GetConnectionType(file), 0);
    const QString server = QStringLiteral("Provider=PostgreSQL;Data Source=db1:5433;User ID=sa;Password=;Initial Catalog=shop");
    EXPECT_EQ(GetParameterFromConnection(server, QStringLiteral("User ID")), QStringLiteral("sa"));
    EXPECT_EQ(GetParameterFromConnection(server, QStringLiteral("Password")), QString());
    EXPECT_EQ(GetParameterFromConnection(server, QStringLiteral("Missing")), QString());
    EXPECT_EQ(GetConnectionType(server), 1);
    EXPECT_EQ(GetConnectionType(QStringLiteral("Provider=SQLOLEDB.1;Data Source=x")), 1);
    EXPECT_EQ(GetConnectionType(QStringLiteral("Data Source=x")), 1);
    EXPECT_EQ(GetAuthentificationMode(QStringLiteral("Provider=PostgreSQL;Integrated Security=sspi")), 0);
    EXPECT_EQ(GetAuthentificationMode(server), 1);
}

TEST(ReadPasswd, ScramblesBothWaysCharacterForCharacter)
{
    for (const QString& t : {QStringLiteral("Provider=PostgreSQL;Password=Пароль-1;"), QString(), QStringLiteral("aaa")}) {
        bool ok = false;
        const QString s = scrambleText(t, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(s.size(), t.size());
        EXPECT_EQ(scrambleText(s, &ok), t);
    }
    bool ok = true;
    const QString s = scrambleText(QStringLiteral("aaa"), &ok);
    EXPECT_EQ(s.at(0), s.at(2));
    EXPECT_NE(s, QStringLiteral("aaa"));
    scrambleText(QStringLiteral("漢字"), &ok);
    EXPECT_FALSE(ok);
}

class MainConnectionTest : public DbTest {};

TEST_P(MainConnectionTest, OpensStoredAndDefaultStrings)
{
    Context& c = ctx();
    // No stored string: the default file database in the data folder.
    ASSERT_NO_THROW(installDefaultMainDatabase(c.paths()));
    createMainSchema(db());
    QString cs;
    ASSERT_TRUE(OpenDatabase(c, cs));
    EXPECT_EQ(cs, defaultConnectionString(c));
    EXPECT_EQ(c.mainConnection().type(), 0);

    // A stored scrambled string, its mark in capitals, opens this test's database.
    SetLocalParam(c, QStringLiteral("ORVConnectionString"),
                              QStringLiteral("  XYZ") + ReadPasswd(database().connectionString()));
    cs.clear();
    ASSERT_TRUE(OpenDatabase(c, cs));
    EXPECT_EQ(cs, database().connectionString());
    EXPECT_EQ(c.mainConnection().type(), isPostgres() ? 1 : 0);

    // Plain text is used unchanged.
    cs = database().connectionString();
    ASSERT_TRUE(OpenDatabase(c, cs));
    EXPECT_EQ(cs, database().connectionString());
}

// A server's failure names the database and tells why in the interface's words, the server's own
// answer standing in the status bar; a file database's names the file.
TEST_P(MainConnectionTest, FailureShowsTheReasonAndLeavesNoConnection)
{
    ui().clear();
    const QString missing = tempPath() + QStringLiteral("/missing.db");
    QString cs = isPostgres() ? QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;Initial Catalog=x;User ID=u;Password=topsecret")
                              : QStringLiteral("Provider=SQLite;Data Source=") + missing;
    EXPECT_FALSE(OpenDatabase(ctx(), cs));
    EXPECT_FALSE(ctx().hasMainConnection());
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].number, isPostgres() ? Msg::ServerDatabaseUnreachable : Msg::DatabaseFileUnusable);
    const QString shown = ui().messages[0].text;
    EXPECT_FALSE(shown.contains(QStringLiteral("topsecret")));
    if (isPostgres()) {
        EXPECT_EQ(ui().messages[0].params, (QStringList{QStringLiteral("127.0.0.1:1/x"), QStringLiteral("the server does not accept connections (check that it is running)")}));
        ASSERT_FALSE(ui().statusTexts.isEmpty());
        EXPECT_TRUE(ui().statusTexts.constLast().contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << ui().statusTexts.constLast().toStdString();
        EXPECT_FALSE(ui().statusTexts.constLast().contains(QStringLiteral("topsecret")));
    }
    // The engine's text tidied: no driver indentation, no empty code in brackets, no blank lines.
    EXPECT_FALSE(shown.contains(QLatin1Char('\t'))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("()"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("\n\n"))) << shown.toStdString();
    EXPECT_EQ(shown, shown.trimmed());
    if (!isPostgres()) {
        EXPECT_EQ(ui().messages[0].params.value(0), missing);
    }
}

// A database that exists but holds no table at all (a file left empty, a new database made on
// the server) gets the whole schema on connect, and opens from then on like any other.
TEST_P(MainConnectionTest, AMainDatabaseWithoutTablesGetsTheWholeSchema)
{
    QString cs = database().connectionString();
    ASSERT_TRUE(OpenDatabase(ctx(), cs));
    EXPECT_EQ(readCatalogue(db()).tables.keys(), columnNames(currentMainTables()).keys());
    EXPECT_TRUE(ui().messages.isEmpty());
    ASSERT_TRUE(OpenDatabase(ctx(), cs));
    EXPECT_FALSE(createMainSchemaIfEmpty(db()));
}

// A column dropped by hand (a mistaken statement, a tool of the server) is there again after the
// next start, on either engine, and nothing else changes.
TEST_P(MainConnectionTest, AColumnDroppedByHandIsBackAfterTheNextStart)
{
    QString cs = database().connectionString();
    ASSERT_TRUE(OpenDatabase(ctx(), cs));
    const Catalogue made = readCatalogue(db());
    db().execute(QStringLiteral("ALTER TABLE nakl DROP COLUMN bonuspaid"));
    ctx().setMainConnection(nullptr);

    ASSERT_TRUE(OpenDatabase(ctx(), cs));
    EXPECT_TRUE(db().tableColumns(QStringLiteral("nakl")).contains(QStringLiteral("bonuspaid")));
    EXPECT_EQ(readCatalogue(db()), made);
    EXPECT_TRUE(ui().messages.isEmpty()) << numberList(ui().numbers());
}

TEST_P(MainConnectionTest, TimeOutsAreWholeSecondsAndSavingStoresTheStringWithItsPasswordKept)
{
    Context& c = ctx();
    SetLocalParam(c, QStringLiteral("ConnectionTimeOut"), 45.7);
    SetLocalParam(c, QStringLiteral("CommandTimeOut"), QStringLiteral("abc"));
    auto conn = OpenConnection(c, database().connectionString(), true);
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->connectionTimeout(), 45);
    EXPECT_EQ(conn->commandTimeout(), 300);
    // A connect waits two minutes at most: longer (or no limit, 0) held the start against a
    // server gone silent for as long as was asked.
    for (const QVariant& asked : {QVariant(100000), QVariant(0), QVariant(121)}) {
        SetLocalParam(c, QStringLiteral("ConnectionTimeOut"), asked);
        auto bounded = OpenConnection(c, database().connectionString(), true);
        ASSERT_TRUE(bounded);
        EXPECT_EQ(bounded->connectionTimeout(), 120) << asked.toInt();
    }
    SetLocalParam(c, QStringLiteral("ConnectionTimeOut"), 45.7);

    // A server string with a password: the opened connection no longer shows it; saving adds it back.
    Connection server;
    server.setConnectionString(QStringLiteral("Provider=PostgreSQL;Data Source=h;Initial Catalog=d;User ID=u;Password=pw"));
    EXPECT_FALSE(server.connectionString().contains(QStringLiteral("pw")));
    EXPECT_EQ(AddPasswordToConnectionString(&server),
              QStringLiteral("Provider=PostgreSQL;Data Source=h;Initial Catalog=d;User ID=u;Password=pw"));
    const QString withDbPassword = QStringLiteral("Provider=SQLite;Data Source=x;Persist Security Info=True;Database Password=p");
    server.setConnectionString(withDbPassword);
    EXPECT_EQ(AddPasswordToConnectionString(&server), withDbPassword);

    // A closed connection stores nothing.
    Connection closed;
    SaveFreshCopyConnectionString(c, &closed);
    EXPECT_EQ(GetLocalParam(c, QStringLiteral("FreshCopyConnectionString"), QStringLiteral("none")), QVariant(QStringLiteral("none")));
    SaveFreshCopyConnectionString(c, conn.get());
    const QString stored = GetLocalParam(c, QStringLiteral("FreshCopyConnectionString"), QString()).toString();
    EXPECT_FALSE(stored.startsWith(QStringLiteral("xyz")));
    EXPECT_EQ(ReadConnectionParam(c, QStringLiteral("FreshCopyConnectionString")), AddPasswordToConnectionString(conn.get()));

    auto copy = CopyConnectionSettings(conn.get());
    EXPECT_FALSE(copy->isOpen());
    EXPECT_EQ(copy->connectionTimeout(), 45);
    EXPECT_TRUE(copy->reopen());

    // Saving the main string ends the program after message 326.
    ui().clear();
    EXPECT_THROW(SaveORVConnectionString(c, conn.get()), ProgramTerminated);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ConnectionSavedProgramCloses});
}

// A main database from before every upgrade step: the base tables, less the tables and columns
// named ("table" or "table.column").
void createOlderDatabase(Connection& c, const QStringList& omitted = {})
{
    for (TableDef t : baseMainTables()) {
        if (omitted.contains(t.name))
            continue;
        t.columns.removeIf([&](const ColumnDef& col) { return omitted.contains(t.name + QLatin1Char('.') + col.name); });
        c.execute(createTableSql(t, c.engine()));
    }
    c.forgetSchemaCache();
}

TEST_P(MainConnectionTest, TheUpgradeWritesItsProgressOnTheStartWindowInTheInterfaceLanguage)
{
    createOlderDatabase(db());
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
    InitTTW(ctx());
    ui().startWindow = true;
    QString cs = database().connectionString();
    ASSERT_TRUE(OpenDatabase(ctx(), cs));
    const QString checking = QStringLiteral("Проверка структуры базы данных...");
    ASSERT_FALSE(ui().startLog.isEmpty());
    EXPECT_EQ(ui().startLog.first(), checking);
    EXPECT_TRUE(ui().startLog.contains(QStringLiteral("Таблица [point] Поле [agent_si_allow] Проверка структуры таблицы...")));
    EXPECT_TRUE(ui().startLog.contains(QStringLiteral("Таблица [discount_rules] Проверка наличия таблицы...")));

    // The next open checks every item again, the same lines going by.
    QStringList first = ui().startLog;
    ui().clear();
    ASSERT_TRUE(OpenDatabase(ctx(), cs));
    QStringList again = ui().startLog;
    first.sort();
    again.sort();
    EXPECT_EQ(again, first);

    // Without the start window nothing is written.
    ui().startWindow = false;
    ui().clear();
    ASSERT_TRUE(OpenDatabase(ctx(), cs));
    EXPECT_TRUE(ui().startLog.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A failing step refuses the open; a failing one-time migration does not. Whatever failed, the
// user sees one box naming each failure (where it arose and why), and report.txt has one block
// for each.
TEST_P(MainConnectionTest, AnUpgradeFailureShowsOneBoxAndIsReportedOnce)
{
    struct Case {
        QStringList omitted;
        bool opens;
        QStringList procedures;   // in the order they failed
    };
    const Case cases[] = {
        {{QStringLiteral("kat")}, false, {QStringLiteral("base_updater")}},
        {{QStringLiteral("point.saldo_dol")}, true, {QStringLiteral("ZadCalcNakl")}},
        {{QStringLiteral("point.saldo_dol"), QStringLiteral("recipe_list")}, false, {QStringLiteral("ZadCalcNakl"), QStringLiteral("base_updater")}},
    };
    const QString reportFile = ctx().paths().dataFile(QStringLiteral("report.txt"));
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.omitted.join(QLatin1Char(' ')).toStdString());
        const QString folder = tempPath() + QStringLiteral("/older%1").arg(++made);
        ASSERT_TRUE(QDir().mkpath(folder));
        TestDatabase older(engine(), folder);
        createOlderDatabase(*older.connect(), c.omitted);
        QFile::remove(reportFile);
        ui().clear();

        QString cs = older.connectionString();
        EXPECT_EQ(OpenDatabase(ctx(), cs), c.opens);
        EXPECT_TRUE(ctx().hasMainConnection());
        ASSERT_EQ(ui().numbers(), QList<int>{Msg::FreeText});
        const QString shown = ui().messages[0].text;
        EXPECT_EQ(shown.startsWith(QStringLiteral("Can't update database\n\n")), !c.opens) << shown.toStdString();
        QFile report(reportFile);
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        EXPECT_EQ(text.count(QStringLiteral("CurrentFunction=")), c.procedures.size()) << text.toStdString();
        qsizetype at = 0;
        for (const QString& procedure : c.procedures) {
            EXPECT_TRUE(text.contains(QStringLiteral("CurrentFunction=") + procedure)) << text.toStdString();
            const qsizetype named = shown.indexOf(procedure + QStringLiteral(": "));
            EXPECT_GE(named, at) << procedure.toStdString() << " in " << shown.toStdString();
            at = named;
        }
        ctx().setMainConnection(nullptr);
    }
}

// A main database file of no bytes outside the data folder is named and the user asked before
// the schema is written into it; Cancel leaves it as it is. (The data folder's own empty file is
// made whole without a question: see AMainDatabaseWithoutTablesGetsTheWholeSchema.)
TEST(MainDatabaseFile, AnEmptyOneElsewhereIsNamedAndAskedAbout)
{
    QTemporaryDir dir;
    TestWorkstation w(dir.path(), QString());
    const QString file = dir.filePath(QStringLiteral("elsewhere/books.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    for (const int answer : {vbCancel, vbOK}) {
        SCOPED_TRACE(answer);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        w.ui.clear();
        w.ui.answers.enqueue(answer);
        QString cs = QStringLiteral("Provider=SQLite;Data Source=") + file;
        EXPECT_EQ(OpenDatabase(*w.ctx, cs), answer == vbOK);
        ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::MainDatabaseFileEmptyQuestion});
        EXPECT_EQ(w.ui.messages[0].params.value(0), QDir::toNativeSeparators(file));
        EXPECT_EQ(w.ui.messages[0].buttons % 16, vbOKCancel);
        EXPECT_EQ(QFileInfo(file).size() > 0, answer == vbOK);
        w.ctx->setMainConnection(nullptr);
        if (answer == vbOK) {
            // Now a database: the next open asks nothing.
            w.ui.clear();
            EXPECT_TRUE(OpenDatabase(*w.ctx, cs));
            EXPECT_TRUE(w.ui.messages.isEmpty());
            w.ctx->setMainConnection(nullptr);
        }
    }
}

ORV_ON_BOTH_ENGINES(MainConnectionTest);

// A main database file that is no database is named to the user and left exactly as it is: a
// later start neither replaces it nor opens something else in its place.
TEST(MainDatabaseFile, ADamagedOneIsNamedAndNeverReplaced)
{
    QTemporaryDir dir;
    TestWorkstation w(dir.path(), QString());
    const QString file = w.ctx->paths().dataFile(defaultMainDatabaseFileName());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray garbage = QByteArray("not the books ").repeated(500);
    f.write(garbage);
    f.close();

    ASSERT_NO_THROW(installDefaultMainDatabase(w.ctx->paths()));
    QString cs;
    EXPECT_FALSE(OpenDatabase(*w.ctx, cs));
    ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::DatabaseFileUnusable});
    EXPECT_EQ(w.ui.messages[0].params.value(0), file);
    EXPECT_TRUE(w.ui.messages[0].text.contains(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

// Why the file is no database is told in the interface's language: the engine's own words are
// the word table's.
TEST(MainDatabaseFile, WhyADamagedOneCannotBeUsedIsToldInTheInterfacesLanguage)
{
    QTemporaryDir dir;
    TestWorkstation w(dir.path(), QString());
    SetLocalParam(*w.ctx, QStringLiteral("code_lng"), 0);
    const QString file = w.ctx->paths().dataFile(defaultMainDatabaseFileName());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("not the books ").repeated(500));
    f.close();
    QString cs;
    EXPECT_FALSE(OpenDatabase(*w.ctx, cs));
    ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::DatabaseFileUnusable});
    EXPECT_EQ(w.ui.messages[0].params.value(1), QStringLiteral("файл не является базой данных"));
}

// A main database file the workstation may read and not write opened as it was, and its first
// write failed, in whatever the user did first. It is named at the start and not used.
TEST(MainDatabaseFile, AReadOnlyOneIsNamedAndNotUsed)
{
    QTemporaryDir dir;
    TestWorkstation w(dir.path(), QString());
    const QString file = dir.filePath(QStringLiteral("elsewhere/books.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    {
        Connection make;
        ASSERT_TRUE(make.open(QStringLiteral("Provider=SQLite;Data Source=") + file, true));
        createMainSchemaIfEmpty(make);
    }
    QString cs = QStringLiteral("Provider=SQLite;Data Source=") + file;
    {
        ReadOnlyFile readOnly(file);
        if (!readOnly.made())
            GTEST_SKIP() << "the file cannot be made read-only here";
        EXPECT_FALSE(OpenDatabase(*w.ctx, cs));
        ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::DatabaseFileUnusable});
        EXPECT_EQ(w.ui.messages[0].params.value(0), QDir::toNativeSeparators(file));
        EXPECT_TRUE(w.ui.messages[0].text.contains(QLatin1String("read-only"))) << w.ui.messages[0].text.toStdString();
        EXPECT_FALSE(w.ctx->hasMainConnection());
        // The refused start leaves no side file of the journal behind, with the access of a file
        // it could not write.
        for (const char* side : {"-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(file + QLatin1String(side))) << side;
    }

    // Side files an earlier program left read-only beside the file (the shared-memory index as a
    // reading connection leaves it, not empty) get their owner's write access back. With the
    // file made writable, the next start opens it.
    for (const char* side : {"-wal", "-shm"}) {
        QFile f(file + QLatin1String(side));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (QLatin1String(side) == QLatin1String("-shm"))
            f.write(QByteArray(32768, '\0'));
        f.close();
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner));
    }
    w.ui.clear();
    EXPECT_TRUE(OpenDatabase(*w.ctx, cs)) << numberList(w.ui.numbers());
    EXPECT_TRUE(w.ui.messages.isEmpty()) << numberList(w.ui.numbers());
    for (const char* side : {"-wal", "-shm"})
        EXPECT_TRUE(QFile::permissions(file + QLatin1String(side)) & QFileDevice::WriteOwner) << side;
    w.ctx->setMainConnection(nullptr);
}

// Overwrites `length` bytes at `share` of the file with 0xFF: its pages there are damaged, its
// header and first pages stay as they were.
void damagePagesOf(const QString& file, double share, qint64 length)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(double(f.size()) * share) / 4096 * 4096));
    f.write(QByteArray(length, char(0xFF)));
}

// A main database file whose header and table list read well but whose pages further in are
// damaged is refused with the faults the check found, as the workstation's own databases are,
// and left as it is. A file over 64 MB is checked whole at its first start of a day only.
TEST(MainDatabaseFile, DamagedPagesAreFoundBeforeTheBooksAreUsed)
{
    struct Case {
        const char* what;
        int megabytes;
    };
    for (const Case& size : {Case{"small", 2}, Case{"large", 70}}) {
        SCOPED_TRACE(size.what);
        QTemporaryDir dir;
        TestWorkstation w(dir.path(), QString());
        QDateTime now(QDate(2025, 3, 3), QTime(9, 0));
        w.ctx->setClock([&now] { return now; });
        const QString file = dir.path() + QStringLiteral("/books.db");
        {
            Connection c;
            ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + file, true));
            createMainSchema(c);
            c.execute(QStringLiteral("create table pictures (picture blob)"));
            c.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?)"
                                     " insert into pictures select randomblob(1024 * 1024) from n"),
                      {size.megabytes});
        }
        QString cs = QStringLiteral("Provider=SQLite;Data Source=") + file;
        if (size.megabytes > 64) {
            // Sound at the day's first start; damaged after it, it is not looked at again that day.
            ASSERT_TRUE(OpenDatabase(*w.ctx, cs));
            w.ctx->setMainConnection(nullptr);
            damagePagesOf(file, 0.5, 64 * 1024);
            EXPECT_TRUE(OpenDatabase(*w.ctx, cs));
            w.ctx->setMainConnection(nullptr);
            EXPECT_TRUE(w.ui.messages.isEmpty());
            now = now.addDays(1);
        } else {
            damagePagesOf(file, 0.5, 64 * 1024);
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray damaged = f.readAll();
        f.close();

        EXPECT_FALSE(OpenDatabase(*w.ctx, cs));
        EXPECT_FALSE(w.ctx->hasMainConnection());
        ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::MainDatabaseDamaged});
        const auto& params = w.ui.messages[0].params;
        EXPECT_EQ(params.value(0), QDir::toNativeSeparators(file));
        EXPECT_FALSE(params.value(1).isEmpty());
        EXPECT_GT(params.value(2).toInt(), 0);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), damaged);
    }
}

} // namespace
