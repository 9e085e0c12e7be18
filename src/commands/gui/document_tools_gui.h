#pragma once

class QMdiArea;
class QWidget;

namespace orv {

class Context;
class DataGrid;
class UserDialogue;
class WindowRegistry;
struct GridServices;
struct ToolServices;

// The active grid: the grid that the active child window named its active one (setActiveGrid);
// null without one.
DataGrid* activeGrid(QMdiArea* workspace);

// The column toggle of "Grid Columns Settings" on the active grid (a column it does not have is
// left alone), over `base`. The column set is remembered with the window's layout.
GridServices withColumnToggle(QMdiArea* workspace, GridServices base);

// The tool commands that need the screen: Grid Preview of the active window's grid (its
// caption, and its period when the window has start_date and end_date pickers, above the rows;
// the page number below), and Copy and Paste through the dialogue's clipboard; over `base`.
ToolServices withClipboardAndPreview(Context& ctx, WindowRegistry& windows, QMdiArea* workspace, QWidget* parent, UserDialogue& clipboard,
                                     ToolServices base);

} // namespace orv
