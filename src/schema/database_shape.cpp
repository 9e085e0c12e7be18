/*
 * Reads the structure of a main database, and on the server the login's rights, with a single
 * query. The server and file queries return the same five columns, and readDatabaseShape sorts the
 * rows into a DatabaseShape by the word in the first. Table, column and index names are
 * lower-cased both when stored and when looked up, so lookups ignore case. functionDigest rebuilds
 * in C++ the text that the server query hashes, so the two must change together. loginOwnsBooks
 * asks only the ownership question, with the same SQL condition the large query embeds.
 */
#include "schema/database_shape.h"

#include "db/connection.h"
#include "db/cursor.h"

#include <QCryptographicHash>
#include <QMap>

namespace orv {

namespace {

// Whether the session's login owns the books: every table and view of the schema belongs to a
// role it has the rights of, and it may make new ones there.
#define OWNS_BOOKS_SQL                                                                                                                \
    "NOT EXISTS (SELECT 1 FROM pg_class c WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())" \
    " AND c.relkind IN ('r', 'p', 'v', 'm', 'f') AND NOT pg_has_role(c.relowner, 'USAGE'))"                                    \
    " AND has_schema_privilege(current_schema(), 'CREATE')"

// One request answers every question; each row says what it tells by its first column.
// Columns: kind, a, b, number (order within an index, or a count), flag bits.
const char* const kServerShapeSql =
    "WITH s AS (SELECT oid FROM pg_namespace WHERE nspname = current_schema()),"
    " t AS (SELECT c.oid, c.relname, c.relkind, c.relowner FROM pg_class c, s WHERE c.relnamespace = s.oid"
    "   AND c.relkind IN ('r', 'p', 'v', 'm', 'f')),"
    " d AS (SELECT pg_get_userbyid(datdba) AS owner FROM pg_database WHERE datname = current_database()),"
    " o AS (SELECT " OWNS_BOOKS_SQL " AS owns)"
    " SELECT 'column', t.relname, a.attname, 0, 0 FROM t JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped"
    " UNION ALL"
    " SELECT 'index', x.relname, a.attname, k.ord::int,"
    "   (CASE WHEN k.ord <= i.indnkeyatts THEN 1 ELSE 0 END) + (CASE WHEN i.indisunique THEN 2 ELSE 0 END)"
    "   + (CASE WHEN i.indpred IS NOT NULL THEN 4 ELSE 0 END)"
    "   FROM pg_index i JOIN pg_class x ON x.oid = i.indexrelid JOIN s ON x.relnamespace = s.oid"
    "   CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, ord)"
    "   LEFT JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum"
    " UNION ALL"
    " SELECT 'function', p.proname || '(' || oidvectortypes(p.proargtypes) || ')',"
    "   md5(pg_get_function_result(p.oid) || '|' || p.prosrc || '|' || p.prosecdef::text || '|' || coalesce(array_to_string(p.proconfig, ';'), '')), 0, 0"
    "   FROM pg_proc p, s WHERE p.pronamespace = s.oid AND p.proname LIKE 'orv\\_%'"
    " UNION ALL"
    " SELECT 'texttype', NULL, NULL, count(*)::int, 0 FROM pg_type WHERE typname = 'citext'"
    " UNION ALL"
    " SELECT 'schema', quote_ident(current_schema()), NULL, 0, 0"
    " UNION ALL"
    " SELECT 'time', CAST(timezone('UTC', now()) AS timestamp(0))::text, NULL, 0, 0"
    " UNION ALL"
    " SELECT 'login', r.rolname, d.owner, current_setting('server_version_num')::int,"
    "   (CASE WHEN r.rolsuper THEN 1 ELSE 0 END) + (CASE WHEN r.rolcreaterole THEN 2 ELSE 0 END) + (CASE WHEN o.owns THEN 4 ELSE 0 END)"
    "   FROM pg_roles r, d, o WHERE r.rolname = current_user"
    " UNION ALL"
    " SELECT 'lacks', t.relname, NULL, 0, 0 FROM t, o WHERE NOT o.owns AND t.relkind IN ('r', 'p') AND NOT ("
    "   has_any_column_privilege(t.oid, 'SELECT') AND has_table_privilege(t.oid, 'INSERT')"
    "   AND has_table_privilege(t.oid, 'UPDATE') AND has_table_privilege(t.oid, 'DELETE'))";

// The file database: its tables and views with their columns, its indexes with theirs.
const char* const kFileShapeSql =
    "SELECT 'column', m.name, p.name, 0, 0 FROM sqlite_master m, pragma_table_info(m.name) p"
    " WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite%'"
    " UNION ALL"
    " SELECT 'index', m.name, ii.name, coalesce(ii.seqno, 0), 1 + 2 * il.\"unique\" + 4 * il.partial"
    " FROM sqlite_master m JOIN pragma_index_list(m.tbl_name) il ON il.name = m.name"
    " LEFT JOIN pragma_index_info(m.name) ii"
    " WHERE m.type = 'index'";

} // namespace

// The file database answers true without a query. In a server schema with no tables or views the
// NOT EXISTS half holds by itself, so the CREATE right alone decides.
bool loginOwnsBooks(Connection& connection)
{
    return !connection.isPostgres() || connection.scalar(QLatin1String("SELECT " OWNS_BOOKS_SQL)).toBool();
}

bool DatabaseShape::hasColumn(const QString& table, const QString& column) const
{
    // A missing table gives false just as a missing column does; hasTable tells the two apart.
    const auto it = tables.constFind(table.toLower());
    return it != tables.constEnd() && it->contains(column.toLower());
}

// An index whose keys are all expressions is still found, with an empty key list; nullopt means
// there is no index of that name.
std::optional<IndexShape> DatabaseShape::index(const QString& name) const
{
    const auto it = indexes.constFind(name.toLower());
    if (it == indexes.constEnd())
        return std::nullopt;
    return *it;
}

QString functionDigest(const QString& result, const QString& body, bool securityDefiner, const QString& searchPath)
{
    // Must equal the md5 input in kServerShapeSql byte for byte: result void, body X, no security
    // definer and search path s give void|X|false|search_path=s. An empty path leaves nothing
    // after the last bar, as coalesce does for a function without settings. A server function with
    // any further setting gives a different digest.
    const QString text = result + QLatin1Char('|') + body + QLatin1Char('|') + (securityDefiner ? QStringLiteral("true") : QStringLiteral("false")) +
                         QLatin1Char('|') + (searchPath.isEmpty() ? QString() : QStringLiteral("search_path=") + searchPath);
    // Lower-case hex, the form the server's md5() returns.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

DatabaseShape readDatabaseShape(Connection& connection)
{
    DatabaseShape shape;
    const bool server = connection.isPostgres();
    // Index columns by their place, gathered before the form is put together.
    QHash<QString, QMap<int, std::pair<QString, int>>> indexColumns;
    Cursor q = connection.query(QLatin1String(server ? kServerShapeSql : kFileShapeSql));
    while (q.next()) {
        const QString kind = q.value(0).toString();
        const QString a = q.value(1).toString();
        const QString b = q.value(2).toString();
        const int number = q.value(3).toInt();
        const int flags = q.value(4).toInt();
        if (kind == QLatin1String("column")) {
            // The table's entry is made by its first column row, so a table without columns is not
            // listed.
            shape.tables[a.toLower()].insert(b.toLower());
        } else if (kind == QLatin1String("index")) {
            // UNION ALL promises no row order; the map sorts by place, which keeps the keys in
            // index order.
            indexColumns[a.toLower()].insert(number, {b.toLower(), flags});
        } else if (kind == QLatin1String("function")) {
            // The key includes the argument types in brackets, so overloads stay apart and a bare
            // name finds nothing.
            shape.functions.insert(a.toLower(), b);
        } else if (kind == QLatin1String("schema")) {
            shape.schema = a;
        } else if (kind == QLatin1String("texttype")) {
            shape.textType = number > 0;
        } else if (kind == QLatin1String("time")) {
            shape.serverTime = QDateTime::fromString(a, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        } else if (kind == QLatin1String("login")) {
            // Only the server query sends this row and the texttype one; on the file database
            // ownsBooks and textType keep their default, true.
            shape.access.login = a;
            shape.access.booksOwner = b;
            shape.access.serverVersion = number;
            // The bits add up: 6 is a login that may make roles and owns the books but is no
            // superuser.
            shape.access.superuser = (flags & 1) != 0;
            shape.access.makesRoles = (flags & 2) != 0;
            shape.access.ownsBooks = (flags & 4) != 0;
        } else if (kind == QLatin1String("lacks")) {
            // Sent only for a login that does not own the books. One readable column counts as
            // reading the table, so a table with a single hidden column is not listed for that.
            shape.access.lackingRights.insert(a.toLower());
        }
    }
    for (auto it = indexColumns.constBegin(); it != indexColumns.constEnd(); ++it) {
        IndexShape index;
        // Each row of an index repeats its unique and partial bits: 3 is a key of a unique index,
        // 2 a column it merely carries, 5 a key of a partial one.
        for (const auto& [column, flags] : it.value()) {
            // Set before the skip below, so an index made only of expressions still gets both
            // flags.
            index.unique = (flags & 2) != 0;
            index.partial = (flags & 4) != 0;
            if (column.isEmpty())
                continue;   // an expression
            ((flags & 1) != 0 ? index.keys : index.carried) << column;
        }
        shape.indexes.insert(it.key(), index);
    }
    return shape;
}

} // namespace orv
