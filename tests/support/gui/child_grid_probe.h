#pragma once
#include <QString>

class QWidget;

namespace orv {
class DataGrid;
}

namespace orv::test {

// A click on the expand mark of the parent grid's row, as the user opens its child grid.
void clickExpandMark(DataGrid& parent, int row);
// How many of the grid's rows show whole in its viewport.
int rowsShownWhole(const DataGrid& grid);
// The caption strip the child grid's drop-down shows above it; empty when it shows none.
QString dropCaption(const DataGrid& child);
// With ORV_TEST_SHOTS naming a folder: once the drop-down is on the screen, a picture of the
// whole screen there (a drop-down is a window of its own, outside its owner's picture).
void snapScreen(const QWidget& drop, const char* name);

} // namespace orv::test
