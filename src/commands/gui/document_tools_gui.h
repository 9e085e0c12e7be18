#pragma once

class QMdiArea;
class QWidget;

namespace orv {

class Context;
class WindowRegistry;
struct ToolServices;

// The tool commands that need the screen: Grid Preview of the active window's grid (its
// caption, and its period when the window has start_date and end_date pickers, above the rows;
// the page number below), and Copy and Paste through the program's clipboard as plain text;
// over `base`.
ToolServices withClipboardAndPreview(Context& ctx, WindowRegistry& windows, QMdiArea* workspace, QWidget* parent, ToolServices base);

} // namespace orv
