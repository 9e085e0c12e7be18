/*
 * Drives the refresh, flag and table-of-contents commands through a Dispatcher against fake
 * windows and a test database. A test attaches its windows to the registry, names the active one
 * in ui().activeForm and calls doActiveMenu. The command then finds that window by name, and the
 * fakes note what was called on them as "window.Method" in one shared list. Messages are read back
 * from ui(), flags from the table and settings from the context. The windows are local to each
 * test and registered by raw pointer, so each test detaches them before it returns.
 */
#include "support/working_state_probe.h"
#include "windowkit/dispatcher.h"
#include "commands/refresh_commands.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "common/settings/report_view_settings.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class RefreshCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so without this
        // check the lines below would go on to use a context that may not have been set up.
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        // The registry is still empty here. Tests attach windows afterwards, so the commands must
        // look a window up when they run, not when they are added.
        addRefreshCommands(*dispatcher, ctx(), windows);
    }
    // Returns the new row's nakl_number, the key that flagOf and the fakes' rows use. With utv at
    // 1 the document counts as approved, so the flag cases also show that approval does not block
    // flagging.
    int doc(int flag)
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("flag"), flag}, {QStringLiteral("utv"), 1}});
    }
    int flagOf(int naklNumber)
    {
        return OpenRecordset(db(), QStringLiteral("select flag from nakl where nakl_number = ?"), {naklNumber})->value(QStringLiteral("flag")).toInt();
    }
    // Declared before the dispatcher so that it is destroyed after it, since the dispatcher's
    // commands work with this registry.
    WindowRegistry windows;
    std::unique_ptr<Dispatcher> dispatcher;
    QStringList calls;
};

TEST_P(RefreshCommandsTest, RefreshReloadsTheActiveWindowItsOwnWay)
{
    const struct {
        QString active;
        // Goes to the main_form fake only. A key is passed on to DataRequery, while nullopt means
        // that no node is chosen and nothing is called.
        std::optional<QString> node;
        QStringList calls;
        bool fullRefresh;
    } cases[] = {
        {QStringLiteral("main_form"), QStringLiteral("k3>1"), {QStringLiteral("main_form.DataRequery:k3>1")}, false},
        {QStringLiteral("main_form"), std::nullopt, {}, false},
        {QStringLiteral("nakl_list"), {}, {QStringLiteral("nakl_list.FillPointTree"), QStringLiteral("nakl_list.CreatePG"), QStringLiteral("nakl_list.Requery")}, false},
        {QStringLiteral("NAKL_RASHOD"), {}, {QStringLiteral("nakl_rashod.DataRefresh")}, false},
        {QStringLiteral("reestr_card"), {}, {QStringLiteral("reestr_card.RefreshAlg")}, true},
        {QStringLiteral("uom_list"), {}, {QStringLiteral("uom_list.Requery")}, false},
        {QStringLiteral("CashBottomLine"), {}, {QStringLiteral("CashBottomLine.LoadData")}, false},
        // A window the command does not serve, or none at all.
        {QStringLiteral("client_form"), {}, {}, false},
        {QString(), {}, {}, false},
    };
    // Held by pointer so that the registered addresses stay valid as the vector grows. main_form
    // has to come first, because the loop below sets nodeKey through open.front().
    std::vector<std::unique_ptr<FakeCommandWindow>> open;
    for (const QString& name : {QStringLiteral("main_form"), QStringLiteral("nakl_list"), QStringLiteral("nakl_rashod"), QStringLiteral("reestr_card"),
                                QStringLiteral("uom_list"), QStringLiteral("CashBottomLine"), QStringLiteral("client_form")}) {
        open.push_back(std::make_unique<FakeCommandWindow>(name, calls));
        windows.attach(open.back().get());
    }
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        // The flag outlives a dispatch: without this reset the true left by reestr_card would fail
        // the uom_list row after it.
        ctx().state().setDoFullRefresh(false);
        open.front()->nodeKey = c.node;
        ui().activeForm = c.active;
        // The result is false even when the window was reloaded, so it does not tell whether the
        // command did anything.
        EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::Refresh));
        EXPECT_EQ(calls, c.calls) << qPrintable(c.active);
        EXPECT_EQ(recorded(ctx().state()).DoFullRefresh, c.fullRefresh) << qPrintable(c.active);
        EXPECT_TRUE(ui().numbers().isEmpty()) << qPrintable(c.active);
    }
    for (auto& w : open)
        windows.detach(w.get());
}

TEST_P(RefreshCommandsTest, WindowsNotBuiltSayTheyAreNotAvailable)
{
    // Nothing of what the commands serve is built yet.
    for (CommandId id : {Cmd::Refresh, Cmd::GreenFlag}) {
        ui().clear();
        EXPECT_FALSE(dispatcher->doActiveMenu(id));
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet}) << id;
    }
    // A list that has no requery yet says so too.
    BareWindow list(QStringLiteral("cli_list"));
    windows.attach(&list);
    ui().activeForm = QStringLiteral("cli_list");
    // Messages accumulate, so the one left by GreenFlag in the loop would otherwise be counted
    // with this one.
    ui().clear();
    dispatcher->doActiveMenu(Cmd::Refresh);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet});
    windows.detach(&list);
}

TEST_P(RefreshCommandsTest, FlagsGoOnTheSelectedDocumentsAndTheListReloads)
{
    // The starting flags all differ from the 2 that YellowFlag sets, so the first case must change
    // both selected documents, 0 to 2 and 3 to 2, and leave the middle one at 1.
    const int first = doc(0), unselected = doc(1), last = doc(3);
    FakeCommandWindow journal(QStringLiteral("nakl_list"), calls);
    FakeCommandWindow settlements(QStringLiteral("vzr"), calls);
    FakeCommandWindow other(QStringLiteral("cli_list"), calls);
    for (auto* w : {&journal, &settlements, &other})
        windows.attach(w);
    // A selected row whose document is gone is passed over.
    journal.rows = {first, 9999, last};
    // "unselected" describes the journal only. Here it is the settlements window's own selection,
    // so RedFlag there takes it from 1 to 3 and leaves the journal's two at 0.
    settlements.rows = {unselected};
    // The rows build on each other, as the flags are not reset between them: the zeros expected in
    // the last two rows are those NoFlag wrote in the second. Moving a row changes what the later
    // ones must expect.
    const struct {
        QString active;
        CommandId id;
        QMap<int, int> flags;
        QStringList calls;
    } cases[] = {
        {QStringLiteral("nakl_list"), Cmd::YellowFlag, {{first, 2}, {unselected, 1}, {last, 2}}, {QStringLiteral("nakl_list.Requery")}},
        {QStringLiteral("nakl_list"), Cmd::NoFlag, {{first, 0}, {unselected, 1}, {last, 0}}, {QStringLiteral("nakl_list.Requery")}},
        {QStringLiteral("vzr"), Cmd::RedFlag, {{first, 0}, {unselected, 3}, {last, 0}}, {QStringLiteral("vzr.Requery")}},
        // Another window: nothing.
        {QStringLiteral("cli_list"), Cmd::GreenFlag, {{first, 0}, {unselected, 3}, {last, 0}}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        ctx().state().setActiveDocNumber(0);
        ui().activeForm = c.active;
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        for (auto it = c.flags.begin(); it != c.flags.end(); ++it)
            EXPECT_EQ(flagOf(it.key()), it.value()) << qPrintable(c.active) << " " << c.id << " doc " << it.key();
        EXPECT_EQ(calls, c.calls) << qPrintable(c.active) << " " << c.id;
        // Flagging does not move the current document.
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, 0) << qPrintable(c.active) << " " << c.id;
    }
    // With nothing selected the journal still reloads.
    journal.rows.clear();
    calls.clear();
    ui().activeForm = QStringLiteral("nakl_list");
    dispatcher->doActiveMenu(Cmd::GreenFlag);
    EXPECT_EQ(calls, QStringList{QStringLiteral("nakl_list.Requery")});
    EXPECT_EQ(flagOf(first), 0);
    for (auto* w : {&journal, &settlements, &other})
        windows.detach(w);
}

TEST_P(RefreshCommandsTest, TableOfContentsTurnsOverAndTheWindowLaysOutWhereItCan)
{
    FakeCommandWindow viewer(QStringLiteral("report_view"), calls);
    BareWindow plain(QStringLiteral("client_form"));
    windows.attach(&viewer);
    windows.attach(&plain);
    // The test compares with the setting as found rather than with a fixed value, so it holds
    // whichever way the setting starts.
    const bool before = TOCShow(ctx());
    ui().activeForm = QStringLiteral("report_view");
    dispatcher->doActiveMenu(Cmd::TableOfContentInReports);
    EXPECT_EQ(TOCShow(ctx()), !before);
    EXPECT_EQ(calls, QStringList{QStringLiteral("report_view.Form_Resize")});
    // A window without a layout step: the setting turns back all the same, and no error.
    ui().activeForm = QStringLiteral("client_form");
    dispatcher->doActiveMenu(Cmd::TableOfContentInReports);
    EXPECT_EQ(TOCShow(ctx()), before);
    EXPECT_TRUE(ui().numbers().isEmpty());
    windows.detach(&viewer);
    windows.detach(&plain);
}

ORV_ON_BOTH_ENGINES(RefreshCommandsTest);

} // namespace
