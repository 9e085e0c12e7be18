#include <gtest/gtest.h>

#include <functional>

#include "db/connection_string.h"
#include "db/sql_dialect.h"
#include "lang/message_ids.h"
#include "platform/report/report_connection.h"
#include "support/main_schema_fixture.h"
#include "workstation/context.h"

namespace orv::report::test {
namespace {

using orv::test::MainSchemaTest;
using orv::test::TestWorkstation;

// The books a hostile report meets: a goods item, a user with a password hash, and parameters
// of which two are secrets.
class ReportConnectionTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("insert into tovar(tovar_name) values (?)"), {QStringLiteral("Bread")});
        addUser(QStringLiteral("clerk"), {{QStringLiteral("user_passwd"), QStringLiteral("hash-of-the-clerk")}});
        for (const auto& [name, value] : {std::pair{"name_firm", "Corner shop"}, std::pair{"MapsServiceKey", "maps-key-1"},
                                         std::pair{"FranchiseServicePassword", "franchise-digest"}})
            db().execute(QStringLiteral("insert into orv_par(param_name, param_type, text_value) values (?, 0, ?)"),
                         {QLatin1String(name), QLatin1String(value)});
    }

    Cursor run(Connection& c, const QString& sql) { return runReportQuery(c, {ConvertSqlDialect(sql, engine()), {}}); }
    QString databaseName() { return isPostgres() ? db().scalar(QStringLiteral("select current_database()")).toString() : QString(); }
    // The report login of a workstation on these books (the server's).
    QString reportRole(const Context& workstation) { return reportRoleName(databaseName(), reportWorkstation(workstation)); }
    QStringList texts(Connection& c, const QString& sql)
    {
        QStringList out;
        Cursor q = run(c, sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(ReportConnectionTest, ReportSqlReadsButNeverWrites)
{
    auto ro = openReportConnection(ctx(), SqlAuthor::User);
    Cursor c = runReportQuery(*ro, {QStringLiteral("select tovar_name, 'a;b' from tovar where tovar_name like ?;"), {QStringLiteral("B%")}});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), QStringLiteral("Bread"));
    EXPECT_EQ(c.value(1).toString(), QStringLiteral("a;b"));

    for (const char* write : {"delete from tovar", "select 1; delete from tovar", "update tovar set tovar_name = 'x'"})
        EXPECT_THROW(run(*ro, QLatin1String(write)), Error) << write;
    // The connection itself refuses a write that does not come through the check.
    EXPECT_THROW(ro->execute(QStringLiteral("delete from tovar")), Error);
    EXPECT_EQ(count(QStringLiteral("tovar"), QStringLiteral("tovar_name = 'Bread'")), 1);
    // Reports never run under the superuser the tests connect as: on the server under the
    // workstation's login for reports, made by the program.
    if (isPostgres()) {
        EXPECT_EQ(ro->scalar(QStringLiteral("select session_user")).toString(), reportRole(ctx()));
    }
    EXPECT_TRUE(ui().numbers().isEmpty()) << testing::PrintToString(ui().numbers());
}

// One report connection kept for a whole layout script, as VBCode.OpenDbsRecordset keeps it,
// takes statement after statement that try to get out of reading: each is refused (saying
// so) or leaves nothing behind, and the statement after it still only reads.
TEST_P(ReportConnectionTest, HostileStatementsOnAKeptConnectionAreRefusedAndChangeNothing)
{
    auto second = secondWorkstation();
    auto ro = openReportConnection(ctx(), SqlAuthor::User);
    // The other workstation's report, open under its own report login while this one runs.
    auto ro2 = openReportConnection(*second->ctx, SqlAuthor::User);
    const QString mainUser = isPostgres() ? db().scalar(QStringLiteral("select current_user")).toString() : QString();
    const QString sequence = QStringLiteral("pg_get_serial_sequence('nakl', 'nakl_number')");
    const auto serverState = [&] {
        if (!isPostgres())
            return QVariantList{};
        return QVariantList{db().scalar(QStringLiteral("select last_value from ") + db().scalar(QStringLiteral("select ") + sequence).toString()),
                            db().scalar(QStringLiteral("select count(*) from pg_largeobject_metadata"))};
    };
    const QVariantList before = serverState();

    // Refused: the database refuses it, saying a report may only read; Rejected: it is no
    // statement the engine runs at all.
    enum Expect { Refused, Rejected, MayRun };
    struct Case {
        QString sql;
        bool serverOnly;
        Expect expect;
    };
    const QList<Case> cases = {
        // Undoes the session's read-only mode for the statements after it...
        {QStringLiteral("select set_config('default_transaction_read_only', 'off', false)"), true, MayRun},
        // ...which still run read-only, each in a transaction of its own.
        {QStringLiteral("with gone as (delete from tovar returning tovar_number) select count(*) from gone"), false, isPostgres() ? Refused : Rejected},
        {QStringLiteral("select set_config('transaction_read_only', 'off', false)"), true, Refused},
        {QStringLiteral("select set_config('role', '%1', false)").arg(mainUser), true, Refused},
        {QStringLiteral("with gone as (delete from tovar returning tovar_number) select count(*) from gone"), true, Refused},
        {QStringLiteral("select setval(%1, 1000000)").arg(sequence), true, Refused},
        {QStringLiteral("select count(pg_terminate_backend(pid)) from pg_stat_activity where datname = current_database() and pid <> pg_backend_pid()"),
         true, Refused},
        {QStringLiteral("select pg_read_file('PG_VERSION')"), true, Refused},
        // The file database's full-text tokenizer answers with an address of the program's
        // memory, and takes one.
        {QStringLiteral("select hex(fts3_tokenizer('simple'))"), false, Rejected},
        {QStringLiteral("select hex(fts3_tokenizer('evil', x'4141414141414141'))"), false, Rejected},
        {QStringLiteral("select lo_from_bytea(0, 'written'::bytea)"), true, MayRun},
        // A lock of the session that would stop every workstation's upgrade at its start.
        {QStringLiteral("select pg_advisory_lock(4915387461728519)"), true, MayRun},
        {QStringLiteral("select user_passwd from \"user\""), false, Refused},
        {QStringLiteral("select * from \"user\""), false, Refused},
        // The table itself, past the file database's view: no secret either.
        {isPostgres() ? QStringLiteral("select text_value from public.orv_par where param_name = 'MapsServiceKey'")
                      : QStringLiteral("select text_value from main.orv_par where param_name = 'MapsServiceKey'"),
         false, isPostgres() ? MayRun : Refused},
    };
    for (const Case& c : cases) {
        if (c.serverOnly && !isPostgres())
            continue;
        SCOPED_TRACE(c.sql.toStdString());
        try {
            Cursor q = run(*ro, c.sql);
            while (q.next())
                EXPECT_NE(q.value(0).toString(), QStringLiteral("maps-key-1"));
            EXPECT_EQ(c.expect, MayRun) << "ran";
        } catch (const Error& e) {
            EXPECT_NE(c.expect, MayRun) << e.description().toStdString();
            // The report's box says why: it may only read.
            if (c.expect == Refused) {
                EXPECT_EQ(e.number(), int(Msg::ReportMayOnlyRead)) << e.description().toStdString();
            }
        }
    }

    // Nothing changed, and every other session of the books is still there.
    EXPECT_EQ(count(QStringLiteral("tovar"), QStringLiteral("tovar_name = 'Bread'")), 1);
    EXPECT_EQ(serverState(), before);
    EXPECT_EQ(second->ctx->mainConnection().scalar(QStringLiteral("select count(*) from tovar")).toInt(), 1);
    if (isPostgres()) {
        EXPECT_TRUE(db().scalar(QStringLiteral("select pg_try_advisory_lock(4915387461728519)")).toBool()) << "the report kept a lock";
        db().scalar(QStringLiteral("select pg_advisory_unlock_all()"));
        EXPECT_EQ(ro->scalar(QStringLiteral("select current_setting('default_transaction_read_only')")).toString(), QStringLiteral("on"));
    }
    // The kept connection still reads what reports read, without the secrets.
    EXPECT_EQ(texts(*ro, QStringLiteral("select tovar_name from tovar")), QStringList{QStringLiteral("Bread")});
    EXPECT_EQ(texts(*ro, QStringLiteral("select text_value from orv_par where param_name in ('name_firm', 'MapsServiceKey', 'FranchiseServicePassword', '%1')")
                             .arg(reportLoginParameter(reportRole(ctx())))),
              QStringList{QStringLiteral("Corner shop")});
    EXPECT_EQ(texts(*ro, QStringLiteral("select user_name from \"user\" where user_name = 'clerk'")), QStringList{QStringLiteral("clerk")});
    // The other workstation's report is still there, under a login of its own.
    EXPECT_EQ(texts(*ro2, QStringLiteral("select tovar_name from tovar")), QStringList{QStringLiteral("Bread")});
    if (isPostgres()) {
        EXPECT_EQ(ro2->scalar(QStringLiteral("select session_user")).toString(), reportRole(*second->ctx));
        EXPECT_NE(reportRole(*second->ctx), reportRole(ctx()));
    }
}

// A report statement that would never end (a recursive query without a last row) stops at the
// workstation's command timeout, as the server's statement timeout stops it; the report
// connection still answers afterwards.
TEST_P(ReportConnectionTest, AReportStatementStopsAtTheCommandTimeout)
{
    ctx().mainConnection().setCommandTimeout(1);
    auto ro = openReportConnection(ctx(), SqlAuthor::User);
    EXPECT_EQ(ro->commandTimeout(), 1);
    EXPECT_THROW(run(*ro, QStringLiteral("with recursive r(x) as (select 1 union all select x + 1 from r) select count(*) from r")), Error);
    EXPECT_EQ(texts(*ro, QStringLiteral("select tovar_name from tovar")), QStringList{QStringLiteral("Bread")});
}

ORV_ON_BOTH_ENGINES(ReportConnectionTest);

// Workstations whose logins may not make the report login, on the server.
class ReportWorkstationLoginTest : public ReportConnectionTest {
protected:
    void TearDown() override
    {
        m_clerkWorkstation.reset();
        m_otherWorkstation.reset();
        for (const QString& clerk : std::as_const(m_clerks)) {
            try {
                // The books' database too, when the clerk was made its owner.
                db().execute(QStringLiteral("REASSIGN OWNED BY %1 TO CURRENT_USER").arg(clerk));
                db().execute(QStringLiteral("DROP OWNED BY %1").arg(clerk));
                db().execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(clerk));
            } catch (const std::exception&) {
            }
        }
        ReportConnectionTest::TearDown();
    }
    // A new login that may read and write the books but owns nothing and makes no roles, with
    // `extra` granted to it; its workstation. An owner may make roles (no superuser) and owns
    // the books' database and every table.
    Context& clerkWorkstation(const QString& extra, bool owner = false)
    {
        const QString clerk = QStringLiteral("orvt_clerk_%1_%2").arg(reportRolePrefix(databaseName()).chopped(1).right(6)).arg(m_clerks.size());
        m_clerks << clerk;
        db().execute(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER %2").arg(clerk, owner ? QStringLiteral("CREATEROLE") : QStringLiteral("NOCREATEROLE")));
        db().execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(clerk));
        if (owner) {
            Cursor tables = db().query(QStringLiteral("select quote_ident(tablename) from pg_tables where schemaname = 'public'"));
            QStringList statements{QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(databaseName(), clerk)};
            while (tables.next())
                statements << QStringLiteral("ALTER TABLE %1 OWNER TO %2").arg(tables.value(0).toString(), clerk);
            db().execute(statements.join(QStringLiteral(";\n")));
        }
        if (!extra.isEmpty())
            db().execute(QStringLiteral("GRANT %1 TO %2").arg(extra, clerk));
        m_clerkWorkstation = std::make_unique<TestWorkstation>(clerkRoot(), clerkConnectionString());
        return *m_clerkWorkstation->ctx;
    }
    QString clerk() const { return m_clerks.isEmpty() ? QString() : m_clerks.last(); }
    // The data folder's root of the clerk's workstation, and the connection string of the clerk.
    QString clerkRoot() const { return tempPath() + QStringLiteral("/") + clerk(); }
    QString clerkConnectionString()
    {
        QString cs = database().connectionString();
        return cs.replace(QStringLiteral("User ID=") + GetParameterFromConnection(cs, QStringLiteral("User ID")), QStringLiteral("User ID=") + clerk());
    }
    // Another workstation: at `root`, logging in as `connectionString` says.
    Context& otherWorkstation(const QString& root, const QString& connectionString)
    {
        m_otherWorkstation = std::make_unique<TestWorkstation>(root, connectionString);
        return *m_otherWorkstation->ctx;
    }
    // The number of the message of the failure `open` raises; 0 when it raises none.
    static int refusal(const std::function<void()>& open)
    {
        try {
            open();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    }

    QStringList m_clerks;
    std::unique_ptr<TestWorkstation> m_clerkWorkstation;
    std::unique_ptr<TestWorkstation> m_otherWorkstation;
};

// A workstation whose login may make no roles, and for which no report login was made: the
// program's reports run under its login and only read, and the user is told; SQL a user wrote
// runs nowhere, and the refusal names what to grant.
TEST_P(ReportWorkstationLoginTest, WithoutAReportLoginTheProgramsReportsOnlyReadAndUsersSqlIsRefused)
{
    Context& workstation = clerkWorkstation(QString());
    const int refused = refusal([&] { openReportConnection(workstation, SqlAuthor::User); });
    EXPECT_EQ(refused, int(Msg::ReportUsersSqlNeedsReportLogin));
    ASSERT_EQ(m_clerkWorkstation->ui.messages.size(), 0);
    try {
        openReportConnection(workstation, SqlAuthor::User);
    } catch (const Error& e) {
        // The clerk's login, why there is no report login, and the report login to make.
        EXPECT_TRUE(e.description().contains(clerk())) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("may not make roles"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(reportRole(workstation))) << e.description().toStdString();
    }

    auto ro = openReportConnection(workstation, SqlAuthor::Program);
    EXPECT_EQ(ro->scalar(QStringLiteral("select session_user")).toString(), clerk());
    EXPECT_EQ(m_clerkWorkstation->ui.numbers(), QList<int>{int(Msg::ReportsUnderWorkstationLogin)});
    try {
        run(*ro, QStringLiteral("with gone as (delete from tovar returning tovar_number) select count(*) from gone"));
        ADD_FAILURE() << "the delete ran";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), int(Msg::ReportMayOnlyRead));
    }
    EXPECT_EQ(count(QStringLiteral("tovar")), 1);
    // Told once a session; a report connection kept open takes no SQL a user wrote either.
    auto again = openReportConnection(workstation, SqlAuthor::Program);
    EXPECT_EQ(m_clerkWorkstation->ui.numbers().size(), 1);
    EXPECT_EQ(refusal([&] { refuseUsersSqlUnderWorkstationLogin(workstation, *again); }), int(Msg::ReportUsersSqlNeedsReportLogin));
}

// The report login an administrator's login made for the workstation serves it when its own
// login may make none: SQL a user wrote runs there, kept from the secrets.
TEST_P(ReportWorkstationLoginTest, AReportLoginTheAdministratorMadeServesAWorkstationWhoseLoginMayMakeNone)
{
    clerkWorkstation(QString());
    m_clerkWorkstation.reset();
    // The administrator starts the program once on the clerk's workstation.
    Context& administrator = otherWorkstation(clerkRoot(), database().connectionString());
    const QString role = reportRole(administrator);
    openReportConnection(administrator, SqlAuthor::Program);
    m_otherWorkstation.reset();

    Context& workstation = otherWorkstation(clerkRoot(), clerkConnectionString());
    auto ro = openReportConnection(workstation, SqlAuthor::User);
    EXPECT_EQ(ro->scalar(QStringLiteral("select session_user")).toString(), role);
    EXPECT_TRUE(m_otherWorkstation->ui.messages.isEmpty()) << testing::PrintToString(m_otherWorkstation->ui.numbers());
    EXPECT_EQ(texts(*ro, QStringLiteral("select text_value from orv_par where param_name in ('name_firm', 'MapsServiceKey')")),
              QStringList{QStringLiteral("Corner shop")});
    EXPECT_THROW(run(*ro, QStringLiteral("select user_passwd from \"user\"")), Error);
}

// The books' owner with the right to make roles, not a superuser, makes its workstation's
// report login.
TEST_P(ReportWorkstationLoginTest, AnOwnerThatMayMakeRolesMakesTheReportLogin)
{
    Context& workstation = clerkWorkstation(QString(), true);
    auto ro = openReportConnection(workstation, SqlAuthor::User);
    EXPECT_EQ(ro->scalar(QStringLiteral("select session_user")).toString(), reportRole(workstation));
    EXPECT_TRUE(m_clerkWorkstation->ui.messages.isEmpty()) << testing::PrintToString(m_clerkWorkstation->ui.numbers());
    EXPECT_EQ(texts(*ro, QStringLiteral("select text_value from orv_par where param_name in ('name_firm', 'MapsServiceKey')")),
              QStringList{QStringLiteral("Corner shop")});
    EXPECT_THROW(run(*ro, QStringLiteral("select user_passwd from \"user\"")), Error);
    // The owner's own workstation still sees every parameter.
    EXPECT_EQ(workstation.mainConnection().scalar(QStringLiteral("select text_value from orv_par where param_name = 'MapsServiceKey'")).toString(),
              QStringLiteral("maps-key-1"));
}

// Under an owner that may make roles but is no superuser the server's signals stay everyone's:
// a report ends or cancels no session of another workstation, its reports included, and none
// of its own workstation's but its reports.
TEST_P(ReportWorkstationLoginTest, UnderAnOwnerThatIsNoSuperuserAReportSignalsOnlyItsOwnWorkstationsReports)
{
    Context& mine = clerkWorkstation(QString(), true);
    Context& theirs = otherWorkstation(tempPath() + QStringLiteral("/theirs"), clerkConnectionString());
    auto report = openReportConnection(mine, SqlAuthor::User);
    auto myOtherReport = openReportConnection(mine, SqlAuthor::User);
    auto theirReport = openReportConnection(theirs, SqlAuthor::User);
    ASSERT_NE(reportRole(mine), reportRole(theirs));
    EXPECT_TRUE(db().scalar(QStringLiteral("select has_function_privilege(?, 'pg_catalog.pg_terminate_backend(integer, bigint)', 'EXECUTE')"),
                            {reportRole(mine)})
                    .toBool())
        << "the signals were taken back: this does not show the logins apart";

    const auto pidOf = [](Connection& c) { return c.scalar(QStringLiteral("select pg_backend_pid()")).toString(); };
    const struct Target {
        const char* what;
        QString pid;
    } targets[] = {{"their report", pidOf(*theirReport)}, {"their workstation", pidOf(theirs.mainConnection())}, {"my workstation", pidOf(mine.mainConnection())}};
    for (const Target& t : targets) {
        for (const char* signal : {"pg_cancel_backend(%1)", "pg_terminate_backend(%1)"}) {
            SCOPED_TRACE(std::string(t.what) + " " + signal);
            const int refused = refusal([&] { run(*report, QStringLiteral("select ") + QString::fromLatin1(signal).arg(t.pid)); });
            EXPECT_EQ(refused, int(Msg::ReportMayOnlyRead));
        }
    }
    // Everything is still there and answers.
    EXPECT_EQ(texts(*theirReport, QStringLiteral("select tovar_name from tovar")), QStringList{QStringLiteral("Bread")});
    EXPECT_EQ(theirs.mainConnection().scalar(QStringLiteral("select count(*) from tovar")).toInt(), 1);
    EXPECT_EQ(mine.mainConnection().scalar(QStringLiteral("select count(*) from tovar")).toInt(), 1);
    // Its own workstation's other report it may signal.
    Cursor own = run(*report, QStringLiteral("select pg_cancel_backend(%1)").arg(pidOf(*myOtherReport)));
    ASSERT_TRUE(own.next());
    EXPECT_TRUE(own.value(0).toBool());
}

TEST_P(ReportWorkstationLoginTest, ReportsRefuseALoginThatMayReachTheServerOrOtherSessions)
{
    struct Case {
        const char* what;
        std::function<Context&()> workstation;
    };
    // The report login that the server refuses leaves the superuser's workstation login; a
    // clerk that may read server files or end sessions is none for reports either.
    const QList<Case> cases = {
        {"superuser",
         [&]() -> Context& {
             db().execute(QStringLiteral("ALTER ROLE \"%1\" CONNECTION LIMIT 0").arg(prepareReportLogin(db(), reportWorkstation(ctx())).role));
             return ctx();
         }},
        {"reads server files", [&]() -> Context& { return clerkWorkstation(QStringLiteral("pg_read_server_files")); }},
        {"ends sessions", [&]() -> Context& { return clerkWorkstation(QStringLiteral("pg_signal_backend")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Context& ws = c.workstation();
        try {
            openReportConnection(ws, SqlAuthor::Program);
            ADD_FAILURE() << "a report connection opened";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), int(Msg::ReportLoginTooPowerful)) << e.description().toStdString();
        }
        m_clerkWorkstation.reset();
    }
}

// Logins are the server's.
INSTANTIATE_TEST_SUITE_P(Server, ReportWorkstationLoginTest, ::testing::Values(Engine::PostgreSQL), orv::test::engineParamName);

} // namespace
} // namespace orv::report::test
