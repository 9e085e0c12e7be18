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

// A pop-up bar of that name made anew on the main window's command bars, filled by the builder
// and then by the window's own entries (`more`, when given), with the "Grid Columns Settings"
// sub-menu of the grid in the arguments after them when asked, its controls' state set, and
// shown at the screen position. Answers the menu on screen.
QMenu* popupBuiltMenu(Context& ctx, ribbon::CommandBars& bars, const MenuCompiler::BuilderHost& services, const QString& barName,
                      const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, bool gridColumns, const QPoint& at,
                      const std::function<void(ribbon::CommandBar& bar)>& more = {});

} // namespace orv
