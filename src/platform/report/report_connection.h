#pragma once
#include <memory>

#include "db/cursor.h"
#include "platform/report/report_sql.h"

namespace orv {
class Connection;
}

namespace orv::report {

// Report SQL comes from layout files and stored texts that users edit, so it runs on a
// connection of its own that the database keeps from writing: on SQLite the connection is
// query-only, on PostgreSQL every transaction it opens is read-only.

// A new read-only connection to the main connection's database (its engine's error when it
// cannot be opened).
std::unique_ptr<Connection> openReportConnection(const Connection& main);

// Runs one SELECT (or WITH ... SELECT) on the report connection; anything else, several
// statements included, is refused with ReportSqlNotAQuery before it reaches the database.
Cursor runReportQuery(Connection& reportConnection, const BoundSql& query);

} // namespace orv::report
