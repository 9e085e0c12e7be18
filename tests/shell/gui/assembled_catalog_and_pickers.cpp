// The goods list, the goods item selector and the client selector in the assembled program, as
// a clerk meets them: the category tree's menu after a right-click on another category, and the
// keyboard's way from the client list to Apply.
#include "catalog/gui/goods_list_window.h"
#include "catalog/gui/tovar_selector.h"
#include "platform/grid/grid_column.h"
#include "clients/gui/client_selector.h"
#include "platform/propertygrid/property_grid.h"
#include "shell/gui/assembled_cards.h"
#include "ui/gui/category_tree.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/outgoing_header_items.h"

#include "lang/translate.h"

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

    // The in-place button of the header's item pressed, as the clerk clicks it.
    static void pressItemButton(PropertyGrid& grid, int key)
    {
        const QModelIndex at = grid.valueIndex(HeaderPane::idOf(key));
        ASSERT_TRUE(at.isValid()) << key;
        grid.setCurrentIndex(at);
        grid.edit(at);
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

ORV_ON_BOTH_ENGINES(CatalogPickersTest);

} // namespace
