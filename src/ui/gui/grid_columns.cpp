/*
 * Restores and stores the layout of a grid's columns, and keeps the sort mark in its headings.
 * Loading and storing identify a column by its index, while its place on screen is a separate
 * order value. The sort mark doubles as state: ListHeadClick puts a picture into one heading, and
 * GetSortingColumn later finds the sorted column by that picture.
 */
#include "ui/gui/grid_columns.h"

#include "lang/gui/form_translation.h"
#include "platform/grid/data_grid.h"
#include "db/recordset.h"
#include "platform/grid/grid_column.h"
#include "ui/column_layout.h"
#include "ui/sort_text.h"
#include "ui/grid_look.h"
#include "ui/gui/grid_controls.h"
#include "workstation/context.h"
#include "db/best_effort.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace orv {

namespace {

constexpr int kMarkerSize = 9;

} // namespace

// Display-only steps (BestEffort): the look of the grid's columns.
void LoadGridColumns(Context& ctx, QWidget* window, const GridControl& control, const QString& layoutName)
{
    DataGrid& grid = *control.grid;
    // Starts as true so that the stored layout is still applied when the setting cannot be read.
    bool restore = true;
    BestEffort([&] { restore = saveGridStyle(ctx); });
    if (!restore)
        return;
    const QString form = formNameOf(window);
    std::vector<std::pair<int, int>> orders;   // stored position, column
    for (int c = 0; c < grid.columnCount(); ++c) {
        // Wrapped column by column, so a failure costs only that column's layout.
        BestEffort([&] {
            const StoredColumn stored = readColumnLayout(ctx, form, layoutName, control.name(), c);
            if (stored.order)
                orders.emplace_back(*stored.order, c);
            // A width of 0 is what a hidden column was stored with before its width was kept:
            // the column keeps the width it was made with.
            if (stored.width && *stored.width > 0)
                grid.column(c)->setWidth(toPixels(&grid, *stored.width));
            if (stored.visible)
                grid.column(c)->setVisible(*stored.visible);
        });
    }
    // Placed from the left, each stored position is final once it is taken.
    std::sort(orders.begin(), orders.end());
    // With columns 0, 1, 2 stored at positions 2, 0, 1, the sorted pairs place column 1 first,
    // then column 2, then column 0. Equal positions are taken in column index order.
    for (const auto& [position, c] : orders)
        grid.column(c)->setOrder(position);
    // An editor grid's last column without a caption is the selector; it is put leftmost at a
    // fixed width, after the loop so that stored values do not override it.
    if (control.kind == GridKind::Grid && grid.isEditorGrid() && grid.columnCount() > 0) {
        GridColumn* last = grid.column(grid.columnCount() - 1);
        if (last->caption().isEmpty()) {
            last->setOrder(0);
            last->setWidth(toPixels(&grid, kSelectorColumnTwips));
        }
    }
}

void SaveGridColumns(Context& ctx, QWidget* window, const GridControl& control, const QString& layoutName)
{
    const DataGrid& grid = *control.grid;
    const QString form = formNameOf(window);
    for (int c = 0; c < grid.columnCount(); ++c) {
        BestEffort([&] {
            const GridColumn* column = grid.column(c);
            // The index is part of the storage key, so changing the sequence in which a window
            // adds its columns makes stored layouts apply to different ones. Widths are kept in
            // twips, not pixels.
            storeColumnLayout(ctx, form, layoutName, control.name(), c,
                              {column->order(), toTwips(&grid, column->width()), column->visible()});
        });
    }
}

QPixmap sortMarkerPicture(bool descending)
{
    QPixmap picture(kMarkerSize, kMarkerSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    const qreal s = kMarkerSize;
    // Picture y runs downwards: at size 9 the upward triangle has its base at 7.5 and its tip at
    // 1.5.
    const QPolygonF up{{QPointF(0.5, s - 1.5), QPointF(s - 0.5, s - 1.5), QPointF(s / 2, 1.5)}};
    const QPolygonF down{{QPointF(0.5, 1.5), QPointF(s - 0.5, 1.5), QPointF(s / 2, s - 1.5)}};
    p.drawPolygon(descending ? down : up);
    return picture;
}

void ListHeadClick(DataGrid& grid, int column, bool descending)
{
    if (column >= grid.columnCount())
        return;
    // A heading without a caption is ignored before anything is cleared, so the present mark
    // stays; a negative column clears the marks and sets none.
    if (column >= 0 && grid.column(column)->caption().isEmpty())
        return;
    for (int c = 0; c < grid.columnCount(); ++c) {
        GridColumn* other = grid.column(c);
        if (!other->caption().isEmpty() && !other->headingPicture().isNull()) {
            other->setHeadingBold(false);
            other->setHeadingPicture(QPixmap());
        }
    }
    if (column < 0)
        return;
    grid.column(column)->setHeadingBold(true);
    grid.column(column)->setHeadingPicture(sortMarkerPicture(descending));
}

void sortByHeading(DataGrid& grid, Recordset& rows, Recordset* clone, int column)
{
    if (rows.recordCount() == 0 || column < 0 || column >= grid.columnCount())
        return;
    const QString field = grid.column(column)->dataField();
    if (field.isEmpty())
        return;
    // Taken before the sort and set again after it, so the user stays on the same row.
    const std::optional<DataGrid::Bookmark> current = grid.bookmark();
    const bool descending = SortReverse(rows, field);
    // The clone gets the same sort so that both recordsets keep one row order.
    if (clone)
        clone->setSort(rows.sort());
    ListHeadClick(grid, column, descending);
    if (current)
        grid.setBookmark(*current);
}

int GetSortingColumn(const DataGrid& grid)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.column(c)->headingPicture().isNull())
            return c;
    // No marked heading also answers 0, the same as a mark on the first column.
    return 0;
}

} // namespace orv
