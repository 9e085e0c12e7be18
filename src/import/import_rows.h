#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv {

class Connection;

// The row work both imports share, on the main connection; values always bound.

// A name as the lookups compare it: letter case ignored (Cyrillic too), as the database does.
QString foldName(const QString& name);

// Names to numbers from a statement that reads a number and a name; of equal names the first
// row read wins.
QHash<QString, int> namesToNumbers(Connection& db, const QString& sql);

// The elements of a comma-separated barcode list, trimmed; empty elements are left out.
QStringList splitBarcodes(const QString& list);

// The positions of `columns` (of the main database's `table`) that some row of `rows` gives a
// value other than the column's default: the others can be left out of a gathered insert, the
// database filling them alike. A column without a default keeps its place unless every row
// leaves it empty.
QList<int> columnsBeyondDefaults(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

// Which of the codes the catalogue holds already (compared as stored), read in a few
// statements however many codes there are.
QSet<QString> existingBarcodes(Connection& db, const QStringList& codes);

} // namespace orv
