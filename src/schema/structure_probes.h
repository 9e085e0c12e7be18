#pragma once
#include <QString>

namespace orv {

class Connection;
class Context;

// The schema upgrade and the audit journal never read a version number: they ask whether a
// column or a table is there. While the start window is shown each question also writes a
// progress line into it.

// True when `table` on `connection` has a column named `column` (letter case ignored). A
// missing table answers false after the query runner has shown and reported its failure.
bool FieldExists(Context& ctx, const QString& table, const QString& column, Connection& connection);

// True when a query on `table` can be opened on `connection`; any failure reads as a missing
// table, silently.
bool TableExists(Context& ctx, const QString& table, Connection& connection);

// The one cheap request both probes send: the table's columns, no row.
QString probeStatement(const QString& table);

} // namespace orv
