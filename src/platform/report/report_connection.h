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
//   connection is query-only.
// - On the server it logs in as the books' own login for reports (reportRoleName), which the
//   program makes and keeps when the workstation's login may make roles and owns the tables: it
//   may read every table, but not the users' password column nor the parameters that hold
//   secrets, and may do nothing else. When the program cannot make it, reports run under the
//   workstation's login, never when that is a superuser or may read server files or end other
//   sessions.
// - On the file database the same password column and secret parameters cannot be read.

// How report connections log in to the server.
struct ReportLogin {
    QString connectionString;   // what a report connection opens (with its password)
    QString role;               // the report login; "" when reports use the workstation's login
    QString fallback;           // why reports use the workstation's login ("" when they do not)
};

// The report login of a server database: "orv_reports_", the name's letters and digits and a
// hash of the whole name, so that every database on a server has its own.
QString reportRoleName(const QString& database);

// The SQL condition, on a row of orv_par, that holds for a parameter whose value is a secret (a
// password or its digest, a service key or token, the report login's own password).
QString secretParameterCondition();

// The name of the parameter that keeps the report login's password (a secret by the condition).
QString reportLoginParameter();

// Makes the report login ready on the server through the main connection (creates it, or puts
// its rights right, in one transaction of the main connection) and tells how report connections
// log in; on the file database the main connection's string. Raises when the server fails.
ReportLogin prepareReportLogin(Connection& main);

// A new report connection to the main connection's database, logging in as `login` says (as
// prepareReportLogin finds when none is given). Raises its engine's error when it cannot be
// opened, and ReportLoginTooPowerful for a login reports must not use.
// When the report login's password no longer opens, it is made anew once; when the server
// refuses the login itself, the workstation's login is taken; `login` then tells so.
std::unique_ptr<Connection> openReportConnection(Connection& main, ReportLogin& login);
std::unique_ptr<Connection> openReportConnection(Connection& main);

// The report connection of the program's session: the report login is made ready once per main
// database and session, and the user is told once (ReportsUnderWorkstationLogin) when reports
// run under the workstation's own login.
std::unique_ptr<Connection> openReportConnection(Context& ctx);

// Runs one SELECT (or WITH ... SELECT) on the report connection; anything else, several
// statements included, is refused with ReportSqlNotAQuery before it reaches the database, and a
// statement the database refuses as a write or a read it may not make with ReportMayOnlyRead.
Cursor runReportQuery(Connection& reportConnection, const BoundSql& query);

} // namespace orv::report
