#include "windowkit/gui/document_tools_gui.h"
#include "windowkit/gui/active_grid.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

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

} // namespace

DataGrid* activeGrid(QMdiArea* workspace)
{
    // A picker shown modally over the workspace holds the keyboard: the commands its menu sends
    // act on its own grid, not on the window it was opened from.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        const QString name = activeGridOf(*modal);
        if (!name.isEmpty())
            return modal->findChild<DataGrid*>(name);
    }
    QMdiSubWindow* sub = workspace ? workspace->activeSubWindow() : nullptr;
    QWidget* window = sub && sub->isVisible() ? sub->widget() : nullptr;
    const QString gridName = window ? activeGridOf(*window) : QString();
    if (gridName.isEmpty())
        return nullptr;
    return window->findChild<DataGrid*>(gridName);
}

void WorkspaceGridView::preview()
{
    DataGrid* grid = activeGrid(m_workspace);
    if (!grid)
        return;
    QWidget* window = m_workspace->activeSubWindow()->widget();
    const QString header = gridPageHeader(m_ctx, window->objectName(), window->windowTitle(), grid->objectName(), m_ctx.ui.activeFormName(), periodOf(window));
    GridPreviewShow(*grid, header, m_parent);
}

void WorkspaceGridView::toggleColumn(int column)
{
    DataGrid* grid = activeGrid(m_workspace);
    if (!grid || column < 0 || column >= grid->columnCount())
        return;
    grid->column(column)->setVisible(!grid->column(column)->visible());
}

} // namespace orv
