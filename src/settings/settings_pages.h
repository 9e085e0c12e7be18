#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace orv {
class Context;
}

namespace orv::settings {

// One page of the settings window: its place in the page tree (group 1 "Local Settings", group 2
// "Global Settings" for administrators; positions from 1), its item, its container and heading,
// and the help context it sets (0 leaves the help context as it was).
struct SettingsPage {
    int group = 1;
    int position = 1;
    int id = 0;
    int icon = 0;
    QString groupCaption;
    QString caption;
    QString container;
    QString heading;
    int helpContext = 0;
};

// The twelve pages in the order of the tree.
const QList<SettingsPage>& settingsPages();
// The page at that place; none when the tree has no such item.
std::optional<SettingsPage> pageAt(int group, int position);

// The page the window opens on: the remembered "TaskBarItemGroupIndex" and "TaskBarItemIndex"
// (1 and 1 when missing); a user who is not an administrator is taken to group 1, item 1 when
// the remembered page is global, as when the check fails. A stored place that names no item is
// answered as it is (the window then chooses no page).
struct PagePlace {
    int group = 1;
    int position = 1;
};
PagePlace rememberedPage(Context& ctx, bool administrator);

// A page chosen: its place is remembered at once (also one that names no item). Choosing
// "Inventory Control Model" first shows message 477. The page, none for a place without one.
// A failure to remember raises.
std::optional<SettingsPage> choosePage(Context& ctx, int group, int position);

// What the connection frames of "Links and Paths" show of a connection string: the frame of its
// type (0 file database, 1 server) and the three boxes, all filled whichever frame shows.
struct ConnectionDisplay {
    int type = 0;
    QString databaseName;   // "Initial Catalog"
    QString serverName;     // "Data Source"
    QString path;           // "Data Source" as well
};
ConnectionDisplay connectionDisplay(const QString& connectionString);

} // namespace orv::settings
