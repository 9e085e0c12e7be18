#pragma once
#include "windowkit/active_grid_view.h"

class QMdiArea;
class QWidget;

namespace orv {

class Context;
class DataGrid;

// The active grid: the grid that the active child window named its active one (setActiveGrid);
// null without one.
DataGrid* activeGrid(QMdiArea* workspace);

// The active grid of the workspace's active child window: its print preview (its caption, and
// its period when the window has start_date and end_date pickers, above the rows; the page
// number below) and its columns (the column set is remembered with the window's layout).
class WorkspaceGridView final : public ActiveGridView {
public:
    // `parent` owns the preview dialog.
    WorkspaceGridView(Context& ctx, QMdiArea* workspace, QWidget* parent) : m_ctx(ctx), m_workspace(workspace), m_parent(parent) {}

    void preview() override;
    void toggleColumn(int column) override;

private:
    Context& m_ctx;
    QMdiArea* m_workspace;
    QWidget* m_parent;
};

} // namespace orv
