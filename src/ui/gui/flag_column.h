#pragma once
#include <QColor>
#include <QPalette>
#include <QVariant>

namespace orv {

class GridColumn;

// The flag column of a document list (flags 1 to 3 set by the flag commands): no mark for a
// document without a flag, the flag mark for one with a flag, coloured by documentFlagColor in
// the grid's cell style.
void showDocumentFlags(GridColumn& column);
// The colour of a flag's mark: green, yellow and red for flags 1, 2 and 3; none for any other.
QColor documentFlagColor(const QVariant& flag, const QPalette& palette);

} // namespace orv
