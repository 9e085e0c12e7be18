#include "platform/report/report_connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <functional>
#include <iterator>
#include <optional>

#include "db/connection.h"
#include "db/connection_string.h"
#include "db/sql_dialect.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/report/report_error.h"
#include "schema/books_rights.h"
#include "workstation/context.h"

namespace orv::report {

struct LoginMemo {
    QString mainConnectionString;
    ReportLogin login;
    bool told = false;
};

namespace {

const QString kLoginParameter = QStringLiteral("ReportLoginSecret_");
// Policies of orv_par: everyone sees every row, except each report login the secret ones (a
// policy for each, named by a hash of its name). The number changes with the condition: a
// policy of an older number stays, and hides no less than it did.
const QString kEveryonePolicy = QStringLiteral("orv_par_everyone");
const QString kReportsPolicy = QStringLiteral("orv_par_reports_1_");
const QString kPasswordColumn = QStringLiteral("user_passwd");
const QString kUserTable = QStringLiteral("user");
const QString kParameterTable = QStringLiteral("orv_par");

// The first `most` letters, digits and underscores of the text, in lower case: what a name of
// the server keeps of it without quoting.
QString nameLetters(const QString& text, int most)
{
    QString letters;
    for (const QChar ch : text.toLower())
        if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('_'))
            letters += ch;
    return letters.left(most);
}

// Six hexadecimal digits of the text's SHA-1: names apart what the letters alone may not.
QString shortHash(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(6));
}

QString reportsPolicy(const QString& role)
{
    return kReportsPolicy + shortHash(role);
}

// True for one statement that starts as a query: its code holds no ";" but a last one.
bool isOneQuery(const QString& sql)
{
    QString code;
    for (const SqlPiece& p : SplitSqlLiterals(sql))
        code += p.literal ? QStringLiteral("''") : p.text;
    code = code.trimmed();
    while (code.endsWith(QLatin1Char(';')))
        code = code.chopped(1).trimmed();
    if (code.contains(QLatin1Char(';')))
        return false;
    static const QRegularExpression start(QStringLiteral("^\\(*\\s*(select|with)\\b"), QRegularExpression::CaseInsensitiveOption);
    return start.match(code).hasMatch();
}

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A new password: 32 random bytes from the system's source, as hexadecimal digits.
QString newSecret()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / int(sizeof(quint32)));
    return QString::fromLatin1(bytes.toHex());
}

// What the workstation's login may do on the server.
struct MainLogin {
    QString user;
    QString database;
    QString schema;
    bool superuser = false;
    bool makesRoles = false;
    bool ownsTables = false;
};

MainLogin mainLogin(Connection& main)
{
    Cursor q = main.query(QStringLiteral(
        "select current_user, current_database(), current_schema(), r.rolsuper, r.rolcreaterole,"
        " not exists (select 1 from pg_class c where c.relnamespace = (select oid from pg_namespace where nspname = current_schema())"
        "   and c.relkind in ('r', 'p', 'v', 'm', 'f', 'S') and not pg_has_role(c.relowner, 'USAGE'))"
        " from pg_roles r where r.rolname = current_user"));
    MainLogin who;
    if (!q.next())
        return who;
    who.user = q.value(0).toString();
    who.database = q.value(1).toString();
    who.schema = q.value(2).toString();
    who.superuser = q.value(3).toBool();
    who.makesRoles = who.superuser || q.value(4).toBool();
    who.ownsTables = q.value(5).toBool();
    return who;
}

bool tableExists(Connection& main, const QString& table)
{
    return main.scalar(QStringLiteral("select count(*) from pg_class c where c.relname = ? and c.relkind in ('r', 'p')"
                                      " and c.relnamespace = (select oid from pg_namespace where nspname = current_schema())"),
                       {table})
               .toInt() > 0;
}

void runAll(Connection& main, const QStringList& statements)
{
    if (!statements.isEmpty())
        main.execute(statements.join(QStringLiteral(";\n")));
}

// The report login with what it may log in as and nothing more: no power over the server, no
// membership of another role. Only what is not so is altered (a login that may make roles but
// is no superuser may not name some of these at all).
void putAttributesRight(Connection& main, const QString& role, const QString& secret, bool exists, bool newPassword)
{
    // The server keeps the hash only: the password itself is never in a statement's text.
    const QString password = newPassword ? QStringLiteral(" PASSWORD '%1'").arg(main.passwordVerifier(role, secret).replace(QLatin1Char('\''), QStringLiteral("''")))
                                         : QString();
    if (!exists) {
        main.execute(QStringLiteral("CREATE ROLE ") + quotedName(role) + QStringLiteral(" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT") + password);
        return;
    }
    Cursor q = main.query(QStringLiteral("select rolsuper, rolcreatedb, rolcreaterole, rolreplication, rolbypassrls, rolinherit, not rolcanlogin"
                                         " from pg_roles where rolname = ?"),
                          {role});
    QString attributes;
    if (q.next()) {
        const char* const fixes[] = {" NOSUPERUSER", " NOCREATEDB", " NOCREATEROLE", " NOREPLICATION", " NOBYPASSRLS", " NOINHERIT", " LOGIN"};
        for (int i = 0; i < int(std::size(fixes)); ++i)
            if (q.value(i).toBool())
                attributes += QLatin1String(fixes[i]);
    }
    if (!attributes.isEmpty() || newPassword)
        main.execute(QStringLiteral("ALTER ROLE ") + quotedName(role) + attributes + password);
    QStringList revokes;
    Cursor groups = main.query(QStringLiteral("select g.rolname from pg_auth_members m join pg_roles g on g.oid = m.roleid"
                                              " where m.member = (select oid from pg_roles where rolname = ?)"),
                               {role});
    while (groups.next())
        revokes << QStringLiteral("REVOKE ") + quotedName(groups.value(0).toString()) + QStringLiteral(" FROM ") + quotedName(role);
    runAll(main, revokes);
}

// SELECT on every table and view of the books' schema but the password column, nothing on
// their sequences, nothing more on anything.
void putGrantsRight(Connection& main, const QString& role, const MainLogin& who)
{
    const QString r = quotedName(role);
    QStringList statements;
    if (!main.scalar(QStringLiteral("select has_database_privilege(?, current_database(), 'CONNECT')"), {role}).toBool())
        statements << QStringLiteral("GRANT CONNECT ON DATABASE ") + quotedName(who.database) + QStringLiteral(" TO ") + r;
    if (!main.scalar(QStringLiteral("select has_schema_privilege(?, current_schema(), 'USAGE')"), {role}).toBool())
        statements << QStringLiteral("GRANT USAGE ON SCHEMA ") + quotedName(who.schema) + QStringLiteral(" TO ") + r;
    Cursor q = main.query(QStringLiteral(
                              "select c.relname, c.relkind = 'S',"
                              " c.relkind <> 'S' and has_table_privilege(?, c.oid, 'SELECT'),"
                              " c.relkind <> 'S' and has_table_privilege(?, c.oid, 'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER'),"
                              " c.relkind = 'S' and has_sequence_privilege(?, c.oid, 'USAGE, SELECT, UPDATE')"
                              " from pg_class c where c.relnamespace = (select oid from pg_namespace where nspname = current_schema())"
                              " and c.relkind in ('r', 'p', 'v', 'm', 'f', 'S')"),
                          {role, role, role});
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QString table = quotedName(who.schema) + QLatin1Char('.') + quotedName(name);
        if (q.value(1).toBool()) {
            if (q.value(4).toBool())
                statements << QStringLiteral("REVOKE ALL ON SEQUENCE ") + table + QStringLiteral(" FROM ") + r;
            continue;
        }
        bool reads = q.value(2).toBool();
        if (q.value(3).toBool()) {
            statements << QStringLiteral("REVOKE ALL ON TABLE ") + table + QStringLiteral(" FROM ") + r;
            reads = false;
        }
        if (name == kUserTable) {
            // Its columns are granted one by one below, all but the password.
            if (reads)
                statements << QStringLiteral("REVOKE SELECT ON TABLE ") + table + QStringLiteral(" FROM ") + r;
        } else if (!reads) {
            statements << QStringLiteral("GRANT SELECT ON TABLE ") + table + QStringLiteral(" TO ") + r;
        }
    }
    runAll(main, statements);

    if (!tableExists(main, kUserTable))
        return;
    statements.clear();
    QStringList columns;
    Cursor c = main.query(QStringLiteral("select a.attname, has_column_privilege(?, a.attrelid, a.attnum, 'SELECT') from pg_attribute a"
                                         " where a.attrelid = (select c.oid from pg_class c where c.relname = ?"
                                         "   and c.relnamespace = (select oid from pg_namespace where nspname = current_schema()))"
                                         " and a.attnum > 0 and not a.attisdropped"),
                          {role, kUserTable});
    const QString userTable = quotedName(who.schema) + QLatin1Char('.') + quotedName(kUserTable);
    while (c.next()) {
        const QString column = c.value(0).toString();
        const bool reads = c.value(1).toBool();
        if (column == kPasswordColumn && reads)
            statements << QStringLiteral("REVOKE SELECT (") + quotedName(column) + QStringLiteral(") ON TABLE ") + userTable + QStringLiteral(" FROM ") + r;
        else if (column != kPasswordColumn && !reads)
            columns << quotedName(column);
    }
    if (!columns.isEmpty())
        statements << QStringLiteral("GRANT SELECT (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") ON TABLE ") + userTable + QStringLiteral(" TO ") + r;
    runAll(main, statements);
}

// orv_par's rows are all there for everyone but the report login, which does not see the
// secret ones.
void putParameterPoliciesRight(Connection& main, const QString& role, const MainLogin& who)
{
    Cursor q = main.query(QStringLiteral(
                              "select c.relrowsecurity,"
                              " exists (select 1 from pg_policy p where p.polrelid = c.oid and p.polname = ? and p.polpermissive and p.polcmd = '*'"
                              "   and p.polroles = array[0]::oid[] and pg_get_expr(p.polqual, p.polrelid) = 'true'"
                              "   and pg_get_expr(p.polwithcheck, p.polrelid) = 'true'),"
                              " exists (select 1 from pg_policy p where p.polrelid = c.oid and p.polname = ? and not p.polpermissive and p.polcmd = 'r'"
                              "   and p.polroles = array[(select oid from pg_roles where rolname = ?)]::oid[])"
                              " from pg_class c where c.relname = ? and c.relnamespace = (select oid from pg_namespace where nspname = current_schema())"),
                          {kEveryonePolicy, reportsPolicy(role), role, kParameterTable});
    if (!q.next())
        return;
    const QString table = quotedName(who.schema) + QLatin1Char('.') + quotedName(kParameterTable);
    QStringList statements;
    if (!q.value(1).toBool()) {
        statements << QStringLiteral("DROP POLICY IF EXISTS ") + kEveryonePolicy + QStringLiteral(" ON ") + table;
        statements << QStringLiteral("CREATE POLICY ") + kEveryonePolicy + QStringLiteral(" ON ") + table + QStringLiteral(" USING (true) WITH CHECK (true)");
    }
    if (!q.value(2).toBool()) {
        statements << QStringLiteral("DROP POLICY IF EXISTS ") + reportsPolicy(role) + QStringLiteral(" ON ") + table;
        statements << QStringLiteral("CREATE POLICY ") + reportsPolicy(role) + QStringLiteral(" ON ") + table + QStringLiteral(" AS RESTRICTIVE FOR SELECT TO ") +
                          quotedName(role) + QStringLiteral(" USING (NOT ") + secretParameterCondition() + QLatin1Char(')');
    }
    // The policies stand before the table enforces them: no session ever finds it empty.
    if (!q.value(0).toBool())
        statements << QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ENABLE ROW LEVEL SECURITY");
    runAll(main, statements);
}

// A report may not end or cancel another session. The server lets a login signal the sessions
// of that same login, which for a report login are its own workstation's reports alone (each
// workstation has its own). The functions are everyone's (PUBLIC) until a superuser takes them
// back, in these books only; a main login that is no superuser cannot, and the reports keep
// that power over their own workstation's reports there.
void putSignalsRight(Connection& main, const QString& role, const MainLogin& who)
{
    if (!who.superuser)
        return;
    const char* const functions[] = {"pg_catalog.pg_terminate_backend(integer, bigint)", "pg_catalog.pg_cancel_backend(integer)"};
    QStringList statements;
    for (const char* f : functions)
        if (main.scalar(QStringLiteral("select has_function_privilege(?, ?, 'EXECUTE')"), {role, QLatin1String(f)}).toBool())
            statements << QStringLiteral("REVOKE EXECUTE ON FUNCTION ") + QLatin1String(f) + QStringLiteral(" FROM PUBLIC");
    runAll(main, statements);
}

// The connection string of the report login: the main one's server and database.
QString loginConnectionString(const Connection& main, const QString& role, const QString& secret)
{
    const QString given = main.givenConnectionString();
    QString out = QStringLiteral("Provider=PostgreSQL;Data Source=") + connectionStringValue(GetParameterFromConnection(given, QStringLiteral("Data Source")).trimmed()) +
                  QStringLiteral(";Initial Catalog=") + connectionStringValue(GetParameterFromConnection(given, QStringLiteral("Initial Catalog")).trimmed()) +
                  QStringLiteral(";User ID=") + connectionStringValue(role) + QStringLiteral(";Password=") + connectionStringValue(secret);
    return out;
}

ReportLogin workstationLogin(const Connection& main, const QString& why, const QString& wanted)
{
    ReportLogin login;
    login.connectionString = main.givenConnectionString();
    login.fallback = why;
    login.wanted = wanted;
    return login;
}

// The report login made for the workstation before, under a login that could (an
// administrator's), when it is still one a report may use: its password kept, no right to the
// users' password column, the secret parameters kept from it. None otherwise.
std::optional<ReportLogin> madeBefore(Connection& main, const QString& role)
{
    Cursor q = main.query(QStringLiteral(
                              "select p.text_value,"
                              " exists (select 1 from pg_class c join pg_policy y on y.polrelid = c.oid where c.relname = ? and c.relrowsecurity"
                              "   and c.relnamespace = (select oid from pg_namespace where nspname = current_schema())"
                              "   and y.polname = ? and not y.polpermissive and y.polroles = array[r.oid]::oid[])"
                              " from pg_roles r, orv_par p where r.rolname = ? and p.param_name = ?"),
                          {kParameterTable, reportsPolicy(role), role, reportLoginParameter(role)});
    if (!q.next())
        return std::nullopt;
    const QString secret = q.value(0).toString().trimmed();
    if (secret.isEmpty() || !q.value(1).toBool())
        return std::nullopt;
    if (tableExists(main, kUserTable) &&
        main.scalar(QStringLiteral("select has_column_privilege(?, ?, ?, 'SELECT')"), {role, quotedName(kUserTable), kPasswordColumn}).toBool())
        return std::nullopt;
    ReportLogin login;
    login.role = role;
    login.wanted = role;
    login.connectionString = loginConnectionString(main, role, secret);
    return login;
}

// Whether the books' function that makes report logins is there and the login may run it.
bool makerFunctionUsable(Connection& main)
{
    return main.scalar(QStringLiteral("select coalesce(has_function_privilege(to_regprocedure('public.orv_make_report_login(text, text)'), 'EXECUTE'), false)"))
        .toBool();
}

// Makes the report login ready in one transaction of the main connection, holding the row of
// its password in orv_par until the commit (one session at a time): `makeReady` makes the login
// or puts it right and sets the password when it is new (`renew`), answering "" when the login
// is ready and else why it is not (then everything is undone and reports use the workstation's
// login).
using MakeReady = std::function<QString(bool exists, bool renew, const QString& secret)>;

ReportLogin keptReady(Connection& main, const QString& role, bool newPassword, const MakeReady& makeReady)
{
    const QString parameter = reportLoginParameter(role);
    QString secret;
    try {
        Transaction t(main);
        main.execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value) values (?, 0, '') on conflict (param_name) do nothing"),
                     {parameter});
        secret = main.scalar(QStringLiteral("select text_value from orv_par where param_name = ? for update"), {parameter}).toString().trimmed();
        const bool exists = main.scalar(QStringLiteral("select count(*) from pg_roles where rolname = ?"), {role}).toInt() > 0;
        const bool renew = newPassword || !exists || secret.isEmpty();
        if (renew)
            secret = newSecret();
        const QString notReady = makeReady(exists, renew, secret);
        if (!notReady.isEmpty()) {
            t.rollback();
            return workstationLogin(main, notReady, role);
        }
        if (renew)
            main.execute(QStringLiteral("update orv_par set param_type = 0, text_value = ? where param_name = ?"), {secret, parameter});
        t.commit();
    } catch (const DbError& e) {
        // What the server refused is undone; a lost link is no answer about rights.
        if (e.lostLink())
            throw;
        return workstationLogin(main, QStringLiteral("the login for reports could not be made ready: %1").arg(e.description()), role);
    }
    ReportLogin login;
    login.role = role;
    login.wanted = role;
    login.connectionString = loginConnectionString(main, role, secret);
    return login;
}

ReportLogin prepare(Connection& main, const QString& workstation, bool newPassword)
{
    if (!main.isPostgres())
        return workstationLogin(main, QString(), QString());
    const MainLogin who = mainLogin(main);
    const QString role = reportRoleName(who.database, workstation);
    if (!tableExists(main, kParameterTable))
        return workstationLogin(main, QStringLiteral("the books have no table %1 to keep the report login's password in").arg(kParameterTable), role);
    if (!who.makesRoles || !who.ownsTables) {
        if (makerFunctionUsable(main)) {
            // The server keeps the hash only: the password itself never goes there.
            return keptReady(main, role, newPassword, [&](bool, bool renew, const QString& secret) {
                main.execute(QStringLiteral("select public.orv_make_report_login(?, ?)"),
                             {role, renew ? QVariant(main.passwordVerifier(role, secret)) : QVariant()});
                return QString();
            });
        }
        const QString cannot = !who.makesRoles ? QStringLiteral("the login %1 may not make roles, and the books have no function "
                                                                "orv_make_report_login it may run (the server's administrator makes it "
                                                                "with the script CreateORVServerRoles.sql)")
                                                     .arg(who.user)
                                               : QStringLiteral("the login %1 does not own every table of the books").arg(who.user);
        try {
            if (std::optional<ReportLogin> made = madeBefore(main, role))
                return *made;
        } catch (const DbError& e) {
            if (e.lostLink())
                throw;
        }
        return workstationLogin(main, cannot, role);
    }
    // An administrator's login (one that may make roles and owns the tables) makes it itself.
    return keptReady(main, role, newPassword, [&](bool exists, bool renew, const QString& secret) {
        putAttributesRight(main, role, secret, exists, renew);
        putGrantsRight(main, role, who);
        putParameterPoliciesRight(main, role, who);
        putSignalsRight(main, role, who);
        if (tableExists(main, kUserTable) &&
            main.scalar(QStringLiteral("select has_column_privilege(?, ?, ?, 'SELECT')"), {role, quotedName(kUserTable), kPasswordColumn}).toBool())
            // Granted to everyone (PUBLIC): no login of the server is kept from it.
            return QStringLiteral("every login may read the users' passwords");
        return QString();
    });
}

// A login that is a superuser or may read or write the server's files, run its programs or end
// other sessions: what reports never run under. Nothing on the file database.
bool tooPowerful(Connection& c)
{
    if (!c.isPostgres())
        return false;
    return c.scalar(QStringLiteral("select r.rolsuper or pg_has_role(session_user, 'pg_read_server_files', 'MEMBER')"
                                   " or pg_has_role(session_user, 'pg_write_server_files', 'MEMBER')"
                                   " or pg_has_role(session_user, 'pg_execute_server_program', 'MEMBER')"
                                   " or pg_has_role(session_user, 'pg_signal_backend', 'MEMBER')"
                                   " from pg_roles r where r.rolname = session_user"))
        .toBool();
}

// On the file database, as the server's grants do: the connection sees orv_par through a view of
// its own (a name without a schema finds it first) that leaves the secret rows out, and its rule
// refuses reading their values from the table itself, and the users' password column.
void hideSecretsOnFile(Connection& c)
{
    if (c.scalar(QStringLiteral("select count(*) from main.sqlite_master where type = 'table' and lower(name) = ?"), {kParameterTable}).toInt() > 0)
        c.execute(QStringLiteral("CREATE TEMP VIEW orv_par AS SELECT * FROM main.orv_par WHERE NOT ") + secretParameterCondition());
    c.setReadRule([](const QString& table, const QString& column, const QString& view) {
        if (table == kUserTable)
            return column != kPasswordColumn;
        if (table == kParameterTable && column == QLatin1String("text_value"))
            return view == kParameterTable;
        return true;
    });
}

// A report statement is given the time the workstation gives a statement of its main connection.
std::unique_ptr<Connection> connectAs(const Connection& main, const QString& connectionString, QString* failure)
{
    auto c = std::make_unique<Connection>();
    c->setCommandTimeout(main.commandTimeout());
    if (c->open(connectionString))
        return c;
    *failure = c->lastErrorText();
    return nullptr;
}

// Whether two connection strings log in to the server as the same login.
bool sameLogin(const QString& a, const QString& b)
{
    const int mode = GetAuthentificationMode(a);
    if (mode != GetAuthentificationMode(b))
        return false;
    return mode != 1 || GetParameterFromConnection(a, QStringLiteral("User ID")).trimmed() == GetParameterFromConnection(b, QStringLiteral("User ID")).trimmed();
}

} // namespace

QString reportWorkstation(const Context& ctx)
{
    return QSysInfo::machineHostName().trimmed() + QLatin1Char('\n') + QDir::cleanPath(QDir(ctx.DefaultPath()).absolutePath());
}

QString reportRolePrefix(const QString& database)
{
    return QStringLiteral("orv_rep_") + nameLetters(database, 20) + QLatin1Char('_') + shortHash(database) + QLatin1Char('_');
}

QString reportRoleName(const QString& database, const QString& workstation)
{
    // 36 characters of prefix at most, 16 of the machine's name, a hash of the workstation.
    return reportRolePrefix(database) + nameLetters(workstation.section(QLatin1Char('\n'), 0, 0), 16) + QLatin1Char('_') +
           shortHash(database + QLatin1Char('\n') + workstation);
}

QString reportLoginParameter(const QString& role)
{
    return kLoginParameter + role;
}

ReportLogin prepareReportLogin(Connection& main, const QString& workstation)
{
    return prepare(main, workstation, false);
}

std::unique_ptr<Connection> openReportConnection(Connection& main, const QString& workstation, ReportLogin& login)
{
    QString failure;
    std::unique_ptr<Connection> c = connectAs(main, login.connectionString, &failure);
    if (!c && !login.role.isEmpty()) {
        // The password kept may no longer be the login's (a copy of the books from another
        // server): it is made anew once.
        login = prepare(main, workstation, true);
        c = connectAs(main, login.connectionString, &failure);
        if (!c && !login.role.isEmpty()) {
            login = workstationLogin(main, QStringLiteral("the server refuses the report login %1: %2").arg(login.role, failure), login.role);
            c = connectAs(main, login.connectionString, &failure);
        }
    }
    if (!c)
        throw Error(-1, failure, QStringLiteral("Report"));
    if (tooPowerful(*c)) {
        const QString user = c->scalar(QStringLiteral("select session_user")).toString();
        throw engineError(Msg::ReportLoginTooPowerful, {user, login.fallback});
    }
    if (c->isPostgres()) {
        c->execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        // The tables are found where the main connection finds them, whatever the login.
        const QString schema = main.scalar(QStringLiteral("select quote_ident(current_schema())")).toString();
        c->scalar(QStringLiteral("select set_config('search_path', ?, false)"), {schema});
    } else {
        hideSecretsOnFile(*c);
        c->guardUsersSql();
        c->execute(QStringLiteral("PRAGMA query_only = ON"));
    }
    return c;
}

std::unique_ptr<Connection> openReportConnection(Context& ctx, SqlAuthor author)
{
    Connection& main = ctx.mainConnection();
    const QString workstation = reportWorkstation(ctx);
    LoginMemo* memo = ctx.reportLogin();
    if (!memo || memo->mainConnectionString != main.givenConnectionString()) {
        auto fresh = std::make_shared<LoginMemo>();
        fresh->mainConnectionString = main.givenConnectionString();
        fresh->login = prepareReportLogin(main, workstation);
        ctx.setReportLogin(fresh);
        memo = fresh.get();
    }
    std::unique_ptr<Connection> c = openReportConnection(main, workstation, memo->login);
    if (author == SqlAuthor::User)
        refuseUsersSqlUnderWorkstationLogin(ctx, *c);
    if (!memo->login.fallback.isEmpty() && !memo->told) {
        memo->told = true;
        ShowMessage(ctx, Msg::ReportsUnderWorkstationLogin, {c->scalar(QStringLiteral("select session_user")).toString(), memo->login.fallback});
    }
    return c;
}

void refuseUsersSqlUnderWorkstationLogin(Context& ctx, Connection& reportConnection)
{
    if (!reportConnection.isPostgres() || !sameLogin(reportConnection.givenConnectionString(), ctx.mainConnection().givenConnectionString()))
        return;
    const LoginMemo* memo = ctx.reportLogin();
    const QString why = memo ? memo->login.fallback : QString();
    QString wanted = memo ? memo->login.wanted : QString();
    if (wanted.isEmpty())
        wanted = reportRoleName(reportConnection.scalar(QStringLiteral("select current_database()")).toString(), reportWorkstation(ctx));
    throw engineError(Msg::ReportUsersSqlNeedsReportLogin, {reportConnection.scalar(QStringLiteral("select session_user")).toString(), why, wanted});
}

Cursor runReportQuery(Connection& reportConnection, const SqlStatement& query)
{
    if (!isOneQuery(query.sql))
        throw engineError(Msg::ReportSqlNotAQuery, {query.sql});
    try {
        if (!reportConnection.isPostgres())
            return reportConnection.query(query.sql, query.params);
        // A lock of the session outlives the transaction: it goes after every statement.
        const auto unlock = qScopeGuard([&reportConnection] {
            try {
                reportConnection.execute(QStringLiteral("SELECT pg_advisory_unlock_all()"));
            } catch (const std::exception&) {
                // The link is gone, and the locks with it.
            }
        });
        Transaction t(reportConnection, TransactionKind::ReadOnly);
        Cursor rows = reportConnection.query(query.sql, query.params);
        t.rollback();
        return rows;
    } catch (const DbError& e) {
        if (refusedAsNotAllowed(e))
            throw engineError(Msg::ReportMayOnlyRead, {query.sql, e.description()});
        throw;
    }
}

} // namespace orv::report
