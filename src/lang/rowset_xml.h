#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

#include "schema/schema_def.h"

namespace orv {

class Recordset;

// A recordset saved as XML in the rowset persistence format other programs read and write
// (the "s:Schema" of the columns followed by one "z:row" element per row, the values as
// attributes, a Null as a missing attribute).
struct XmlRowsetColumn {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 255;
    bool key = false;   // the row key the database numbers itself
};

struct XmlRowset {
    QList<XmlRowsetColumn> columns;
    QList<QVariantList> rows;   // values in column order; a Null is a valid null QVariant

    int columnIndex(const QString& name) const;   // -1 when absent; letter case ignored
};

// The columns of a recordset described for the file: by the table's declaration where it has
// the column, else by the values' type.
QList<XmlRowsetColumn> xmlColumnsOf(const Recordset& recordset, const TableDef* table);

// Writes every row of the recordset's view, in order, without moving the recordset. The file is
// replaced only once it is completely written. Raises orv::Error on failure.
void saveRowsetXml(const Recordset& recordset, const QString& path, const TableDef* table = nullptr);
// The same for rows already in memory.
void saveRowsetXml(const XmlRowset& rowset, const QString& tableName, const QString& path);

// Reads a saved rowset. Raises orv::Error when the file cannot be read or is no rowset.
XmlRowset readRowsetXml(const QString& path);

} // namespace orv
