#pragma once
#include <QDateTime>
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

// What a workbook tells of itself besides its cells: its title and when it was made (the
// moment of writing when not valid; a fixed time makes the same cells give the same file).
struct WorkbookProperties {
    QString title;
    QDateTime created;
};

// The one writer of spreadsheet files: one worksheet as an Office Open XML workbook (.xlsx),
// numbers as numbers, everything else as text (an invalid or Null value, or an empty text,
// leaves the cell empty), the first `frozenRows` rows kept in view, and the merged ranges. The
// sheet is named `sheetName` (characters a sheet name may not hold become "_", at most 31
// characters kept), "Sheet1" when empty. The file is written beside `path` and put in its place
// only when whole; raises, naming the file, when it cannot be written.
void writeXlsxSheet(const QString& path, const QString& sheetName, const QList<QList<QVariant>>& rows, const QList<SheetMerge>& merges,
                    int frozenRows = 0, const WorkbookProperties& properties = {});

// The worksheet of a workbook written above, read back: the cells' texts (numbers in their
// shortest form, shared texts looked up) by row and the merged ranges. Raises when the file is
// not such a workbook.
struct SheetContents {
    QList<QStringList> rows;
    QList<SheetMerge> merges;
};
SheetContents readXlsxSheet(const QString& path);

} // namespace orv
