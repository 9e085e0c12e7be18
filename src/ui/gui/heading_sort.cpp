#include "ui/gui/heading_sort.h"

#include "db/recordset.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/grid_columns.h"
#include "ui/sort_text.h"

namespace orv {

void HeadingSort::reset(DataGrid& grid, int startColumn)
{
    column = startColumn;
    descending = false;
    if (column >= 0 && column < grid.columnCount())
        ListHeadClick(grid, column, false);
}

void HeadingSort::apply(DataGrid& grid, Recordset* rows) const
{
    if (column < 0 || column >= grid.columnCount())
        return;
    const QString field = grid.column(column)->dataField();
    if (field.isEmpty())
        return;
    if (rows)
        rows->setSort(sortTextOf(field, descending));
    ListHeadClick(grid, column, descending);
}

void HeadingSort::click(DataGrid& grid, Recordset* rows, int clicked)
{
    if (clicked < 0 || clicked >= grid.columnCount() || grid.column(clicked)->dataField().isEmpty())
        return;
    descending = clicked == column && !descending;
    column = clicked;
    apply(grid, rows);
}

} // namespace orv
