#pragma once
#include <QString>

#include "documents/clipboard/clipboard_text.h"

namespace orv {

class DataGrid;

// The rows selected in the grid, in the order they were selected (with none selected, the
// current row when it holds a record), as the clipboard copy takes them: the key column (found
// by its data field) first wherever it stands and whether shown or not, then every other
// visible column in display order, each cell as the grid shows it. The last selected row
// becomes the current one.
GridCopy gridCopyOf(DataGrid& grid, const QString& keyField);

} // namespace orv
