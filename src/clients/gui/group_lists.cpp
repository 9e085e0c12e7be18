/*
 * Shows client groups or department groups in one editable grid, the kind being fixed when the
 * window is built. groupDesign picks the query and titles for the kind, and the constructor's
 * handlers stamp that kind on edited rows and check department names before they are taken. The
 * Delete key leads to DeleteRow, which deletes the selected groups and reads the list again.
 */
#include "clients/gui/group_lists.h"

#include "clients/party_groups.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

namespace {

// Both kinds share the grid name list_cli_group. The column order matters: GroupList addresses the
// name as column 1 and post as column 2.
InGridList::Design groupDesign(bool clients)
{
    return {clients ? QStringLiteral("cli_group_list") : QStringLiteral("point_group_list"),
            clients ? QStringLiteral("Client Group") : QStringLiteral("Department Group"),
            QStringLiteral("list_cli_group"),
            partyGroupListQuery(clients),
            {{QStringLiteral("cli_group_number"), 11}, {QStringLiteral("cli_group_name"), 255}, {QStringLiteral("post"), 0}},
            1,
            false};
}

} // namespace

GroupList::GroupList(Context& ctx, bool clientGroups, QWidget* parent) : InGridList(ctx, groupDesign(clientGroups), parent), m_clients(clientGroups)
{
    // The kind of group is the list's own: the column is not offered to the clerk.
    grid()->column(2)->setVisible(false);
    grid()->column(2)->setCanFocus(false);
    if (!m_clients)
        grid()->column(1)->setCaption(TranslateWord(ctx, QStringLiteral("Point Group Name"), objectName(), grid()->objectName()));
    // Any edit outside post also writes post: 1 for a client group, 0 for a department group.
    // Skipping column 2 keeps the handler from answering a change of post itself. Nothing is
    // written when beginRowEdit refuses.
    connect(grid(), &DataGrid::afterColUpdate, this, [this](int column) {
        if (column == 2)
            return;
        guarded(m_ctx, QStringLiteral("list_cli_group_AfterColUpdate"), [&] {
            if (grid()->beginRowEdit())
                rows()->setValue(QStringLiteral("post"), m_clients ? 1 : 0);
        });
    });
    connect(grid(), &DataGrid::beforeColUpdate, this, [this](int column, const QVariant&, bool& cancel) {
        if (m_clients || column != 1)
            return;
        // A failed check refuses the name too.
        cancel = !guarded(m_ctx, QStringLiteral("list_cli_group_BeforeColUpdate"), false,
                          [&] { return departmentGroupNameFree(m_ctx, grid()->text()); });
    });
    connect(grid(), &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            DeleteRow();
    });
}

void GroupList::DeleteRow()
{
    guarded(m_ctx, QStringLiteral("list_cli_group_BeforeDelete"), [&] {
        if (!rows())
            return;
        // The row being typed is committed before the selection is read; an empty selection then
        // ends the method without a question.
        grid()->commitRow();
        const QList<int> groups = selectedKeys();
        if (groups.isEmpty())
            return;
        if (ShowMessage(m_ctx, Msg::DeleteRecordQuestion, {}, vbOKCancel) == vbCancel)
            return;
        for (int group : groups) {
            // Checked and deleted one by one: a group with members stays, the others go.
            deletePartyGroup(m_ctx, group, m_clients);
        }
        // The bookmarks belong to the rows on show, so they are dropped before Requery replaces
        // those rows.
        grid()->clearSelBookmarks();
        Requery();
        grid()->setFocus();
    });
}

} // namespace orv
