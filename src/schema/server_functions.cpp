/*
 * Builds the SQL text that creates the password functions on PostgreSQL; nothing is executed here.
 * Each definition is assembled once into a signature, a body and a complete statement. The
 * statement list puts the search path first, because every function captures the path in force
 * when it is created.
 */
#include "schema/server_functions.h"

namespace orv {

namespace {

QString quotedText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

ServerFunction function(const char* name, const char* arguments, const char* argumentTypes, const char* result, const char* volatility,
                        const char* body)
{
    ServerFunction f;
    f.signature = QLatin1String(name) + QLatin1Char('(') + QLatin1String(argumentTypes) + QLatin1Char(')');
    f.result = QLatin1String(result);
    f.body = QLatin1String(body);
    // The arguments go in together in one pass, so a percent sign in the body is never taken for a
    // place marker.
    f.createSql = QStringLiteral("CREATE OR REPLACE FUNCTION %1(%2) RETURNS %3 LANGUAGE sql %4 SECURITY DEFINER SET search_path FROM CURRENT AS %5")
                      .arg(QLatin1String(name), QLatin1String(arguments), f.result, QLatin1String(volatility), quotedText(f.body));
    return f;
}

} // namespace

// For a stored $argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA the setting ends with c2FsdA$ and
// hash_chars is 6. The replacement compares and writes in one UPDATE, so a change based on an
// outdated password matches no row.
const QList<ServerFunction>& booksServerFunctions()
{
    // The digests are compared as text: the column's case-insensitive type would take two
    // digests that differ in letter case for the same.
    static const QList<ServerFunction> all{
        function("orv_password_setting", "p_user integer", "integer", "TABLE(setting text, hash_chars integer)", "STABLE",
                 "SELECT CASE WHEN p.user_passwd::text LIKE '$argon2id$%' THEN substring(p.user_passwd::text FROM '^(.*[$])') ELSE '' END,"
                 " CASE WHEN p.user_passwd::text LIKE '$argon2id$%' THEN length(substring(p.user_passwd::text FROM '([^$]*)$')) ELSE 0 END"
                 " FROM \"user\" p WHERE p.user_number = p_user"),
        function("orv_password_matches", "p_user integer, p_candidate text", "integer, text", "boolean", "STABLE",
                 "SELECT coalesce((SELECT coalesce(p.user_passwd::text, '') = p_candidate FROM \"user\" p WHERE p.user_number = p_user), false)"),
        function("orv_password_replace", "p_user integer, p_old text, p_new text", "integer, text, text", "boolean", "VOLATILE",
                 "WITH changed AS (UPDATE \"user\" p SET user_passwd = p_new WHERE p.user_number = p_user"
                 " AND coalesce(p.user_passwd::text, '') = p_old RETURNING 1) SELECT count(*) > 0 FROM changed"),
    };
    return all;
}

QString serverFunctionSearchPath(const QString& schema)
{
    // pg_temp has to be named: left out, PostgreSQL would search it for tables before the schema.
    return schema + QStringLiteral(", pg_temp");
}

QStringList createServerFunctionsSql()
{
    QStringList out{QStringLiteral("SELECT set_config('search_path', quote_ident(current_schema()) || ', pg_temp', true)")};
    for (const ServerFunction& f : booksServerFunctions()) {
        out << f.createSql;
        // PostgreSQL lets everyone execute a new function by default.
        out << QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(f.signature);
    }
    return out;
}

} // namespace orv
