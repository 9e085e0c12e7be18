#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace orv {

class Connection;
class Context;

// A database on the server, as the conversion wizard and the connection dialog name it.
struct ServerDatabase {
    QString server;     // host[:port]
    QString catalog;    // the database's name
    bool userAndPassword = true;   // false: the operating-system user, user and password unused
    QString user;
    QString password;
};

// The connection string of `catalog` on the server of `database`, values quoted as needed.
QString serverConnectionString(const ServerDatabase& database, const QString& catalog);

// The statements of the creation script: the text between lines that hold the separator "GO"
// alone (letter case and surrounding blanks ignored). A "go" at the end of a longer line is
// part of the statement.
QStringList creationScriptStatements(const QString& script);

// The creation script shipped beside the program (its own folder).
QString shippedCreationScriptPath(Context& ctx);

// Whether the database is named; when it is not, the user is told to name it (the server
// would otherwise be asked to create a database without a name).
bool ServerDatabaseIsNamed(Context& ctx, const ServerDatabase& database);

// An open connection to the database of `database` on the server carrying the current schema.
// When the database cannot be opened it is created through the server's maintenance database
// (its name quoted as an identifier, UTF-8). When it lacks the base tables (izmer cannot be
// read) the creation script at `scriptFile` runs, in one transaction; then the schema upgrade
// runs, always, so that an existing database is only upgraded. The status bar follows each
// step. Any failure — the server refuses, the script is missing or fails, the upgrade fails —
// raises, named "CreateDataBaseByScript", and gives no connection; a database created before
// the failure stays on the server, and a failed script leaves it without tables.
std::unique_ptr<Connection> CreateDataBaseByScript(Context& ctx, const ServerDatabase& database, const QString& scriptFile);

} // namespace orv
