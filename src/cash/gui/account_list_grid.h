#pragma once
#include <QString>

namespace orv {

class Context;
class FlexGrid;

// The grid of the chart of accounts and of the department accounts: a narrow fixed first
// column, the class and main-code columns merged where they repeat, a heading row of the
// window's words over the heading picture, and the outline and total rows blue on white.

// The class column is 1 and the main-code column 2.
void setUpAccountGrid(FlexGrid& grid, int columnCount);
// Clears the grid to the heading row and `dataRows` rows; headings[c] is column c's word.
void startAccountRows(Context& ctx, FlexGrid& grid, int dataRows, const char* const headings[], const QString& window, const QString& gridName);
void paintOutlineRow(FlexGrid& grid, int row);

} // namespace orv
