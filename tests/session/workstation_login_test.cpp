// The books on a server set up as docs/POSTGRESQL.md says: an owner of their own, the roles
// the server-roles script makes, a workstation login in the workstations' role, on a cluster
// whose logins over loopback check their passwords.
#include "clients/user_card.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "maintenance/hooked_reserve_copy_dialogs.h"
#include "maintenance/reserve_copy.h"
#include "maintenance/shop_export.h"
#include "platform/report/report_connection.h"
#include "posting/settlements/cash_order.h"
#include "schema/books_rights.h"
#include "schema/schema_def.h"
#include "session/books_owner.h"
#include "session/main_connection.h"
#include "session/passwd.h"
#include "session/posting_transaction.h"
#include "session/user_passwords.h"
#include "shell/login.h"
#include "support/db_fixture.h"
#include "support/password_checked_server.h"
#include "workstation/context.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

class WorkstationLogin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_server = new PasswordCheckedServer;
        if (!s_server->start(s_why)) {
            delete s_server;
            s_server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        if (!s_server) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "CI=true but no password-checked PostgreSQL cluster could be started: " << s_why.toStdString();
            GTEST_SKIP() << s_why.toStdString();
        }
        ASSERT_TRUE(m_dir.isValid());
        const int n = ++s_books;
        m_database = QStringLiteral("books%1").arg(n);
        m_owner = QStringLiteral("books_owner%1").arg(n);
        m_shop = QStringLiteral("shop%1").arg(n);
        setUpAsTheDocsSay();
    }

    // docs/POSTGRESQL.md, "Setting up the server", step by step.
    void setUpAsTheDocsSay()
    {
        // 1. The owner and the database.
        admin(QStringLiteral("createuser"), {m_owner});
        admin(QStringLiteral("psql"), {QStringLiteral("-c"), QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(m_owner, ownerPassword())});
        admin(QStringLiteral("createdb"), {QStringLiteral("--owner=") + m_owner, QStringLiteral("--encoding=UTF8"), QStringLiteral("--template=template0"), m_database});
        // 2. The roles and the function that makes report logins, by the script beside the program.
        const QString script = m_dir.filePath(serverRolesScriptFileName());
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(serverRolesScript().toUtf8());
        f.close();
        admin(QStringLiteral("psql"), {QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), m_database, QStringLiteral("-f"), script});
        // 3. The tables, by an administrator's start on the empty database; user "1" as the
        // first start makes it.
        m_administrator = std::make_unique<TestWorkstation>(m_dir.filePath(QStringLiteral("administrator")), QString());
        QString owner = ownerConnectionString();
        ASSERT_TRUE(OpenDatabase(*m_administrator->ctx, owner)) << testing::PrintToString(m_administrator->ui.numbers());
        ASSERT_TRUE(ensureAdministrator(*m_administrator->ctx));
        m_administrator->ui.clear();
        // 4. The workstation's login in the workstations' role.
        admin(QStringLiteral("createuser"), {m_shop});
        admin(QStringLiteral("psql"), {QStringLiteral("-c"), QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(m_shop, shopPassword())});
        admin(QStringLiteral("psql"), {QStringLiteral("-c"), QStringLiteral("GRANT %1 TO %2").arg(workstationsRoleName(m_owner), m_shop)});
    }

    void admin(const QString& program, const QStringList& arguments)
    {
        const PasswordCheckedServer::ClientRun run = s_server->client(program, arguments);
        ASSERT_EQ(run.exitCode, 0) << program.toStdString() << ": " << run.errors.toStdString();
    }

    QString ownerPassword() const { return QStringLiteral("owner pw ") + m_owner; }
    QString shopPassword() const { return QStringLiteral("shop pw ") + m_shop; }
    QString ownerConnectionString() const { return s_server->loginConnectionString(m_owner, ownerPassword(), m_database); }
    QString shopConnectionString() const { return s_server->loginConnectionString(m_shop, shopPassword(), m_database); }

    // The workstation's start: the program opens the books under the workstation's login.
    TestWorkstation& startWorkstation(const QString& folder = QStringLiteral("shop"))
    {
        m_workstation = std::make_unique<TestWorkstation>(m_dir.filePath(folder), QString());
        QString cs = shopConnectionString();
        m_opened = OpenDatabase(*m_workstation->ctx, cs);
        return *m_workstation;
    }

    // One statement through psql as `user`, as someone holding that login's password would.
    PasswordCheckedServer::ClientRun psqlAs(const QString& user, const QString& password, const QString& sql) const
    {
        return s_server->client(QStringLiteral("psql"),
                                {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-v"),
                                 QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), m_database, QStringLiteral("-c"), sql},
                                user, password);
    }

    static inline PasswordCheckedServer* s_server = nullptr;
    static inline QString s_why;
    static inline int s_books = 0;
    QTemporaryDir m_dir;
    QString m_database;
    QString m_owner;
    QString m_shop;
    std::unique_ptr<TestWorkstation> m_administrator;
    std::unique_ptr<TestWorkstation> m_workstation;
    bool m_opened = false;
};

// Logged in with psql as the workstation's login: what the work needs it may do, what only the
// owner or the server's administrator may do it may not. What it still may do beyond the
// program's own checks is what README's line says.
TEST_F(WorkstationLogin, MayDoTheWorkAndNothingOfTheOwnersOrTheServers)
{
    TestWorkstation& ws = startWorkstation();
    ASSERT_TRUE(m_opened) << testing::PrintToString(ws.ui.numbers());
    EXPECT_TRUE(ws.ui.messages.isEmpty()) << testing::PrintToString(ws.ui.numbers());
    Connection& owner = m_administrator->ctx->mainConnection();
    WritePasswdByNumber(*m_administrator->ctx, 1, QStringLiteral("admin's secret"));
    owner.execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value) values ('MapsServiceKey', 0, 'maps-key-1')"));
    const QString ownerPid = owner.scalar(QStringLiteral("select pg_backend_pid()")).toString();
    const QString logins = reportLoginMakerRoleName(m_owner);

    enum Outcome { Runs, Refused };
    struct Case {
        QString sql;
        Outcome outcome;
        QString answer = {};   // what a statement that runs answers, when it matters
    };
    const QList<Case> cases = {
        // The work.
        {QStringLiteral("select count(*) from nakl"), Runs, QStringLiteral("0")},
        {QStringLiteral("insert into izmer (izmer_name) values ('kg') returning izmer_name"), Runs, QStringLiteral("kg")},
        {QStringLiteral("update tovar set tovar_name = tovar_name"), Runs},
        {QStringLiteral("delete from izmer where izmer_name = 'kg'"), Runs},
        {QStringLiteral("select user_name from \"user\" where user_number = 1"), Runs, QStringLiteral("1")},
        // The password digests: only whether one is right, never the digest.
        {QStringLiteral("select user_passwd from \"user\""), Refused},
        {QStringLiteral("select * from \"user\""), Refused},
        {QStringLiteral("select orv_password_matches(1, 'admin''s secret')"), Runs, QStringLiteral("f")},
        {QStringLiteral("select hash_chars from orv_password_setting(1)"), Runs, QStringLiteral("43")},
        {QStringLiteral("select orv_password_replace(1, '', 'x')"), Runs, QStringLiteral("f")},
        // The structure of the books.
        {QStringLiteral("alter table nakl add column stray integer"), Refused},
        {QStringLiteral("drop table nakl"), Refused},
        {QStringLiteral("create table stray (x integer)"), Refused},
        {QStringLiteral("create function stray() returns int language sql security definer as 'select 1'"), Refused},
        {QStringLiteral("alter table orv_par disable row level security"), Refused},
        // Roles, and the server's files and programs.
        {QStringLiteral("create role intruder login"), Refused},
        {QStringLiteral("grant pg_execute_server_program to %1").arg(m_shop), Refused},
        {QStringLiteral("grant %1 to %2").arg(logins, m_shop), Refused},
        {QStringLiteral("set role %1").arg(logins), Refused},
        {QStringLiteral("set role %1").arg(m_owner), Refused},
        {QStringLiteral("alter role %1 password 'taken'").arg(m_owner), Refused},
        {QStringLiteral("alter role %1 createrole").arg(m_shop), Refused},
        {QStringLiteral("copy nakl from program 'id'"), Refused},
        {QStringLiteral("copy nakl to '/tmp/orv-stray.txt'"), Refused},
        {QStringLiteral("select pg_read_file('PG_VERSION')"), Refused},
        {QStringLiteral("select pg_terminate_backend(%1)").arg(ownerPid), Refused},
        // The function that makes report logins makes nothing but report logins.
        {QStringLiteral("select orv_make_report_login('intruder', null)"), Refused},
        {QStringLiteral("select orv_make_report_login('%1', null)").arg(m_owner), Refused},
        {QStringLiteral("select orv_make_report_login('orv_rep_x; drop table nakl', null)"), Refused},
        {QStringLiteral("select orv_make_report_login('orv_rep_stray', 'plain password')"), Refused},
        // What remains possible, as README says: the rows the program writes, as any user could.
        {QStringLiteral("insert into jrn (nakl_number, kol) values (0, 1) returning kol"), Runs, QStringLiteral("1")},
        {QStringLiteral("insert into nakl (nakl_type, utv) values (1, 1) returning utv"), Runs, QStringLiteral("1")},
        {QStringLiteral("update \"user\" set admin = 1 where user_number = 1"), Runs},
        {QStringLiteral("select text_value from orv_par where param_name = 'MapsServiceKey'"), Runs, QStringLiteral("maps-key-1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const PasswordCheckedServer::ClientRun run = psqlAs(m_shop, shopPassword(), c.sql);
        if (c.outcome == Runs) {
            EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
            if (!c.answer.isEmpty()) {
                EXPECT_EQ(run.output.trimmed(), c.answer);
            }
        } else {
            EXPECT_NE(run.exitCode, 0) << "ran: " << run.output.toStdString();
            EXPECT_TRUE(run.errors.contains(QLatin1String("ERROR"))) << run.errors.toStdString();
        }
    }
    // Nothing of the owner's or the server's changed.
    EXPECT_EQ(owner.scalar(QStringLiteral("select count(*) from pg_roles where rolname in ('intruder', 'orv_rep_stray')")).toInt(), 0);
    EXPECT_FALSE(owner.scalar(QStringLiteral("select pg_has_role(?, 'pg_execute_server_program', 'MEMBER') or pg_has_role(?, ?, 'MEMBER')"),
                              {m_shop, m_shop, logins})
                     .toBool());
    EXPECT_FALSE(owner.scalar(QStringLiteral("select rolcreaterole from pg_roles where rolname = ?"), {m_shop}).toBool());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/orv-stray.txt")));
    EXPECT_EQ(owner.scalar(QStringLiteral("select count(*) from information_schema.columns where table_name = 'nakl' and column_name = 'stray'")).toInt(), 0);
    EXPECT_TRUE(CheckUserPassword(*m_administrator->ctx, 1, QStringLiteral("admin's secret")));
}

// The workstation's reports log in as the report login the books' function made for it: it
// reads what reports read and nothing else, and grants itself nothing either.
TEST_F(WorkstationLogin, ItsReportsRunUnderTheLoginTheBooksFunctionMade)
{
    TestWorkstation& ws = startWorkstation();
    ASSERT_TRUE(m_opened);
    m_administrator->ctx->mainConnection().execute(
        QStringLiteral("insert into orv_par (param_name, param_type, text_value) values ('MapsServiceKey', 0, 'maps-key-1'), ('name_firm', 0, 'Corner shop')"));
    auto report = report::openReportConnection(*ws.ctx, report::SqlAuthor::User);
    const QString role = report->scalar(QStringLiteral("select session_user")).toString();
    EXPECT_EQ(role, report::reportRoleName(m_database, report::reportWorkstation(*ws.ctx)));
    EXPECT_TRUE(ws.ui.messages.isEmpty()) << testing::PrintToString(ws.ui.numbers());
    Connection& owner = m_administrator->ctx->mainConnection();
    EXPECT_TRUE(owner.scalar(QStringLiteral("select pg_has_role(?, ?, 'MEMBER')"), {role, reportsRoleName(m_owner)}).toBool());
    EXPECT_EQ(owner.scalar(QStringLiteral("select count(*) from pg_auth_members m join pg_roles r on r.oid = m.member where r.rolname = ?"), {role}).toInt(), 1);
    // The report login's own password is the one the books keep, and the server checks it.
    const QString secret = owner.scalar(QStringLiteral("select text_value from orv_par where param_name = ?"), {report::reportLoginParameter(role)}).toString();
    ASSERT_FALSE(secret.isEmpty());

    enum Outcome { Runs, Refused };
    struct Case {
        QString sql;
        Outcome outcome;
        QString answer = {};
    };
    const QList<Case> cases = {
        {QStringLiteral("select text_value from orv_par where param_name in ('name_firm', 'MapsServiceKey')"), Runs, QStringLiteral("Corner shop")},
        {QStringLiteral("select count(*) from tovar"), Runs, QStringLiteral("0")},
        {QStringLiteral("select user_passwd from \"user\""), Refused},
        {QStringLiteral("select orv_password_matches(1, '')"), Refused},
        {QStringLiteral("delete from tovar"), Refused},
        {QStringLiteral("create role intruder"), Refused},
        {QStringLiteral("grant pg_execute_server_program to %1").arg(role), Refused},
        {QStringLiteral("select orv_make_report_login('orv_rep_other', null)"), Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const PasswordCheckedServer::ClientRun run = psqlAs(role, secret, c.sql);
        if (c.outcome == Runs) {
            EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
            if (!c.answer.isEmpty()) {
                EXPECT_EQ(run.output.trimmed(), c.answer);
            }
        } else {
            EXPECT_NE(run.exitCode, 0) << "ran: " << run.output.toStdString();
        }
    }
    EXPECT_EQ(owner.scalar(QStringLiteral("select count(*) from pg_roles where rolname in ('intruder', 'orv_rep_other')")).toInt(), 0);

    // The administrator's own workstation, whose login is the owner, gets one the same way.
    auto own = report::openReportConnection(*m_administrator->ctx, report::SqlAuthor::User);
    EXPECT_EQ(own->scalar(QStringLiteral("select session_user")).toString(), report::reportRoleName(m_database, report::reportWorkstation(*m_administrator->ctx)));
    EXPECT_TRUE(m_administrator->ui.messages.isEmpty()) << testing::PrintToString(m_administrator->ui.numbers());
}

// The program's own password checks under the workstation's login, which may not read the
// digests: a login, a change of password, an older scrambled password rehashed, the user card
// saving a user and making one.
TEST_F(WorkstationLogin, PasswordsAndUsersWorkWithoutTheDigestsBeingRead)
{
    TestWorkstation& ws = startWorkstation();
    ASSERT_TRUE(m_opened);
    Context& ctx = *ws.ctx;
    // The start's check for an administrator (the table held while it looks).
    EXPECT_FALSE(ensureAdministrator(ctx));
    EXPECT_TRUE(CheckUserPassword(ctx, 1, QString()));
    EXPECT_FALSE(CheckUserPassword(ctx, 1, QStringLiteral("x")));
    const QString stored = WritePasswdByNumber(ctx, 1, QStringLiteral("Пароль 1"));
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(CheckUserPassword(ctx, 1, QStringLiteral("Пароль 1")));
    EXPECT_FALSE(CheckUserPassword(ctx, 1, QStringLiteral("пароль 1")));
    EXPECT_FALSE(CheckUserPassword(ctx, 1, QString()));
    EXPECT_FALSE(CheckUserPassword(ctx, 999, QString()));

    // An older program's scrambled password: accepted once, then kept as a hash.
    Connection& owner = m_administrator->ctx->mainConnection();
    owner.execute(QStringLiteral("update \"user\" set user_passwd = ? where user_number = 1"), {ReadPasswd(QStringLiteral("old one"))});
    EXPECT_FALSE(CheckUserPassword(ctx, 1, QStringLiteral("wrong")));
    EXPECT_TRUE(CheckUserPassword(ctx, 1, QStringLiteral("old one")));
    EXPECT_TRUE(isPasswordHash(owner.scalar(QStringLiteral("select user_passwd from \"user\" where user_number = 1")).toString()));
    EXPECT_TRUE(CheckUserPassword(ctx, 1, QStringLiteral("old one")));

    // The user card: a user's name changed and saved, and a new user made.
    ctx.setActiveUser(1);
    UserCard card(ctx);
    card.load(1);
    card.row().setValue(QStringLiteral("user_fullname"), QStringLiteral("The administrator"));
    EXPECT_TRUE(card.save(QStringLiteral("1")));
    UserCard fresh(ctx);
    fresh.load(0);
    EXPECT_TRUE(fresh.insertIfNew(QStringLiteral("clerk"), [&] { fresh.row().setValue(QStringLiteral("user_name"), QStringLiteral("clerk")); }));
    EXPECT_GT(fresh.userNumber(), 1);
    EXPECT_EQ(owner.scalar(QStringLiteral("select user_fullname from \"user\" where user_number = 1")).toString(), QStringLiteral("The administrator"));
    EXPECT_EQ(owner.scalar(QStringLiteral("select count(*) from \"user\" where user_name = 'clerk'")).toInt(), 1);
    EXPECT_TRUE(ws.ui.messages.isEmpty()) << testing::PrintToString(ws.ui.numbers());
}

// A column dropped by hand on the server: the workstation's start, which may not add it, says
// which and that an administrator's start adds it, and opens nothing; the owner's start puts it
// back, and the workstation starts again.
TEST_F(WorkstationLogin, AMissingColumnStopsTheWorkstationsStartUntilTheOwnersStartAddsIt)
{
    Connection& owner = m_administrator->ctx->mainConnection();
    owner.execute(QStringLiteral("alter table nakl drop column bonuspaid"));
    TestWorkstation& ws = startWorkstation();
    EXPECT_FALSE(m_opened);
    ASSERT_EQ(ws.ui.numbers(), QList<int>{Msg::BooksLackWhatTheOwnerAdds});
    EXPECT_EQ(ws.ui.messages[0].params.value(0), QStringLiteral("the column nakl.BonusPaid"));
    EXPECT_EQ(ws.ui.messages[0].params.value(1), m_shop);
    EXPECT_EQ(owner.scalar(QStringLiteral("select count(*) from information_schema.columns where table_name = 'nakl' and column_name = 'bonuspaid'")).toInt(), 0);

    QString cs = ownerConnectionString();
    ASSERT_TRUE(OpenDatabase(*m_administrator->ctx, cs));
    EXPECT_EQ(m_administrator->ctx->mainConnection()
                  .scalar(QStringLiteral("select count(*) from information_schema.columns where table_name = 'nakl' and column_name = 'bonuspaid'"))
                  .toInt(),
              1);
    TestWorkstation& again = startWorkstation(QStringLiteral("shop again"));
    EXPECT_TRUE(m_opened);
    EXPECT_TRUE(again.ui.messages.isEmpty()) << testing::PrintToString(again.ui.numbers());
}

// A workstation login that may make roles, as the earlier set-up had it: the start warns once a
// session, naming the login; the login without the right is not warned.
TEST_F(WorkstationLogin, ALoginThatMayMakeRolesIsWarnedOnceASession)
{
    admin(QStringLiteral("psql"), {QStringLiteral("-c"), QStringLiteral("ALTER ROLE %1 CREATEROLE").arg(m_shop)});
    TestWorkstation& ws = startWorkstation();
    ASSERT_TRUE(m_opened);
    ASSERT_EQ(ws.ui.numbers(), QList<int>{Msg::LoginMayMakeRoles});
    EXPECT_EQ(ws.ui.messages[0].params.value(0), m_shop);
    QString cs = shopConnectionString();
    ASSERT_TRUE(OpenDatabase(*ws.ctx, cs));
    EXPECT_EQ(ws.ui.numbers().size(), 1);

    admin(QStringLiteral("psql"), {QStringLiteral("-c"), QStringLiteral("ALTER ROLE %1 NOCREATEROLE").arg(m_shop)});
    TestWorkstation& without = startWorkstation(QStringLiteral("shop without"));
    ASSERT_TRUE(m_opened);
    EXPECT_TRUE(without.ui.messages.isEmpty()) << testing::PrintToString(without.ui.numbers());
}

// The administrator's tools that read or replace the whole books run in the owner's session:
// at a workstation's login they say so and change nothing.
TEST_F(WorkstationLogin, TheAdministratorsToolsNeedTheOwnersLogin)
{
    TestWorkstation& ws = startWorkstation();
    ASSERT_TRUE(m_opened);
    EXPECT_FALSE(ShopDescExport(*ws.ctx));
    ASSERT_EQ(ws.ui.numbers(), QList<int>{Msg::ToolNeedsBooksOwner});
    EXPECT_EQ(ws.ui.messages[0].params.value(1), m_shop);
    EXPECT_FALSE(QFileInfo::exists(shopDatabasePath(*ws.ctx)));

    // The server's reserve copy and its restore: refused before a file is asked for.
    HookedReserveCopyDialogs dialogs;
    int asked = 0;
    dialogs.onNow = [] { return QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3)); };
    dialogs.onSave = [&](const QString&, const QString&, const QString&) { return ++asked, m_dir.filePath(QStringLiteral("ws.orvpgbk")); };
    dialogs.onOpen = [&](const QString&, const QString&, const QString&, const QString&) { return ++asked, m_dir.filePath(QStringLiteral("ws.orvpgbk")); };
    const auto refused = [&](const char* tool, const std::function<bool()>& run) {
        ws.ui.clear();
        EXPECT_FALSE(run()) << tool;
        ASSERT_EQ(ws.ui.numbers(), QList<int>{Msg::ToolNeedsBooksOwner}) << tool;
        EXPECT_EQ(ws.ui.messages[0].params.value(1), m_shop) << tool;
    };
    refused("copy", [&] { return SaveBaseArchSub(*ws.ctx, ReserveCopyMode::Command, dialogs); });
    refused("restore", [&] { return RestoreBaseArchSub(*ws.ctx, dialogs); });
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("ws.orvpgbk"))));
    EXPECT_TRUE(booksOwnerOrSay(*m_administrator->ctx, QStringLiteral("a tool")));
    EXPECT_TRUE(m_administrator->ui.messages.isEmpty());
}

// The documents it works on: a cash document the owner's start has the reference rows for is
// approved and rolled back under the workstation's login, the rights of its user read there.
TEST_F(WorkstationLogin, ApprovesAndRollsBackADocumentUnderItsOwnLogin)
{
    Connection& owner = m_administrator->ctx->mainConnection();
    const auto added = [&](const QString& sql, const QVariantList& values) {
        QVariantList key;
        owner.executeReturning(sql, values, &key);
        return key.value(0).toInt();
    };
    const int store = added(QStringLiteral("insert into point (name_point, post) values ('Store', 0) returning point_number"), {});
    const int client = added(QStringLiteral("insert into point (name_point, post) values ('Client', 1) returning point_number"), {});
    const int article = added(QStringLiteral("insert into articl (articl_name, act_pass) values ('Goods', 0) returning articl_number"), {});
    QStringList rights;
    for (const QString& column : owner.tableColumns(QStringLiteral("user_rights")))
        if (column.front().isDigit())
            rights << QStringLiteral("%1 = 1").arg(sqlIdentifier(column));
    owner.execute(QStringLiteral("update \"user\" set days_backward = 3650, days_forward = 3650 where user_number = 1"));
    owner.execute(QStringLiteral("insert into user_rights (user_number, point_number) values (1, ?)"), {store});
    owner.execute(QStringLiteral("update user_rights set %1 where user_number = 1").arg(rights.join(QStringLiteral(", "))));
    const QDateTime today(QDate::currentDate(), QTime(10, 0));
    const int slip = added(QStringLiteral("insert into nakl (nakl_type, doc_number, point1_number, point2_number, articl_number, kurs, date_nakl, date_utv,"
                                          " rash_prih, utv, sum_rozn, sum_dol) values (7, '1', ?, ?, ?, 1, ?, ?, 1, 0, 50, 50) returning nakl_number"),
                           {store, client, article, today, today});

    TestWorkstation& ws = startWorkstation();
    ASSERT_TRUE(m_opened);
    Context& ctx = *ws.ctx;
    ctx.setActiveUser(1);
    ctx.setActivePointNumber(store);
    EXPECT_TRUE(RunPostingTransaction(ctx, QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx, slip, 1); }))
        << testing::PrintToString(ws.ui.numbers());
    EXPECT_EQ(owner.scalar(QStringLiteral("select utv from nakl where nakl_number = ?"), {slip}).toInt(), 1);
    EXPECT_TRUE(RunPostingTransaction(ctx, QStringLiteral("CashOrderOtk"), [&] { return CashOrderOtk(ctx, slip); }))
        << testing::PrintToString(ws.ui.numbers());
    EXPECT_EQ(owner.scalar(QStringLiteral("select utv from nakl where nakl_number = ?"), {slip}).toInt(), 0);
    EXPECT_TRUE(ws.ui.messages.isEmpty()) << testing::PrintToString(ws.ui.numbers());
}

} // namespace
