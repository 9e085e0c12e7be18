#pragma once
#include <QString>
#include <optional>

namespace orv {

class Context;
class Workstation;

// Secrets among the parameters (the FTP password of the workstation, the services' keys and the
// franchise password's digest, the server password in a stored connection string) are kept in
// the workstation's secret store (workstation/secret_store.h), out of the data folder: a
// parameter holds only the secret's kept form. A value an older program stored (scrambled behind
// the "xyz" mark, or in clear) is read once and moved: kept anew, the old text replaced. The
// texts are never trimmed: a blank may belong to a password.

// The form an older program stored a secret in: "xyz" and the text scrambled (ReadPasswd).
// What moved secrets are read from; raises for a character outside Windows-1251.
QString scrambledSecret(const QString& text);
// The secret of that form; none when the stored text is not scrambled.
std::optional<QString> unscrambledSecret(const QString& stored);

// A workstation secret (table local_par of settings4.db); the default when there is none, or
// when the one kept cannot be had here (a copy of the data folder on another account).
QString GetLocalSecret(Workstation& workstation, const QString& name, const QString& defaultValue = QString());
void SetLocalSecret(Workstation& workstation, const QString& name, const QString& text);

// A secret of the business: kept by each workstation in its own secret store (under the
// workstation parameter "orv_par.<name>"), never in the books, which travel with every copy of
// them and, on a server, are read by every workstation and report. One stored in the books by an
// older program (table orv_par) is moved into the store as it is read; it leaves a file
// database's books then, and a server's once an administrator sets it anew (the other
// workstations take it over meanwhile). The default when there is none. A failed read raises.
QString GetORVSecret(Context& ctx, const QString& name, const QString& defaultValue = QString());
void SetORVSecret(Context& ctx, const QString& name, const QString& text);

// A connection string with its password is stored as the string with the password's kept form
// in place of the password; a string without a password as it is.
QString keptConnectionString(Workstation& workstation, const QString& parameter, const QString& connectionString, const QString& replacing = QString());
// The connection string of any stored form: the kept password put back (none when it cannot be
// had here), the "xyz" scramble of older programs undone, a clear string as it is.
QString openedConnectionString(Workstation& workstation, const QString& stored);
// The connection string stored as the workstation parameter `parameter`, `fallback` when there
// is none; a form of an older program is moved into the kept form as it is read.
QString ReadConnectionParam(Workstation& workstation, const QString& parameter, const QString& fallback = QString());
// Stores the connection string as the workstation parameter `parameter`, in the kept form; the
// password it replaces is let go. Raises on failure.
void StoreConnectionParam(Workstation& workstation, const QString& parameter, const QString& connectionString);

} // namespace orv
