#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// The books' own functions on the server. They run with the rights of the books' owner
// (SECURITY DEFINER) and answer only what a workstation's login may know: the users' password
// digests stay unreadable to it, and the start window still learns whether a password is right.
// - orv_password_setting(user): the parameters and salt of the user's stored digest (its text
//   up to the digest itself) and how many characters the digest has; "" and 0 for a password in
//   an older form or none; no row for no such user.
// - orv_password_matches(user, candidate): whether the stored password (a Null one read as "")
//   is exactly the candidate; false for no such user.
// - orv_password_replace(user, old, new): stores `new` where the stored password is exactly
//   `old` (a Null one read as ""); whether it did.
// Their search path is the books' schema, then the session's temporary one, so that no table of
// the caller's stands in for the books'.
struct ServerFunction {
    QString signature;   // name and argument types, as the catalogue names them
    QString result;      // the result type as the server writes it
    QString body;        // the text of the function (SQL)
    QString createSql;   // CREATE OR REPLACE FUNCTION ... SET search_path FROM CURRENT
};
const QList<ServerFunction>& booksServerFunctions();

// The statements that make the functions, run in one transaction: the search path they take is
// set for that transaction, then each is made, its use taken from everyone (the owner grants
// it to the workstations' role).
QStringList createServerFunctionsSql();

// The search path the functions keep, for the books' schema given as an identifier of SQL.
QString serverFunctionSearchPath(const QString& schema);

} // namespace orv
