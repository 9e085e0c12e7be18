#pragma once
#include <QString>

namespace orv {

class Context;
class ReserveCopyDialogs;

// The reserve copy of books kept on the server, made by the server's own tools: pg_dump writes
// the copy in its custom format (the file "*.orvpgbk"), pg_restore puts one back into a new
// database beside the books in use, which this workstation opens from its next start. Both run
// as the login this workstation opens the books with, the password handed to them in their
// environment, never on their command line.

// The login the tools run as, read from the main connection: the one place that says which.
struct ServerLogin {
    QString host;
    int port = 5432;
    QString database;
    QString user;       // empty: the operating system's user
    QString password;
};
ServerLogin serverCopyLogin(Context& ctx);

// Where the server's tool of that name is installed on this computer (found on the program
// search path); "" when it is not.
QString serverCopyTool(const QString& name);

// The file filter of the server's copies.
QString serverReserveCopyFilter();

// Writes a reserve copy of the server's books into a file the user chooses (proposed in the
// reserve copy folder under the stamp), with progress, table by table, in the status bar's
// pane; the file appears only whole. Says what to install when pg_dump is missing, what the
// tool said when it failed, and where the copy is when it is made. True when it is.
bool saveServerReserveCopy(Context& ctx, ReserveCopyDialogs& dialogs);

// Restores a copy the user chooses into a new database on the same server ("<books>_restored_
// <stamp>"), after the user agreed; the books in use stay as they are. A restore that fails
// removes the database it began. On success this workstation's connection is pointed at the
// new database for its next start (the program then ends). True when it is.
bool restoreServerReserveCopy(Context& ctx, ReserveCopyDialogs& dialogs);

} // namespace orv
