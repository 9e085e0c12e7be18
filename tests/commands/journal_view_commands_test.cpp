/*
 * Checks the commands that open journal, register and settlement windows: which windows are closed
 * and opened again, which are just brought forward, and which the user's rights forbid. The
 * fixture adds these commands to the dispatcher from its base class. Every test sets the active
 * user before sending a command, then compares the return value, the log of window calls and the
 * messages shown.
 */
#include "support/working_state_probe.h"
#include "commands/journal_view_commands.h"

#include "commands/command_test_fixture.h"
#include "lang/message_ids.h"

using namespace orv;
using namespace orv::test;

namespace {

class JournalViewCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addJournalViewCommands(*dispatcher, ctx(), windows);
    }
};

TEST_P(JournalViewCommandsTest, WindowsOpenedAfreshOrOnlyWhenClosed)
{
    const QString journal = QStringLiteral("nakl_list");
    const QString reg = QStringLiteral("main_form");
    // The order in the journal rows matters: the old window is unloaded, the view is set, and the
    // data is loaded last, when the view is already known. A closed journal goes the same way
    // without the unload.
    const struct {
        CommandId id;
        bool openBefore;
        QString window;
        QStringList calls;
    } cases[] = {
        // The stock register open behind another window is brought forward, not reloaded.
        {Cmd::InventoryReestr, true, reg, {reg}},
        {Cmd::InventoryReestr, false, reg, {reg, QStringLiteral("main_form.LoadData")}},
        // Every view starts a fresh journal, opened on the view.
        {Cmd::SalesInvoices,
         true,
         journal,
         {QStringLiteral("nakl_list.unload"), QStringLiteral("nakl_list.openOn(%1)").arg(int(Cmd::SalesInvoices)), journal, QStringLiteral("nakl_list.LoadData")}},
        {Cmd::InventoryJournal, false, journal, {QStringLiteral("nakl_list.openOn(%1)").arg(int(Cmd::InventoryJournal)), journal, QStringLiteral("nakl_list.LoadData")}},
        {Cmd::SiRouteList, true, QStringLiteral("RouteNaklList"), {QStringLiteral("RouteNaklList")}},
    };
    // The route waybill row needs this right; one user serves the whole table.
    ctx().setActiveUser(addUser(QStringLiteral("dispatcher"), {{QStringLiteral("r_l_view"), 1}}));
    for (const auto& c : cases) {
        log.clear();
        // Set for each row, because the rows before it may have changed whether the window is
        // open.
        window(c.window).loaded = c.openBefore;
        EXPECT_TRUE(dispatcher->doActiveMenu(c.id)) << c.id;
        EXPECT_EQ(log, c.calls) << c.id;
        EXPECT_EQ(recorded(ctx().state()).DoMenuCmd, c.id);
    }
    EXPECT_TRUE(ui().numbers().isEmpty());
}

TEST_P(JournalViewCommandsTest, TheRouteWaybillListNeedsTheViewRight)
{
    window(QStringLiteral("RouteNaklList"));
    // The right to edit doesn't stand in for the right to view: this user has the first and is
    // still refused.
    ctx().setActiveUser(addUser(QStringLiteral("clerk"), {{QStringLiteral("r_l_edit"), 1}}));
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::SiRouteList));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightViewRouteWaybills});
    EXPECT_TRUE(log.isEmpty());
}

TEST_P(JournalViewCommandsTest, SettlementsNeedTheRightAndNameTheUserWhenRefused)
{
    const int clerk = addUser(QStringLiteral("clerk"));
    const int cashier = addUser(QStringLiteral("cashier"), {{QStringLiteral("settlements_access"), 1}});
    window(QStringLiteral("vzr_list"));
    window(QStringLiteral("vzr")).loaded = true;

    ctx().setActiveUser(clerk);
    for (CommandId id : {Cmd::Settlements, Cmd::ClientSettlements}) {
        ui().clear();
        EXPECT_FALSE(dispatcher->doActiveMenu(id)) << id;
        // ASSERT and not EXPECT, because the next check takes the first message and the list must
        // not be empty there.
        ASSERT_EQ(ui().numbers(), QList<int>{Msg::NoRightSettlements}) << id;
        EXPECT_EQ(ui().messages.first().params, QStringList{QStringLiteral("clerk")}) << id;
    }
    EXPECT_TRUE(log.isEmpty());

    // The settlements of another client open afresh for the one the active window shows.
    ui().clear();
    ctx().setActiveUser(cashier);
    // The client comes from the active window, so this 7 must reappear as openOn(7). The
    // settlements window was marked as loaded above, hence the unload ahead of it.
    activate(DocWindows::ClientList).madeFor = 7;
    EXPECT_TRUE(dispatcher->doActiveMenu(Cmd::ClientSettlements));
    EXPECT_EQ(log, (QStringList{QStringLiteral("vzr.unload"), QStringLiteral("vzr.openOn(7)"), QStringLiteral("vzr")}));
    EXPECT_TRUE(dispatcher->doActiveMenu(Cmd::Settlements));
    EXPECT_TRUE(ui().numbers().isEmpty());
}

ORV_ON_BOTH_ENGINES(JournalViewCommandsTest);

} // namespace
