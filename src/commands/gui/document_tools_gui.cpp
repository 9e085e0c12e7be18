#include "commands/gui/document_tools_gui.h"
#include "ui/gui/active_grid.h"

#include <QDateTimeEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "commands/clipboard_commands.h"
#include "commands/grid_commands.h"
#include "commands/tool_commands.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_printer.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

// The period of the window's start_date and end_date pickers; none without both.
std::optional<PrintPeriod> periodOf(QWidget* window)
{
    auto* start = window->findChild<QDateTimeEdit*>(QStringLiteral("start_date"));
    auto* end = window->findChild<QDateTimeEdit*>(QStringLiteral("end_date"));
    if (!start || !end)
        return std::nullopt;
    return PrintPeriod{start->date(), end->date()};
}

void previewActiveGrid(Context& ctx, QMdiArea* workspace, QWidget* parent)
{
    DataGrid* grid = activeGrid(workspace);
    if (!grid)
        return;
    QWidget* window = workspace->activeSubWindow()->widget();
    const QString header = gridPageHeader(ctx, window->objectName(), window->windowTitle(), grid->objectName(), ctx.ui.activeFormName(), periodOf(window));
    GridPreviewShow(*grid, header, parent);
}

} // namespace

DataGrid* activeGrid(QMdiArea* workspace)
{
    QMdiSubWindow* sub = workspace ? workspace->activeSubWindow() : nullptr;
    QWidget* window = sub && sub->isVisible() ? sub->widget() : nullptr;
    const QString gridName = window ? activeGridOf(*window) : QString();
    if (gridName.isEmpty())
        return nullptr;
    return window->findChild<DataGrid*>(gridName);
}

GridServices withColumnToggle(QMdiArea* workspace, GridServices base)
{
    base.toggleGridColumn = [workspace](int c) {
        DataGrid* grid = activeGrid(workspace);
        if (!grid || c < 0 || c >= grid->columnCount())
            return;
        grid->column(c)->setVisible(!grid->column(c)->visible());
    };
    return base;
}

ToolServices withClipboardAndPreview(Context& ctx, WindowRegistry& windows, QMdiArea* workspace, QWidget* parent, UserDialogue& clipboard,
                                     ToolServices base)
{
    base.gridPreviewShow = [&ctx, workspace, parent] { previewActiveGrid(ctx, workspace, parent); };
    base.copyOrvInfo = [&ctx, &windows, &clipboard] { CopyORVInfo(ctx, windows, clipboard); };
    base.pasteOrvInfo = [&ctx, &windows, &clipboard] { PasteORVInfo(ctx, windows, clipboard); };
    return base;
}

} // namespace orv
