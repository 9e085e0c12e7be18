/*
 * Keeps the main ribbon as constant tables and turns them into tabs, groups, buttons and menus
 * through three steps that the frame's build runs later. The steps walk the tables, take
 * translated captions from the host and let the builders or addRows create the controls. They hold
 * the host by reference and ask whether the database is on a server when they run, not when they
 * are made. Identifiers link the tables to later lookups: one group is hidden and one tab brought
 * forward by them.
 */
#include "windowkit/gui/main_ribbon.h"

#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/recent_documents.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"

#include <algorithm>
#include <span>

namespace orv::MenuCompiler {

using ribbon::ControlKind;
using ribbon::RibbonBar;

namespace {

// The builder is held by address, as it is only declared extern here: the address is a constant
// the table can hold, while the contents are first read when the tab is built.
struct GroupRow {
    const char* caption;
    int id;
    const Builder* builder;
    bool hidden = false;
};

struct TabRow {
    int number;  // where the tab is inserted: 0 is first, every other number appends
    const char* caption;
    std::span<const GroupRow> groups;
};

constexpr GroupRow MainGroups[] = {
    {"General", 5106, &CreateGeneralGroup},
    {"Inventory", 5013, &CreateNaklGroup},
    {"Cash", 5012, &CreateKassaGroup},
    {"Other", 5107, &CreateOtherGroup},
    {"Bottom Line", 5045, &CreateDocBottomLineGroup},
};
constexpr GroupRow CreatingGroups[] = {
    {"Documents", 5001, &CreateNewNaklGroup},
    {"Lists", 5003, &CreateNewSpravGroup},
};
constexpr GroupRow ListGroups[] = {
    {"Client Lists", 5021, &CreateCliListGroup},
    {"Point Lists", 5022, &CreatePointListGroup},
    {"Good Lists", 5023, &CreateGoodListGroup},
    {"Other Lists", 5024, &CreateOtherListGroup},
    {"Settings", 5025, &CreateSettingsGroup},
    {"Accounts Plan", 901, &CreateAccountsGroup, true},
};
constexpr GroupRow ActionGroups[] = {
    {"Quickly", 5042, &CreateDocQuickGroup},
    {"Document Actions", 5043, &CreateDocApproveGroup},
    {"Clipboard", 5044, &CreateClipBoardGroup},
    {"Flags", 5045, &CreateDocFlagGroup},
    {"Special", 5041, &CreateDocGroup},
};
// Named because the tabs step finds the group by this number to hide it; the table row and that
// search must agree.
constexpr int kMoveDatabaseGroup = 5168;
constexpr GroupRow ExtendedGroups[] = {
    {"Move Database", kMoveDatabaseGroup, &CreateExtFeaturesGroup},
};

constexpr int kActionsTab = 5040;

constexpr TabRow LeadingTabs[] = {
    {0, "Main", MainGroups},
    {5000, "Creating", CreatingGroups},
    {5020, "Lists", ListGroups},
    {kActionsTab, "Actions", ActionGroups},
};
constexpr TabRow ExtendedTab{5126, "Extended Features", ExtendedGroups};

constexpr MenuRow QuickAccess[] = {button(Cmd::InventoryReestr, "Inventory Reestr"), button(Cmd::Approve, "Approve"), button(Cmd::RollBack, "RollBack")};

// The colour styles keep their English names in every language.
constexpr MenuRow StyleButtons[] = {
    button(Cmd::StyleBlue, "Blue", Row::Untranslated), button(Cmd::StyleBlack, "Black", Row::Untranslated), button(Cmd::StyleAqua, "Aqua", Row::Untranslated),
};

// The arrangement of the child windows, beside the colour styles.
constexpr MenuRow WindowButtons[] = {
    button(Cmd::Cascade, "Cascade"), button(Cmd::TileHorizontal, "Tile Horizontally"), button(Cmd::TileVertical, "Tile Vertically"),
};

constexpr bool onServer(const BuildArgs& a) { return a.serverDatabase; }

// With the database on a server all six rows become buttons; with a file database onServer drops
// one and five remain.
constexpr MenuRow SystemMenu[] = {
    button(Cmd::InventoryReestr, "Inventory Reestr"),
    button(Cmd::CreateDatabaseReserveCopy, "Create Database Reserve Copy"),
    button(Cmd::RestoreDatabaseFromReserveCopy, "Restore Database From Reserve Copy"),
    // Beside the other tools of the database file.
    button(Cmd::ShopExport, "Shop Database Export"),
    button(Cmd::UnloadDatabasePeriod, "Unload Database Period").when(onServer),
    button(Cmd::UserActionLog, "User Action Log"),
};

QString text(const char* word)
{
    return QString::fromUtf8(word);
}

void addTab(RibbonBar& ribbon, const TabRow& row, const BuilderHost& services)
{
    ribbon::RibbonTab* tab = ribbon.insertTab(row.number, services.caption(text(row.caption)));
    tab->setId(row.number);
    for (const GroupRow& g : row.groups) {
        ribbon::RibbonGroup* group = tab->addGroup(services.caption(text(g.caption)), g.id);
        // The main ribbon's groups are built with default arguments, so a row whose condition
        // reads BuildArgs sees the defaults, not the database in use.
        build(*g.builder, *group, {}, services);
        if (g.hidden)
            group->setVisible(false);
    }
}

// Adds the rows on the bar; an error goes up to the main ribbon's build.
void addRows(std::span<const MenuRow> rows, ribbon::CommandBar& bar, const BuildArgs& args, const BuilderHost& services)
{
    for (const MenuRow& row : rows) {
        if (row.condition && !row.condition(args))
            continue;
        const QString caption = (row.flags & Row::Untranslated) ? text(row.caption) : services.caption(text(row.caption));
        bar.addControl(row.kind, row.id, caption);
    }
}

} // namespace

void DocHistoryInit(ribbon::CommandBar& systemMenu, const QList<RecentDocumentEntry>& entries)
{
    // The whole range of identifiers is cleared, not just those in the new list, so a shorter list
    // leaves no old entry behind; the inner loop also takes several controls with the same
    // identifier.
    for (int id = RecentDocuments::FirstCommand; id <= RecentDocuments::LastCommand; ++id)
        while (ribbon::RibbonControl* old = systemMenu.findControl(id, false, false))
            systemMenu.removeControl(old);
    // Found only after the removal, which shifts positions. With the caption at 5, the entries go
    // in at 6, 7 and so on; were there several captions, the last would win.
    int at = -1;
    for (int i = 0; i < systemMenu.count(); ++i)
        if (systemMenu.control(i)->role() == ribbon::ControlRole::SystemMenuListCaption)
            at = i + 1;
    if (at < 0)
        return;
    // Counting the position up keeps the order of the list; a fixed position would reverse it.
    for (const RecentDocumentEntry& entry : entries)
        systemMenu.addControl(ControlKind::Button, entry.commandId, entry.caption, at++);
}

void SetToolBar_Flat(QWidget*)
{
}

ribbon::MainRibbonSteps mainRibbonSteps(const BuilderHost& services, std::function<bool()> serverDatabase)
{
    ribbon::MainRibbonSteps steps;
    steps.quickAccess = [&services](RibbonBar& ribbon) { addRows(QuickAccess, *ribbon.quickAccessControls(), {}, services); };
    // Takes a copy of the predicate, since the system menu step below moves it away: this
    // assignment has to stay ahead of that one.
    steps.tabs = [&services, serverDatabase](RibbonBar& ribbon) {
        for (const TabRow& row : LeadingTabs)
            addTab(ribbon, row, services);
        ribbon::RibbonControl* options = ribbon.controls()->addControl(ControlKind::Popup, 0, services.caption(QStringLiteral("Options")));
        options->setRightAligned(true);
        ribbon::RibbonControl* styles = options->commandBar()->addControl(ControlKind::Popup, 0, QStringLiteral("Styles"));
        addRows(StyleButtons, *styles->commandBar(), {}, services);
        ribbon::RibbonControl* arrangement = options->commandBar()->addControl(ControlKind::Popup, 0, services.caption(QStringLiteral("Windows")));
        addRows(WindowButtons, *arrangement->commandBar(), {}, services);
        ribbon.controls()->addControl(ControlKind::Button, Cmd::Help, services.caption(QStringLiteral("Help")))->setRightAligned(true);
        addTab(ribbon, ExtendedTab, services);
        // The move of the file database to the server is offered while the books are a file;
        // a tab left with nothing to show goes with it.
        if (serverDatabase && serverDatabase()) {
            for (ribbon::RibbonTab* tab : ribbon.tabs()) {
                for (ribbon::RibbonGroup* group : tab->groups())
                    if (group->id() == kMoveDatabaseGroup)
                        group->setVisible(false);
                const QList<ribbon::RibbonGroup*>& groups = tab->groups();
                // none_of is true for an empty list, so the first test keeps a tab without groups
                // in view. Extended Features has a single group and goes with it; Lists stays, as
                // only Accounts Plan is hidden there.
                if (!groups.isEmpty() && std::none_of(groups.cbegin(), groups.cend(), [](const ribbon::RibbonGroup* g) { return g->isVisible(); }))
                    tab->setVisible(false);
            }
        }
        ribbon.setSelectedTab(ribbon.tab(0));
    };
    steps.systemMenu = [&services, serverDatabase = std::move(serverDatabase)](RibbonBar& ribbon) {
        ribbon::CommandBar* menu = ribbon.addSystemButton()->commandBar();
        BuildArgs args;
        // An empty predicate counts as a file database. The question is asked once, as the menu is
        // built: a later change does not add or drop the row.
        args.serverDatabase = serverDatabase && serverDatabase();
        addRows(SystemMenu, *menu, args, services);
        // Has to be in the menu before `recent` first runs, because DocHistoryInit adds entries
        // only behind this caption.
        menu->addListCaption(services.caption(QStringLiteral("Recent Documents")))->setBeginGroup(true);
        // The list is read again every time the menu opens: documents opened since are in it.
        const auto recent = [menu, &services] { DocHistoryInit(*menu, services.recentDocuments()); };
        recent();
        // The signal comes with the bar that opens, hence the comparison. The menu is the
        // connection's context, so Qt drops the connection with it and the captured pointer is not
        // used afterwards.
        QObject::connect(ribbon.commandBars(), &ribbon::CommandBars::popupAboutToOpen, menu, [menu, recent](ribbon::CommandBar* bar) {
            if (bar == menu)
                recent();
        });
        menu->addBottomButton(Cmd::Settings, services.caption(QStringLiteral("Settings")));
        menu->addBottomButton(Cmd::Exit, services.caption(QStringLiteral("Exit")));
    };
    return steps;
}

void selectActionsTab(ribbon::RibbonBar* bar)
{
    if (!bar)
        return;
    // Searched by identifier, as a position would change with the tabs inserted before it; if no
    // tab has it, the selection stays.
    for (ribbon::RibbonTab* tab : bar->tabs())
        if (tab->id() == kActionsTab)
            bar->setSelectedTab(tab);
}

} // namespace orv::MenuCompiler
