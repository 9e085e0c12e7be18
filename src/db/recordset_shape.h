#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "db/cursor.h"
#include "db/recordset_target.h"

namespace orv {

// A table or column name as written into a statement: lower case, in double quotes.
QString quoteIdentifier(const QString& name);

// A write target with what the writes through it use again and again: the names as written
// into a statement, which fields are key columns, and which fields each column of the table
// fills when a row is read back from it.
struct KnownTarget {
    QVector<ColumnOrigin> origins;   // where each field came from when it was learnt
    QString givenTable;              // the update table and key it was learnt for
    QStringList givenKey;
    WriteTarget target;
    QString quotedTable;
    QVector<QString> quotedColumns;   // per field, empty when the field is never written
    QVector<bool> keyColumn;          // per field: it is written to a key column
    QVector<QString> quotedKey;       // per key column
    QHash<QString, QVector<int>> fieldsOfColumn;   // column of the target table -> the fields it fills

    // Learns the target for fields of the given names and origins (see resolveWriteTarget).
    static std::shared_ptr<const KnownTarget> learn(const QStringList& names, const QVector<ColumnOrigin>& origins,
                                                    const QString& givenTable, const QStringList& givenKey,
                                                    const std::function<QStringList(const QString& table)>& primaryKey);
    bool fits(const QVector<ColumnOrigin>& fieldOrigins, const QString& table, const QStringList& key) const;
};

// What recordsets learn of the fields of a statement: their names, the index that finds a field
// by its name, and the write targets learnt so far. A connection keeps one for each statement
// text it ran a recordset of (Connection::recordsetShape), so the next recordset of the same text
// learns nothing again; it is used only while the statement gives fields of the same names, and a
// change of structure forgets it.
struct RecordsetShape {
    QStringList names;
    QHash<QString, int> index;   // field name as given and in lower case -> position
    std::vector<std::shared_ptr<const KnownTarget>> targets;

    explicit RecordsetShape(const std::vector<ResultColumn>& columns);
    bool fits(const std::vector<ResultColumn>& columns) const;
    // The target learnt for fields of these origins written to the given table, nullptr when
    // none was learnt yet.
    std::shared_ptr<const KnownTarget> target(const QVector<ColumnOrigin>& origins, const QString& table, const QStringList& key) const;
    void keep(std::shared_ptr<const KnownTarget> target);
};

} // namespace orv
