/*
 * Sends edit and open commands through the dispatcher and checks which editor or card opens, on
 * which record, and which refusal appears instead. The fixture adds two departments and two users
 * with different rights; each test then sets the active window, its current row or document, the
 * department and the user before it sends a command. Fake windows and routines write to one log,
 * so the expected lists fix the order of unloading, opening and showing as well as the targets.
 * State carries over between the rounds of a table, which is why the inputs are set anew in each.
 */
#include "support/working_state_probe.h"
#include "commands/edit_commands.h"

#include "windowkit/recent_documents.h"
#include "commands/command_test_fixture.h"
#include "lang/message_ids.h"
#include "session/global_params.h"

using namespace orv;
using namespace orv::test;

namespace {

class EditCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Has to exist before the next line, which dereferences it for the commands.
        recent = std::make_unique<RecentDocuments>(ctx());
        addEditCommands(*dispatcher, ctx(), windows, routines, dialogue, *recent);
        shop = addDepartment(QStringLiteral("Shop"));
        store = addDepartment(QStringLiteral("Store"));
        clerk = addUser(QStringLiteral("clerk"));
        // The keeper holds the general rights to goods, clients and cash reports, but a department
        // right in Store only. The clerk has no general right and one department right in Shop, so
        // either user can be refused where the other is not.
        keeper = addUser(QStringLiteral("keeper"), {{QStringLiteral("tovar_sprav"), 1},
                                                    {QStringLiteral("cli_sprav"), 1},
                                                    {QStringLiteral("cash_report_access"), 1}});
        addRights(keeper, store, {{QStringLiteral("03edit"), 1}});
        addRights(clerk, shop, {{QStringLiteral("01edit"), 1}});
        ctx().setActiveUser(keeper);
    }
    // Adds a document and returns its number. For a transfer point1 is the sending department and
    // point2 the receiving one; 0 leaves the second side without a department.
    int document(int type, int point1, int point2)
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), type}, {QStringLiteral("point1_number"), point1}, {QStringLiteral("point2_number"), point2}});
    }
    std::unique_ptr<RecentDocuments> recent;
    int shop = 0;
    int store = 0;
    int clerk = 0;
    int keeper = 0;
};

// Edit from a document window: the editor of the document's kind as seen from the current
// department, after the edit right.
TEST_P(EditCommandsTest, DocumentsOpenInTheEditorOfTheirKind)
{
    // Three kinds for three outcomes: type 2 has an editor, type 11 has none and is ignored
    // silently, and type 4 is refused by its own message, which names the department and the kind.
    const int transfer = document(2, shop, store);
    const int legacy = document(11, shop, store);
    const int revaluation = document(4, shop, 0);
    // Marked as loaded, so the successful case has to begin with an unload before the editor opens
    // on the transfer.
    window(QStringLiteral("nakl_rashod")).loaded = true;
    window(QStringLiteral("akt_per"));
    const struct {
        QString active;
        int doc;
        int point;
        int user;
        QList<int> messages;
        QStringList params;
        QStringList calls;
    } cases[] = {
        // The receiving department sees the transfer's receipt half and may edit it there.
        {QStringLiteral("nakl_list"), transfer, store, keeper, {}, {},
         {QStringLiteral("nakl_rashod.unload"), QStringLiteral("nakl_rashod.openOn(%1)").arg(transfer), QStringLiteral("nakl_rashod"),
          QStringLiteral("nakl_rashod.LoadData")}},
        {QStringLiteral("nakl_list"), transfer, shop, clerk, {Msg::NoRightTransfers}, {QStringLiteral("Shop")}, {}},
        {QStringLiteral("reestr_card"), revaluation, shop, keeper, {Msg::NoRightActs}, {QStringLiteral("Shop"), QStringLiteral("Revaluation")}, {}},
        // No editor for the kind, no document, or a window that shows no documents: nothing.
        {QStringLiteral("vzr"), legacy, shop, keeper, {}, {}, {}},
        {QStringLiteral("vzr"), 0, shop, keeper, {}, {}, {}},
        {QStringLiteral("cash_list"), transfer, store, keeper, {}, {}, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        ui().clear();
        activate(c.active);
        showDocument(c.doc);
        ctx().setActivePointNumber(c.point);
        ctx().setActiveUser(c.user);
        // False is expected on success too, so the messages and the log have to show whether the
        // editor opened.
        EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::Edit)) << c.active.toStdString() << " " << c.doc;
        EXPECT_EQ(ui().numbers(), c.messages) << c.active.toStdString() << " " << c.doc;
        // Guards first(), which must not be called on an empty list.
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(ui().messages.first().params, c.params);
        }
        EXPECT_EQ(log, c.calls) << c.active.toStdString() << " " << c.doc;
    }
    // The recent-documents entries are empty: nothing opens, the current document stays.
    log.clear();
    // A real number is put in first, so that a command which cleared or replaced the current
    // document would be noticed below.
    ctx().state().setActiveDocNumber(transfer);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::LastRecentDocument));
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, transfer);
    EXPECT_TRUE(log.isEmpty());
}

// Edit in the lists and trees: (window, focused control, user) -> messages and calls.
TEST_P(EditCommandsTest, ListsAndTreesOpenTheirCardOrEditTheLabel)
{
    window(QStringLiteral("client_form"));
    window(QStringLiteral("RouteNaklCard"));
    // The goods card opens through a routine and not a window, so the hook writes to the same log
    // to be compared with the window calls.
    routines.onGoodsCard = [this](int tovar) { log << QStringLiteral("EditorGoodsCard(%1)").arg(tovar); };
    // The two row numbers differ, so the log shows which list a card was opened from: goods 6
    // gives "EditorGoodsCard(6)" and client 5 gives "client_form.openOn(5)".
    window(QStringLiteral("tovar_sprav_list")).goods = 6;
    window(QStringLiteral("cli_list")).currentKey = 5;
    const struct {
        QString active;
        // Separates the tree from the list within one window: in tovar_sprav_list Edit renames the
        // label on kat_tree but opens the goods card on list_tov.
        QString control;
        int user;
        bool franchise;
        QList<int> messages;
        QStringList calls;
    } cases[] = {
        {QStringLiteral("tovar_sprav_list"), QStringLiteral("kat_tree"), clerk, false, {Msg::NoRightToEditGoods}, {}},
        {QStringLiteral("tovar_sprav_list"), QStringLiteral("kat_tree"), keeper, false, {}, {QStringLiteral("tovar_sprav_list.editLabel")}},
        // A franchise's categories are not renamed here.
        {QStringLiteral("tovar_sprav_list"), QStringLiteral("kat_tree"), keeper, true, {}, {}},
        {QStringLiteral("tovar_sprav_list"), QStringLiteral("list_tov"), keeper, false, {}, {QStringLiteral("EditorGoodsCard(6)")}},
        // The stock register's tree: only a category node is renamed.
        {QStringLiteral("main_form"), QStringLiteral("ree_tree"), keeper, false, {}, {}},
        {QStringLiteral("main_form"), QStringLiteral("ree_list"), clerk, false, {}, {}},
        // The client list refuses with the message of a list one may not edit.
        {QStringLiteral("cli_list"), QString(), clerk, false, {Msg::NoRightToEditGoods}, {}},
        // The client list's Edit opens the card on the list's current client.
        {QStringLiteral("cli_list"), QString(), keeper, false, {}, {QStringLiteral("client_form.openOn(5)"), QStringLiteral("client_form")}},
        {QStringLiteral("RouteNaklList"), QString(), clerk, false, {Msg::NoRightRouteWaybills}, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        ui().clear();
        activate(c.active);
        ui().activeControl = c.control;
        ctx().setActiveUser(c.user);
        // Written in every round, so that the one franchise case does not stop the cases after it
        // from editing.
        SetORVParam(ctx(), QStringLiteral("UseFranchiseService"), ParamBool, c.franchise);
        EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::Edit)) << c.active.toStdString() << " " << c.control.toStdString();
        EXPECT_EQ(ui().numbers(), c.messages) << c.active.toStdString() << " " << c.control.toStdString();
        EXPECT_EQ(log, c.calls) << c.active.toStdString() << " " << c.control.toStdString();
    }
    // The table has no column for the category, so the positive case stands alone: with category 3
    // the same tree that did nothing above now edits its label.
    activate(QStringLiteral("main_form")).category = 3;
    ui().activeControl = QStringLiteral("ree_tree");
    ctx().setActiveUser(keeper);
    log.clear();
    dispatcher->doActiveMenu(Cmd::Edit);
    EXPECT_EQ(log, QStringList{QStringLiteral("main_form.editLabel")});
}

// Edit in the route, user and route waybill lists opens the card afresh on the list's current
// row; an empty list opens it on a new record.
TEST_P(EditCommandsTest, ListsOpenTheirCardOnTheCurrentRow)
{
    // Neither user of the fixture has the rights to routes, users and route waybills, so one with
    // all three is added, and no refusal can hide which row was opened.
    ctx().setActiveUser(addUser(QStringLiteral("admin"), {{QStringLiteral("route_sprav"), 1}, {QStringLiteral("admin"), 1}, {QStringLiteral("r_l_edit"), 1}}));
    const struct {
        QString list;
        QString card;
        // The current row of the list, with 0 for an empty list: 12 must give
        // "RouteNaklCard.openOn(12)" and 0 must give "RouteNaklCard.openOn(0)".
        int current;
    } cases[] = {
        {QStringLiteral("route_list"), QStringLiteral("RouteCard"), 7},
        {QStringLiteral("user_list"), QStringLiteral("UserCard"), 3},
        {QStringLiteral("RouteNaklList"), QStringLiteral("RouteNaklCard"), 12},
        {QStringLiteral("RouteNaklList"), QStringLiteral("RouteNaklCard"), 0},
    };
    for (const auto& c : cases) {
        // Set again in each round, because RouteNaklCard comes twice and has to be found open both
        // times.
        window(c.card).loaded = true;
        activate(c.list).currentKey = c.current;
        log.clear();
        ui().clear();
        dispatcher->doActiveMenu(Cmd::Edit);
        EXPECT_TRUE(ui().numbers().isEmpty()) << c.list.toStdString();
        EXPECT_EQ(log, (QStringList{c.card + QStringLiteral(".unload"), c.card + QStringLiteral(".openOn(%1)").arg(c.current), c.card}))
            << c.list.toStdString();
    }
}

// Starting from a goods item, the command looks for that item's batch in the current department
// and opens the batch card on it. Starting from a window that shows a batch, it uses that batch
// directly.
TEST_P(EditCommandsTest, CardMoveFindsTheBatchOfTheCurrentItem)
{
    const int goods = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}});
    addRow(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
           {{QStringLiteral("tovar_number"), goods}, {QStringLiteral("point_number"), shop}, {QStringLiteral("kol"), 1}});
    // The larger batch is added second, so taking simply the first row found would give the batch
    // with quantity 1 and fail; the one with 5 is expected.
    const int fullest = addRow(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                               {{QStringLiteral("tovar_number"), goods}, {QStringLiteral("point_number"), shop}, {QStringLiteral("kol"), 5}});
    window(QStringLiteral("reestr_card"));
    // Only a missing department is reported. No goods item, or an item without a batch in the
    // department, as in Store, ends without a message.
    const struct {
        int tovar;
        int point;
        QList<int> messages;
        int batchAfter;
    } cases[] = {
        {0, shop, {}, 0},
        {goods, 0, {Msg::NoCurrentDepartment}, 0},
        {goods, store, {}, 0},
        {goods, shop, {}, fullest},
    };
    // The active batch number is not reset between rounds, so the cases that expect 0 come before
    // the one that sets it.
    for (const auto& c : cases) {
        log.clear();
        ui().clear();
        activate(QStringLiteral("tovar_sprav_list")).goods = c.tovar;
        ctx().setActivePointNumber(c.point);
        EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::CardMove));
        EXPECT_EQ(ui().numbers(), c.messages) << c.tovar << " " << c.point;
        EXPECT_EQ(recorded(ctx().state()).ActiveReestrNumber, c.batchAfter) << c.tovar << " " << c.point;
        const QStringList opened{QStringLiteral("reestr_card.openOn(%1)").arg(c.batchAfter), QStringLiteral("reestr_card")};
        // A batch number of 0 means that nothing may have opened, so the log is then compared with
        // an empty list.
        EXPECT_EQ(log, c.batchAfter ? opened : QStringList{}) << c.tovar << " " << c.point;
    }

    // The batch the active window shows is taken as it is.
    log.clear();
    // The card is itself the active window here, so it is unloaded and opened again on the batch
    // it was showing.
    activate(QStringLiteral("reestr_card")).batch = fullest;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::CardMove));
    EXPECT_EQ(log, (QStringList{QStringLiteral("reestr_card.unload"), QStringLiteral("reestr_card.openOn(%1)").arg(fullest), QStringLiteral("reestr_card")}));

    // Go to the category: nothing without a batch; else the register opens at the batch's node.
    log.clear();
    window(QStringLiteral("main_form"));
    // The card stays the active window from the step above; only its batch is taken away, which
    // must leave the register unopened.
    window(QStringLiteral("reestr_card")).batch = 0;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::GoToItemCategory));
    EXPECT_TRUE(log.isEmpty());
    window(QStringLiteral("reestr_card")).batch = fullest;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::GoToItemCategory));
    // The order counts: the register is shown and loaded before it is asked for the batch's node.
    EXPECT_EQ(log, (QStringList{QStringLiteral("main_form"), QStringLiteral("main_form.LoadData"),
                                QStringLiteral("main_form.showBatchNode(%1)").arg(fullest)}));
}

TEST_P(EditCommandsTest, ClientCardAndTotalsByRight)
{
    window(QStringLiteral("client_form"));
    window(QStringLiteral("CashBottomLine"));
    // Open from the start, so that the refused command still leaves a trace in the log, the
    // unload.
    window(QStringLiteral("InventoryBottomLine")).loaded = true;

    ctx().setActiveUser(clerk);
    for (CommandId id : {Cmd::ClientCard, Cmd::CashBottomLine, Cmd::InventoryBottomLine})
        dispatcher->doActiveMenu(id);
    // The messages follow the order of the commands, and both totals are refused by the same
    // message, so it appears twice.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::NoRightClients, Msg::NoRightCashReport, Msg::NoRightCashReport}));
    // The open inventory totals close before the right is asked.
    EXPECT_EQ(log, QStringList{QStringLiteral("InventoryBottomLine.unload")});

    log.clear();
    ui().clear();
    ctx().setActiveUser(keeper);
    // The keeper has the right, so it is the 0 in the list that keeps the client card from
    // opening.
    activate(QStringLiteral("cli_list")).madeFor = 0;
    dispatcher->doActiveMenu(Cmd::ClientCard);
    EXPECT_TRUE(log.isEmpty());
    window(QStringLiteral("cli_list")).madeFor = shop;
    for (CommandId id : {Cmd::ClientCard, Cmd::CashBottomLine, Cmd::InventoryBottomLine})
        dispatcher->doActiveMenu(id);
    // No unload precedes the inventory totals this time, since the refused command already closed
    // them. The department's number serves as the client key on which the card opens.
    EXPECT_EQ(log, (QStringList{QStringLiteral("client_form.openOn(%1)").arg(shop), QStringLiteral("client_form"), QStringLiteral("CashBottomLine"),
                                QStringLiteral("InventoryBottomLine")}));
    EXPECT_TRUE(ui().numbers().isEmpty());
}

ORV_ON_BOTH_ENGINES(EditCommandsTest);

} // namespace
