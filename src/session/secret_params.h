#pragma once
#include <QString>
#include <optional>

namespace orv {

class Context;
class Workstation;

// Secrets among the parameters (the FTP password of the workstation; the service keys and the
// franchise password's digest of the business) are kept as the connection string is: behind
// the "xyz" mark, scrambled (ReadPasswd), in stores that are private to their owners. A value
// still stored in clear by an older program is read once and written back scrambled. The
// texts are never trimmed: a blank may belong to a password.

// The stored form of a secret; raises when a character cannot be scrambled (outside
// Windows-1251).
QString scrambledSecret(const QString& text);
// The secret of a stored form; none when the stored text is not scrambled (a clear value).
std::optional<QString> unscrambledSecret(const QString& stored);

// A workstation secret (table local_par of settings4.db); the default when there is none.
QString GetLocalSecret(Workstation& workstation, const QString& name, const QString& defaultValue = QString());
void SetLocalSecret(Workstation& workstation, const QString& name, const QString& text);

// A secret of the business (table orv_par of the main database, a text parameter); the default
// when there is none. A failed read raises.
QString GetORVSecret(Context& ctx, const QString& name, const QString& defaultValue = QString());
void SetORVSecret(Context& ctx, const QString& name, const QString& text);

} // namespace orv
