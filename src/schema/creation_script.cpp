/*
 * Builds the statements of an empty database in one place, creationStatements, and uses them in
 * two ways: createMainSchema runs them on a connection in one transaction, and
 * mainDatabaseCreationScript writes them out as PostgreSQL text.
 */
#include "schema/default_main_database.h"
#include "db/transaction.h"

#include "db/connection.h"
#include "schema/main_schema.h"
#include "schema/server_functions.h"

namespace orv {

namespace {

// Every statement of an empty current database on `engine`, in order.
QStringList creationStatements(Engine engine)
{
    QStringList out;
    if (engine == Engine::PostgreSQL)
        out << QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext");
    // A table goes before its own indexes, which cannot be made without it.
    for (const TableDef& t : currentMainTables()) {
        out << createTableSql(t, engine);
        out << createIndexSql(t, engine);
    }
    // After the tables they read.
    if (engine == Engine::PostgreSQL)
        out << createServerFunctionsSql();
    return out;
}

} // namespace

// createMainSchemaIfEmpty calls this with a transaction of its own already open.
void createMainSchema(Connection& connection)
{
    const QStringList statements = creationStatements(connection.engine());
    Transaction t(connection);
    for (const QString& sql : statements)
        connection.execute(sql);
    t.commit();
    // Whatever the connection remembered of the schema predates these tables.
    connection.forgetSchemaCache();
}

QString mainDatabaseCreationScript()
{
    const QString crlf = QStringLiteral("\r\n");
    QString script = QStringLiteral("-- orv3 main database: the tables of an empty database, current schema (PostgreSQL)") + crlf;
    for (const QString& sql : creationStatements(Engine::PostgreSQL))
        script += sql + crlf + QStringLiteral("GO") + crlf;
    return script;
}

} // namespace orv
