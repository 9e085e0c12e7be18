/*
 * Holds the table of settings pages and works out which page the window opens on. A page is
 * addressed by a pair of group and position; the pair is read from local settings when the window
 * opens and written back when a page is chosen, so both sides share the same two keys. Pages are
 * copied out of one static table, and an absent page is an empty optional. A separate helper
 * splits a connection string into display texts.
 */
#include "settings/settings_pages.h"

#include "db/connection_string.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/users.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv::settings {

namespace {

constexpr int kGlobalGroup = 2;
constexpr int kInventoryControlModel = 4;

// Reads one half of the remembered place. Text that is no whole number gives 1, but a readable
// number is not range-checked: a stored 9 comes back as 9.
int storedPlace(Context& ctx, const setting::Key<setting::Store::Local, int>& key)
{
    bool ok = false;
    const int n = setting::value(ctx, key).toInt(&ok);
    return ok ? n : 1;
}

} // namespace

const QList<SettingsPage>& settingsPages()
{
    // Built once, on the first call, so the returned reference stays valid for later callers. The
    // values in each row follow the member order of SettingsPage, because this is aggregate
    // initialization.
    static const QList<SettingsPage> pages = [] {
        const QString local = QStringLiteral("Local Settings"), global = QStringLiteral("Global Settings");
        return QList<SettingsPage>{
            {1, 1, 1, 1, local, QStringLiteral("Interface"), QStringLiteral("param4"), QStringLiteral("Interface"), 103810},
            {1, 2, 2, 2, local, QStringLiteral("Lists and Grids"), QStringLiteral("param5"), QStringLiteral("Lists and Grids"), 103820},
            {1, 3, 6, 3, local, QStringLiteral("Reports"), QStringLiteral("param8"), QStringLiteral("Reports"), 103830},
            {1, 4, 3, 4, local, QStringLiteral("Other"), QStringLiteral("param10"), QStringLiteral("Other"), 0},
            {1, 5, 7, 6, local, QStringLiteral("Links and Paths"), QStringLiteral("param9"), QStringLiteral("Links and Paths"), 103860},
            {1, 6, 15, 7, local, QStringLiteral("Shop Server"), QStringLiteral("Param7"), QStringLiteral("Shop Server"), 0},
            {2, 1, 10, 7, global, QStringLiteral("Company Details"), QStringLiteral("param2"), QStringLiteral("Company Details"), 103870},
            {2, 2, 11, 8, global, QStringLiteral("Bank Details"), QStringLiteral("param6"), QStringLiteral("Documents and Bank Details"), 103880},
            {2, 3, 12, 9, global, QStringLiteral("Money and Prices"), QStringLiteral("param3"), QStringLiteral("Money and Prices"), 103890},
            {2, 4, 13, 10, global, QStringLiteral("Inventory Control Model"), QStringLiteral("param1"), QStringLiteral("Inventory Control Model"), 103900},
            {2, 5, 14, 11, global, QStringLiteral("Price List"), QStringLiteral("Param11"), QStringLiteral("Price List"), 103850},
            {2, 6, 16, 12, global, QStringLiteral("Franchise"), QStringLiteral("Param12"), QStringLiteral("Franchise"), 103850},
        };
    }();
    return pages;
}

std::optional<SettingsPage> pageAt(int group, int position)
{
    for (const SettingsPage& p : settingsPages()) {
        if (p.group == group && p.position == position)
            return p;
    }
    return std::nullopt;
}

PagePlace rememberedPage(Context& ctx, bool administrator)
{
    PagePlace place{storedPlace(ctx, setting::SettingsPageGroup), storedPlace(ctx, setting::SettingsPageItem)};
    // For a non-administrator a stored (2, 4) becomes (1, 1), while (1, 5) is kept. Both halves
    // are replaced, since a position from one group means another page in the other.
    if (!administrator && place.group == kGlobalGroup)
        place = {1, 1};
    return place;
}

std::optional<SettingsPage> choosePage(Context& ctx, int group, int position)
{
    const std::optional<SettingsPage> page = pageAt(group, position);
    // The message comes before the writes, so the new place is stored only after that call
    // returns.
    if (page && group == kGlobalGroup && position == kInventoryControlModel)
        ShowMessage(ctx, Msg::InventoryModelCaution);
    setting::write(ctx, setting::SettingsPageGroup, group);
    setting::write(ctx, setting::SettingsPageItem, position);
    return page;
}

ConnectionDisplay connectionDisplay(const QString& connectionString)
{
    ConnectionDisplay d;
    d.type = GetConnectionType(connectionString);
    d.databaseName = GetParameterFromConnection(connectionString, QStringLiteral("Initial Catalog"));
    d.serverName = GetParameterFromConnection(connectionString, QStringLiteral("Data Source"));
    // One key serves both kinds of database: "Data Source" is the file's path or the server's
    // name.
    d.path = d.serverName;
    return d;
}

} // namespace orv::settings
