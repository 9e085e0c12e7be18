#pragma once
#include "windowkit/gui/ribbon_rows.h"
#include "platform/ribbon/menu_create.h"

#include <functional>

class QWidget;

namespace orv::ribbon {
class RibbonBar;
}

namespace orv::MenuCompiler {

// The main ribbon's own contents for the frame's build: the quick-access buttons, the five
// tabs with their groups (each filled by its builder; "Accounts Plan" built, then hidden), the
// "Options" pop-up with the colour styles and "Help" at the right of the tab row, and the
// application menu ("Unload Database Period" only while `serverDatabase` says so, the move of
// the database to the server only while it does not). The steps
// hold on to the host: it outlives them.
ribbon::MainRibbonSteps mainRibbonSteps(const BuilderHost& services, std::function<bool()> serverDatabase);

// Puts the entries of the recent-documents list under the menu's "Recent Documents" caption,
// in place of the ones there before.
void DocHistoryInit(ribbon::CommandBar& systemMenu, const QList<RecentDocumentEntry>& entries);
// Brings the main ribbon's "Actions" tab, where the document commands are, to the front: what
// the windows of one document or record do as they become active. No ribbon, nothing.
void selectActionsTab(ribbon::RibbonBar* bar);
// Toolbars of this program are drawn flat already: nothing to change.
void SetToolBar_Flat(QWidget* toolbarOwner);

} // namespace orv::MenuCompiler
