#pragma once
#include <QString>
#include <memory>

namespace orv {

class Connection;
class Context;

// The main connection string used when none is stored: the default file database in the
// data folder.
QString defaultConnectionString(Context& ctx);

// Opens the main database (ctx.dbs) with the given string, or, when it is empty, with the
// stored "ORVConnectionString" (default: the file database in the data folder); a stored
// "xyz" form is unscrambled and the caller's string becomes the one used. Brings the schema up
// to date; "Can't update database" when that fails (ctx.dbs then stays open).
bool OpenDatabase(Context& ctx, QString& connectionString);

// Opens a connection with the workstation's time-outs; shows the engine's text in a plain
// box when asked to; none after a failure.
std::unique_ptr<Connection> OpenConnection(Context& ctx, const QString& connectionString, bool showError);

// The connection's string with its password added back when the open connection no longer
// shows it.
QString AddPasswordToConnectionString(Context& ctx, const Connection* connection);

// Stores the connection's string (scrambled) as the main connection string, tells the user
// the program closes now, and ends the program; the new connection counts from the next start.
void SaveORVConnectionString(Context& ctx, const Connection* connection);
// Stores it as the fresh-copy target string; nothing else happens.
void SaveFreshCopyConnectionString(Context& ctx, const Connection* connection);

// A new, unopened connection with the same string (password included) and time-outs.
std::unique_ptr<Connection> CopyConnectionSettings(Context& ctx, const Connection* connection);

// The stored form of a connection string: "xyz" and the scrambled text; a stored text without
// the mark is used unchanged.
QString storedConnectionString(Context& ctx, const QString& connectionString);
QString unscrambledConnectionString(Context& ctx, const QString& stored);

} // namespace orv
