#pragma once
#include <QString>
#include <future>
#include <memory>

namespace orv {

class Connection;
class Context;
class Workstation;
struct RetryPolicy;

// The main connection string used when none is stored: the default file database in the
// data folder.
QString defaultConnectionString(const Workstation& workstation);

// Opens the main database with the given string, or, when it is empty, with the stored
// "ORVConnectionString" (default: the file database in the data folder); a stored "xyz" form is
// unscrambled and the caller's string becomes the one used. A database without any table gets
// the whole schema (a file of no bytes outside the data folder only when the user agrees); then
// the upgrade brings it up to date, writing its progress on the start window while that is
// shown. A start-up step: a failure to connect is shown as OpenConnection shows it; a failed
// upgrade shows one box, "Can't update database" with the step and the reason (and any one-time
// migration passed over on the way), each failure in report.txt once; books on the server that
// the workstation's login may not bring up to date (it is not their owner) are named in
// Msg::BooksLackWhatTheOwnerAdds; the connection stays open. Both answer false. A login that may
// make roles on a server before 16 is warned of once a session (Msg::LoginMayMakeRoles).
bool OpenDatabase(Context& ctx, QString& connectionString);

// Begins, off the window's thread and on a connection of its own to the stored main database,
// the slow check of the empty password of its lone user (see checkEmptyPasswordAhead), so that
// the start's choice of the automatic login need not wait the whole hash after the database
// opened. Nothing is decided by it: the login reads the stored password's setting again and
// uses the hash made ahead only for that same setting. Reads the stored connection string; a
// failure raises. The future is ready once the setting has been read.
std::shared_future<void> checkLoneUserPasswordAhead(Context& ctx);

// What the main connection does after a lost link to the server outside a transaction: asks
// the user whether to try again (message 437) for as long as it takes, Cancel ending the
// program. After OK the connection opens again; when it does not, the reason is shown once and,
// after a pause of a couple of seconds (the window going on), the statement, failing again,
// asks 437 again. In shop-server mode a deadlock victim is run again.
RetryPolicy mainRetryPolicy(Context& ctx);

// Opens the main connection again after its link to the server was lost, asking nobody: for
// the unattended shop-server cycle, which tells the user itself that its imports wait. Whether
// the server answers is asked off the window's thread first, as after message 437. False, with
// the engine's reason in `why`, while it does not answer.
bool ReopenLostMainConnection(Context& ctx, QString& why);

// Opens a connection with the workstation's time-outs (the connect's at most two minutes). The
// connect runs off the window's thread; a wait longer than a moment shows a box with Cancel
// (UiHost::waitForWork). A file database is read once, so a file that is no database fails here,
// as does one the engine may only read (its first write would fail); it is also checked page by page (the
// engine's quick check) at every start while it is at most 64 MB, a larger one at its first
// start of each day (the day kept as the workstation parameter MainDatabaseCheckedOn), and a
// file the check finds damaged is not used. After a failure, when asked to, shows the reason: a
// server's in a plain box, a damaged file's faults (Msg::MainDatabaseDamaged), a file database's
// other failures naming the file (Msg::DatabaseFileUnusable); a cancel shows nothing. None after
// a failure or a cancel; `failure`, when given, then says why (its passwords masked; empty for a
// cancel).
std::unique_ptr<Connection> OpenConnection(Context& ctx, const QString& connectionString, bool showError, QString* failure = nullptr);

// The connection's string with its password added back when the open connection no longer
// shows it; "" for no connection.
QString AddPasswordToConnectionString(const Connection* connection);

// Stores the connection's string (its password in the workstation's secret store) as the main
// connection string, tells the user the program closes now, and ends the program; the new
// connection counts from the next start.
// A command of the connection dialog: a failure is reported and nothing ends.
void SaveORVConnectionString(Context& ctx, const Connection* connection);
// Stores it as the fresh-copy target string; nothing else happens. Raises on failure.
void SaveFreshCopyConnectionString(Context& ctx, const Connection* connection);
// The server database the books were last moved to from this workstation, stored as the main
// connection string is; the connection dialog offers it while the workstation still works on
// its file. Storing raises on failure; the stored string is "" when there is none.
void SaveMovedToServerConnectionString(Context& ctx, const Connection* connection);
QString MovedToServerConnectionString(Context& ctx);

// A new, unopened connection with the same string (password included) and time-outs.
std::unique_ptr<Connection> CopyConnectionSettings(const Connection* connection);

// The form older programs stored a connection string in: "xyz" and the scrambled text, which
// anyone can turn back; a stored text without the mark is used unchanged. Read once and moved
// (session/secret_params.h), never written any more.
QString storedConnectionString(const QString& connectionString);
QString unscrambledConnectionString(const QString& stored);

} // namespace orv
