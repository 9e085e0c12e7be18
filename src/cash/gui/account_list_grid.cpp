/*
 * Shapes and paints the grid that the account lists share. setUpAccountGrid fixes the columns
 * once, startAccountRows empties the grid and writes its heading row before a fill, and
 * paintOutlineRow colours a single row. startAccountRows takes the column count from the grid, so
 * setUpAccountGrid has to run first.
 */
#include "cash/gui/account_list_grid.h"

#include "lang/translate.h"
#include "platform/grid/flex_grid.h"
#include "ui/gui/grid_style.h"

namespace orv {

namespace {

constexpr int kClassColumn = 1;
constexpr int kMainCodeColumn = 2;
constexpr int kHeaderHeight = 32;
const QColor kOutlineText(0, 0, 255);
const QColor kOutlineBack(255, 255, 255);

} // namespace

void setUpAccountGrid(FlexGrid& grid, int columnCount)
{
    grid.setCols(columnCount);
    grid.setFixedCols(1);
    grid.setColWidth(0, 16);
    // Only columns 1 and 2 merge; equal neighbours in later columns stay separate cells.
    for (int c = kClassColumn; c < columnCount; ++c)
        grid.setMergeCol(c, c <= kMainCodeColumn);
}

void startAccountRows(Context& ctx, FlexGrid& grid, int dataRows, const char* const headings[], const QString& window, const QString& gridName)
{
    grid.clearCells();
    grid.setRows(1 + dataRows);
    grid.setFixedRows(1);
    grid.setRowHeightOf(0, kHeaderHeight);
    const QPixmap picture = HeadingPicture(ctx);
    // headings[0] is never read, but the array still needs an entry there.
    for (int c = kClassColumn; c < grid.cols(); ++c) {
        grid.setText(0, c, TranslateWord(ctx, QLatin1String(headings[c]), window, gridName));
        grid.setCellPicture(0, c, picture);
    }
}

void paintOutlineRow(FlexGrid& grid, int row)
{
    for (int c = kClassColumn; c < grid.cols(); ++c) {
        grid.setCellForeColor(row, c, kOutlineText);
        grid.setCellBackColor(row, c, kOutlineBack);
    }
}

} // namespace orv
