/*
 * Checks the reference commands: opening lists and new cards, adding goods and categories, setting
 * pictures and pasting onto goods. Each test picks a user, builds or activates fake windows,
 * issues a command through the dispatcher and compares its result with the window log, the
 * messages and, for pastes, the database. Two users carry the rights checks: `clerk` is created
 * without any right and `keeper` with every right used here. Building a window matters as much as
 * activating it, because a command whose window was not built answers NotAvailableYet. The log is
 * shared by all windows, so it is cleared before each step that compares it.
 */
#include "support/working_state_probe.h"
#include "commands/reference_commands.h"

#include "commands/command_test_fixture.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"

using namespace orv;
using namespace orv::test;

namespace {

// Stands for "no window" in the tables, both as a window open beforehand and as the active form.
// The loops test it with isEmpty() before they build or activate anything.
const QString kNone;

class ReferenceCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // A fatal failure or skip in the base SetUp does not stop this function, and the
        // dispatcher and users below depend on that setup having finished.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The commands are given the test's routines and dialogue, so a test can replace a hook or
        // fill the clipboard after this and still steer them.
        addReferenceCommands(*dispatcher, ctx(), windows, routines, dialogue);
        clerk = addUser(QStringLiteral("clerk"));
        keeper = addUser(QStringLiteral("keeper"), {{QStringLiteral("tovar_sprav"), 1},
                                                    {QStringLiteral("cli_sprav"), 1},
                                                    {QStringLiteral("point_sprav"), 1},
                                                    {QStringLiteral("route_sprav"), 1},
                                                    {QStringLiteral("articl_sprav"), 1},
                                                    {QStringLiteral("admin"), 1},
                                                    {QStringLiteral("r_l_edit"), 1}});
    }
    int clerk = 0;
    int keeper = 0;
};

// (id, user, windows open before) -> windows' calls, messages, result; a refusal changes no
// working state and shows no window.
TEST_P(ReferenceCommandsTest, ListsAndNewCardsByRight)
{
    const QString routeWaybillCard = QStringLiteral("RouteNaklCard");
    const struct {
        CommandId id;
        // Chooses the user. Some commands, such as Goods and AccountsOnFirm, are expected to work
        // for the clerk too, so false does not by itself mean a refusal.
        bool allowed;          // the keeper with every right, else the clerk with none
        QString openBefore;    // a window loaded before the command
        // Plain names are windows being shown; entries with a dot are calls made on a window. The
        // loop uses the same difference to decide which windows to build.
        QStringList calls;
        QList<int> messages;
        bool result;
    } cases[] = {
        {Cmd::AccountsOnFirm, false, kNone, {QStringLiteral("account_list")}, {}, true},
        {Cmd::TransSchemaList, false, kNone, {QStringLiteral("ComplexTransList")}, {}, true},
        {Cmd::Goods, false, kNone, {QStringLiteral("tovar_sprav_list")}, {}, true},
        {Cmd::Clients, false, kNone, {}, {Msg::NoRightClients}, false},
        {Cmd::Clients, true, kNone, {QStringLiteral("cli_list")}, {}, true},
        {Cmd::ClientGroup, false, kNone, {}, {Msg::NoRightClients}, false},
        {Cmd::Locations, false, kNone, {}, {Msg::NoRightForOperation}, false},
        {Cmd::Users, false, kNone, {}, {Msg::NoRightAdministrator}, false},
        {Cmd::NewUser, true, kNone, {QStringLiteral("UserCard.openOn(0)"), QStringLiteral("UserCard")}, {}, true},
        {Cmd::NewUom, false, kNone, {}, {Msg::NoRightToEditGoods}, false},
        {Cmd::NewUom, true, kNone, {QStringLiteral("uom_list")}, {}, true},
        {Cmd::NewArticle, false, kNone, {}, {Msg::NoRightArticles}, false},
        {Cmd::NewArticle, true, kNone, {QStringLiteral("articl_list")}, {}, true},
        {Cmd::Cars, false, kNone, {}, {Msg::NoRightRoutes}, false},
        // A new route waybill card always starts empty; an open route card only comes to the front.
        {Cmd::NewSiRoute, false, kNone, {}, {Msg::NoRightRouteWaybills}, false},
        {Cmd::NewSiRoute, true, routeWaybillCard, {QStringLiteral("RouteNaklCard.unload"), QStringLiteral("RouteNaklCard.openOn(0)"), routeWaybillCard}, {}, true},
        {Cmd::NewRoute, true, QStringLiteral("RouteCard"), {QStringLiteral("RouteCard.openOn(0)"), QStringLiteral("RouteCard")}, {}, true},
    };
    for (const auto& c : cases) {
        log.clear();
        ui().clear();
        ctx().setActiveUser(c.allowed ? keeper : clerk);
        // Marks the window as already loaded, which is what separates the two route cards:
        // RouteNaklCard is unloaded before it opens on 0, while RouteCard is opened on 0 without
        // an unload.
        if (!c.openBefore.isEmpty())
            window(c.openBefore).loaded = true;
        // Builds the windows that the case expects to be shown. For NewUser, "UserCard.openOn(0)"
        // is skipped because of its dot and "UserCard" is built. A refused case lists no calls, so
        // nothing is built for it.
        for (const QString& name : c.calls)
            if (!name.contains(QLatin1Char('.')))
                window(name);
        EXPECT_EQ(dispatcher->doActiveMenu(c.id), c.result) << c.id;
        // Compares the whole log, so an extra window or a changed order fails as well as a missing
        // call.
        EXPECT_EQ(log, c.calls) << c.id;
        EXPECT_EQ(ui().numbers(), c.messages) << c.id;
    }
}

// Issues the same command twice, first without the department card and then with it, to show that
// the working department is cleared only when the card can really be shown.
TEST_P(ReferenceCommandsTest, NewDepartmentLeavesNoWorkingDepartmentAndAnUnbuiltCardChangesNothing)
{
    ctx().setActiveUser(keeper);
    // Any number other than 0 would do; it lets the test tell "left alone" from "cleared".
    ctx().setActivePointNumber(5);
    // The department card is not built: said so, and the working department stays.
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewLocation));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet});
    EXPECT_EQ(ctx().activePointNumber(), 5);

    ui().clear();
    window(QStringLiteral("PointCard"));
    EXPECT_TRUE(dispatcher->doActiveMenu(Cmd::NewLocation));
    EXPECT_EQ(log, QStringList{QStringLiteral("PointCard")});
    // A new department has no number yet, so after the card is shown the working department is 0
    // and no longer 5.
    EXPECT_EQ(ctx().activePointNumber(), 0);
    EXPECT_TRUE(ui().numbers().isEmpty());
}

TEST_P(ReferenceCommandsTest, NewGoodsItemOpensTheCardForTheWindowThatAsked)
{
    // The hook notes the argument of each request and answers with `next`. It captures both by
    // reference, so changing `next` later changes what the following command is told was created;
    // 0 means that nothing was.
    QList<int> created;
    int next = 0;
    routines.onNewGoodsItem = [&](int tovar) {
        created << tovar;
        return next;
    };
    // Built before any command, so the empty log after the first tries comes from the refusal or
    // from the missing item, not from a missing card.
    window(QStringLiteral("tovar_form"));

    ctx().setActiveUser(clerk);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewGoodsItem));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditGoods});
    // The right is checked before the creation routine is called, so a refused user leaves no new
    // item behind.
    EXPECT_TRUE(created.isEmpty());

    // Nothing created: no message, no window.
    ui().clear();
    ctx().setActiveUser(keeper);
    // The incoming waybill stays active for the next command too, where it is expected as the
    // calling document.
    activate(QStringLiteral("nakl_prihod"));
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewGoodsItem));
    EXPECT_TRUE(ui().numbers().isEmpty());
    EXPECT_TRUE(log.isEmpty());

    // The card opens on the new item and is told the incoming waybill asked for it; the second
    // half's false is the command's result.
    next = 42;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewGoodsItem));
    // Two entries for three commands so far: the clerk's try never reached the routine. Both
    // requests passed 0.
    EXPECT_EQ(created, (QList<int>{0, 0}));
    EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, 42);
    // The order counts: the card is placed on item 42, shown and loaded, and only then told who
    // called it.
    EXPECT_EQ(log, (QStringList{QStringLiteral("tovar_form.openOn(42)"), QStringLiteral("tovar_form"), QStringLiteral("tovar_form.LoadData"),
                                QStringLiteral("tovar_form.setCallingDocument(nakl_prihod)")}));

    // From another window no window asked for it.
    log.clear();
    activate(QStringLiteral("cli_list"));
    dispatcher->doActiveMenu(Cmd::NewGoodsItem);
    // `next` is still 42, so the card opens here as well; the point is that the earlier caller's
    // name is not carried over.
    EXPECT_FALSE(log.contains(QStringLiteral("tovar_form.setCallingDocument(nakl_prihod)"))) << log.join(QLatin1Char(' ')).toStdString();
}

// Checks which window's tree receives a new category. The main form, the goods card and the goods
// list use their own; any other active window, or none, falls back to the goods list.
TEST_P(ReferenceCommandsTest, NewCategoryGoesIntoTheActiveWindowsTree)
{
    ctx().setActiveUser(keeper);
    const struct {
        QString active;
        QString tree;
    } cases[] = {
        {QStringLiteral("main_form"), QStringLiteral("main_form")},
        {QStringLiteral("tovar_form"), QStringLiteral("tovar_form")},
        {QStringLiteral("TOVAR_SPRAV_LIST"), QStringLiteral("tovar_sprav_list")},
        // Any other window: the goods list's tree, the list not shown for it.
        {QStringLiteral("cli_list"), QStringLiteral("tovar_sprav_list")},
        {kNone, QStringLiteral("tovar_sprav_list")},
    };
    for (const auto& c : cases) {
        log.clear();
        // Built without being activated, so in the fallback cases the goods list exists but is not
        // the active window.
        window(c.tree);
        if (!c.active.isEmpty())
            activate(c.active.toLower());
        // Set after activate(), which was given the lower-case name, so that the command sees the
        // spelling from the table. "TOVAR_SPRAV_LIST" must still lead to the goods list's tree.
        ui().activeForm = c.active;
        EXPECT_TRUE(dispatcher->doActiveMenu(Cmd::NewItemCategory)) << c.active.toStdString();
        // A single entry means that the category was added and no window was shown, not even the
        // goods list in the fallback cases.
        EXPECT_EQ(log, QStringList{c.tree + QStringLiteral(".addCategory")}) << c.active.toStdString();
    }
    ctx().setActiveUser(clerk);
    log.clear();
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewItemCategory));
    EXPECT_TRUE(log.isEmpty());
}

// Covers two commands that depend on the active window: setting a category picture and opening the
// goods card.
TEST_P(ReferenceCommandsTest, PictureOnlyFromTheGoodsListAndTheGoodsCardThroughItsCommand)
{
    window(QStringLiteral("CategoryPictureEditor"));
    activate(QStringLiteral("cli_list"));
    // From another window the command still answers true, although it opens nothing and says
    // nothing. The result alone does not tell whether the editor ran, so the log is checked too.
    EXPECT_TRUE(dispatcher->doActiveMenu(Cmd::SetPicture));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(ui().numbers().isEmpty());

    // The category selected in the list is the one handed to the editor, which loads it before it
    // is run as a modal window.
    activate(QStringLiteral("tovar_sprav_list")).category = 5;
    EXPECT_TRUE(dispatcher->doActiveMenu(Cmd::SetPicture));
    EXPECT_EQ(log, (QStringList{QStringLiteral("CategoryPictureEditor.loadCategory(5)"), QStringLiteral("CategoryPictureEditor.modal")}));

    // 101 hands the current item to the goods card command.
    QList<int> cards;
    // Replaces the goods card routine with one that notes the item, so only the hand-over is
    // checked and no card has to be built.
    routines.onGoodsCard = [&](int tovar) { cards << tovar; };
    activate(QStringLiteral("tovar_sprav_list")).goods = 8;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::GoodsItemCard));
    EXPECT_EQ(cards, QList<int>{8});
}

// The pastes change the rows of their list's selection, or of the selected category and the
// categories below it, and nothing from any other window.
TEST_P(ReferenceCommandsTest, PastesReachTheSelectedRowsOrTheCategoryTree)
{
    // Builds a small tree: A at the top, B below A, and C at the top beside A. A paste onto A must
    // therefore reach B's goods and leave C's alone.
    const int a = addRow(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("A")}, {QStringLiteral("top_kat"), 0}});
    const int b = addRow(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("B")}, {QStringLiteral("top_kat"), a}});
    const int c = addRow(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("C")}, {QStringLiteral("top_kat"), 0}});
    const auto goods = [this](const QString& name, int kat) {
        return addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), name}, {QStringLiteral("kat_number"), kat}});
    };
    const int inA = goods(QStringLiteral("tea"), a);
    const int inB = goods(QStringLiteral("milk"), b);
    const int inC = goods(QStringLiteral("salt"), c);
    // Reads one column of an item straight from the database, so the checks do not rely on what a
    // window shows. A column name cannot be a bound parameter, so it is put into the text while
    // the item number is bound.
    const auto column = [this](int tovar, const QString& name) {
        return OpenRecordset(db(), QStringLiteral("select %1 from tovar where tovar_number=?").arg(name), {tovar})->value(0);
    };
    // A reference, so each assignment below changes the clipboard the commands read.
    QString& clipboard = dialogue.clipboard;
    clipboard = QStringLiteral("4402");
    // The pastes onto goods need the catalogue right.
    ctx().setActiveUser(keeper);

    // From another window nothing is pasted.
    activate(QStringLiteral("cli_list"));
    // The result is false here and also after a paste that works, so the columns have to be
    // checked to tell the two apart.
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::PasteUktzedCodes));
    EXPECT_TRUE(column(inA, QStringLiteral("UKTZED_code")).isNull());

    // The code onto the selected goods, the list requeried after.
    FakeWindow& list = activate(QStringLiteral("tovar_sprav_list"));
    // Picks one item from A and one from C, across the tree, so the code paste can only match by
    // following the selection.
    list.keys = {inA, inC};
    log.clear();
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::PasteUktzedCodes));
    EXPECT_EQ(column(inA, QStringLiteral("UKTZED_code")).toString(), clipboard);
    EXPECT_EQ(column(inC, QStringLiteral("UKTZED_code")).toString(), clipboard);
    // B's item was not selected. It stays empty although its category lies below that of a
    // selected item, so this paste does not follow the tree.
    EXPECT_TRUE(column(inB, QStringLiteral("UKTZED_code")).isNull());
    EXPECT_EQ(log, QStringList{QStringLiteral("tovar_sprav_list.Requery")});

    // The rule (without prices) onto every item under the selected category.
    QStringList fields{QStringLiteral("PriceRuleCopy"), QStringLiteral("1")};
    for (int level = 1; level <= 15; ++level)
        fields << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("5") << QStringLiteral("True") << QStringLiteral("2") << QStringLiteral("0")
               << QStringLiteral("0");
    clipboard = fields.join(QLatin1Char(';'));
    // The selection still holds the items of A and C, so from here the selected rows and the
    // category tree give different answers.
    list.category = a;
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::PastePriceRuleToCategory));
    EXPECT_DOUBLE_EQ(column(inA, QStringLiteral("discount_percent1")).toDouble(), 5);
    // Checks two things at once: the paste went down from A to B, and it filled a later level as
    // well as the first.
    EXPECT_DOUBLE_EQ(column(inB, QStringLiteral("discount_percent7")).toDouble(), 5);
    // C's item is still selected but lies outside A, so it must not take the rule. The check rules
    // out only 5 and makes no claim about the value the column holds.
    EXPECT_NE(column(inC, QStringLiteral("discount_percent1")).toDouble(), 5);
}

ORV_ON_BOTH_ENGINES(ReferenceCommandsTest);

} // namespace
