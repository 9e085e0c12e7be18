// The goods list, the goods item selector and the client selector in the assembled program, as
// a clerk meets them: the category tree's menu after a right-click on another category, and the
// keyboard's way from the client list to Apply.
#include "catalog/gui/category_picture_editor.h"
#include "catalog/gui/goods_list_window.h"
#include "catalog/gui/tovar_selector.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/grid_navigator.h"
#include "clients/gui/client_selector.h"
#include "clients/gui/group_lists.h"
#include "catalog/gui/uom_list.h"
#include "platform/propertygrid/property_grid.h"
#include "shell/gui/assembled_cards.h"
#include "shell/gui/modal_driver.h"
#include "ui/gui/category_tree.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/outgoing_header_items.h"

#include "lang/translate.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

class CatalogPickersTest : public CardsTest {
protected:
    void SetUp() override
    {
        CardsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto c = mainDb();
        c->execute(QStringLiteral("update \"user\" set tovar_sprav=1 where user_name='1'"));
        m_dairy = category(QStringLiteral("Dairy"), 0, QStringLiteral("\\Dairy"));
        m_bakery = category(QStringLiteral("Bakery"), 0, QStringLiteral("\\Bakery"));
        c->execute(QStringLiteral("update tovar set kat_number=? where tovar_number=?"), {m_dairy, m_books.milk});
        c->execute(QStringLiteral("update tovar set kat_number=? where tovar_number=?"), {m_bakery, m_books.bread});
    }
    int category(const QString& name, int parent, const QString& path)
    {
        return insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                      {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), parent}, {QStringLiteral("ext_kat_name"), path}});
    }
    GoodsListWindow* goodsList(Program& p)
    {
        if (!shown<GoodsListWindow>(p))
            command(p, Cmd::Goods);
        auto* list = shown<GoodsListWindow>(p);
        EXPECT_NE(list, nullptr) << p.run->host.numbers().value(0);
        return list;
    }
    // The node's row clicked with that button; a right button's release opens the tree's menu.
    static void clickNode(QTreeWidget& tree, int category, Qt::MouseButton button = Qt::LeftButton)
    {
        QTreeWidgetItem* node = nodeOfKey(tree, QStringLiteral("k%1").arg(category));
        ASSERT_NE(node, nullptr) << category;
        tree.scrollToItem(node);
        const QPoint at = tree.visualItemRect(node).center();
        tree.setFocus();
        QTest::mouseClick(tree.viewport(), button, Qt::NoModifier, at);
        QTest::qWait(30);
    }
    // Chooses the command in the pop-up menu open now, as a click does.
    static void chooseInPopup(int id)
    {
        auto* menu = qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu";
        QAction* entry = menu->actionFor(id);
        ASSERT_TRUE(entry && entry->isEnabled()) << id;
        entry->trigger();
        menu->close();
        QTest::qWait(30);
    }
    QStringList listed(GoodsListWindow& list)
    {
        QStringList names;
        DataGrid& grid = *list.goodsGrid();
        for (int r = 0; r < grid.recordRowCount(); ++r)
            names << grid.fieldValue(r, QStringLiteral("tovar_name")).toString();
        names.sort();
        return names;
    }

    // The in-place button of the header's item pressed, as the clerk does: one click into the
    // item's value brings the button, a click on it presses it.
    static void pressItemButton(PropertyGrid& grid, int key)
    {
        const QModelIndex at = grid.valueIndex(HeaderPane::idOf(key));
        ASSERT_TRUE(at.isValid()) << key;
        ASSERT_NE(grid.currentIndex(), at) << "the item is current before the click";
        grid.scrollTo(at);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(at).center());
        QCoreApplication::processEvents();
        QToolButton* button = nullptr;
        for (auto* b : grid.findChildren<QToolButton*>(QStringLiteral("inplaceButton")))
            if (b->isVisible())
                button = b;
        ASSERT_NE(button, nullptr) << "no in-place button on item " << key;
        button->click();
        QTest::qWait(30);
    }

    int m_dairy = 0;
    int m_bakery = 0;
};

// A right-click on another category makes it the chosen one before its menu opens: the goods
// listed are its goods, and New Goods from the menu files the new item under it, not under the
// category chosen before.
TEST_P(CatalogPickersTest, TheCategoryMenuActsOnTheCategoryRightClicked)
{
    Program p = startAsAdministrator();
    GoodsListWindow* list = goodsList(p);
    ASSERT_NE(list, nullptr);
    QTreeWidget& tree = *list->categoryTree();
    ASSERT_NO_FATAL_FAILURE(clickNode(tree, m_dairy));
    ASSERT_EQ(listed(*list), QStringList{QStringLiteral("Milk 1 l")});
    ASSERT_NO_FATAL_FAILURE(clickNode(tree, m_bakery, Qt::RightButton));
    EXPECT_EQ(list->selectedCategory(), m_bakery);
    EXPECT_EQ(listed(*list), QStringList{QStringLiteral("Bread")});
    shot(*p.window, QStringLiteral("category_menu_after_right_click"));
    const int before = count(QStringLiteral("tovar"), QStringLiteral("1=1"));
    ASSERT_NO_FATAL_FAILURE(chooseInPopup(Cmd::NewGoodsItem));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(count(QStringLiteral("tovar"), QStringLiteral("1=1")), before + 1) << p.run->host.numbers().value(0);
    EXPECT_EQ(scalar(QStringLiteral("select kat_number from tovar where tovar_number=(select max(tovar_number) from tovar)")).toInt(), m_bakery);
}

// The client selector from the keyboard alone: the name typed and Enter read the list and hand
// the keyboard to it, Enter there goes to Apply, and Enter on Apply picks the client, which
// becomes the invoice's receiver.
TEST_P(CatalogPickersTest, TheClientSelectorPicksByEnterAlone)
{
    Program p = startAsAdministrator();
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(sale, nullptr);
    bool shown = false;
    bool closedByEnter = false;
    whenModal<ClientSelector>([&](ClientSelector* selector) {
        shown = true;
        QLineEdit* filter = selector->nameFilter();
        filter->selectAll();
        QTest::keyClicks(filter, QStringLiteral("card h"));
        QTest::keyClick(filter, Qt::Key_Return);
        QTest::qWait(30);
        EXPECT_TRUE(selector->grid()->hasFocus());
        ASSERT_TRUE(selector->rows() && selector->rows()->recordCount() == 1);
        QTest::keyClick(selector->grid(), Qt::Key_Return);
        QTest::qWait(30);
        QWidget* apply = selector->findChild<QPushButton*>(QStringLiteral("btnApply"));
        EXPECT_TRUE(apply->hasFocus());
        shot(*selector, QStringLiteral("client_selector_apply_has_the_keyboard"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(30);
        closedByEnter = !selector->isVisible();
        if (!closedByEnter)
            selector->reject();
    });
    ASSERT_NO_FATAL_FAILURE(pressItemButton(sale->pane().grid(), int(OutgoingItem::Receiver)));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(closedByEnter);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {m_books.sale}).toInt(), m_books.cardHolder);
}

// The goods item selector's right-click menu holds one entry, "Grid Columns Settings", whose
// sub-menu lists the list's columns ticked as shown; unticking one hides that column of the
// selector's list (not of the invoice's lines behind it) and ticking it shows it again, whether
// the selector was opened by a letter typed into the goods name or by the ribbon's Goods Select.
TEST_P(CatalogPickersTest, TheGoodsSelectorsMenuHidesAColumn)
{
    Program p = startAsAdministrator();
    WaybillWindow* purchase = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    ASSERT_NE(purchase, nullptr);
    DataGrid& lines = lineGrid(*purchase);
    const auto shownColumns = [](DataGrid& grid) {
        QStringList shown;
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.column(c)->visible())
                shown << grid.column(c)->dataField();
        return shown;
    };
    const QStringList linesShown = shownColumns(lines);
    const QString settings = TranslateWord(p.run->ctx, QStringLiteral("Grid Columns Settings"), QStringLiteral("orv"), QStringLiteral("CommandBars"));
    for (const bool byRibbon : {false, true}) {
        SCOPED_TRACE(byRibbon ? "opened by the ribbon" : "opened by a letter");
        QStringList topEntries;
        QStringList columnEntries;
        bool unitShownBefore = false;
        bool unitShownAfter = false;
        bool shown = false;
        whenModal<TovarSelector>([&](TovarSelector* selector) {
            shown = true;
            // Whatever is found, the selector is closed again.
            [&] {
                selector->btnShowAll_Click();
                ASSERT_TRUE(QTest::qWaitFor([&] { return selector->rows() && !selector->isReading(); }, 10000));
                DataGrid& grid = *selector->goodsGrid();
                const int unit = grid.columnByField(QStringLiteral("izmer_name"))->index();
                unitShownBefore = grid.column(unit)->visible();
                QMenu* menu = contextMenu(grid, 0);
                ASSERT_NE(menu, nullptr);
                QAction* columns = nullptr;
                for (QAction* a : menu->actions()) {
                    if (a->isSeparator())
                        continue;
                    topEntries << a->text();
                    if (a->menu())
                        columns = a;
                }
                if (columns) {
                    if (auto* sub = qobject_cast<ribbon::PopupMenu*>(columns->menu()))
                        sub->fill();
                    for (QAction* a : columns->menu()->actions())
                        if (!a->isSeparator())
                            columnEntries << a->text() + (a->isChecked() ? QStringLiteral(" [x]") : QString());
                    const QString caption = grid.column(unit)->caption();
                    for (QAction* a : columns->menu()->actions())
                        if (a->text() == caption && a->isEnabled())
                            a->trigger();
                }
                menu->close();
                QTest::qWait(30);
                unitShownAfter = grid.column(unit)->visible();
                shot(*selector, QStringLiteral("goods_selector_unit_toggled"));
            }();
            selector->btnCancel_Click();
        });
        if (byRibbon) {
            ASSERT_NO_FATAL_FAILURE(command(p, Cmd::GoodSelect));
        } else {
            click(lines, lines.recordRowCount(), QStringLiteral("tovar_name"));
            ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("B")));
        }
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);
        ASSERT_TRUE(shown);
        EXPECT_EQ(topEntries.join(QLatin1Char(',')), settings);
        EXPECT_GT(columnEntries.size(), 20) << columnEntries.join(QLatin1Char(',')).toStdString();
        // Shown the first time; the second opening shows the list as it was left.
        EXPECT_EQ(unitShownBefore, !byRibbon);
        EXPECT_NE(unitShownAfter, unitShownBefore);
        EXPECT_EQ(shownColumns(lines), linesShown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The department groups typed into their list: a department's name is refused with message 459
// naming it, the cell shows what it held before and nothing is stored; another name is stored
// as a department group. A group with departments stays after 3 and 460; a client filed under
// a department group's number does not keep it.
TEST_P(CatalogPickersTest, DepartmentGroupsRefuseADepartmentsNameAndKeepTheirMembers)
{
    Program p = startAsAdministrator();
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::PointGroup));
    auto* groups = shown<GroupList>(p);
    ASSERT_NE(groups, nullptr) << p.run->host.numbers().value(0);
    DataGrid& grid = *groups->grid();
    ASSERT_EQ(grid.recordRowCount(), 0);
    p.run->host.messages.clear();
    click(grid, 0, QStringLiteral("cli_group_name"));
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("Branch")));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    QTest::qWait(30);
    ASSERT_EQ(p.run->host.numbers(), QList<int>{Msg::GroupNameIsDepartment});
    EXPECT_EQ(p.run->host.messages.value(0).params.value(0), QStringLiteral("Branch"));
    EXPECT_NE(grid.text(), QStringLiteral("Branch"));
    EXPECT_TRUE(grid.hasFocus() || grid.isAncestorOf(QApplication::focusWidget()));
    shot(*p.window, QStringLiteral("department_group_refused"));
    EXPECT_EQ(count(QStringLiteral("cli_group"), QStringLiteral("lower(cli_group_name)='branch'")), 0);
    // Escape leaves the line; a name no department bears is stored once the row is left.
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    click(grid, grid.recordRowCount(), QStringLiteral("cli_group_name"));
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("North")));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    QTest::qWait(30);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int north = scalar(QStringLiteral("select cli_group_number from cli_group where cli_group_name='North' and post=0")).toInt();
    ASSERT_GT(north, 0) << p.run->host.numbers().value(0);
    EXPECT_EQ(count(QStringLiteral("cli_group"), QStringLiteral("lower(cli_group_name) like '%branch%'")), 0);

    // Filed under the group: the branch (a department) keeps it, a client does not.
    mainDb()->execute(QStringLiteral("update point set cli_group_number=? where point_number in (?, ?)"), {north, m_books.branch, m_books.client});
    groups->Requery();
    int row = -1;
    for (int r = 0; r < grid.recordRowCount(); ++r)
        if (grid.fieldValue(r, QStringLiteral("cli_group_number")).toInt() == north)
            row = r;
    ASSERT_GE(row, 0);
    click(grid, row, QStringLiteral("cli_group_number"));
    p.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Delete));
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::DeleteRecordQuestion, Msg::PointGroupHasDepartments}));
    EXPECT_EQ(p.run->host.messages.value(1).params.value(0), QString::number(north));
    EXPECT_EQ(count(QStringLiteral("cli_group"), QStringLiteral("cli_group_number=?"), {north}), 1);
    mainDb()->execute(QStringLiteral("update point set cli_group_number=0 where point_number=?"), {m_books.branch});
    p.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Delete));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteRecordQuestion});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(count(QStringLiteral("cli_group"), QStringLiteral("cli_group_number=?"), {north}), 0);
}

// The client groups: a group typed into the bottom line is stored as a client group; Delete on
// a group that files clients asks 3 and refuses with 480 naming its number, Cancel asks nothing
// more, and a department that carries the number does not keep an empty client group.
TEST_P(CatalogPickersTest, ClientGroupsAreTypedAndKeepTheirClients)
{
    Program p = startAsAdministrator();
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::ClientGroup));
    auto* groups = shown<GroupList>(p);
    ASSERT_NE(groups, nullptr) << p.run->host.numbers().value(0);
    DataGrid& grid = *groups->grid();
    click(grid, grid.recordRowCount(), QStringLiteral("cli_group_name"));
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("Wholesale")));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    const int wholesale = scalar(QStringLiteral("select cli_group_number from cli_group where cli_group_name='Wholesale' and post<>0")).toInt();
    ASSERT_GT(wholesale, 0) << p.run->host.numbers().value(0);
    const int retail = scalar(QStringLiteral("select cli_group_number from cli_group where cli_group_name='Retail'")).toInt();
    const auto deleteGroup = [&](int group, int answer) {
        int row = -1;
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("cli_group_number")).toInt() == group)
                row = r;
        ASSERT_GE(row, 0) << group;
        click(grid, row, QStringLiteral("cli_group_number"));
        p.run->host.messages.clear();
        p.run->host.answers << answer;
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Delete));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    ASSERT_NO_FATAL_FAILURE(deleteGroup(retail, vbOK));
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::DeleteRecordQuestion, Msg::ClientGroupHasClients}));
    EXPECT_EQ(p.run->host.messages.value(1).params.value(0), QString::number(retail));
    EXPECT_EQ(count(QStringLiteral("cli_group"), QStringLiteral("cli_group_number=?"), {retail}), 1);
    ASSERT_NO_FATAL_FAILURE(deleteGroup(retail, vbCancel));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteRecordQuestion});
    mainDb()->execute(QStringLiteral("update point set cli_group_number=? where point_number=?"), {wholesale, m_books.branch});
    ASSERT_NO_FATAL_FAILURE(deleteGroup(wholesale, vbOK));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteRecordQuestion});
    EXPECT_EQ(count(QStringLiteral("cli_group"), QStringLiteral("cli_group_number=?"), {wholesale}), 0);
    shot(*p.window, QStringLiteral("client_groups"));
}

// Units chosen by their selector cells (a click, then Ctrl and a click for each further one),
// the second one used by goods: Delete asks 4 once, deletes the first, names the second in 499
// and keeps it and the third.
TEST_P(CatalogPickersTest, UnitsChosenByTheirSelectorsGoUntilOneInUse)
{
    const int box = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("box")}});
    const int kg = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("kg")}});
    const int m = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("m")}});
    mainDb()->execute(QStringLiteral("update tovar set izmer_number=? where tovar_number=?"), {kg, m_books.bread});
    Program p = startAsAdministrator();
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Uom));
    auto* units = shown<UomList>(p);
    ASSERT_NE(units, nullptr) << p.run->host.numbers().value(0);
    DataGrid& grid = *units->grid();
    const auto rowOf = [&](int unit) {
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("izmer_number")).toInt() == unit)
                return r;
        return -1;
    };
    // The first by a click on its selector cell, the others with Ctrl held.
    GridColumn* selector = units->navigator()->selectorColumn();
    ASSERT_NE(selector, nullptr);
    bool first = true;
    for (const int unit : {box, kg, m}) {
        const int row = rowOf(unit);
        ASSERT_GE(row, 0);
        const QPoint at = grid.visualRect(grid.model()->index(row, selector->index())).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier, at);
        QTest::qWait(20);
        first = false;
    }
    EXPECT_EQ(grid.selBookmarks().size(), 3);
    shot(*p.window, QStringLiteral("units_chosen"));
    p.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Delete));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::DeleteRecordsQuestion, Msg::UnitOfMeasureInUse}));
    EXPECT_EQ(p.run->host.messages.value(1).params.value(0), QStringLiteral("kg"));
    EXPECT_EQ(count(QStringLiteral("izmer"), QStringLiteral("izmer_number in (?, ?, ?)"), {box, kg, m}), 2);
    EXPECT_EQ(count(QStringLiteral("izmer"), QStringLiteral("izmer_number=?"), {box}), 0);
}

// Set Picture from the category tree's menu opens the picture editor on the category
// right-clicked; a picture loaded there reaches the category only by Apply: Cancel, Escape and
// the close box leave it as it was.
TEST_P(CatalogPickersTest, TheCategoryPictureIsStoredByApplyAloneHoweverTheEditorCloses)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString file = folder.filePath(QStringLiteral("dairy.png"));
    ASSERT_TRUE(image.save(file));
    Program p = startAsAdministrator();
    GoodsListWindow* list = goodsList(p);
    ASSERT_NE(list, nullptr);
    QTreeWidget& tree = *list->categoryTree();
    const auto stored = [&] { return scalar(QStringLiteral("select kat_image from kat where kat_number=?"), {m_dairy}).toByteArray(); };
    enum class Way { Cancel, Escape, CloseBox, Apply };
    const struct {
        const char* what;
        Way way;
        bool kept;
    } cases[] = {{"Cancel", Way::Cancel, false}, {"Escape", Way::Escape, false}, {"close box", Way::CloseBox, false}, {"Apply", Way::Apply, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(clickNode(tree, m_bakery));
        QString shownName;
        bool pictureShown = false;
        ModalDriver<CategoryPictureEditor> driver([&](CategoryPictureEditor* editor) {
            shownName = editor->nameLabel()->text();
            editor->setFileAsker([&](const QString&, const QString&) { return file; });
            QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnLoad")), Qt::LeftButton);
            pictureShown = !editor->pictureBox()->pixmap().isNull();
            shot(*editor, QStringLiteral("category_picture_editor"));
            switch (c.way) {
            case Way::Cancel:
                QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
                break;
            case Way::Escape:
                QTest::keyClick(editor, Qt::Key_Escape);
                break;
            case Way::CloseBox:
                editor->close();
                break;
            case Way::Apply:
                QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
                break;
            }
        });
        ASSERT_NO_FATAL_FAILURE(clickNode(tree, m_dairy, Qt::RightButton));
        ASSERT_NO_FATAL_FAILURE(chooseInPopup(Cmd::SetPicture));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(driver.runs(), 1);
        EXPECT_EQ(shownName, QStringLiteral("Dairy"));
        EXPECT_TRUE(pictureShown);
        QImage kept;
        kept.loadFromData(stored(), "JPG");
        EXPECT_EQ(kept.isNull(), !c.kept) << p.run->host.numbers().value(0);
        if (c.kept) {
            EXPECT_EQ(kept.size(), QSize(384, 192));
        }
    }
}

ORV_ON_BOTH_ENGINES(CatalogPickersTest);

} // namespace
