#pragma once
#include "platform/ribbon/menu_services.h"

#include <QString>

#include <functional>

class QMdiArea;

namespace orv::ribbon {

class CommandBars;
class RibbonBar;

// The steps of the main ribbon's own contents, run between the frame's steps: the
// quick-access controls, the tabs with their groups and tab-row controls, and the
// application menu behind the system button. Each is optional.
struct MainRibbonSteps {
    std::function<void(RibbonBar& ribbon)> quickAccess;
    std::function<void(RibbonBar& ribbon)> tabs;
    std::function<void(RibbonBar& ribbon)> systemMenu;
};

// Where the frame is built: the main window's command bars, the workspace its child
// windows live in, and the folder the command pictures are read from.
struct MenuFrameSite {
    CommandBars* commandBars = nullptr;
    QMdiArea* workspace = nullptr;
    QString pictureFolder;  // empty: the program's own pictures
};

} // namespace orv::ribbon

namespace orv::MenuCompiler {

// The name errors of the build are reported under.
inline const QString MenuCreateName = QStringLiteral("MenuCreate");

// Builds the command-bar frame of the main window once at start-up, in this order: tooltip
// settings, the ribbon bar "ORV Ribbon", the quick-access controls and tabs (steps),
// the tab workspace, the command pictures, the application menu (step), the colour style,
// and the key bindings (F5, Ctrl+P, Ctrl+Enter, Ctrl+Shift+Enter, Ctrl+R).
//
// An error in any step ends the build there: it goes to the error report as "MenuCreate"
// and the program goes on with what was built. Returns the ribbon bar (null when it could
// not be made).
ribbon::RibbonBar* MenuCreate(const ribbon::MenuFrameSite& site, const ribbon::MenuHost& host,
                              const ribbon::MainRibbonSteps& steps = {});

} // namespace orv::MenuCompiler
