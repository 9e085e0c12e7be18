/*
 * Fills a flex grid with a worksheet's texts, shifted by one row and one column to make room for
 * the numbers, then sets headings, widths and colours. layoutSheet can also run alone on a filled
 * grid.
 */
#include "platform/grid/flex_sheet.h"

#include "platform/grid/flex_grid.h"

#include <algorithm>
#include <cmath>

namespace orv {

void showSheet(FlexGrid& grid, const QList<QStringList>& rows, const SheetLayout& layout)
{
    int width = 0;
    for (const QStringList& r : rows)
        width = std::max(width, int(r.size()));
    grid.clearSpans();
    // Shrinking to nothing drops old texts and looks, so the grid grows again from empty cells.
    grid.setRows(0);
    grid.setCols(0);
    grid.setRows(int(rows.size()) + 1);
    grid.setCols(width + 1);
    grid.setTexts(rows, 1, 1);
    layoutSheet(grid, layout);
}

void layoutSheet(FlexGrid& grid, const SheetLayout& layout)
{
    grid.setFixedRows(layout.fixedRows);
    grid.setFixedCols(layout.fixedCols);
    if (grid.cols() == 0 || grid.rows() == 0)
        return;
    grid.setColWidth(0, layout.numberColumnWidth);
    for (int c = 1; c < grid.cols(); ++c) {
        // With two headings given, columns 1 and 2 take them and column 3 shows "3". This precedes
        // the fitting, which measures headings too.
        grid.setText(0, c, c - 1 < layout.headings.size() ? layout.headings.at(c - 1) : QString::number(c));
        grid.setRangeAlignment(0, c, 0, c, Qt::AlignCenter);
    }
    if (layout.autoSize)
        grid.autoSizeCols(1, grid.cols() - 1);
    // Half the grid, halves to even.
    const int half = int(std::nearbyint(grid.width() / 2.0));
    for (int c = 0; c < grid.cols(); ++c) {
        grid.setCellPicture(0, c, layout.headerPicture);
        // Capping follows the fitting, which could widen a column again.
        if (c > 0 && grid.colWidth(c) > half && half > 0)
            grid.setColWidth(c, half);
    }
    grid.setRowHeightOf(0, layout.headerHeight);
    grid.setRangeBackColor(0, 0, grid.rows() - 1, 0, grid.palette().color(QPalette::Button));
    grid.setRangeBackColor(1, 1, grid.rows() - 1, grid.cols() - 1, QColor());
    for (int r = 1; r < grid.rows(); ++r)
        grid.setText(r, 0, QString::number(r));
}

} // namespace orv
