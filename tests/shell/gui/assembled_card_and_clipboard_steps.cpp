// Steps a clerk takes in the program as main.cpp assembles it: goods copied from a report into a
// document, a paste into an approved one, the help of a card's tab, a production item's first
// recipe, a category deleted from the goods card's tree, the linked tare chosen in the goods
// selector and the goods card following the window's size.
#include "shell/gui/assembled_program.h"

#include "catalog/gui/category_drop_down.h"
#include "clients/gui/client_card_window.h"
#include "clients/gui/user_card_window.h"
#include "catalog/gui/goods_card_window.h"
#include "catalog/gui/goods_list_window.h"
#include "catalog/gui/tovar_selector.h"
#include "db/query_runner.h"
#include "db/recordset.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "shell/gui/help_window.h"
#include "ui/gui/active_grid.h"
#include "ui/gui/category_tree.h"
#include "waybill/gui/waybill_window.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledClerkStepsTest : public AssembledProgramTest {
protected:
    // Runs the command as a click on its ribbon control does; false when it is not offered or
    // greyed.
    bool click(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        if (!control || !control->isEnabled())
            return false;
        control->execute();
        QTest::qWait(30);
        return true;
    }
    template <class W>
    W* child(Program& p)
    {
        QApplication::processEvents();
        return childWindow<W>(*p.window->mdiArea());
    }
    // The goods list from the ribbon, the item's row made current, Edit: its card.
    GoodsCardWindow* openCard(Program& p, int tovar)
    {
        mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=1"));
        if (!click(p, Cmd::Goods))
            return nullptr;
        auto* list = child<GoodsListWindow>(p);
        if (!list)
            return nullptr;
        DataGrid& grid = *list->goodsGrid();
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("tovar_number")).toInt() == tovar)
                grid.setRow(r);
        grid.setFocus();
        if (!click(p, Cmd::Edit))
            return nullptr;
        auto* card = child<GoodsCardWindow>(p);
        if (card && card->tovarNumber() == tovar) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(card->parentWidget()))
                sub->showMaximized();
            QTest::qWait(30);
            return card;
        }
        return nullptr;
    }
    // Clicks the card's tab of that caption.
    static bool chooseTab(GoodsCardWindow& card, const QString& caption)
    {
        QTabBar* tabs = card.tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabData(i).toString() == caption) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                QTest::qWait(20);
                return tabs->currentIndex() == i;
            }
        }
        return false;
    }
    // Chooses the command in the pop-up menu open now, as a click does; false when the menu
    // does not offer it or offers it greyed.
    static bool chooseInPopup(int id)
    {
        auto* menu = qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        ribbon::RibbonControl* chosen = nullptr;
        for (ribbon::RibbonControl* control : controlsOf(*menu->bar()))
            if (control->id() == id)
                chosen = control;
        const bool enabled = chosen && chosen->isEnabled();
        menu->close();
        if (enabled)
            chosen->execute();
        QTest::qWait(30);
        return enabled;
    }
    QStringList lines(int doc)
    {
        QStringList out;
        auto c = mainDb();
        RecordsetPtr rows = OpenRecordset(*c, QStringLiteral("select tovar_number, kol from list where nakl_number=? order by list_number"), {doc});
        for (; !rows->eof(); rows->moveNext())
            out << QStringLiteral("%1:%2").arg(rows->value(0).toInt()).arg(rows->value(1).toDouble());
        return out;
    }
    // For a walk: the whole screen, pop-up menus and the help window included, into the folder
    // ORV_WALK_SHOTS names.
    void screenShot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(30);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + (engine() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")) +
                                                             name + QStringLiteral(".png"));
    }
    static HelpWindow* shownHelp()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* help = qobject_cast<HelpWindow*>(top); help && help->isVisible())
                return help;
        return nullptr;
    }
    // The page the help shows, by its file name; empty without a help window.
    static QString helpPage()
    {
        HelpWindow* help = shownHelp();
        return help ? help->browser()->source().fileName() : QString();
    }
};

// The price list shown in the viewer, copied with the viewer's Copy and pasted into the purchase
// invoice with Paste: each goods item of the report becomes a new line of the invoice.
TEST_P(AssembledClerkStepsTest, GoodsCopiedFromAReportArePastedIntoADocument)
{
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    ASSERT_TRUE(click(p, Cmd::ReportWizard));
    auto* wizard = child<ReportWizard>(p);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->selectReport(22));   // the price list
    QTest::mouseClick(wizard->findChild<QPushButton*>(QStringLiteral("ShowReport")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* viewer = child<ReportViewer>(p);
        return viewer && viewer->shown().document;
    }, 20000)) << p.run->host.numbers().value(0);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    screenShot(QStringLiteral("viewer_price_list"));
    ASSERT_TRUE(click(p, Cmd::Copy)) << "Copy is greyed in the report viewer";
    const QStringList copied = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 3) << QGuiApplication::clipboard()->text().toStdString();
    // Name, 0, 0, number, 0 and the first price level in both currencies (no batch column).
    EXPECT_EQ(copied.value(0), QStringLiteral("Bread\t0\t0\t%1\t0\t20\t0\t").arg(m_books.bread));

    WaybillWindow* invoice = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    ASSERT_NE(invoice, nullptr);
    lineGrid(*invoice).setFocus();
    p.run->host.messages.clear();
    ASSERT_TRUE(click(p, Cmd::Paste));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screenShot(QStringLiteral("invoice_pasted_from_report"));
    EXPECT_EQ(lines(m_books.purchase), (QStringList{QStringLiteral("%1:12").arg(m_books.milk), QStringLiteral("%1:10").arg(m_books.bread),
                                                    QStringLiteral("%1:0").arg(m_books.bread), QStringLiteral("%1:0").arg(m_books.crate),
                                                    QStringLiteral("%1:0").arg(m_books.milk)}));
    EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.numbers().value(0);
}

// Paste into an approved document adds no line and shows no box.
TEST_P(AssembledClerkStepsTest, APasteIntoAnApprovedDocumentAddsNothingAndSaysNothing)
{
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_books.purchase});
    const QStringList before = lines(m_books.purchase);
    Program p = start();
    WaybillWindow* invoice = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    ASSERT_NE(invoice, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("Bread\t\r\nCrate\t\r\n"));
    lineGrid(*invoice).setFocus();
    p.run->host.messages.clear();
    ASSERT_TRUE(click(p, Cmd::Paste));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lines(m_books.purchase), before);
    EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.numbers().value(0);
}

// F1 on a tab of the goods card, and the ribbon's Help, open the help at that tab's topic; a tab
// without a topic of its own keeps the one before.
TEST_P(AssembledClerkStepsTest, F1OnATabOfTheGoodsCardShowsItsTopic)
{
    mainDb()->execute(QStringLiteral("update \"user\" set cli_sprav=1"));
    Program p = start();
    GoodsCardWindow* card = openCard(p, m_books.bread);
    ASSERT_NE(card, nullptr);
    const auto pressF1 = [&] {
        p.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.window.get()));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : card, Qt::Key_F1);
        QTest::qWait(30);
    };
    const struct {
        const char* tab;
        bool byKey;
        const char* page;
    } steps[] = {{"Rests by Departments", true, "101120.html"},
                 {"Weight, Volume, Tare", true, "101120.html"},
                 {"Picture", false, "101140.html"},
                 {"More Details", true, "101110.html"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tab);
        if (HelpWindow* help = shownHelp())
            help->close();
        ASSERT_TRUE(chooseTab(*card, QLatin1String(s.tab)));
        if (s.byKey) {
            pressF1();
        } else {
            // The Help button at the right end of the tab row.
            p.window->activateWindow();
            refreshCommands(*p.window);
            ribbon::RibbonControl* help = nullptr;
            for (ribbon::RibbonControl* control : controlsOf(*p.window->ribbonBar()->controls()))
                if (control->id() == Cmd::Help)
                    help = control;
            ASSERT_TRUE(help && help->isVisible() && help->isEnabled());
            help->execute();
            QTest::qWait(30);
        }
        EXPECT_EQ(helpPage(), QLatin1String(s.page));
        screenShot(QStringLiteral("help_%1").arg(QLatin1String(s.page).chopped(5)));
        HelpWindow* help = shownHelp();
        ASSERT_NE(help, nullptr);
        // The topic, not the contents: its title is the card's.
        EXPECT_TRUE(help->windowTitle().startsWith(QStringLiteral("Goods card")) || help->windowTitle().startsWith(QStringLiteral("Карточка товара")))
            << help->windowTitle().toStdString();
    }
    shownHelp()->close();
    // The client card and the user card name the topics of their tabs too.
    const struct {
        CommandId opens;
        int tab;
        const char* page;
    } cards[] = {{Cmd::NewClient, 2, "100730.html"}, {Cmd::NewClient, 1, "100710.html"}, {Cmd::Users, 2, "101030.html"}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.page);
        p.window->activateWindow();
        // The tab that holds the command, chosen as a click on it does.
        for (ribbon::RibbonTab* tab : p.window->ribbonBar()->tabs())
            for (ribbon::RibbonGroup* group : tab->groups())
                for (ribbon::RibbonControl* control : controlsOf(*group))
                    if (control->id() == c.opens && tab->isVisible())
                        p.window->ribbonBar()->setSelectedTab(tab);
        ASSERT_TRUE(click(p, c.opens));
        // The user card of the list's current user.
        if (c.opens == Cmd::Users) {
            ASSERT_TRUE(click(p, Cmd::Edit));
        }
        QWidget* opened = c.opens == Cmd::NewClient ? static_cast<QWidget*>(child<ClientCardWindow>(p)) : child<UserCardWindow>(p);
        ASSERT_NE(opened, nullptr) << p.run->host.numbers().value(0);
        auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
        ASSERT_NE(sub, nullptr);
        p.window->mdiArea()->setActiveSubWindow(sub);
        QTabWidget* tabs = c.opens == Cmd::NewClient ? child<ClientCardWindow>(p)->tabs() : child<UserCardWindow>(p)->tabs();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(c.tab).center());
        QTest::qWait(20);
        pressF1();
        EXPECT_EQ(helpPage(), QLatin1String(c.page));
        if (HelpWindow* help = shownHelp())
            help->close();
        sub->close();
        QTest::qWait(30);
    }
    // Without a child window the help opens at its contents.
    qobject_cast<QMdiSubWindow*>(card->parentWidget())->close();
    QTest::qWait(30);
    for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
        sub->close();
    QTest::qWait(30);
    pressF1();
    EXPECT_EQ(helpPage(), QStringLiteral("index.html"));
    if (HelpWindow* help = shownHelp())
        help->close();
}

// The first recipe a production item gets when its page is opened is open-ended: its end date
// is day 0, not Null.
TEST_P(AssembledClerkStepsTest, TheFirstRecipeOfAProductionItemEndsOnDayZero)
{
    const int cake = insert(QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                            {{QStringLiteral("tovar_name"), QStringLiteral("Cake")}, {QStringLiteral("tovar_type"), 1}, {QStringLiteral("izmer_number"), m_books.unit}});
    Program p = start();
    GoodsCardWindow* card = openCard(p, cake);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(chooseTab(*card, QStringLiteral("Production Details")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from recipe where tovar_number=?"), {cake}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from recipe where tovar_number=? and end_date=? and active<>0 and size=1"),
                     {cake, QDateTime(QDate(1899, 12, 30), QTime(0, 0))})
                  .toInt(),
              1);
}

// "Category Delete" in the right-click menu of the card's category tree: a category with a
// subcategory stays (48, then why); an empty one goes, the tree is built again with its parent
// selected.
TEST_P(AssembledClerkStepsTest, CategoryDeleteInTheCardsTreeMenuDeletesAnEmptyCategory)
{
    const int food = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Food")}, {QStringLiteral("top_kat"), 0}});
    const int dairy = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Dairy")}, {QStringLiteral("top_kat"), food}});
    Program p = start();
    GoodsCardWindow* card = openCard(p, m_books.bread);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("tree_drop")), Qt::LeftButton);
    QTreeWidget* tree = card->categoryDropDown()->tree();
    ASSERT_TRUE(tree->isVisible());
    const auto deleteByMenu = [&](int kat) {
        QTreeWidgetItem* node = nodeOfKey(*tree, QStringLiteral("k%1").arg(kat));
        if (!node)
            return false;
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::qWait(30);
        screenShot(QStringLiteral("card_tree_menu_%1").arg(kat == food ? QStringLiteral("food") : QStringLiteral("dairy")));
        return chooseInPopup(Cmd::Delete);
    };
    p.run->host.messages.clear();
    p.run->host.answers << vbOK;
    ASSERT_TRUE(deleteByMenu(food)) << "Category Delete is greyed";
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::DeleteCategoryQuestion, Msg::CategoryHasSubcategories}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kat where kat_number=?"), {food}).toInt(), 1);

    p.run->host.messages.clear();
    p.run->host.answers << vbOK;
    ASSERT_TRUE(deleteByMenu(dairy));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteCategoryQuestion});
    EXPECT_EQ(p.run->host.messages.value(0).params, QStringList{QStringLiteral("Dairy")});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kat where kat_number=?"), {dairy}).toInt(), 0);
    EXPECT_EQ(nodeOfKey(*tree, QStringLiteral("k%1").arg(dairy)), nullptr);
    EXPECT_EQ(keyOf(tree->currentItem()), QStringLiteral("k%1").arg(food));
    screenShot(QStringLiteral("card_tree_after_delete"));
}

// The linked tare is the goods item of the selector's current row, whatever is selected, also
// when nothing is; Save stores it.
TEST_P(AssembledClerkStepsTest, TheLinkedTareIsTheSelectorsCurrentRow)
{
    // A card is saved only with a category.
    const int dairy = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Dairy")}, {QStringLiteral("top_kat"), 0}});
    mainDb()->execute(QStringLiteral("update tovar set kat_number=? where tovar_number=?"), {dairy, m_books.milk});
    Program p = start();
    GoodsCardWindow* card = openCard(p, m_books.milk);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(chooseTab(*card, QStringLiteral("Weight, Volume, Tare")));
    // In the selector: the whole catalogue, the row of `current` made current, `selected`
    // selected, Apply.
    const auto pick = [&](int current, const QList<int>& selected) {
        bool driven = false;
        whenModal<TovarSelector>([&](TovarSelector* s) {
            s->nameFilter()->clear();
            QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnApplyFilter")), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isReading(); }, 20000));
            QTreeWidget& kats = *s->categoryTree();
            const QPoint root = kats.visualItemRect(nodeOfKey(kats, QStringLiteral("a0"))).center();
            QTest::mouseClick(kats.viewport(), Qt::LeftButton, Qt::NoModifier, root);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isReading(); }, 20000));
            s->waitForReads();
            QCoreApplication::processEvents();
            DataGrid& list = *s->goodsGrid();
            RecordsetPtr rows = s->rows() ? s->rows()->clone() : nullptr;
            const auto found = [&](int item) { return rows && (rows->moveFirst(), rows->find(QStringLiteral("tovar_number=%1").arg(item))); };
            driven = found(current);
            if (!driven)
                ADD_FAILURE() << "the selector lists " << (s->rows() ? s->rows()->recordCount() : -1) << " rows, not the item";
            if (driven) {
                list.setBookmark(rows->bookmark());
                list.clearSelBookmarks();
                for (const int item : selected)
                    if (found(item))
                        list.addSelBookmark(rows->bookmark());
            }
            QTest::mouseClick(s->findChild<QPushButton*>(QString::fromLatin1(driven ? "btnApply" : "btnCancel")), Qt::LeftButton);
        });
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("Tare1SelectBtn")), Qt::LeftButton);
        QTest::qWait(30);
        return driven;
    };
    auto* tare = card->findChild<QLineEdit*>(QStringLiteral("LinkTare1"));
    ASSERT_TRUE(pick(m_books.bread, {}));
    EXPECT_EQ(tare->text(), QStringLiteral("Bread"));
    ASSERT_TRUE(pick(m_books.crate, {m_books.bread}));
    EXPECT_EQ(tare->text(), QStringLiteral("Crate"));
    ASSERT_TRUE(pick(m_books.bread, {m_books.crate}));
    EXPECT_EQ(tare->text(), QStringLiteral("Bread"));
    // The item itself is no tare of its own: refused with its name, and no link is left.
    p.run->host.messages.clear();
    ASSERT_TRUE(pick(m_books.milk, {}));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::TareLinkCycle});
    EXPECT_TRUE(tare->text().isEmpty());
    ASSERT_TRUE(pick(m_books.bread, {}));
    EXPECT_EQ(tare->text(), QStringLiteral("Bread"));
    ASSERT_TRUE(click(p, Cmd::Save));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scalar(QStringLiteral("select tara1_number from tovar where tovar_number=?"), {m_books.milk}).toInt(), m_books.bread)
        << p.run->host.numbers().value(0) << " " << p.run->host.numbers().size();
}

// The goods card made wider and higher: the price table and the barcodes keep their widths and
// share the extra height, the barcodes staying below the prices; the page of weight, volume and
// tare does not change; an empty picture box takes all the extra height in its own proportion;
// the category drop-down grows with the window.
TEST_P(AssembledClerkStepsTest, TheGoodsCardFollowsTheWindowsSize)
{
    Program p = start();
    GoodsCardWindow* card = openCard(p, m_books.bread);
    ASSERT_NE(card, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(card->parentWidget());
    sub->showNormal();
    const auto sizeTo = [&](int width, int height) {
        sub->resize(sub->size() - card->size() + QSize(width, height));
        QTest::qWait(30);
        QApplication::processEvents();
        return card->size() == QSize(width, height);
    };
    DataGrid* prices = card->priceTable();
    DataGrid* codes = card->barcodeList();
    const auto rect = [card](const QWidget* w) { return QRect(w->mapTo(card, QPoint(0, 0)), w->size()); };
    struct Shot {
        QRect prices, codes, picture, dropDown;
        QMap<QString, QRect> tarePage;
    };
    const auto shoot = [&] {
        Shot s;
        EXPECT_TRUE(chooseTab(*card, QStringLiteral("More Details")));
        shot(*card, QStringLiteral("card_details_%1").arg(card->height()));
        s.prices = rect(prices);
        s.codes = rect(codes);
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("tree_drop")), Qt::LeftButton);
        QTest::qWait(20);
        s.dropDown = card->categoryDropDown()->isVisible() ? rect(card->categoryDropDown()) : QRect();
        shot(*card, QStringLiteral("card_dropdown_%1").arg(card->height()));
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("tree_drop")), Qt::LeftButton);
        EXPECT_TRUE(chooseTab(*card, QStringLiteral("Weight, Volume, Tare")));
        shot(*card, QStringLiteral("card_tare_%1").arg(card->height()));
        QWidget* page = card->findChild<QStackedWidget*>()->currentWidget();
        for (QWidget* w : page->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && w->isVisible())
                s.tarePage.insert(w->objectName(), QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
        EXPECT_TRUE(chooseTab(*card, QStringLiteral("Picture")));
        s.picture = rect(card->pictureBox());
        shot(*card, QStringLiteral("card_picture_%1").arg(card->height()));
        return s;
    };
    ASSERT_TRUE(sizeTo(900, 560));
    const Shot small = shoot();
    ASSERT_TRUE(sizeTo(900 + 120, 560 + 80));
    const Shot large = shoot();

    EXPECT_EQ(large.prices.width(), small.prices.width());
    EXPECT_EQ(large.codes.width(), small.codes.width());
    EXPECT_NEAR(large.prices.height() - small.prices.height(), 40, 1);
    EXPECT_NEAR(large.codes.height() - small.codes.height(), 40, 1);
    EXPECT_NEAR(large.codes.top() - small.codes.top(), 40, 1);
    EXPECT_GT(large.codes.top(), large.prices.bottom());
    EXPECT_FALSE(small.tarePage.isEmpty());
    EXPECT_EQ(large.tarePage.keys(), small.tarePage.keys());
    for (auto it = large.tarePage.cbegin(); it != large.tarePage.cend(); ++it)
        EXPECT_EQ(it.value(), small.tarePage.value(it.key())) << it.key().toStdString() << " moved on the tare page";
    EXPECT_EQ(large.picture.height() - small.picture.height(), 80);
    EXPECT_NEAR(double(large.picture.width()) / large.picture.height(), 9360.0 / 3360.0, 0.01);
    ASSERT_FALSE(small.dropDown.isEmpty());
    EXPECT_EQ(large.dropDown.width(), small.dropDown.width());
    EXPECT_EQ(large.dropDown.height() - small.dropDown.height(), 80);
}

ORV_ON_BOTH_ENGINES(AssembledClerkStepsTest);

} // namespace

// On the goods card the clerk turns to the rests by departments and clicks into their list: the
// list is the card's active grid at once, so Grid Preview and the grid commands act on it, with
// no right-click needed first.
TEST_P(AssembledClerkStepsTest, AClickIntoTheGoodsCardsRestsMakesThemTheActiveGrid)
{
    Program p = start();
    GoodsCardWindow* card = openCard(p, m_books.bread);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(chooseTab(*card, QStringLiteral("Rests by Departments")));
    auto* rests = card->findChild<DataGrid*>(QStringLiteral("RestsByPointList"));
    ASSERT_NE(rests, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rests->isVisible(); }, 2000));
    ASSERT_NE(activeGridOf(*card), QStringLiteral("RestsByPointList"));
    const QRect cell = rests->recordRowCount() > 0 ? rests->visualRect(rests->model()->index(0, 0)) : QRect();
    QTest::mouseClick(rests->viewport(), Qt::LeftButton, Qt::NoModifier, cell.isValid() ? cell.center() : QPoint(10, 10));
    QTest::qWait(30);
    EXPECT_EQ(activeGridOf(*card), QStringLiteral("RestsByPointList"));
}
