#pragma once
#include <QString>

namespace orv {

class Connection;

// Who may do what to the books on a server (docs/POSTGRESQL.md). The books' owner makes and
// upgrades the tables; the workstations log in with logins of their own that may not, each a
// member of the workstations' role; the reports log in with report logins, members of the
// reports' role; report logins are made by a function that runs as a role kept for that alone.
// The three roles are named after the owner of the books' database.

// The workstations' role: what a workstation's login may do.
QString workstationsRoleName(const QString& booksOwner);
// The reports' role: what a report login may read.
QString reportsRoleName(const QString& booksOwner);
// The role that may make roles, and does so only in the function orv_make_report_login.
QString reportLoginMakerRoleName(const QString& booksOwner);

// The SQL condition, on a row of orv_par, that holds for a parameter whose value is a secret (a
// password or its digest, a service key or token, a report login's own password).
QString secretParameterCondition();

// Run by the books' owner at every start (the upgrade's end), on the server: where the
// workstations' and the reports' roles are there, gives them what they may do on every table
// (the workstations read, add, change and delete; the reports read), neither of them the users'
// password column, the workstations the books' password functions; keeps the secret
// parameters from the reports. Only what is not so yet is granted or taken back, in one
// transaction under the upgrade's lock; a start that finds it all so changes nothing. Raises
// on failure.
void putBooksRightsRight(Connection& owner);

// The text of the script a superuser runs on the books' database (with psql) to make the three
// roles and the function that makes report logins, and to take the signals that end or cancel
// a session away from every login of that database. Running it again changes nothing; it
// refuses books whose owner is a superuser.
QString serverRolesScript();
inline QString serverRolesScriptFileName() { return QStringLiteral("CreateORVServerRoles.sql"); }

} // namespace orv
