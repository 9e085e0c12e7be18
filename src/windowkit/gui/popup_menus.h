#pragma once
#include <QPoint>
#include <QString>
#include <functional>

#include "windowkit/gui/ribbon_rows.h"

class QMenu;

namespace orv::ribbon {
class CommandBar;
class CommandBars;
} // namespace orv::ribbon

namespace orv {

class Context;

// The one way a context menu of a grid, a tree or a button is shown: a pop-up bar of that name
// made anew on the main window's command bars, filled by the builder and then by `more` (when
// given), and shown at the screen position. A command chosen in it runs once the menu has
// closed, and the bar stays until that command has ended (CommandBar::showPopup). Answers the
// menu on screen.
QMenu* showContextMenu(ribbon::CommandBars& bars, const MenuCompiler::BuilderHost& services, const QString& barName,
                       const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, const QPoint& at,
                       const std::function<void(ribbon::CommandBar& bar)>& more = {});

// A context menu as above, filled by the builder
// and then by the window's own entries (`more`, when given), with the "Grid Columns Settings"
// sub-menu of the grid in the arguments after them when asked, its controls' state set, and
// shown at the screen position. Answers the menu on screen.
QMenu* popupBuiltMenu(Context& ctx, ribbon::CommandBars& bars, const MenuCompiler::BuilderHost& services, const QString& barName,
                      const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, bool gridColumns, const QPoint& at,
                      const std::function<void(ribbon::CommandBar& bar)>& more = {});

} // namespace orv
