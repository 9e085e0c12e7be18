#include "ui/gui/pending_rows.h"

#include "platform/grid/data_grid.h"
#include "ui/gui/placed_controls.h"

#include <QWidget>

namespace orv {

bool commitPendingRows(QWidget& window)
{
    commitTypedNumber(&window);
    bool written = true;
    for (DataGrid* grid : window.findChildren<DataGrid*>()) {
        if (!grid->dataSource())
            continue;
        grid->setEditActive(false);
        written = grid->commitRow() && written;
    }
    return written;
}

} // namespace orv
