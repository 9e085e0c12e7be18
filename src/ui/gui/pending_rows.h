#pragma once

class QWidget;

namespace orv {

// Writes what the user typed into the grids of a window and has not left yet: the number box
// being typed into takes its figure, the open cell's text goes into its row, and each changed
// row is written as leaving it would write it. A
// window's Apply or Save calls it before its own save, since hiding or closing a window writes
// nothing of its grids. False when a grid refused its row (the grid has said why and shows the
// row as stored); the other grids' rows are written all the same.
bool commitPendingRows(QWidget& window);

} // namespace orv
