#pragma once
#include <QString>
#include <functional>
#include <future>

namespace orv {

class Context;
class Session;

// Users' login passwords are kept in user_passwd of table user as a salted slow hash (Argon2id
// in the libsodium string form, which carries its own salt and limits). Older databases hold
// them scrambled (the ReadPasswd form): such a value is accepted at its next successful login
// and replaced by the hash then. The plain password is never stored and never read back.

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

// Begins the slow check of the empty password on a thread of its own, against the stored text
// that `storedPassword` reads there (on a connection of its own; "" or a failure when there is
// nothing to check), so that a start whose lone user has no password finds the answer made
// when it asks. The answer stands only for a check of the empty password against that very
// stored text, and only once the text has been read; any other check is made as before. A
// later call waits for the check begun before and replaces it. The future is ready once the
// stored text has been read. Called from the window's thread.
std::shared_future<void> checkEmptyPasswordAhead(std::function<QString()> storedPassword);

} // namespace orv
