#pragma once
#include <QString>
#include <functional>

namespace orv {

class Connection;

// The schema upgrade asks whether a column or a table is there, and adds it when it is not.
// The probes show nothing themselves: each tells `progress` (when given) what it probes, the
// table and the column, or a null column for the table's own probe; the start-up writes that
// on the start window.
using ProbeProgress = std::function<void(const QString& table, const QString& column)>;

// True when `table` on `connection` has a column named `column` (letter case ignored). A
// missing table raises the query runner's error.
bool FieldExists(const QString& table, const QString& column, Connection& connection, const ProbeProgress& progress = {});

// True when a query on `table` can be opened on `connection`, false when the engine answers that
// there is no such table; any other failure (a lost link, a refused permission) raises.
bool TableExists(const QString& table, Connection& connection, const ProbeProgress& progress = {});

// The one cheap request both probes send: the table's columns, no row.
QString probeStatement(const QString& table);

} // namespace orv
