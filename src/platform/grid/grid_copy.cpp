#include "platform/grid/grid_copy.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/grid/data_grid.h"

namespace orv {

GridCopy gridCopyOf(DataGrid& grid, const QString& keyField)
{
    GridCopy copy;
    const GridColumn* key = grid.columnByField(keyField);
    std::vector<std::pair<int, int>> shown;   // (display order, index)
    for (int c = 0; c < grid.columnCount(); ++c) {
        const GridColumn* column = grid.column(c);
        if (column->visible() && column->dataField().compare(keyField, Qt::CaseInsensitive) != 0)
            shown.emplace_back(column->order(), c);
    }
    std::sort(shown.begin(), shown.end());
    copy.captions << (key ? key->caption() : keyField);
    for (const auto& [order, index] : shown)
        copy.captions << grid.column(index)->caption();
    const QList<DataGrid::Bookmark> selected = grid.selBookmarks();
    // With no row chosen the copy takes the current one: the row the user right-clicked, or the
    // one the cursor stands on; the new-record row holds nothing to copy.
    const QList<DataGrid::Bookmark> taken = selected.isEmpty() && !grid.isAddNewRow(grid.row()) && grid.bookmark()
                                                ? QList<DataGrid::Bookmark>{*grid.bookmark()}
                                                : selected;
    for (const DataGrid::Bookmark bookmark : taken) {
        const int row = grid.rowOfBookmark(bookmark);
        if (row < 0)
            continue;
        QStringList cells;
        cells << (key ? grid.cellText(row, grid.indexOf(key)) : grid.fieldValue(row, keyField).toString());
        for (const auto& [order, index] : shown)
            cells << grid.cellText(row, index);
        copy.rows << cells;
    }
    if (!selected.isEmpty())
        grid.setBookmark(selected.last());
    return copy;
}

} // namespace orv
