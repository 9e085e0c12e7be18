/*
 * Drives a goods list window, made of a category tree beside a goods grid, and checks it against
 * the database and the recorded session state. A test opens the window with open(), picks a tree
 * node with click() or a pane with the focus helpers, then calls the window's handlers directly
 * instead of pressing keys or buttons. Messages and questions gather in ui(), which also hands out
 * queued answers, so a test can compare the exact sequence a handler produced. Data that a window
 * should show from the start has to be written before open().
 */
#include "support/working_state_probe.h"
#include "catalog/gui/goods_list_window.h"

#include "catalog/catalog_fixture.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "session/global_params.h"
#include "ui/gui/category_tree.h"
#include "common/documents/line_drag.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace orv::test {
namespace {

class GoodsListWindowTest : public CatalogTest {
protected:
    // The caller owns the window, so it is destroyed at the end of the scope that holds the
    // pointer. The checks are EXPECT and not ASSERT because a fatal assertion needs a function
    // returning void.
    std::unique_ptr<GoodsListWindow> open()
    {
        auto list = std::make_unique<GoodsListWindow>(ctx());
        list->resize(900, 500);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        // Keys reach only the active window: the list is made it before anything is typed.
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return list;
    }
    QTreeWidgetItem* node(GoodsListWindow& list, const QString& key) { return nodeOfKey(*list.categoryTree(), key); }
    // A click on the node, as the tree reports it.
    void click(GoodsListWindow& list, const QString& key)
    {
        // The assertion leaves only this helper: with an unknown key nothing is clicked and the
        // test body goes on. Setting the current item does not raise itemClicked, so the signal is
        // emitted by hand after the selection has moved.
        QTreeWidgetItem* n = node(list, key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        list.categoryTree()->setCurrentItem(n);
        emit list.categoryTree()->itemClicked(n, 0);
    }
    QStringList shown(GoodsListWindow& list) { return namesOf(*list.rows()); }
    void focusTree(GoodsListWindow& list)
    {
        // The focus change is checked through the window's own listHasFocus(), after pending
        // events have been processed. Emitting a click does not move the keyboard focus, so tests
        // that depend on the pane call this separately.
        list.categoryTree()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_FALSE(list.listHasFocus());
    }
    void focusGrid(GoodsListWindow& list)
    {
        list.goodsGrid()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(list.listHasFocus());
    }
    // Replaces the grid's selection with the given goods numbers. Each number is searched for in a
    // fresh clone of the list's recordset, and the clone's bookmark is passed to the grid, so
    // bookmarks have to be valid across clones. A number missing from the current list stops the
    // helper, leaving the selection partly built.
    void selectGoods(GoodsListWindow& list, const QList<int>& goods)
    {
        DataGrid& grid = *list.goodsGrid();
        grid.clearSelBookmarks();
        for (const int tovar : goods) {
            RecordsetPtr rows = list.rows()->clone();
            ASSERT_TRUE(rows->find(QStringLiteral("tovar_number=%1").arg(tovar)));
            grid.addSelBookmark(rows->bookmark());
        }
    }
    Snapshot catalogue() { return snapshot(db(), {QStringLiteral("kat"), QStringLiteral("tovar")}, {QStringLiteral("last_edit_date")}); }
};

// The window publishes the category clicked and the item the cursor is on.
TEST_P(GoodsListWindowTest, TheCategoryClickedAndTheCurrentItemArePublished)
{
    const int empty = kat(QStringLiteral("Empty"), 0);
    auto list = open();
    EXPECT_EQ(ctx().activeKatNumber(), 0);
    EXPECT_EQ(shown(*list).size(), 6);
    // With no current item the expected value becomes -1, so a recorded 0 cannot pass unnoticed
    // here.
    EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, list->currentGoods().value_or(-1));
    click(*list, katKey(tea));
    EXPECT_EQ(ctx().activeKatNumber(), tea);
    EXPECT_EQ(shown(*list), QStringList{QStringLiteral("Black tea")});
    EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, blackTea);
    // A nonzero number is planted first, so the 0 expected below proves that showing an empty
    // category resets it and is not just the starting value.
    ctx().state().setActiveReestrNumber(5);
    click(*list, katKey(empty));
    EXPECT_TRUE(shown(*list).isEmpty());
    EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, 0);
    EXPECT_EQ(recorded(ctx().state()).ActiveReestrNumber, 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A reload keeps the current item and the first visible row; activation reloads unless the
// workstation refreshes lists by hand.
TEST_P(GoodsListWindowTest, AReloadKeepsThePlaceAndActivationFollowsRefreshGrid)
{
    // Two-digit padding makes text order equal numeric order, from Roll 00 to Roll 59.
    for (int i = 0; i < 60; ++i)
        goods(QStringLiteral("Roll %1").arg(i, 2, 10, QLatin1Char('0')), {{"kat_number", food}});
    // Sorted by name: every row has its place.
    SetLocalParam(ctx(), QStringLiteral("tovar_sprav_list!list_tov.SortingColumn"), 3);
    {
        // The inner scope closes this window before the activation cases open their own.
        auto list = open();
        click(*list, katKey(food));
        DataGrid& grid = *list->goodsGrid();
        // The first visible row and the current row are set apart, 30 and 35, so that restoring
        // one cannot pass for restoring the other.
        grid.setFirstRow(*grid.rowBookmark(30));
        grid.setRow(35);
        // Both places are remembered by tovar_number, which identifies the item across the reload.
        // The item added next, Roll late, sorts behind the numbered ones and so does not push
        // these rows down.
        const QVariant first = grid.fieldValue(30, QStringLiteral("tovar_number"));
        const int current = *list->currentGoods();
        goods(QStringLiteral("Roll late"), {{"kat_number", food}});
        list->DoMySelect();
        EXPECT_EQ(*list->currentGoods(), current);
        EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, current);
        EXPECT_EQ(grid.fieldValue(grid.rowOfBookmark(*grid.firstRow()), QStringLiteral("tovar_number")), first);
    }
    // An invalid QVariant means the parameter is not written at all, which tests the default. That
    // case must stay first, since the later ones store a value that nothing here removes.
    const struct {
        QVariant refreshGrid;
        bool reloads;
    } cases[] = {{QVariant(), true}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refreshGrid.toString().toStdString());
        if (c.refreshGrid.isValid())
            SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), c.refreshGrid);
        auto list = open();
        // Counted after open(), so only the item added on the next line can make a difference.
        // Each pass leaves one more item behind, which is why the count is taken anew.
        const int before = list->rows()->recordCount();
        goods(QStringLiteral("Added elsewhere"));
        list->Form_Deactivate();
        list->Form_Activate();
        EXPECT_EQ(list->rows()->recordCount(), c.reloads ? before + 1 : before);
    }
}

// One window is carried through all the steps, and each starts from the tree the previous one
// left. The path of green shows it: \Beverages\Tea\Green after the rename, then \Tea\Green after
// the move to the root.
TEST_P(GoodsListWindowTest, CategoriesAreCreatedRenamedAndMovedAndGoodsDropped)
{
    auto list = open();
    QStringList names{QStringLiteral("Bakery"), QStringLiteral("Oolong")};
    // Each creation takes one name from the front, so the two names serve exactly two calls of
    // btnNewKat_Click().
    list->setCategoryNameAsker([&](const QString&) -> std::optional<QString> { return names.takeFirst(); });

    // At the root, going to it; below a category, staying where the selection was.
    list->btnNewKat_Click();
    const int bakery = scalar(QStringLiteral("select kat_number from kat where kat_name = 'Bakery'")).toInt();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::GoToNewCategoryQuestion});
    EXPECT_EQ(path(bakery), QStringLiteral("\\Bakery"));
    // No answer was queued for the question, so the default reply is the one that goes to the new
    // category.
    EXPECT_EQ(ctx().activeKatNumber(), bakery);
    click(*list, katKey(tea));
    // The answer has to be queued before the click, because the question is asked inside the
    // handler.
    ui().answers.enqueue(vbCancel);
    list->btnNewKat_Click();
    const int oolong = scalar(QStringLiteral("select kat_number from kat where kat_name = 'Oolong'")).toInt();
    EXPECT_EQ(path(oolong), QStringLiteral("\\Drinks\\Tea\\Oolong"));
    EXPECT_EQ(node(*list, katKey(oolong))->parent(), node(*list, katKey(tea)));
    EXPECT_EQ(list->selectedCategory(), tea);

    // A new name rewrites the paths below; an empty one brings the old caption back.
    click(*list, katKey(drinks));
    // Starting the edit and then setting the text stands in for typing a name: setText raises the
    // tree's itemChanged signal.
    list->editSelectedLabel();
    node(*list, katKey(drinks))->setText(0, QStringLiteral("Beverages"));
    EXPECT_EQ(path(green), QStringLiteral("\\Beverages\\Tea\\Green"));
    list->editSelectedLabel();
    node(*list, katKey(drinks))->setText(0, QString());
    EXPECT_EQ(node(*list, katKey(drinks))->text(0), QStringLiteral("Beverages"));
    EXPECT_EQ(scalar(QStringLiteral("select kat_name from kat where kat_number = ?"), {drinks}).toString(), QStringLiteral("Beverages"));

    // A category onto one below it changes nothing; onto the root it becomes top-level, shown
    // there and chosen.
    const Snapshot before = catalogue();
    // dropCategory() receives only the target; the category being moved is the current node, so it
    // has to be set first. Green lies two levels below drinks, and accepting this drop would make
    // a loop.
    list->setCurrentNode(node(*list, katKey(drinks)));
    list->dropCategory(node(*list, katKey(green)));
    EXPECT_TRUE(snapshotDiff(before, catalogue()).isEmpty());
    list->setCurrentNode(node(*list, katKey(tea)));
    list->dropCategory(node(*list, QStringLiteral("a0")));
    EXPECT_EQ(path(green), QStringLiteral("\\Tea\\Green"));
    EXPECT_EQ(node(*list, katKey(tea))->parent(), node(*list, QStringLiteral("a0")));
    EXPECT_EQ(ctx().activeKatNumber(), tea);

    // Goods dropped on a category go there and leave the list; on the root nothing moves.
    click(*list, QStringLiteral("a0"));
    list->dropGoods(node(*list, QStringLiteral("a0")), {greenTea});
    EXPECT_EQ(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), greenTea, QStringLiteral("kat_number")).toInt(), green);
    // Tea is listed first so that its only item, Black tea, can be seen leaving the grid.
    click(*list, katKey(tea));
    list->dropGoods(node(*list, katKey(food)), {blackTea});
    EXPECT_EQ(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), blackTea, QStringLiteral("kat_number")).toInt(), food);
    EXPECT_TRUE(shown(*list).isEmpty());
    // Messages were not cleared anywhere in this test, so two questions in total also prove that
    // the renames, moves and drops said nothing.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::GoToNewCategoryQuestion, Msg::GoToNewCategoryQuestion}));
}

// Without the catalogue right every change is refused with 222; in franchise mode silently;
// either way the catalogue stays as it was.
TEST_P(GoodsListWindowTest, WithoutTheRightOrInFranchiseModeTheCatalogueStays)
{
    const struct {
        const char* what;
        bool right;
        bool franchise;
        // Expected from each operation separately. The franchise case keeps the right, so its
        // refusals can come only from the mode.
        QList<int> messages;
    } modes[] = {{"no right", false, false, {Msg::NoRightToEditGoods}}, {"franchise", true, true, {}}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.what);
        // Both settings are written in each pass and before the window opens, so the second pass
        // also gives back the right taken away in the first.
        db().execute(QStringLiteral("update \"user\" set tovar_sprav = ? where user_number = ?"), {m.right ? 1 : 0, m_user});
        setParam(QStringLiteral("UseFranchiseService"), ParamBool, m.franchise);
        auto list = open();
        // Without the right the buttons stay enabled and the refusal comes as a message. In
        // franchise mode they are disabled, and calling the handler directly below checks that it
        // refuses by itself too.
        EXPECT_EQ(list->buttonNamed(QStringLiteral("btnNewKat"))->isEnabled(), !m.franchise);
        EXPECT_EQ(list->buttonNamed(QStringLiteral("btnEditKat"))->isEnabled(), !m.franchise);
        // A usable name is supplied, so a refused creation cannot be put down to an empty or
        // cancelled prompt.
        list->setCategoryNameAsker([](const QString&) -> std::optional<QString> { return QStringLiteral("Bakery"); });
        const Snapshot before = catalogue();
        const std::function<void()> operations[] = {
            [&] { list->btnNewKat_Click(); },
            [&] {
                click(*list, katKey(tea));
                list->editSelectedLabel();
                node(*list, katKey(tea))->setText(0, QStringLiteral("Herbs"));
                EXPECT_EQ(node(*list, katKey(tea))->text(0), QStringLiteral("Tea"));
            },
            [&] {
                list->setCurrentNode(node(*list, katKey(tea)));
                list->dropCategory(node(*list, katKey(food)));
            },
            [&] {
                click(*list, katKey(green));
                list->dropGoods(node(*list, katKey(food)), {greenTea});
            },
        };
        for (const auto& operation : operations) {
            // Cleared before each operation, so one message left over from an earlier refusal
            // cannot satisfy the next check.
            ui().clear();
            operation();
            EXPECT_EQ(ui().numbers(), m.messages);
        }
        EXPECT_TRUE(snapshotDiff(before, catalogue()).isEmpty());
    }
}

// Delete acts on the pane that had the focus last: the selected goods item by item (one
// question, each refusal told, the others deleted), or the chosen category (46-49).
TEST_P(GoodsListWindowTest, DeleteActsOnTheLastFocusedPane)
{
    // Leaf also gives food a subcategory, which one of the refusals below relies on.
    const int leaf = kat(QStringLiteral("Leaf"), food);
    auto list = open();
    focusGrid(*list);
    selectGoods(*list, {greenTea, mix, bread});
    list->btnDelete_Click();
    // Three items are selected: one question covers them all, greenTea and bread are refused, and
    // mix is deleted, leaving 5 of the 6 rows.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteRecordsQuestion, Msg::GoodsItemHasStock, Msg::GoodsItemHasStock}));
    EXPECT_EQ(count(QStringLiteral("tovar"), QStringLiteral("tovar_number = ?"), {mix}), 0);
    EXPECT_EQ(shown(*list).size(), 5);

    // No row selected: the current one, after the question for one row.
    click(*list, katKey(drinks));
    focusGrid(*list);
    list->goodsGrid()->clearSelBookmarks();
    list->goodsGrid()->setRow(0);
    const int current = *list->currentGoods();
    ui().clear();
    list->btnDelete_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteRecordQuestion});
    EXPECT_EQ(count(QStringLiteral("tovar"), QStringLiteral("tovar_number = ?"), {current}), 0);

    // Food holds both a subcategory and goods, and the expected message names the subcategories,
    // so that check comes before the one for goods. Green has goods only and gets the other
    // message.
    const struct {
        QString key;
        QList<int> messages;
        QVariantList params;   // of the last message
    } cases[] = {
        {QStringLiteral("a0"), {Msg::DeleteCategoryQuestion, Msg::GoodsCategoryNotFound}, {0}},
        {katKey(drinks), {Msg::DeleteCategoryQuestion, Msg::CategoryHasSubcategories}, {QStringLiteral("Drinks")}},
        {katKey(food), {Msg::DeleteCategoryQuestion, Msg::CategoryHasSubcategories}, {QStringLiteral("Food")}},
        {katKey(green), {Msg::DeleteCategoryQuestion, Msg::CategoryHasGoods}, {QStringLiteral("Green"), QStringLiteral("Green tea")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        click(*list, c.key);
        focusTree(*list);
        ui().clear();
        list->btnDelete_Click();
        EXPECT_EQ(ui().numbers(), c.messages);
        QStringList expected;
        for (const QVariant& p : c.params)
            expected << p.toString();
        // Only as many leading parameters are compared as the case lists; further ones are not
        // checked.
        EXPECT_EQ(ui().messages.last().params.mid(0, expected.size()), expected);
    }
    // An empty leaf's list has nothing to delete: nothing happens and nothing is said.
    click(*list, katKey(leaf));
    focusGrid(*list);
    ui().clear();
    list->btnDelete_Click();
    EXPECT_TRUE(ui().numbers().isEmpty());
    // An empty leaf goes; its parent is chosen and listed.
    focusTree(*list);
    // Leaf is still the chosen category, since moving the focus between panes does not change the
    // selection.
    EXPECT_TRUE(list->deleteEnabled());
    ui().clear();
    list->btnDelete_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteCategoryQuestion});
    EXPECT_EQ(count(QStringLiteral("kat"), QStringLiteral("kat_number = ?"), {leaf}), 0);
    EXPECT_EQ(list->selectedCategory(), food);
    EXPECT_EQ(ctx().activeKatNumber(), food);
    // Bread is still listed because its deletion was refused at the start of the test.
    EXPECT_EQ(shown(*list), QStringList{QStringLiteral("Bread")});
}

// TEST_P bodies run only once the suite is instantiated with parameters, so this line has to name
// the fixture used above.
ORV_ON_BOTH_ENGINES(GoodsListWindowTest);

} // namespace
} // namespace orv::test
