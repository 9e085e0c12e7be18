#pragma once
#include <QString>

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

} // namespace orv
