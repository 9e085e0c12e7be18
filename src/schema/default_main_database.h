#pragma once
#include <QString>

namespace orv {

class Connection;
class Paths;

// File names of the empty main database and of the server creation script, both made from
// the one schema definition and shipped beside the program.
inline QString defaultMainDatabaseFileName() { return QStringLiteral("orv_be.db"); }
inline QString creationScriptFileName() { return QStringLiteral("CreateORVDataBase.sql"); }

// Creates every table and index of the current main schema on an empty database (on the
// server also the case-insensitive text type). Raises DbError on failure.
void createMainSchema(Connection& connection);

// The server creation script: the statements that make an empty database current, each
// followed by a separator line "GO", lines ended by CR LF. Replacing each "GO" with its line
// end by ";" gives one batch that runs as a whole.
QString mainDatabaseCreationScript();

// Writes a new empty main database file of the current schema at `file`, replacing a file of
// that name. False with the reason in `error` when it cannot.
bool writeDefaultMainDatabase(const QString& file, QString* error);

// Puts the empty main database into the data folder when none is there: a copy of the one
// beside the program, or, when that is missing, one built from the schema definition. The file
// is owner-only. An existing database is never touched, also when another start of the program
// puts one there at the same moment. A failure raises, named "installDefaultMainDatabase".
void installDefaultMainDatabase(const Paths& paths);

// Gives a main database that holds no table at all the whole current schema (an empty file, or
// a new empty database on the server), so that the upgrade can go on from there; a database
// with any table is left to the upgrade. Two workstations at once: one creates, the other finds
// it done. True when it created the schema. Raises, named "createMainSchemaIfEmpty".
bool createMainSchemaIfEmpty(Connection& connection);

} // namespace orv
