#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace orv {

class Connection;

// The columns of a row to add, in order.
using RowValues = QList<QPair<QString, QVariant>>;

// Adds a row of bound values and answers the key the database gave it. The same columns give
// the same statement, prepared once on the connection. Raises on failure.
int insertRow(Connection& connection, const QString& table, const QString& key, const RowValues& values);

} // namespace orv
