#pragma once
#include <QPoint>

#include "windowkit/gui/ribbon_rows.h"

class QMenu;

namespace orv::ribbon {
class CommandBars;
}

namespace orv {

// The context menu of a document's line grid: a pop-up bar named "NaklTovarContext" made anew
// on the main window's command bars, filled with the commands of a document's lines for the
// caller's document type and window (its controls' state refreshed), shown at the screen
// position (showContextMenu). The chosen command goes out through the command bars once the menu
// has closed; the bar goes after its menu and that command. Answers the menu shown.
QMenu* showLinesContextMenu(ribbon::CommandBars& bars, const MenuCompiler::BuilderHost& services, const MenuCompiler::BuildArgs& args,
                            const QPoint& globalPos);

} // namespace orv
