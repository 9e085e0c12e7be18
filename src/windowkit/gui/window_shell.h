#pragma once
#include <QPoint>
#include <QString>

#include "windowkit/gui/ribbon_rows.h"

class QMenu;

namespace orv::ribbon {
class CommandBars;
class RibbonBar;
}

namespace orv {

// What a window reaches of the main window: its ribbon, where windows show their context tabs;
// its command bars, where their context menus are made and their buttons send commands; what
// the menu builders need; the refresh of the commands' state; and a command run as the ribbon
// runs it. A window made without the main window (a test's) is given `detachedShell()`.
class WindowShell {
public:
    virtual ~WindowShell() = default;

    // Null until the main window has made them.
    virtual ribbon::RibbonBar* ribbon() = 0;
    virtual ribbon::CommandBars* commandBars() = 0;
    virtual const MenuCompiler::BuilderHost& builders() = 0;
    // The commands' enabled state is refreshed once control is back in the event loop (after a
    // row change that decides what a command acts on).
    virtual void menuUpdate() = 0;
    // Runs the command through the dispatcher, as the ribbon does; whether it acted.
    virtual bool doActiveMenu(CommandId id) = 0;

    // A pop-up bar of that name made anew on the command bars, filled by the builder and shown
    // at the screen position (showContextMenu); its commands go out through the command bars.
    // Answers the menu on screen; nothing without command bars.
    QMenu* popup(const QString& barName, const MenuCompiler::Builder& builder, const MenuCompiler::BuildArgs& args, const QPoint& at);
    // Sends a command as a click on its ribbon control does; nothing without command bars.
    void run(CommandId id);
};

// The shell of a window made without the main window: no ribbon, no command bars, no refresh,
// and a command run goes nowhere.
WindowShell& detachedShell();

} // namespace orv
