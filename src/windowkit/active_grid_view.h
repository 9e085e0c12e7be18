#pragma once

namespace orv {

// The grid the active window named its active one, as the user sees it on the screen. The
// program's is the workspace's (WorkspaceGridView); without such a grid each does nothing.
class ActiveGridView {
public:
    virtual ~ActiveGridView() = default;

    // The print preview of the grid under its window's caption (and period, where the window
    // has one).
    virtual void preview() = 0;
    // Column `column` of the grid shown if hidden and hidden if shown (a column it does not have
    // is left alone).
    virtual void toggleColumn(int column) = 0;
};

} // namespace orv
