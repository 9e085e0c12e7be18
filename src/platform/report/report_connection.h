#pragma once
#include <QString>
#include <memory>

#include "db/cursor.h"
#include "platform/report/report_sql.h"

namespace orv {
class Connection;
class Context;
}

namespace orv::report {

// Report SQL comes from layout files and stored texts that users edit, so it runs on a
// connection of its own that can only read, and only what reports need:
// - Every statement runs alone in a transaction the database keeps from writing: on the server
//   BEGIN READ ONLY, then ROLLBACK, so whatever a statement set for the session (its default
//   transaction mode, its role, a lock of the session) ends with it; the file database's
//   connection is query-only, in the engine's defensive mode, and a statement on it stops at
//   the command timeout, as the server's statement timeout stops it there.
// - On the server it logs in as the workstation's own login for reports (reportRoleName): it
//   may read every table, but not the users' password column nor the parameters that hold
//   secrets, and may do nothing else. Each workstation has its own, because the server lets a
//   login end or cancel every session of that same login: a report can reach no other
//   workstation's reports. The program makes it through the books' function
//   orv_make_report_login, which a superuser's script made (docs/POSTGRESQL.md) and which gives
//   it the reports' role alone; or, under a login that may make roles and owns the tables (an
//   administrator's, a superuser), itself, with rights of its own. A workstation whose login
//   can do neither uses the report login made for it before; without one, the program's own
//   report SQL runs under the workstation's login, never when that is a superuser or may read
//   server files or end other sessions, and SQL a user wrote does not run at all.
// - On the file database the same password column and secret parameters cannot be read.

// How report connections log in to the server.
struct ReportLogin {
    QString connectionString;   // what a report connection opens (with its password)
    QString role;               // the report login; "" when reports use the workstation's login
    QString fallback;           // why reports use the workstation's login ("" when they do not)
    QString wanted;             // the workstation's report login, made or not ("" on the file database)
};

// Who wrote the SQL a report runs: the program (its built-in reports and forms) or a user (a
// user report's layout, a layout's script, the report designer).
enum class SqlAuthor { Program, User };

// The workstation as the server's report logins tell it apart: its machine's name and its data
// folder.
QString reportWorkstation(const Context& ctx);

// What the name of every report login of a server database begins with: "orv_rep_", the
// database name's letters and digits and a hash of the whole name.
QString reportRolePrefix(const QString& database);

// The report login of one workstation (reportWorkstation) on a server database: the prefix,
// the letters of the machine's name and a hash of the workstation, within the server's 63
// characters of a name.
QString reportRoleName(const QString& database, const QString& workstation);

// The name of the parameter that keeps a report login's password (a secret by the condition).
QString reportLoginParameter(const QString& role);

// Makes the workstation's report login ready on the server through the main connection
// (creates it, or puts its rights right, in one transaction of the main connection: through
// orv_make_report_login where the login may run it, else itself where it may make roles and owns
// the tables) and tells how report connections log in; on the file database the main
// connection's string. Raises when the link is lost.
ReportLogin prepareReportLogin(Connection& main, const QString& workstation);

// A new report connection to the main connection's database, logging in as `login` says.
// Raises its engine's error when it cannot be opened, and ReportLoginTooPowerful for a login
// reports must not use. When the report login's password no longer opens, it is made anew
// once; when the server refuses the login itself, the workstation's login is taken; `login`
// then tells so.
std::unique_ptr<Connection> openReportConnection(Connection& main, const QString& workstation, ReportLogin& login);

// The report connection of the program's session for SQL of `author`: the report login is made
// ready once per main database and session, and the user is told once
// (ReportsUnderWorkstationLogin) when the program's reports run under the workstation's own
// login. SQL a user wrote is refused there (refuseUsersSqlUnderWorkstationLogin).
std::unique_ptr<Connection> openReportConnection(Context& ctx, SqlAuthor author);

// Raises ReportUsersSqlNeedsReportLogin, naming what to grant, when `reportConnection` logs in
// to the server as the workstation's own login: SQL a user wrote never runs under it.
void refuseUsersSqlUnderWorkstationLogin(Context& ctx, Connection& reportConnection);

// Runs one SELECT (or WITH ... SELECT) on the report connection; anything else, several
// statements included, is refused with ReportSqlNotAQuery before it reaches the database, and a
// statement the database refuses as a write or a read it may not make with ReportMayOnlyRead.
Cursor runReportQuery(Connection& reportConnection, const SqlStatement& query);

} // namespace orv::report
