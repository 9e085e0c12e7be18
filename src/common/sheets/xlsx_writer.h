#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

// A range of cells shown as one, rows and columns counted from 0, both ends included.
struct SheetMerge {
    int row1 = 0;
    int col1 = 0;
    int row2 = 0;
    int col2 = 0;
    bool operator==(const SheetMerge&) const = default;
};

// Writes one worksheet as an Office Open XML workbook (.xlsx): numbers as numbers, everything
// else as text (an invalid value leaves the cell empty), the first `frozenRows` rows kept in
// view, and the merged ranges. Replaces the file. Raises, naming the file, when it cannot be
// written.
void writeXlsxSheet(const QString& path, const QString& sheetName, const QList<QList<QVariant>>& rows, const QList<SheetMerge>& merges,
                    int frozenRows = 0);

// The worksheet of a workbook written above, read back: the cells' texts (numbers in their
// shortest form) by row and the merged ranges. Raises when the file is not such a workbook.
struct SheetContents {
    QList<QStringList> rows;
    QList<SheetMerge> merges;
};
SheetContents readXlsxSheet(const QString& path);

} // namespace orv
