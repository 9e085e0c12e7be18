#pragma once
#include <QString>
#include <functional>
#include <future>
#include <optional>

namespace orv {

class Connection;
class Context;
class Session;

// Users' login passwords are kept in user_passwd of table user as a salted slow hash (Argon2id
// in the libsodium string form, which carries its own salt and limits). Older databases hold
// them scrambled (the ReadPasswd form): such a value is accepted at its next successful login
// and replaced by the hash then. The plain password is never stored and never read back. On the
// server the stored text is never read either (a workstation's login may not): the books'
// functions (schema/server_functions.h) give the hash's setting (its limits and salt), the
// typed password's hash under that setting is made here, and the server answers whether the
// stored text is exactly that.

// The part of a stored hash that makes a typed password's hash comparable with it: its text up
// to the hash itself, and how many characters the hash has. Empty for a password in an older
// form (scrambled, empty or Null).
struct PasswordSetting {
    QString setting;
    int hashChars = 0;
    bool operator==(const PasswordSetting&) const = default;
};
PasswordSetting passwordSettingOf(const QString& stored);

// The setting of the user's stored password, read as the login reads it (on the server through
// the books' function); none when the user has no row. A failed read raises.
std::optional<PasswordSetting> readPasswordSetting(Connection& connection, int userNumber);

// Whether `typed` is the password of the user. A user without a row never passes; a user whose
// stored password is Null or empty passes with an empty password. Only reads. A failed read
// raises.
bool CheckUserPassword(Session& session, int userNumber, const QString& typed);
// The same as the login asks it: after a successful login on a scrambled or empty value the
// hash is stored in its place. When that write fails the login stands, the failure is reported
// (the old form is still stored), and the next login tries again.
bool CheckUserPassword(Context& ctx, int userNumber, const QString& typed);

// Stores the hash of `password` (an empty password included) as the user's password and
// returns the stored text; "" when the user has no row. A failure raises.
QString WritePasswdByNumber(Session& session, int userNumber, const QString& password);

// The stored form of a password, and whether a stored text is in that form.
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);

// Begins the slow hash of the empty password on a thread of its own, under the setting that
// `storedSetting` reads there (on a connection of its own; none or a failure when there is
// nothing to check), so that a start whose lone user has no password finds the hash made when
// it asks. The hash made ahead serves only a check of the empty password under that very
// setting, and only once it has been read; any other check is made as before. A later call
// waits for the one begun before and replaces it. The future is ready once the setting has been
// read. Called from the window's thread.
std::shared_future<void> checkEmptyPasswordAhead(std::function<std::optional<PasswordSetting>()> storedSetting);

} // namespace orv
