#pragma once
#include <QList>
#include <QPixmap>
#include <QStringList>

namespace orv {

class FlexGrid;

// How a flex grid shows a worksheet: the heading row of column numbers and the column of row
// numbers (sizes in pixels).
struct SheetLayout {
    int fixedRows = 1;
    // 1 keeps the row numbers in view while the sheet scrolls sideways, 0 lets them scroll.
    int fixedCols = 1;
    // Fits the sheet's columns to their contents.
    bool autoSize = false;
    int numberColumnWidth = 32;
    int headerHeight = 32;
    // Stretched behind every heading cell; none leaves the button colour.
    QPixmap headerPicture;
    // Shown over the sheet's columns in place of their numbers (as far as it reaches).
    QStringList headings;
};

// Shows the texts as a numbered sheet and lays it out (layoutSheet): sheet cell (r, c) is grid
// cell (r + 1, c + 1); whatever the grid held before is gone, so however often a sheet is
// shown there is one column of row numbers.
void showSheet(FlexGrid& grid, const QList<QStringList>& rows, const SheetLayout& layout);

// Lays a numbered sheet out as it stands: the fixed counts; column 0 as the row-number column
// (its width, the button colour, the numbers 1.. from row 1); row 0 as the heading (its height,
// the picture, the column numbers 1.. or the headings given, centred; the headings fit the
// columns too); every other cell on white; the sheet's columns
// fitted when asked, and none wider than half the grid.
void layoutSheet(FlexGrid& grid, const SheetLayout& layout);

} // namespace orv
