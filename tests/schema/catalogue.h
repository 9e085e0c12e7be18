#pragma once
#include <QMap>
#include <QStringList>

#include "db/connection.h"
#include "schema/main_schema.h"
#include "schema/schema_def.h"

namespace orv::test {

// What the engine's own catalogue says of a database: each table (lower case) with its
// columns in order as "name type", and the names of the indexes made by the schema.
struct Catalogue {
    QMap<QString, QStringList> tables;
    QStringList indexes;
    bool operator==(const Catalogue& o) const { return tables == o.tables && indexes == o.indexes; }
};

inline Catalogue readCatalogue(Connection& c)
{
    Catalogue out;
    if (c.isPostgres()) {
        Cursor q = c.query(QStringLiteral(
            "SELECT c.table_name, c.column_name, CASE WHEN c.data_type = 'USER-DEFINED' THEN c.udt_name ELSE c.data_type END "
            "FROM information_schema.columns c JOIN information_schema.tables t "
            "ON t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE' "
            "WHERE c.table_schema = current_schema() ORDER BY c.table_name, c.ordinal_position"));
        while (q.next())
            out.tables[q.value(0).toString()] << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
        Cursor ix = c.query(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                                              "AND indexname NOT LIKE '%_pkey' ORDER BY indexname"));
        while (ix.next())
            out.indexes << ix.value(0).toString();
    } else {
        QStringList names;
        Cursor q = c.query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (q.next())
            names << q.value(0).toString();
        for (const QString& t : names) {
            Cursor cols = c.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {t});
            while (cols.next())
                out.tables[t.toLower()] << cols.value(0).toString().toLower() + QLatin1Char(' ') + cols.value(1).toString();
        }
        Cursor ix = c.query(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY 1"));
        while (ix.next())
            out.indexes << ix.value(0).toString();
    }
    return out;
}

// Table name -> column names, in order, as the definition has them.
inline QMap<QString, QStringList> columnNames(const QList<TableDef>& tables)
{
    QMap<QString, QStringList> out;
    for (const TableDef& t : tables)
        for (const ColumnDef& col : t.columns)
            out[t.name.toLower()] << col.name.toLower();
    return out;
}

inline QMap<QString, QStringList> columnNames(const Catalogue& catalogue)
{
    QMap<QString, QStringList> out;
    for (auto it = catalogue.tables.cbegin(); it != catalogue.tables.cend(); ++it)
        for (const QString& col : it.value())
            out[it.key()] << col.section(QLatin1Char(' '), 0, 0);
    return out;
}

// Creates the base tables only: a main database as it was before any upgrade.
inline void createBaseTables(Connection& c)
{
    for (const TableDef& t : baseMainTables())
        c.execute(createTableSql(t, c.engine()));
    c.forgetSchemaCache();
}

} // namespace orv::test
