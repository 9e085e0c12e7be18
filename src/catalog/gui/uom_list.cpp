/*
 * Configures InGridList for the units of measure and sends the Delete key through DeleteRow, where
 * the base class supplies the selected keys and deleteUnits removes them.
 */
#include "catalog/gui/uom_list.h"

#include "catalog/unit_deletion.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

UomList::UomList(Context& ctx, QWidget* parent)
    : InGridList(ctx,
                 {QStringLiteral("uom_list"),
                  QStringLiteral("Unit of Measure List"),
                  QStringLiteral("list_uom"),
                  unitListQuery(),
                  {{QStringLiteral("izmer_number"), 11}, {QStringLiteral("izmer_name"), 255}},
                  1,
                  true},
                 parent)
{
    // The modifiers are ignored, so Delete pressed with Ctrl or Shift acts like Delete alone.
    connect(grid(), &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            DeleteRow();
    });
}

void UomList::DeleteRow()
{
    deleteSelectedRows([&](const QList<int>& keys) { deleteUnits(m_ctx, keys); });
}

} // namespace orv
