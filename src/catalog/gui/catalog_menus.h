#pragma once
#include <QPoint>
#include <QString>
#include <functional>

#include "commands/gui/ribbon_rows.h"

namespace orv::ribbon {
class CommandBars;
class RibbonBar;
}

namespace orv {

// What the catalogue windows reach of the main window: its command bars, where their context
// menus are made and their buttons send commands, and what the menu builders need. Either may
// be left out (a test's window): no menu is shown and no command sent.
struct CatalogMenus {
    std::function<ribbon::CommandBars*()> commandBars;
    std::function<MenuCompiler::BuilderServices()> builders;
    // The main window's ribbon, where the goods card shows its tab (none: no tab).
    std::function<ribbon::RibbonBar*()> ribbon;
    // Asks the main window to refresh the commands' state once control is back in the event
    // loop (after a row change that decides what a command acts on); none: nothing to refresh.
    std::function<void()> menuUpdate;

    // A pop-up bar of that name made anew on the command bars, filled by the builder and shown
    // at the screen position; its commands go out through the command bars.
    void popup(const QString& barName, const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, const QPoint& at) const;
    // Sends a command as a click on its ribbon control does.
    void run(CommandId id) const;
};

} // namespace orv
