#pragma once
#include <QPoint>
#include <QString>

#include "commands/gui/ribbon_rows.h"

class QMenu;

namespace orv::ribbon {
class CommandBars;
}

namespace orv {

class Context;

// A pop-up bar of that name made anew on the main window's command bars, filled by the builder,
// with the "Grid Columns Settings" sub-menu of the grid in the arguments after it when asked,
// its controls' state set, and shown at the screen position. Answers the menu on screen.
QMenu* popupBuiltMenu(Context& ctx, ribbon::CommandBars& bars, const MenuCompiler::BuilderServices& services, const QString& barName,
                    const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, bool gridColumns, const QPoint& at);

} // namespace orv
