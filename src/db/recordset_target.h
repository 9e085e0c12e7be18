#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "db/connection.h"

namespace orv {

// Where the changes of a recordset are written: one table, the row found by its key. Learnt
// from where the engine says each field comes from, never from the text of the statement.
struct WriteTarget {
    QString table;             // empty when the recordset cannot be written
    QStringList key;           // the table's key columns
    QVector<int> keyFields;    // the field that holds each key column
    QVector<QString> columns;  // per field: the column it is written to, empty when never written
    QVector<QString> why;      // per field that is never written: the reason
    QString refusal;           // why the recordset cannot be written at all, empty when it can

    bool writable() const { return refusal.isEmpty(); }
};

// Decides the write target of a recordset.
//
// With a table given (and its key, or the key the engine declares), that table is written.
// Without one, the fields are written to the one table among those they come from whose key
// columns are all among the fields; several such tables, or none, and the recordset is not
// writable. A field is written only when it comes from the target table and no other field
// reads the same column (a table joined to itself could not tell which of them is the row's).
WriteTarget resolveWriteTarget(const QStringList& fieldNames, const QVector<ColumnOrigin>& origins, const QString& givenTable,
                               const QStringList& givenKey, const std::function<QStringList(const QString& table)>& primaryKey);

} // namespace orv
