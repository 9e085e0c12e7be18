#pragma once
#include <QString>

class QObject;
class QWidget;

namespace orv {

class Context;

// The grid of a window that the commands on "the active grid" act on (its preview, the column
// entries): each window names it as its grids take turns, the window itself keeps it, and the
// working state records it for the error report. `widget` is the window or any widget inside it.
void setActiveGrid(Context& ctx, QWidget& widget, const QString& grid);
// The grid is no longer the active one (its window was left, its tab changed): the window keeps
// none, the record is cleared while it still names this grid.
void withdrawActiveGrid(Context& ctx, QWidget& widget, const QString& grid);
// The name of the window's active grid, empty for none.
QString activeGridOf(const QWidget& window);

// From now on, a click into a named grid of a workspace window, or the keyboard arriving in it,
// makes it that window's active grid (the commands on the active grid follow at once). The
// watch lives as long as `owner`.
void followGridFocus(Context& ctx, QObject& owner);

} // namespace orv
