/*
 * Compares what the books' workstation and report roles may do on a PostgreSQL server with what
 * the program expects, and puts the difference right. One query reads the present rights as rows
 * of bits, the rows are gathered into a record for each role, and what is lacking becomes GRANT,
 * REVOKE and policy statements. An empty list of statements means that all is in order, so such a
 * database costs one read and no lock; otherwise the reading is repeated under a lock and the
 * statements run in one transaction. The role names and the script that makes the roles come from
 * here too, and a role the server does not have is passed over.
 */
#include "schema/books_rights.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/transaction.h"
#include "schema/server_functions.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace orv {

namespace {

// The same key as the upgrade's session lock in base_updater.cpp: PostgreSQL keeps both kinds in
// one key space, so a rights repair and an upgrade in another session wait for each other. This
// form belongs to the transaction and goes with its commit or rollback, so there is no unlock
// statement. Both keys must change together.
constexpr auto kUpgradeLockSql = "SELECT pg_advisory_xact_lock(4915387461728519)";
// A reserved word in PostgreSQL, so the statements must carry it in quotes. kRightsSql spells this
// name, the parameter table and both policy names out in its own text; a change here needs the
// same change there.
const QString kUserTable = QStringLiteral("user");
// The one column of the user table that rightsStatements never grants for reading, and takes back
// from either role.
const QString kPasswordColumn = QStringLiteral("user_passwd");
const QString kParameterTable = QStringLiteral("orv_par");
// Policies of orv_par: everyone sees every row, except the reports the secret ones. The number
// changes with the condition.
const QString kEveryonePolicy = QStringLiteral("orv_par_everyone");
// The reading checks this policy's name, kind, command and role, but not its condition. A changed
// condition therefore reaches existing books only under a new name, given here and in kRightsSql
// alike.
const QString kReportsPolicy = QStringLiteral("orv_par_reports_role_1");

// Quotes a name as an SQL identifier, doubling the quotes inside it: a"b becomes "a""b". For raw
// catalogue names only; the schema and the database arrive already quoted by quote_ident, and a
// second quoting would make the quotes part of the name.
QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// What the roles of the books may do now, in one read. Rows: kind, role kind ("work" or
// "reports"), a name, bits.
const char* const kRightsSql =
    "WITH s AS (SELECT oid FROM pg_namespace WHERE nspname = current_schema()),"
    " d AS (SELECT pg_get_userbyid(datdba) AS owner FROM pg_database WHERE datname = current_database()),"
    " g AS (SELECT r.oid, r.rolname, k.kind FROM d CROSS JOIN (VALUES ('work'), ('reports')) AS k(kind)"
    "   JOIN pg_roles r ON r.rolname = d.owner || '_' || k.kind),"
    " t AS (SELECT c.oid, c.relname, c.relrowsecurity FROM pg_class c, s WHERE c.relnamespace = s.oid AND c.relkind IN ('r', 'p', 'v', 'm', 'f'))"
    " SELECT 'names', quote_ident(current_schema()), quote_ident(current_database()), 0"
    " UNION ALL"
    " SELECT 'role', g.kind, g.rolname, (CASE WHEN has_database_privilege(g.oid, current_database(), 'CONNECT') THEN 1 ELSE 0 END)"
    "   + (CASE WHEN has_schema_privilege(g.oid, current_schema(), 'USAGE') THEN 2 ELSE 0 END) FROM g"
    " UNION ALL"
    " SELECT 'table', g.kind, t.relname, (CASE WHEN has_table_privilege(g.oid, t.oid, 'SELECT') THEN 1 ELSE 0 END)"
    "   + (CASE WHEN has_table_privilege(g.oid, t.oid, 'INSERT') THEN 2 ELSE 0 END)"
    "   + (CASE WHEN has_table_privilege(g.oid, t.oid, 'UPDATE') THEN 4 ELSE 0 END)"
    "   + (CASE WHEN has_table_privilege(g.oid, t.oid, 'DELETE') THEN 8 ELSE 0 END) FROM g, t"
    " UNION ALL"
    " SELECT 'column', g.kind, a.attname, CASE WHEN has_column_privilege(g.oid, a.attrelid, a.attnum, 'SELECT') THEN 1 ELSE 0 END"
    "   FROM g, t JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped WHERE t.relname = 'user'"
    " UNION ALL"
    " SELECT 'function', g.kind, p.proname || '(' || oidvectortypes(p.proargtypes) || ')',"
    "   CASE WHEN has_function_privilege(g.oid, p.oid, 'EXECUTE') THEN 1 ELSE 0 END"
    "   FROM g, pg_proc p, s WHERE p.pronamespace = s.oid AND p.proname LIKE 'orv\\_password\\_%'"
    " UNION ALL"
    " SELECT 'parameters', NULL, NULL, (CASE WHEN t.relrowsecurity THEN 1 ELSE 0 END)"
    "   + (CASE WHEN EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = t.oid AND p.polname = 'orv_par_everyone' AND p.polpermissive"
    "       AND p.polcmd = '*' AND p.polroles = array[0]::oid[] AND pg_get_expr(p.polqual, p.polrelid) = 'true'"
    "       AND pg_get_expr(p.polwithcheck, p.polrelid) = 'true') THEN 2 ELSE 0 END)"
    "   + (CASE WHEN EXISTS (SELECT 1 FROM pg_policy p, g WHERE g.kind = 'reports' AND p.polrelid = t.oid AND p.polname = 'orv_par_reports_role_1'"
    "       AND NOT p.polpermissive AND p.polcmd = 'r' AND p.polroles = array[g.oid]::oid[]) THEN 4 ELSE 0 END)"
    "   FROM t WHERE t.relname = 'orv_par'";

// What one role holds at the moment of the reading. The name stays empty when the server has no
// such role, and the caller then asks for no statements.
struct RoleRights {
    QString name;
    bool connects = false;
    bool usesSchema = false;
    QHash<QString, int> tables;          // table: bits of SELECT, INSERT, UPDATE, DELETE
    QHash<QString, bool> userColumns;    // column of "user": readable
    QHash<QString, bool> functions;      // password function: may run
};

// The statements that give a role of the books what it may do, taking back what it may not.
QStringList rightsStatements(const RoleRights& role, bool writes, const QString& database)
{
    const QString r = quotedName(role.name);
    QStringList out;
    if (!role.connects)
        out << QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(database, r);
    if (!role.usesSchema)
        out << QStringLiteral("GRANT USAGE ON SCHEMA %SCHEMA% TO %1").arg(r);
    // Worked example for an ordinary table with the bits 5 (SELECT 1 + UPDATE 4): the
    // workstations' role gets GRANT INSERT, DELETE, the reports' role gets nothing as it already
    // reads. With the bits 15 neither gets a statement.
    for (auto it = role.tables.constBegin(); it != role.tables.constEnd(); ++it) {
        const QString table = QStringLiteral("%SCHEMA%.") + quotedName(it.key());
        const int has = it.value();
        QStringList grant;
        if (it.key() == kUserTable) {
            // Read column by column, never the password: a read of the whole table would be one.
            if (has & 1)
                out << QStringLiteral("REVOKE SELECT ON TABLE %1 FROM %2").arg(table, r);
        } else if (!(has & 1)) {
            grant << QStringLiteral("SELECT");
        }
        if (writes) {
            if (!(has & 2))
                grant << QStringLiteral("INSERT");
            if (!(has & 4))
                grant << QStringLiteral("UPDATE");
            if (!(has & 8))
                grant << QStringLiteral("DELETE");
        }
        if (!grant.isEmpty())
            out << QStringLiteral("GRANT %1 ON TABLE %2 TO %3").arg(grant.join(QStringLiteral(", ")), table, r);
    }
    // The column grants must come after the table-wide REVOKE above: in PostgreSQL, revoking
    // SELECT on a table also takes back the SELECT grants on its columns.
    QStringList columns;
    for (auto it = role.userColumns.constBegin(); it != role.userColumns.constEnd(); ++it) {
        // has_column_privilege also says yes for a column that is readable only through a
        // table-wide grant. With such a grant, the columns id, name and user_passwd all read as
        // true; the REVOKE on the table is then followed by one on user_passwd and a GRANT SELECT
        // ("id", "name").
        const bool password = it.key() == kPasswordColumn;
        // A table-wide read taken back above leaves no column readable.
        const bool reads = it.value() && !(role.tables.value(kUserTable) & 1);
        if (password && it.value())
            out << QStringLiteral("REVOKE SELECT (%1) ON TABLE %SCHEMA%.%2 FROM %3").arg(quotedName(it.key()), quotedName(kUserTable), r);
        else if (!password && !reads)
            columns << quotedName(it.key());
    }
    // QHash has no fixed order; sorting gives the same column list in the statement on every run.
    columns.sort();
    if (!columns.isEmpty())
        out << QStringLiteral("GRANT SELECT (%1) ON TABLE %SCHEMA%.%2 TO %3").arg(columns.join(QStringLiteral(", ")), quotedName(kUserTable), r);
    // The key is a whole signature with its argument types, as GRANT needs it to tell overloads
    // apart. It goes in unquoted, since quoting would turn the signature into a single name.
    if (writes)
        for (auto it = role.functions.constBegin(); it != role.functions.constEnd(); ++it)
            if (!it.value())
                out << QStringLiteral("GRANT EXECUTE ON FUNCTION %SCHEMA%.%1 TO %2").arg(it.key(), r);
    return out;
}

} // namespace

// For the owner "orv" this gives "orv_work". kRightsSql and the script build the same name from
// the owner and the suffix on their own, so the three must agree or the role is not found and its
// rights are passed over.
QString workstationsRoleName(const QString& booksOwner)
{
    return booksOwner + QStringLiteral("_work");
}

QString reportsRoleName(const QString& booksOwner)
{
    return booksOwner + QStringLiteral("_reports");
}

// The rights reading does not look at this role: it needs no rights on the tables, and the script
// alone sets it up.
QString reportLoginMakerRoleName(const QString& booksOwner)
{
    return booksOwner + QStringLiteral("_logins");
}

// An SQL condition that is true for parameters whose name contains one of the words, in any case:
// "ApiKey" is lowered to "apikey" and matches '%key%'. The words must be in lower case. In '%%1%'
// only %1 is a place marker, so "key" gives '%key%'. A change of the words changes the reports'
// policy and so calls for a new policy name.
QString secretParameterCondition()
{
    QStringList words;
    for (const char* word : {"passw", "key", "secret", "digest", "token"})
        words << QStringLiteral("lower(param_name) LIKE '%%1%'").arg(QLatin1String(word));
    // The brackets let the caller put NOT before the whole chain; without them it would negate the
    // first LIKE only.
    return QLatin1Char('(') + words.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Needs the login of the books' owner, and runs after the upgrade so that tables just made are in
// the reading. On a file database there are no roles and nothing happens.
void putBooksRightsRight(Connection& owner)
{
    if (!owner.isPostgres())
        return;
    struct Now {
        QString schema;
        QString database;
        RoleRights work;
        RoleRights reports;
        // Stays -1 when the parameter table does not exist, and no policy is then asked for; 0
        // means that the table is there with none of the three in place.
        int parameters = -1;   // bits: rows kept by policy, everyone's policy, the reports' one
    };
    const auto read = [&owner] {
        Now now;
        Cursor q = owner.query(QLatin1String(kRightsSql));
        while (q.next()) {
            const QString kind = q.value(0).toString();
            // Rows of the kinds "names" and "parameters" carry no role here and fall to either
            // side; their branches below do not use the reference.
            RoleRights& role = q.value(1).toString() == QLatin1String("work") ? now.work : now.reports;
            const QString name = q.value(2).toString();
            const int bits = q.value(3).toInt();
            if (kind == QLatin1String("names")) {
                now.schema = q.value(1).toString();
                now.database = name;
            } else if (kind == QLatin1String("role")) {
                role.name = name;
                role.connects = (bits & 1) != 0;
                role.usesSchema = (bits & 2) != 0;
            } else if (kind == QLatin1String("table")) {
                role.tables.insert(name, bits);
            } else if (kind == QLatin1String("column")) {
                role.userColumns.insert(name, bits != 0);
            } else if (kind == QLatin1String("function")) {
                role.functions.insert(name, bits != 0);
            } else if (kind == QLatin1String("parameters")) {
                now.parameters = bits;
            }
        }
        return now;
    };
    // Only builds the statements, in the order they must run. Whatever is added here must have an
    // effect that the reading can see: a statement that is asked for again after it ran would keep
    // the list from ever being empty, and every start by the owner would take the lock and run it.
    const auto statements = [](const Now& now) {
        QStringList out;
        if (!now.work.name.isEmpty())
            out << rightsStatements(now.work, true, now.database);
        if (!now.reports.name.isEmpty()) {
            out << rightsStatements(now.reports, false, now.database);
            // Policies are dealt with only when the reports' role exists, since the restrictive
            // one names it.
            if (now.parameters >= 0) {
                const QString table = QStringLiteral("%SCHEMA%.") + quotedName(kParameterTable);
                // Once row security is on, PostgreSQL shows no rows without a permissive policy; a
                // restrictive one can only narrow what others allow. The DROP comes first because
                // a policy of this name in another form also leaves the bit unset, and CREATE
                // POLICY fails on a name already taken. With the bits 5 (1 + 4) just this pair is
                // made.
                if (!(now.parameters & 2)) {
                    out << QStringLiteral("DROP POLICY IF EXISTS %1 ON %2").arg(kEveryonePolicy, table);
                    out << QStringLiteral("CREATE POLICY %1 ON %2 USING (true) WITH CHECK (true)").arg(kEveryonePolicy, table);
                }
                if (!(now.parameters & 4)) {
                    out << QStringLiteral("DROP POLICY IF EXISTS %1 ON %2").arg(kReportsPolicy, table);
                    out << QStringLiteral("CREATE POLICY %1 ON %2 AS RESTRICTIVE FOR SELECT TO %3 USING (NOT %4)")
                               .arg(kReportsPolicy, table, quotedName(now.reports.name), secretParameterCondition());
                }
                // The policies stand before the table enforces them: no session ever finds it empty.
                if (!(now.parameters & 1))
                    out << QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table);
            }
        }
        // Filled in last, in one place: arg() replaces only numbered markers and leaves %SCHEMA%
        // alone.
        for (QString& sql : out)
            sql.replace(QStringLiteral("%SCHEMA%"), now.schema);
        return out;
    };
    if (statements(read()).isEmpty())
        return;
    // One workstation at a time; read again under the lock, as another may have done it.
    Transaction t(owner);
    owner.scalar(QLatin1String(kUpgradeLockSql));
    // An empty list here means that another workstation finished the work during the wait; the
    // commit then just gives the lock back.
    const QStringList todo = statements(read());
    if (!todo.isEmpty())
        owner.execute(todo.join(QStringLiteral(";\n")));
    t.commit();
}

// Returns the script as text and runs nothing. It must be run before putBooksRightsRight can find
// the roles; the next start by the owner then grants them their rights on the tables.
QString serverRolesScript()
{
    // The raw string hands backslashes and quotes on unchanged, so the patterns stand as the
    // server reads them. orv_make_report_login runs with the rights of the "_logins" role, which
    // owns it, so its callers need no right to make roles themselves. The name pattern allows 8
    // characters of prefix and up to 55 more, 63 in all, the longest name PostgreSQL keeps by
    // default. An existing role with server powers, with members, or in a role other than the
    // reports' one is refused, not altered.
    return QStringLiteral(R"sql(-- orv3: the roles of the books on this server (docs/POSTGRESQL.md). Run by a superuser,
-- connected to the books' database:  psql -v ON_ERROR_STOP=1 -d books -f CreateORVServerRoles.sql
-- Running it again changes nothing. For books owned by "orv" it makes:
--   orv_work     what the workstations' logins may do (an administrator's start grants it
--                its rights on the tables); each workstation's login is made a member of it
--   orv_reports  what the report logins may read
--   orv_logins   the only role that may make roles, and only in orv_make_report_login
DO $orv$
DECLARE
    books_owner name := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database());
    kind text;
BEGIN
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = books_owner) THEN
        RAISE EXCEPTION 'the database % is owned by the superuser %: give the books an owner of their own (createdb --owner)',
            current_database(), books_owner;
    END IF;
    FOREACH kind IN ARRAY ARRAY['work', 'reports', 'logins'] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = books_owner || '_' || kind) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', books_owner || '_' || kind);
        END IF;
    END LOOP;
    EXECUTE format('ALTER ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS', books_owner || '_work');
    EXECUTE format('ALTER ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS', books_owner || '_reports');
    EXECUTE format('ALTER ROLE %I NOLOGIN NOSUPERUSER NOCREATEDB CREATEROLE NOREPLICATION NOBYPASSRLS', books_owner || '_logins');
    IF current_setting('server_version_num')::int >= 160000 THEN
        -- From PostgreSQL 16 on a role that makes roles grants only what it may hand on.
        EXECUTE format('GRANT %I TO %I WITH ADMIN OPTION, INHERIT FALSE, SET FALSE', books_owner || '_reports', books_owner || '_logins');
    END IF;
END
$orv$;

-- Makes the report login p_role (a name of the form the program gives them) or puts an
-- existing one right: it may log in, holds no power over the server and is a member of the
-- reports' role alone; p_verifier, when given, becomes its password (the server's SCRAM form,
-- never the password itself).
CREATE OR REPLACE FUNCTION public.orv_make_report_login(p_role text, p_verifier text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $orv$
DECLARE
    v_reports name := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()) || '_reports';
    v_role pg_roles%ROWTYPE;
BEGIN
    IF p_role IS NULL OR p_role !~ '^orv_rep_[a-z0-9_]{1,55}$' THEN
        RAISE EXCEPTION 'not the name of a report login: %', p_role;
    END IF;
    SELECT * INTO v_role FROM pg_roles WHERE rolname = p_role;
    IF NOT FOUND THEN
        EXECUTE format('CREATE ROLE %I LOGIN INHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS', p_role);
    ELSE
        IF v_role.rolsuper OR v_role.rolcreaterole OR v_role.rolcreatedb OR v_role.rolreplication OR v_role.rolbypassrls
           OR EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = v_role.oid AND m.roleid <> (SELECT oid FROM pg_roles WHERE rolname = v_reports))
           OR EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = v_role.oid) THEN
            RAISE EXCEPTION 'the role % is no report login', p_role;
        END IF;
        IF NOT v_role.rolcanlogin OR NOT v_role.rolinherit THEN
            EXECUTE format('ALTER ROLE %I LOGIN INHERIT', p_role);
        END IF;
    END IF;
    IF p_verifier IS NOT NULL THEN
        IF p_verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
            RAISE EXCEPTION 'not a password verifier';
        END IF;
        EXECUTE format('ALTER ROLE %I PASSWORD %L', p_role, p_verifier);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = (SELECT oid FROM pg_roles WHERE rolname = p_role)
                   AND m.roleid = (SELECT oid FROM pg_roles WHERE rolname = v_reports)) THEN
        EXECUTE format('GRANT %I TO %I', v_reports, p_role);
    END IF;
END
$orv$;

DO $orv$
DECLARE
    books_owner name := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database());
BEGIN
    EXECUTE format('ALTER FUNCTION public.orv_make_report_login(text, text) OWNER TO %I', books_owner || '_logins');
    REVOKE ALL ON FUNCTION public.orv_make_report_login(text, text) FROM PUBLIC;
    EXECUTE format('GRANT EXECUTE ON FUNCTION public.orv_make_report_login(text, text) TO %I, %I', books_owner || '_work', books_owner);
    -- A login may end or cancel every session of its own name; in these books none may.
    REVOKE EXECUTE ON FUNCTION pg_catalog.pg_terminate_backend(integer, bigint) FROM PUBLIC;
    REVOKE EXECUTE ON FUNCTION pg_catalog.pg_cancel_backend(integer) FROM PUBLIC;
END
$orv$;
)sql");
}

} // namespace orv
