#pragma once
#include <QString>
#include <optional>

namespace orv {

class Workstation;

// Where a grid column stands, as the column layout of a window keeps it: its display position,
// its width in twips and whether it is shown.
struct ColumnPlacement {
    int order = 0;
    int width = 0;
    bool visible = true;
};

// A stored column layout; what was never stored stays unset and keeps the designed value.
struct StoredColumn {
    std::optional<int> order;
    std::optional<int> width;   // rounded to whole twips
    std::optional<bool> visible;
};

// The key of one value of a column's layout: window name, layout name (the order window's
// document type, else empty), ">>", grid name, ">>", "Column" and the index in six digits,
// ">>" and the property ("Order", "Width" or "Visible").
// The part of a column's keys before the property (the column's family part, setting_table.h).
QString columnLayoutPrefix(const QString& formName, const QString& layoutName, const QString& gridName, int column);
QString columnLayoutKey(const QString& formName, const QString& layoutName, const QString& gridName, int column,
                        const QString& property);

// Reads and writes the layout of column `column` of a grid. Reading raises when the settings
// cannot be read; a stored value that is no number (or no flag) leaves that value unset.
StoredColumn readColumnLayout(Workstation& workstation, const QString& formName, const QString& layoutName, const QString& gridName,
                              int column);
void storeColumnLayout(Workstation& workstation, const QString& formName, const QString& layoutName, const QString& gridName,
                       int column, const ColumnPlacement& placement);

} // namespace orv
