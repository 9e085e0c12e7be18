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

// The same rows by their key (the table's first column, as text), each a map of its other
// columns' texts by name, for a comparison column by column.
using KeyedRows = QMap<QString, QMap<QString, QMap<QString, QString>>>;
KeyedRows keyedSnapshot(Connection& connection, const QStringList& tables, const QStringList& ignoreColumns = {});
// What changed between two captures: lines "+table: row" and "-table: row"; empty when equal.
QStringList snapshotDiff(const Snapshot& before, const Snapshot& after);

} // namespace orv::test
