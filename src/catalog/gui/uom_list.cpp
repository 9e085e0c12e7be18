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
                  QStringLiteral("select * from izmer order by izmer_name"),
                  {{QStringLiteral("izmer_number"), 11}, {QStringLiteral("izmer_name"), 255}},
                  1,
                  true},
                 parent)
{
    connect(grid(), &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            DeleteRow();
    });
}

void UomList::DeleteRow()
{
    guarded(m_ctx, QStringLiteral("DeleteRow"), [&] {
        if (!rows())
            return;
        // The row being typed is written first, so its unit has its number.
        grid()->commitRow();
        const QList<int> units = selectedKeys();
        if (units.isEmpty())
            return;
        const MessageId question = units.size() == 1 ? Msg::DeleteRecordQuestion : Msg::DeleteRecordsQuestion;
        if (ShowMessage(m_ctx, question, {}, vbOKCancel) == vbCancel) {
            grid()->setFocus();
            return;
        }
        deleteUnits(m_ctx, units);
        grid()->clearSelBookmarks();
        Requery();
        grid()->setFocus();
    });
}

} // namespace orv
