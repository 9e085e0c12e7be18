#pragma once
#include <QMap>
#include <QStringList>

namespace orv {
class Connection;
}

namespace orv::test {

// The rows of some tables, each row as one text "col=value|col=value" (columns in table
// order, dates in the stored form, doubles to 6 decimals), sorted, so two captures compare
// regardless of row order.
using Snapshot = QMap<QString, QStringList>;

Snapshot snapshot(Connection& connection, const QStringList& tables, const QStringList& ignoreColumns = {});
// What changed between two captures: lines "+table: row" and "-table: row"; empty when equal.
QStringList snapshotDiff(const Snapshot& before, const Snapshot& after);

} // namespace orv::test
