// The document journal, the department and user lists and the goods card as a clerk meets them
// in the program as main.cpp assembles it: a tick in the journal's filter, a right-click on a
// row that is not the current one, the Delete key answered Cancel and then OK, Escape, and the
// journal opened again from the ribbon.
#include "catalog/gui/goods_card_window.h"
#include "catalog/gui/goods_list_window.h"
#include "catalog/gui/recipes_page.h"
#include "catalog/gui/tovar_selector.h"
#include "shell/gui/modal_driver.h"
#include "clients/gui/client_list.h"
#include "clients/gui/point_card_window.h"
#include "journal/gui/journal_window.h"
#include "journal/journal_filter.h"
#include "lang/message_ids.h"
#include "platform/grid/child_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_tab.h"
#include "stock/gui/stock_register_window.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "support/working_state_probe.h"
#include "ui/gui/grid_controls.h"
#include "windowkit/gui/widget_windows.h"
#include "workstation/local_params.h"
#include "shell/gui/assembled_cards.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <QLineEdit>
#include <QTabBar>
#include <QToolBar>
#include <QHeaderView>
#include <QInputDialog>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace orv;
using namespace orv::test;

namespace {

class JournalAndListsReadingTest : public CardsTest {
protected:
    JournalWindow* openJournal(Program& p)
    {
        command(p, Cmd::FullDocumentList);
        auto* journal = shown<JournalWindow>(p);
        EXPECT_NE(journal, nullptr) << p.run->host.numbers().value(0);
        if (journal)
            settle(*journal);
        return journal;
    }
    // The stock register in front, filled: the one the program opened at its start, or one
    // opened from the ribbon.
    StockRegisterWindow* openStockRegister(Program& p)
    {
        auto* stock = shown<StockRegisterWindow>(p);
        if (!stock) {
            command(p, Cmd::InventoryReestr);
            stock = shown<StockRegisterWindow>(p);
        }
        EXPECT_NE(stock, nullptr) << p.run->host.numbers().value(0);
        if (!stock)
            return nullptr;
        activate(p, *stock);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !stock->isFetching(); }, 20000));
        stock->waitForFetches();
        QCoreApplication::processEvents();
        return stock;
    }
    static void settle(JournalWindow& journal)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !journal.isFetching(); }, 20000));
        journal.waitForFetches();
        QCoreApplication::processEvents();
    }
    static QList<int> listed(JournalWindow& journal)
    {
        QList<int> out;
        for (int r = 0; r < journal.list()->recordRowCount(); ++r)
            out << journal.documentAt(r);
        std::sort(out.begin(), out.end());
        return out;
    }
    static int rowOf(JournalWindow& journal, int document)
    {
        for (int r = 0; r < journal.list()->recordRowCount(); ++r)
            if (journal.documentAt(r) == document)
                return r;
        return -1;
    }
    // The filter's check box of that caption ticked or cleared with the space bar, as the clerk
    // does once the item is chosen.
    static void toggle(JournalWindow& journal, const QString& caption)
    {
        PropertyGrid& pg = *journal.filterGrid();
        const QString id = pg.findByCaption(caption);
        ASSERT_FALSE(id.isEmpty()) << caption.toStdString();
        const QModelIndex at = pg.valueIndex(id);
        pg.scrollTo(at);
        QTest::mouseClick(pg.viewport(), Qt::LeftButton, Qt::NoModifier, pg.visualRect(at.siblingAtColumn(0)).center());
        pg.setCurrentIndex(at);
        QTest::keyClick(pg.viewport(), Qt::Key_Space);
        QTest::qWait(20);
        settle(journal);
    }
    int documents() { return scalar(QStringLiteral("select count(*) from nakl")).toInt(); }
    // The row right-clicked as the clerk does (the press, then the desktop's menu request); the
    // menu that opens is looked at while it is up, then closed.
    static void withRowMenu(DataGrid& grid, int row, const std::function<void(ribbon::PopupMenu&)>& look)
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget())) {
                poll.stop();
                seen = true;
                look(*menu);
                menu->close();
            }
        });
        poll.start();
        grid.setFocus();
        grid.scrollTo(grid.model()->index(row, 1));
        const QPoint at(grid.columnViewportPosition(1) + 5, grid.rowViewportPosition(row) + grid.rowHeight() / 2);
        // The desktop asks for the menu as the button goes down, before anything else has run.
        QTest::mousePress(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
        if (!seen) {
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid.viewport(), &request);
        }
        QTest::mouseRelease(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
        (void)QTest::qWaitFor([&] { return seen; }, 10000);
        poll.stop();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    // The list window of that name among the workspace's windows.
    CardList* listNamed(Program& p, const QString& name)
    {
        for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
            if (auto* list = qobject_cast<CardList*>(sub->widget()); list && list->objectName() == name)
                return list;
        return nullptr;
    }
    // The goods item's row of the goods list double-clicked, as the clerk opens its card.
    GoodsCardWindow* openCardFromTheList(Program& p, int tovar)
    {
        if (!shown<GoodsListWindow>(p))
            command(p, Cmd::Goods);
        auto* list = shown<GoodsListWindow>(p);
        EXPECT_NE(list, nullptr) << p.run->host.numbers().value(0);
        if (!list)
            return nullptr;
        activate(p, *list);
        DataGrid& grid = *list->goodsGrid();
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("tovar_number")).toInt() == tovar) {
                grid.scrollTo(grid.model()->index(r, grid.columnByField(QStringLiteral("tovar_name"))->index()));
                grid.setFocus();
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, r, QStringLiteral("tovar_name")));
                QTest::qWait(30);
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, r, QStringLiteral("tovar_name")));
                (void)QTest::qWaitFor([&] { return shown<GoodsCardWindow>(p) && shown<GoodsCardWindow>(p)->isVisible(); }, 3000);
                auto* card = shown<GoodsCardWindow>(p);
                EXPECT_TRUE(card && card->isVisible()) << p.run->host.numbers().value(0);
                return card;
            }
        ADD_FAILURE() << "goods item " << tovar << " is not listed";
        return nullptr;
    }
    static QList<ribbon::RibbonTab*> editorTabs(MainWindow& w)
    {
        QList<ribbon::RibbonTab*> out;
        for (ribbon::RibbonTab* tab : w.ribbonBar()->tabs())
            if (tab->caption().trimmed() == QLatin1String("Editor") && tab->contextCaption() == QLatin1String("Goods Item Card"))
                out << tab;
        return out;
    }
    void catalogue()
    {
        auto c = mainDb();
        c->execute(QStringLiteral("update \"user\" set tovar_sprav=1 where user_name='1'"));
        const int dairy = insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                                 {{QStringLiteral("kat_name"), QStringLiteral("Dairy")}, {QStringLiteral("top_kat"), 0}, {QStringLiteral("ext_kat_name"), QStringLiteral("\\Dairy")}});
        c->execute(QStringLiteral("update tovar set kat_number=?"), {dairy});
    }
};

// The journal lists what its filter admits, a tick reads it once more, a right-click acts on
// the row it lands on, Delete asks once and Cancel keeps everything, and Escape only hides it.
TEST_P(JournalAndListsReadingTest, TheJournalIsFilteredRightClickedDeletedFromAndHidden)
{
    Program p = startAsAdministrator();
    JournalWindow* journal = openJournal(p);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->windowTitle(), QStringLiteral("Document List"));
    // The department tree's root names the firm, "My Firm" while no name is entered.
    ASSERT_GT(journal->pointTree()->topLevelItemCount(), 0);
    EXPECT_EQ(journal->pointTree()->topLevelItem(0)->text(0), QStringLiteral("My Firm"));
    const QList<int> all = listed(*journal);
    ASSERT_TRUE(all.contains(m_books.sale) && all.contains(m_books.purchase)) << all.size();
    shot(*p.window, QStringLiteral("journal_opened"));

    // Only sales invoices once "Sales Invoices (SI)" is ticked; all of them again once cleared.
    ASSERT_NO_FATAL_FAILURE(toggle(*journal, QStringLiteral("Sales Invoices (SI)")));
    EXPECT_TRUE(journal->filter().flag(JournalFlag::Issue));
    EXPECT_EQ(listed(*journal), QList<int>{m_books.sale});
    shot(*p.window, QStringLiteral("journal_sales_only"));
    ASSERT_NO_FATAL_FAILURE(toggle(*journal, QStringLiteral("Sales Invoices (SI)")));
    EXPECT_EQ(listed(*journal), all);

    // A right-click on a row that is not the current one: the commands act on that row, and are
    // offered as that row's state allows, not as the row left does: the purchase is approved.
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_books.purchase});
    journal->Requery();
    settle(*journal);
    const int saleRow = rowOf(*journal, m_books.sale);
    const int purchaseRow = rowOf(*journal, m_books.purchase);
    ASSERT_GE(saleRow, 0);
    ASSERT_GE(purchaseRow, 0);
    click(*journal->list(), purchaseRow, QStringLiteral("doc_number"));
    ASSERT_EQ(journal->currentDocument(), m_books.purchase);
    bool looked = false;
    withRowMenu(*journal->list(), saleRow, [&](ribbon::PopupMenu& popup) {
        looked = true;
        EXPECT_EQ(journal->currentDocument(), m_books.sale);
        for (const int id : {int(Cmd::Edit), int(Cmd::Approve), int(Cmd::Delete)}) {
            QAction* entry = popup.actionFor(id);
            EXPECT_TRUE(entry && entry->isEnabled()) << id;
        }
        QAction* rollBack = popup.actionFor(Cmd::RollBack);
        EXPECT_TRUE(rollBack && !rollBack->isEnabled());
        QAction* columns = popup.actionFor(Cmd::GridColumnsSettings);
        ASSERT_NE(columns, nullptr);
        EXPECT_EQ(columns->text().remove(QLatin1Char('&')), QStringLiteral("Grid Columns Settings"));
        ASSERT_NE(columns->menu(), nullptr);
        if (auto* sub = qobject_cast<ribbon::PopupMenu*>(columns->menu()))
            sub->fill();
        int entries = 0;
        for (QAction* a : columns->menu()->actions())
            entries += a->isSeparator() ? 0 : 1;
        EXPECT_EQ(entries, journal->list()->columnCount());
        shot(*p.window, QStringLiteral("journal_row_menu"));
    });
    EXPECT_TRUE(looked);
    EXPECT_EQ(journal->currentDocument(), m_books.sale);
    // The purchase clicked before is no longer among the rows chosen: only the sale is.
    EXPECT_EQ(journal->list()->selBookmarks().size(), 1);
    shot(*p.window, QStringLiteral("journal_after_right_click"));

    // Delete on the sale: one question; Cancel deletes nothing and reads nothing again.
    const int before = documents();
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbCancel);
    journal->list()->setFocus();
    QTest::keyClick(journal->list(), Qt::Key_Delete);
    QTest::qWait(20);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteSelectedDocumentsQuestion});
    EXPECT_EQ(documents(), before);
    EXPECT_EQ(listed(*journal), all);

    // OK deletes the open sale and the list is read once more without it.
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    QTest::keyClick(journal->list(), Qt::Key_Delete);
    settle(*journal);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteSelectedDocumentsQuestion});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {m_books.sale}).toInt(), 0);
    EXPECT_EQ(documents(), before - 1);
    EXPECT_FALSE(listed(*journal).contains(m_books.sale));

    // Escape hides the journal; the ribbon shows it again with its list read.
    QTest::keyClick(journal->list(), Qt::Key_Escape);
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(journal->isVisible());
    JournalWindow* again = openJournal(p);
    ASSERT_EQ(again, journal);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(listed(*again).contains(m_books.purchase));
    shot(*p.window, QStringLiteral("journal_reopened"));
}

// Escape pressed over the row's menu closes the menu alone: its release, which the desktop
// hands to the journal under it once the menu is gone, leaves the journal and its tab open.
TEST_P(JournalAndListsReadingTest, EscapeOnTheRowMenuClosesTheMenuAndNotTheJournal)
{
    Program p = startAsAdministrator();
    JournalWindow* journal = openJournal(p);
    ASSERT_NE(journal, nullptr);
    // Its tab among the workspace's windows.
    const auto journalTab = [&] {
        for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
            if (sub->isAncestorOf(journal) && sub->isVisible())
                return true;
        return false;
    };
    ASSERT_TRUE(journalTab());
    // The press goes to the menu while it is up; the menu runs its own loop until it closes.
    bool pressed = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->windowHandle())
            return;
        poll.stop();
        pressed = true;
        QTest::keyPress(menu->windowHandle(), Qt::Key_Escape);
    });
    poll.start();
    DataGrid& grid = *journal->list();
    grid.setFocus();
    const QPoint at(grid.columnViewportPosition(1) + 5, grid.rowViewportPosition(0) + grid.rowHeight() / 2);
    QTest::mousePress(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
    if (!QTest::qWaitFor([&] { return pressed; }, 300)) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &request);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed && !QApplication::activePopupWidget(); }, 5000));
    // The release goes where the desktop hands it: the window that has the keyboard now.
    QTest::keyRelease(p.window->windowHandle(), Qt::Key_Escape);
    QTest::qWait(30);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(journal->isVisible());
    EXPECT_TRUE(journalTab());
    shot(*p.window, QStringLiteral("journal_after_menu_escape"));
    // Escape pressed and released on the journal itself still hides it.
    journal->list()->setFocus();
    QTest::keyClick(journal->list(), Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(journal->isVisible());
}

// The card's ribbon tab comes with the card and goes with it, one tab however often the card
// opens; Delete answered No keeps the card and its item, answered Yes closes the card before
// the deletion's own refusal is told.
TEST_P(JournalAndListsReadingTest, TheGoodsCardsTabAndDeleteFollowTheCard)
{
    catalogue();
    Program p = startAsAdministrator();
    GoodsCardWindow* card = openCardFromTheList(p, m_books.milk);
    ASSERT_NE(card, nullptr);
    QList<ribbon::RibbonTab*> tabs = editorTabs(*p.window);
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_TRUE(tabs.first()->isVisible());
    EXPECT_EQ(p.window->ribbonBar()->selectedTab(), tabs.first());
    shot(*p.window, QStringLiteral("goods_card_tab"));
    // The name's style buttons read as the card names them.
    QStringList style;
    for (const char* name : {"ChangeTovarFont", "ChangeForeColor", "ChangeBackColor", "ResetToDefault"})
        if (auto* b = card->findChild<QPushButton*>(QLatin1String(name)))
            style << b->text();
    EXPECT_EQ(style, (QStringList{QStringLiteral("Font"), QStringLiteral("Fore Color"), QStringLiteral("Back Color"), QStringLiteral("Reset")}));

    // "Show Video" with nothing in the link box: nothing opens and nothing is said.
    {
        QTabBar* pages = card->tabBar();
        int picture = -1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabData(i).toString() == QLatin1String("Picture"))
                picture = i;
        ASSERT_GE(picture, 0);
        QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, pages->tabRect(picture).center());
        QTest::qWait(20);
        auto* link = card->findChild<QLineEdit*>(QStringLiteral("txtVideoHyperlink"));
        auto* video = card->findChild<QPushButton*>(QStringLiteral("btnShowVideo"));
        ASSERT_TRUE(link && video && video->isVisible());
        link->clear();
        p.run->host.messages.clear();
        QTest::mouseClick(video, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.numbers().value(0);
        shot(*p.window, QStringLiteral("goods_card_picture_page"));
    }

    // No: the card stays with its item.
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbNo);
    command(p, Cmd::CardDelete);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteGoodsItemQuestion});
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(count(QStringLiteral("tovar"), QStringLiteral("tovar_number=?"), {m_books.milk}), 1);

    // Another window active: the tab is hidden and the first tab chosen; back on the card, the
    // tab is shown again.
    auto* list = shown<GoodsListWindow>(p);
    ASSERT_NE(list, nullptr);
    activate(p, *list);
    EXPECT_FALSE(tabs.first()->isVisible());
    EXPECT_EQ(p.window->ribbonBar()->selectedTab(), p.window->ribbonBar()->tab(0));
    activate(p, *card);
    EXPECT_TRUE(tabs.first()->isVisible());
    EXPECT_EQ(p.window->ribbonBar()->selectedTab(), tabs.first());

    // Closed and opened again three times: still one tab.
    for (int i = 0; i < 3; ++i) {
        card->parentWidget()->close();
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        card = openCardFromTheList(p, i % 2 ? m_books.milk : m_books.bread);
        ASSERT_NE(card, nullptr);
    }
    EXPECT_EQ(editorTabs(*p.window).size(), 1);

    // Yes on the bread, which a document uses: the card closes, then the refusal is told.
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbYes);
    command(p, Cmd::CardDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::DeleteGoodsItemQuestion, Msg::GoodsItemUsedInDocument}));
    auto* left = shown<GoodsCardWindow>(p);
    EXPECT_TRUE(!left || !left->isVisible());
    EXPECT_EQ(count(QStringLiteral("tovar"), QStringLiteral("tovar_number=?"), {m_books.bread}), 1);
    shot(*p.window, QStringLiteral("goods_card_deleted_refused"));
}

// The department list, the user list and the department groups as the ribbon opens them: their
// captions and columns, the department list sorted by its telephone column at first, a click
// on a department making it the current one.
TEST_P(JournalAndListsReadingTest, TheDepartmentAndUserListsAndTheGroupsOpenFromTheRibbon)
{
    Program p = startAsAdministrator();
    command(p, Cmd::Locations);
    CardList* points = listNamed(p, QStringLiteral("point_list"));
    ASSERT_NE(points, nullptr) << p.run->host.numbers().value(0);
    EXPECT_EQ(points->windowTitle(), QStringLiteral("Department List"));
    QStringList fields;
    for (int c = 0; c < points->grid()->columnCount(); ++c)
        fields << points->grid()->column(c)->dataField();
    EXPECT_EQ(fields, (QStringList{QStringLiteral("point_number"), QStringLiteral("name_point"), QStringLiteral("cli_group_name"), QStringLiteral("address"),
                                   QStringLiteral("telefon"), QStringLiteral("name_1_person")}));
    EXPECT_TRUE(points->rows()->sort().startsWith(QStringLiteral("telefon"), Qt::CaseInsensitive)) << points->rows()->sort().toStdString();
    // The group of a department is a department group, not a client group.
    EXPECT_EQ(points->grid()->columnByField(QStringLiteral("cli_group_name"))->caption(), QStringLiteral("Department Group"));
    clickRowOf(*points, m_books.branch);
    EXPECT_EQ(p.run->ctx.activePointNumber(), m_books.branch);
    clickRowOf(*points, m_books.store);
    EXPECT_EQ(p.run->ctx.activePointNumber(), m_books.store);
    shot(*p.window, QStringLiteral("department_list"));

    command(p, Cmd::Users);
    CardList* users = listNamed(p, QStringLiteral("user_list"));
    ASSERT_NE(users, nullptr) << p.run->host.numbers().value(0);
    EXPECT_EQ(users->windowTitle(), QStringLiteral("User List"));
    EXPECT_TRUE(users->rows()->sort().startsWith(QStringLiteral("user_name"), Qt::CaseInsensitive)) << users->rows()->sort().toStdString();
    // The Delete key deletes no user.
    const int before = count(QStringLiteral("\"user\""), QStringLiteral("1=1"));
    clickRowOf(*users, m_clerk);
    p.run->host.messages.clear();
    QTest::keyClick(users->grid(), Qt::Key_Delete);
    QTest::qWait(20);
    EXPECT_TRUE(p.run->host.messages.isEmpty());
    EXPECT_EQ(count(QStringLiteral("\"user\""), QStringLiteral("1=1")), before);
    shot(*p.window, QStringLiteral("user_list"));

    command(p, Cmd::PointGroup);
    QWidget* groups = nullptr;
    for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == QLatin1String("point_group_list"))
            groups = sub->widget();
    ASSERT_NE(groups, nullptr) << p.run->host.numbers().value(0);
    EXPECT_EQ(groups->windowTitle(), QStringLiteral("Department Group"));
    shot(*p.window, QStringLiteral("department_groups"));
}

// The department and user lists as the ribbon opens them have no navigator bar: their buttons sit
// right under the grid. A heading click still sorts, ascending and then descending, and the
// department list's filter bar, shown by its workstation switch, still narrows the rows.
TEST_P(JournalAndListsReadingTest, TheDepartmentAndUserListsHaveNoNavigatorBarYetSortAndFilter)
{
    Program p = startAsAdministrator();
    SetLocalParam(p.run->ctx, QStringLiteral("point_list!list_filter"), true);
    const auto clickHeading = [](DataGrid& grid, const QString& field) {
        const int column = grid.columnByField(field)->index();
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid.columnViewportPosition(column) + 5, grid.horizontalHeader()->height() / 2));
        QTest::qWait(20);
    };
    for (const bool users : {false, true}) {
        SCOPED_TRACE(users ? "users" : "departments");
        command(p, users ? Cmd::Users : Cmd::Locations);
        CardList* list = listNamed(p, users ? QStringLiteral("user_list") : QStringLiteral("point_list"));
        ASSERT_NE(list, nullptr) << p.run->host.numbers().value(0);
        EXPECT_EQ(list->findChild<QToolBar*>(), nullptr);
        EXPECT_EQ(list->findChild<QLineEdit*>(list->grid()->objectName() + QStringLiteral("_RecordNumber")), nullptr);
        DataGrid& grid = *list->grid();
        const QWidget* bottom = list->findChild<QWidget*>(QStringLiteral("pictBottom"));
        ASSERT_NE(bottom, nullptr);
        EXPECT_LT(bottom->geometry().top() - grid.geometry().bottom(), 12);

        const QString field = users ? QStringLiteral("user_fullname") : QStringLiteral("name_point");
        clickHeading(grid, field);
        EXPECT_TRUE(list->rows()->sort().startsWith(field, Qt::CaseInsensitive)) << list->rows()->sort().toStdString();
        EXPECT_FALSE(list->rows()->sort().endsWith(QStringLiteral("desc"), Qt::CaseInsensitive)) << list->rows()->sort().toStdString();
        clickHeading(grid, field);
        EXPECT_TRUE(list->rows()->sort().endsWith(QStringLiteral("desc"), Qt::CaseInsensitive)) << list->rows()->sort().toStdString();
        EXPECT_EQ(grid.filterBar(), !users);
        shot(*p.window, users ? QStringLiteral("user_list_without_bar") : QStringLiteral("department_list_without_bar"));
    }

    CardList* points = listNamed(p, QStringLiteral("point_list"));
    activate(p, *points);
    const QString branch = scalar(QStringLiteral("select name_point from point where point_number=?"), {m_books.branch}).toString();
    DataGrid& grid = *points->grid();
    grid.setFilterText(grid.columnByField(QStringLiteral("name_point"))->index(), branch);
    QTest::qWait(20);
    ASSERT_EQ(grid.recordRowCount(), 1);
    EXPECT_EQ(grid.fieldValue(0, QStringLiteral("point_number")).toInt(), m_books.branch);
    closeWithFrame(points);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The switch is the workstation's to set; the list only reads it.
    EXPECT_TRUE(GetLocalParam(p.run->ctx, QStringLiteral("point_list!list_filter"), false).toBool());
}

// The route list as the ribbon opens it: sorted by the route number at first; sorted by its
// comment descending and closed with its close box, it opens again sorted by the comment, but
// ascending.
TEST_P(JournalAndListsReadingTest, TheRouteListOpensAgainAscendingByTheColumnItWasLeftSortedBy)
{
    mainDb()->execute(QStringLiteral("update \"user\" set route_sprav=1 where user_name='1'"));
    QList<int> routes;
    for (const char* comment : {"Beta", "Alpha", "Gamma"})
        routes << insert(QStringLiteral("route"), QStringLiteral("route_number"),
                         {{QStringLiteral("comment"), QLatin1String(comment)}, {QStringLiteral("distance"), 0}});
    Program p = startAsAdministrator();
    // The comments of these three routes, in the list's order.
    const auto comments = [&](CardList& list) {
        QStringList out;
        for (int r = 0; r < list.grid()->recordRowCount(); ++r)
            if (routes.contains(list.grid()->fieldValue(r, QStringLiteral("route_number")).toInt()))
                out << list.grid()->fieldValue(r, QStringLiteral("comment")).toString();
        return out;
    };
    const auto openList = [&]() -> CardList* {
        command(p, Cmd::Routes);
        CardList* list = listNamed(p, QStringLiteral("route_list"));
        EXPECT_NE(list, nullptr) << p.run->host.numbers().value(0);
        return list;
    };
    CardList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->rows()->sort().startsWith(QStringLiteral("route_number"), Qt::CaseInsensitive)) << list->rows()->sort().toStdString();
    DataGrid& grid = *list->grid();
    const int column = grid.columnByField(QStringLiteral("comment"))->index();
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid.columnViewportPosition(column) + 5, grid.horizontalHeader()->height() / 2));
        QTest::qWait(20);
    }
    EXPECT_EQ(comments(*list), (QStringList{QStringLiteral("Gamma"), QStringLiteral("Beta"), QStringLiteral("Alpha")}));
    shot(*p.window, QStringLiteral("route_list_comment_descending"));
    closeWithFrame(list);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(listNamed(p, QStringLiteral("route_list")), nullptr);

    list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->rows()->sort().startsWith(QStringLiteral("comment"), Qt::CaseInsensitive)) << list->rows()->sort().toStdString();
    EXPECT_EQ(comments(*list), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    shot(*p.window, QStringLiteral("route_list_reopened"));
}

// Save And New on a department card whose save is refused (the name left empty) keeps the card
// on its department with what was typed: no new department is begun, the current department
// stays, and nothing reaches the database.
TEST_P(JournalAndListsReadingTest, SaveAndNewOnARefusedDepartmentSaveKeepsTheCardAsTyped)
{
    Program p = startAsAdministrator();
    ASSERT_NO_FATAL_FAILURE(editFromList(p, Cmd::Locations, m_books.branch));
    auto* card = shown<PointCardWindow>(p);
    ASSERT_NE(card, nullptr) << p.run->host.numbers().value(0);
    const QString name = scalar(QStringLiteral("select name_point from point where point_number=?"), {m_books.branch}).toString();
    QLineEdit* address = card->lineNamed(QStringLiteral("address"));
    QLineEdit* nameBox = card->lineNamed(QStringLiteral("name_point"));
    ASSERT_TRUE(address && nameBox);
    address->setFocus();
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("Dock Road")));
    nameBox->setFocus();
    nameBox->selectAll();
    QTest::keyClick(nameBox, Qt::Key_Delete);
    p.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::SaveAndNew));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DepartmentNameEmpty});
    ASSERT_EQ(shown<PointCardWindow>(p), card);
    EXPECT_EQ(card->card().pointNumber(), m_books.branch);
    EXPECT_TRUE(address->text().endsWith(QStringLiteral("Dock Road"))) << address->text().toStdString();
    EXPECT_EQ(p.run->ctx.activePointNumber(), m_books.branch);
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("point_number=? and name_point=?"), {m_books.branch, name}), 1);
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("address like ?"), {QStringLiteral("%Dock Road%")}), 0);
    shot(*p.window, QStringLiteral("department_card_save_and_new_refused"));
}

// The journal's layout as the clerk changes it: the navigator's bar lies under the list across
// its width; folding the left pane gives the list the freed width at once, and the payments drop
// down 600 twips narrower than the list and a third of its height; the bar between the
// department tree and the filter stays 600 twips clear of the top and of the bottom, however far
// it is dragged, and a move over it without a press moves nothing.
TEST_P(JournalAndListsReadingTest, TheJournalPaneFoldsAndItsSplitterKeepsClearOfTheEdges)
{
    Program p = startAsAdministrator();
    JournalWindow* journal = openJournal(p);
    ASSERT_NE(journal, nullptr);
    DataGrid& grid = *journal->list();
    auto* bar = journal->findChild<QWidget*>(QStringLiteral("CommandBarsFrame1"));
    auto* link = journal->findChild<ChildGridLink*>();
    ASSERT_TRUE(bar && link);
    const int narrower = toPixels(journal, 600);
    const auto checkClientArea = [&] {
        const QPoint gridBottom = grid.mapTo(journal, QPoint(0, grid.height()));
        const QPoint barTop = bar->mapTo(journal, QPoint(0, 0));
        EXPECT_EQ(barTop.x(), gridBottom.x());
        EXPECT_LE(std::abs(barTop.y() - gridBottom.y()), 8);
        EXPECT_EQ(bar->width(), grid.width());
        EXPECT_EQ(link->childSize().width(), grid.width() - narrower);
        EXPECT_GE(link->childSize().height(), grid.height() / 3);
    };
    checkClientArea();
    const int before = grid.width();
    auto* fold = journal->findChild<QToolButton*>(QStringLiteral("paneCollapse"));
    ASSERT_NE(fold, nullptr);
    QTest::mouseClick(fold, Qt::LeftButton);
    QTest::qWait(50);
    shot(*p.window, QStringLiteral("journal_pane_folded"));
    EXPECT_TRUE(journal->paneHidden());
    EXPECT_GT(grid.width(), before + toPixels(journal, 1000));
    checkClientArea();
    const int folded = grid.width();
    // Closed folded and opened again from the ribbon, it opens folded, the list as wide.
    closeWithFrame(journal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    journal = openJournal(p);
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->paneHidden());
    EXPECT_EQ(journal->list()->width(), folded);
    fold = journal->findChild<QToolButton*>(QStringLiteral("paneCollapse"));
    QTest::mouseClick(fold, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(journal->list()->width(), before);

    auto* splitter = journal->paneSplitter();
    ASSERT_NE(splitter, nullptr);
    QWidget* tree = splitter->widget(0);
    QWidget* filter = splitter->widget(1);
    QSplitterHandle* handle = splitter->handle(1);
    const auto drag = [&](int toY, bool pressed) {
        const QPoint from = handle->rect().center();
        if (pressed)
            QTest::mousePress(handle, Qt::LeftButton, {}, from);
        const QPoint to(from.x(), toY);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(handle->mapToGlobal(to)), Qt::NoButton, pressed ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(handle, &move);
        if (pressed)
            QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        QTest::qWait(20);
    };
    const int treeBefore = tree->height();
    drag(-splitter->height(), false);
    EXPECT_EQ(tree->height(), treeBefore);
    drag(-splitter->height(), true);
    EXPECT_LE(std::abs(tree->height() - toPixels(journal, 600)), 1) << tree->height();
    drag(2 * splitter->height(), true);
    EXPECT_GE(filter->height() + splitter->handleWidth(), toPixels(journal, 600) - 1) << filter->height();
    EXPECT_LT(filter->height(), toPixels(journal, 700));
    shot(*p.window, QStringLiteral("journal_splitter_at_the_bottom"));
}

// The stock register's button brings an open stock register forward from behind another
// window, as it is (its current row kept), and opens it where it is closed.
TEST_P(JournalAndListsReadingTest, TheStockRegisterButtonBringsTheOpenRegisterForward)
{
    Program p = startAsAdministrator();
    auto* stock = shown<StockRegisterWindow>(p);
    if (!stock) {
        command(p, Cmd::InventoryReestr);
        stock = shown<StockRegisterWindow>(p);
    }
    ASSERT_NE(stock, nullptr) << p.run->host.numbers().value(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stock->isFetching(); }, 20000));
    stock->waitForFetches();
    ASSERT_GE(stock->list()->recordRowCount(), 2);
    stock->list()->setRow(1);
    command(p, Cmd::FullDocumentList);
    auto* journal = shown<JournalWindow>(p);
    ASSERT_NE(journal, nullptr);
    QMdiArea& area = *p.window->mdiArea();
    ASSERT_EQ(area.activeSubWindow(), journal->parentWidget());
    command(p, Cmd::InventoryReestr);
    QCoreApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), stock->parentWidget());
    EXPECT_EQ(shown<StockRegisterWindow>(p), stock);
    EXPECT_EQ(stock->list()->row(), 1);
    EXPECT_TRUE(p.run->host.numbers().isEmpty()) << p.run->host.numbers().value(0);
    shot(*p.window, QStringLiteral("stock_register_brought_forward"));
}

// A right-click on a stock register row that is not the current one makes it the current batch
// before its menu opens. The menu holds its twelve entries in their groups, five of them
// sub-menus; "Goods Item Card" from it opens the card of the goods of the row right-clicked,
// and the current batch is that row's.
TEST_P(JournalAndListsReadingTest, TheStockRegistersMenuActsOnTheRowRightClicked)
{
    mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=1 where user_name='1'"));
    Program p = startAsAdministrator();
    StockRegisterWindow* stock = openStockRegister(p);
    ASSERT_NE(stock, nullptr);
    DataGrid& grid = *stock->list();
    ASSERT_GE(grid.recordRowCount(), 2);
    grid.setRow(0);
    QTest::qWait(20);
    const int row = grid.recordRowCount() - 1;
    const int goods = grid.fieldValue(row, QStringLiteral("tovar_number")).toInt();
    const int batch = grid.fieldValue(row, QStringLiteral("reestr_number")).toInt();
    ASSERT_NE(goods, grid.fieldValue(0, QStringLiteral("tovar_number")).toInt());
    bool chosen = false;
    QStringList entries;
    withRowMenu(grid, row, [&](ribbon::PopupMenu& menu) {
        // Each entry by its command, "+" for a sub-menu, "|" where a group begins.
        for (QAction* a : menu.actions()) {
            if (a->isSeparator()) {
                if (!entries.isEmpty())
                    entries << QStringLiteral("|");
            } else if (const ribbon::RibbonControl* c = ribbon::PopupMenu::controlOf(a)) {
                entries << QString::number(c->id()) + (a->menu() ? QStringLiteral("+") : QString());
            }
        }
        QAction* card = menu.actionFor(Cmd::GoodsItemCard);
        ASSERT_TRUE(card && card->isEnabled());
        shot(*p.window, QStringLiteral("stock_register_row_menu"));
        shot(menu, QStringLiteral("stock_register_row_menu_entries"));
        card->trigger();
        chosen = true;
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(entries.join(QLatin1Char(' ')), QStringLiteral("100 101 71 109 159 | 501+ | 140+ | 157+ | 500+ | 60 61 601+"));
    QTest::qWait(50);
    EXPECT_EQ(recorded(p.run->ctx.state()).ActiveReestrNumber, batch);
    auto* card = shown<GoodsCardWindow>(p);
    ASSERT_NE(card, nullptr) << p.run->host.numbers().value(0);
    EXPECT_EQ(card->tovarNumber(), goods);
    shot(*p.window, QStringLiteral("stock_register_goods_card"));
}

// A minimum set from the stock register's row menu at the branch, then "AutoFill GTN" from the
// line menu of a transfer note to the branch: after the question about the note's lines, the
// note holds one line for the batch below its minimum, for its shortfall, at the sending batch's
// price, and its window shows that line. A negative minimum is refused and stores nothing.
TEST_P(JournalAndListsReadingTest, AMinimumSetInTheStockRegisterFillsATransferNote)
{
    mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=1 where user_name='1'"));
    const int lacking = insert(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                               {{QStringLiteral("point_number"), m_books.branch}, {QStringLiteral("tovar_number"), m_books.bread},
                                {QStringLiteral("kol"), 3.0}, {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0},
                                {QStringLiteral("post_number"), 0}});
    const int sending = scalar(QStringLiteral("select reestr_number from reestr where point_number=? and tovar_number=?"), {m_books.store, m_books.bread}).toInt();
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const int note = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                            {{QStringLiteral("nakl_type"), 2}, {QStringLiteral("doc_number"), QStringLiteral("T-7")}, {QStringLiteral("point1_number"), m_books.store},
                             {QStringLiteral("point2_number"), m_books.branch}, {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today},
                             {QStringLiteral("date_utv"), today}, {QStringLiteral("utv"), 0}});
    insert(QStringLiteral("list"), QStringLiteral("list_number"),
           {{QStringLiteral("nakl_number"), note}, {QStringLiteral("tovar_number"), m_books.milk}, {QStringLiteral("kol"), 1.0},
            {QStringLiteral("cena_rozn"), 40.0}, {QStringLiteral("cena_dol"), 40.0}});
    const auto minimum = [&] { return scalar(QStringLiteral("select kol_min from reestr where reestr_number=?"), {lacking}).toDouble(); };

    Program p = startAsAdministrator();
    p.run->ctx.setActivePointNumber(m_books.branch);
    auto* stock = shown<StockRegisterWindow>(p);
    if (stock)
        stock->parentWidget()->close();
    QTest::qWait(50);
    command(p, Cmd::InventoryReestr);
    stock = shown<StockRegisterWindow>(p);
    ASSERT_NE(stock, nullptr) << p.run->host.numbers().value(0);
    activate(p, *stock);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stock->isFetching(); }, 20000));
    stock->waitForFetches();
    QCoreApplication::processEvents();
    DataGrid& grid = *stock->list();
    int row = -1;
    for (int r = 0; r < grid.recordRowCount(); ++r)
        if (grid.fieldValue(r, QStringLiteral("reestr_number")).toInt() == lacking)
            row = r;
    ASSERT_GE(row, 0);
    for (const auto& [typed, stored, messages] : {std::tuple{QStringLiteral("-2"), 0.0, QList<int>{Msg::MinimumQuantityNegative}},
                                                  std::tuple{QStringLiteral("10"), 10.0, QList<int>{}}}) {
        SCOPED_TRACE(typed.toStdString());
        p.run->host.messages.clear();
        whenModal<QInputDialog>([&, typed = typed](QInputDialog* box) {
            box->setTextValue(typed);
            box->accept();
        });
        bool chosen = false;
        withRowMenu(grid, row, [&](ribbon::PopupMenu& menu) {
            QAction* entry = menu.actionFor(Cmd::SetMinimumQuantity);
            ASSERT_TRUE(entry && entry->isEnabled());
            menu.close();
            entry->trigger();
            chosen = true;
        });
        ASSERT_TRUE(chosen);
        QTest::qWait(50);
        EXPECT_EQ(p.run->host.numbers(), messages);
        EXPECT_DOUBLE_EQ(minimum(), stored);
    }

    p.run->ctx.setActivePointNumber(m_books.store);
    WaybillWindow* window = open(p, QStringLiteral("nakl_rashod"), note);
    ASSERT_NE(window, nullptr);
    DataGrid& lines = lineGrid(*window);
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    bool filled = false;
    withRowMenu(lines, 0, [&](ribbon::PopupMenu& menu) {
        QAction* entry = menu.actionFor(Cmd::AutoFillGtn);
        ASSERT_TRUE(entry && entry->isEnabled());
        menu.close();
        entry->trigger();
        filled = true;
    });
    ASSERT_TRUE(filled);
    QTest::qWait(50);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::ReplaceTransferLinesQuestion});
    auto rows = mainDb()->query(QStringLiteral("select tovar_number, reestr_number, kol, cena_rozn from list where nakl_number=?"), {note});
    QList<QList<double>> made;
    while (rows.next())
        made << QList<double>{rows.value(0).toDouble(), rows.value(1).toDouble(), rows.value(2).toDouble(), rows.value(3).toDouble()};
    EXPECT_EQ(made, (QList<QList<double>>{{double(m_books.bread), double(sending), 7, 20}}));
    // The window shows the note's new line, not the one deleted.
    ASSERT_EQ(lines.recordRowCount(), 1);
    EXPECT_EQ(lines.fieldValue(0, QStringLiteral("tovar_number")).toInt(), m_books.bread);
}

// "Update Price List" of the stock register's row menu, its second level: after the question,
// the price of the batch right-clicked becomes the second price level of its goods card; Cancel
// writes nothing, and a user without the catalogue right is told so after the question.
TEST_P(JournalAndListsReadingTest, TheStockRegistersPriceUpdateWritesTheBatchPriceIntoTheCard)
{
    mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=1 where user_name='1'"));
    mainDb()->execute(QStringLiteral("update reestr set cena_rozn=27, cena_dol=27 where tovar_number=?"), {m_books.bread});
    const auto level2 = [&] { return scalar(QStringLiteral("select cena_rozn2 from tovar where tovar_number=?"), {m_books.bread}).toDouble(); };
    const double before = level2();
    Program p = startAsAdministrator();
    StockRegisterWindow* stock = openStockRegister(p);
    ASSERT_NE(stock, nullptr);
    DataGrid& grid = *stock->list();
    int row = -1;
    for (int r = 0; r < grid.recordRowCount(); ++r)
        if (grid.fieldValue(r, QStringLiteral("tovar_number")).toInt() == m_books.bread)
            row = r;
    ASSERT_GE(row, 0);
    grid.setRow(row == 0 ? 1 : 0);
    const struct {
        const char* step;
        int answer;
        bool right;
        QList<int> messages;
        double price;
    } steps[] = {
        {"cancelled", vbCancel, true, {Msg::UpdatePriceListQuestion}, before},
        {"without the right", vbOK, false, {Msg::UpdatePriceListQuestion, Msg::NoRightToEditGoods}, before},
        {"written", vbOK, true, {Msg::UpdatePriceListQuestion}, 27},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=? where user_name='1'"), {s.right ? 1 : 0});
        p.run->host.messages.clear();
        p.run->host.answers.enqueue(s.answer);
        bool chosen = false;
        withRowMenu(grid, row, [&](ribbon::PopupMenu& menu) {
            QAction* update = menu.actionFor(Cmd::UpdatePriceList);
            ASSERT_TRUE(update && update->menu());
            auto* levels = qobject_cast<ribbon::PopupMenu*>(update->menu());
            ASSERT_NE(levels, nullptr);
            levels->fill();
            QAction* second = levels->actionFor(Cmd::PriceLevel2);
            ASSERT_TRUE(second && second->isEnabled());
            menu.close();
            second->trigger();
            chosen = true;
        });
        ASSERT_TRUE(chosen);
        QTest::qWait(50);
        EXPECT_EQ(p.run->host.numbers(), s.messages);
        EXPECT_DOUBLE_EQ(level2(), s.price);
    }
}

// A code copied with its line end and pasted from the goods list's row menu onto the two items
// chosen there (a click, then a Ctrl click) reaches both, line end and all; "Paste Price Rule"
// with that code on the clipboard says the rules are pasted and changes no item.
TEST_P(JournalAndListsReadingTest, ACodePastedFromTheGoodsListsMenuReachesEveryChosenItem)
{
    catalogue();
    Program p = startAsAdministrator();
    command(p, Cmd::Goods);
    auto* list = shown<GoodsListWindow>(p);
    ASSERT_NE(list, nullptr) << p.run->host.numbers().value(0);
    activate(p, *list);
    DataGrid& grid = *list->goodsGrid();
    const auto rowOfItem = [&](int tovar) {
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("tovar_number")).toInt() == tovar)
                return r;
        return -1;
    };
    const auto choose = [&](int tovar, Qt::KeyboardModifiers keys) {
        const int r = rowOfItem(tovar);
        ASSERT_GE(r, 0);
        grid.setFocus();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, keys, cellCentre(grid, r, QStringLiteral("tovar_name")));
        QTest::qWait(30);
    };
    ASSERT_NO_FATAL_FAILURE(choose(m_books.bread, Qt::NoModifier));
    ASSERT_NO_FATAL_FAILURE(choose(m_books.milk, Qt::ControlModifier));
    ASSERT_EQ(grid.selBookmarks().size(), 2);
    const QString code = QStringLiteral("8471300000\r\n");
    QGuiApplication::clipboard()->setText(code);
    const auto codes = [&] {
        QStringList out;
        for (int tovar : {m_books.bread, m_books.milk, m_books.crate})
            out << scalar(QStringLiteral("select UKTZED_code from tovar where tovar_number=?"), {tovar}).toString();
        return out;
    };
    const auto rules = [&] {
        return scalar(QStringLiteral("select count(*) from tovar where discount_markup is not null and discount_markup<>0")).toInt();
    };
    const int rulesBefore = rules();
    for (const auto& [id, messages, expected] :
         {std::tuple{int(Cmd::PasteUktzedCodes), QList<int>{}, QStringList{code, code, QString()}},
          std::tuple{int(Cmd::PastePriceRule), QList<int>{Msg::PriceRulePasted}, QStringList{code, code, QString()}}}) {
        SCOPED_TRACE(id);
        p.run->host.messages.clear();
        bool chosen = false;
        withRowMenu(grid, rowOfItem(m_books.milk), [&, id = id](ribbon::PopupMenu& menu) {
            QAction* entry = menu.actionFor(id);
            ASSERT_TRUE(entry && entry->isEnabled());
            menu.close();
            entry->trigger();
            chosen = true;
        });
        ASSERT_TRUE(chosen);
        QTest::qWait(50);
        EXPECT_EQ(p.run->host.numbers(), messages);
        EXPECT_EQ(codes(), expected);
        EXPECT_EQ(rules(), rulesBefore);
    }
}

// A card discount copied from one client and pasted from the client list's row menu onto the
// two clients chosen there (a click, then a Ctrl click): both get the card switched on and its
// percent; their sales rules stay as they were, and a client not chosen is left alone.
TEST_P(JournalAndListsReadingTest, ADiscountPastedFromTheClientListReachesEveryChosenClient)
{
    mainDb()->execute(QStringLiteral("update \"user\" set cli_sprav=1"));
    const int third = insert(QStringLiteral("point"), QStringLiteral("point_number"),
                             {{QStringLiteral("name_point"), QStringLiteral("Third Client")}, {QStringLiteral("post"), 1}});
    insert(QStringLiteral("discount_rules"), QStringLiteral("discount_rules_number"),
           {{QStringLiteral("point_number"), m_books.client}, {QStringLiteral("sales_sum"), 100.0}, {QStringLiteral("discount_percent"), 2.0},
            {QStringLiteral("sales_period"), 30}});
    Program p = startAsAdministrator();
    command(p, Cmd::Clients);
    auto* list = p.window->mdiArea()->findChild<ClientList*>();
    ASSERT_NE(list, nullptr) << p.run->host.numbers().value(0);
    DataGrid& grid = *list->grid();
    const auto rowOfClient = [&](int client) {
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("point_number")).toInt() == client)
                return r;
        return -1;
    };
    ASSERT_GE(rowOfClient(m_books.client), 0);
    ASSERT_GE(rowOfClient(m_books.supplier), 0);
    const int column = grid.columnByField(QStringLiteral("name_point"))->index();
    const auto choose = [&](int client, Qt::KeyboardModifiers keys) {
        const QRect cell = grid.visualRect(grid.model()->index(rowOfClient(client), column));
        grid.setFocus();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, keys, cell.center());
        QTest::qWait(30);
    };
    choose(m_books.client, Qt::NoModifier);
    choose(m_books.supplier, Qt::ControlModifier);
    ASSERT_EQ(grid.selBookmarks().size(), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("DiscountCopy;1;0;7;"));
    p.run->host.messages.clear();
    bool chosen = false;
    withRowMenu(grid, rowOfClient(m_books.supplier), [&](ribbon::PopupMenu& menu) {
        QAction* entry = menu.actionFor(Cmd::PasteDiscount);
        ASSERT_TRUE(entry && entry->isEnabled());
        menu.close();
        entry->trigger();
        chosen = true;
    });
    ASSERT_TRUE(chosen);
    QTest::qWait(50);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});
    const auto discount = [&](int client) {
        return QStringLiteral("%1 %2 %3")
            .arg(scalar(QStringLiteral("select card_activated from point where point_number=?"), {client}).toInt())
            .arg(scalar(QStringLiteral("select discount_type from point where point_number=?"), {client}).toInt())
            .arg(scalar(QStringLiteral("select discount_card_percent from point where point_number=?"), {client}).toDouble());
    };
    EXPECT_EQ(discount(m_books.client), QStringLiteral("1 0 7"));
    EXPECT_EQ(discount(m_books.supplier), QStringLiteral("1 0 7"));
    EXPECT_EQ(discount(third), QStringLiteral("0 0 0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from discount_rules where point_number=?"), {m_books.client}).toInt(), 1);
}

// "Create as Copy" from the goods list's row menu on an item that is not the current one: the
// goods card opens on the copy, named after the item with "_copy", in its category at its price,
// without its article or last purchase price; a second copy while the first keeps that name is
// refused with both names and makes nothing.
TEST_P(JournalAndListsReadingTest, CreateAsCopyFromTheGoodsListOpensTheCopyAndASecondIsRefused)
{
    catalogue();
    mainDb()->execute(QStringLiteral("update tovar set articul='M-1', last_cena_opt=31, last_cena_opt_dol=31 where tovar_number=?"), {m_books.milk});
    Program p = startAsAdministrator();
    command(p, Cmd::Goods);
    auto* list = shown<GoodsListWindow>(p);
    ASSERT_NE(list, nullptr) << p.run->host.numbers().value(0);
    activate(p, *list);
    DataGrid& grid = *list->goodsGrid();
    const auto rowOfItem = [&](int tovar) {
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("tovar_number")).toInt() == tovar)
                return r;
        return -1;
    };
    const int count = scalar(QStringLiteral("select count(*) from tovar")).toInt();
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        activate(p, *list);
        const int milkRow = rowOfItem(m_books.milk);
        ASSERT_GE(milkRow, 0);
        grid.setRow(milkRow == 0 ? 1 : 0);
        p.run->host.messages.clear();
        bool chosen = false;
        withRowMenu(grid, milkRow, [&](ribbon::PopupMenu& menu) {
            QAction* entry = menu.actionFor(Cmd::CreateAsCopy);
            ASSERT_TRUE(entry && entry->isEnabled());
            menu.close();
            entry->trigger();
            chosen = true;
        });
        ASSERT_TRUE(chosen);
        QTest::qWait(50);
        if (round == 1) {
            EXPECT_EQ(p.run->host.numbers(), QList<int>{});
            const int copy = scalar(QStringLiteral("select max(tovar_number) from tovar")).toInt();
            const auto field = [&](const char* f) {
                return scalar(QStringLiteral("select %1 from tovar where tovar_number=?").arg(QLatin1String(f)), {copy});
            };
            EXPECT_EQ(field("tovar_name").toString(), QStringLiteral("Milk 1 l_copy"));
            EXPECT_EQ(field("kat_number"), scalar(QStringLiteral("select kat_number from tovar where tovar_number=?"), {m_books.milk}));
            EXPECT_DOUBLE_EQ(field("cena_rozn_sprav").toDouble(), 40);
            EXPECT_TRUE(field("articul").toString().isEmpty());
            EXPECT_DOUBLE_EQ(field("last_cena_opt").toDouble(), 0);
            auto* card = shown<GoodsCardWindow>(p);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->tovarNumber(), copy);
            shot(*p.window, QStringLiteral("goods_copy_card"));
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from tovar")).toInt(), count + 1);
        } else {
            EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::GoodsCopyNameTaken});
            const QString told = p.run->host.messages.value(0).text;
            EXPECT_TRUE(told.contains(QStringLiteral("\"Milk 1 l_copy\"")) && told.contains(QStringLiteral("\"Dairy\""))) << told.toStdString();
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from tovar")).toInt(), count + 1);
        }
    }
}

// On a production item's recipe the goods name of the line stood on carries the "..." button
// and no other cell does: a click into another cell of the new line brings the cursor to the
// goods name, whose button opens the goods selector; the goods chosen there become a line of
// the recipe with quantity 0, with its goods name, and the footer counts it.
TEST_P(JournalAndListsReadingTest, TheRecipeLinesGoodsNameCarriesTheSelectorsButton)
{
    catalogue();
    mainDb()->execute(QStringLiteral("update tovar set tovar_type=1 where tovar_number=?"), {m_books.bread});
    Program p = startAsAdministrator();
    GoodsCardWindow* card = openCardFromTheList(p, m_books.bread);
    ASSERT_NE(card, nullptr);
    QTabBar* pages = card->tabBar();
    int production = -1;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabData(i).toString() == QLatin1String("Production Details"))
            production = i;
    ASSERT_GE(production, 0);
    QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, pages->tabRect(production).center());
    QTest::qWait(30);
    RecipesPage& page = *card->recipesPage();
    DataGrid& lines = *page.lineGrid();
    const int last = lines.recordRowCount();
    const auto cell = [&](int row, const char* field) { return lines.model()->index(row, lines.columnByField(QLatin1String(field))->index()); };
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, Qt::NoModifier, lines.visualRect(cell(last, "kol")).center());
    QTest::qWait(20);
    ASSERT_EQ(lines.currentIndex(), cell(last, "tovar_name"));
    EXPECT_TRUE(lines.cellButtonRect(cell(last, "kol")).isEmpty());
    const QRect button = lines.cellButtonRect(cell(last, "tovar_name"));
    ASSERT_FALSE(button.isEmpty());
    EXPECT_TRUE(lines.visualRect(cell(last, "tovar_name")).contains(button.center()));
    shot(*p.window, QStringLiteral("recipe_line_pick_button"));
    bool picked = false;
    ModalDriver<TovarSelector> drive([&](TovarSelector* selector) {
        QTest::mouseClick(selector->findChild<QPushButton*>(QStringLiteral("btnShowAll")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !selector->isReading() && selector->rows(); }, 20000));
        DataGrid& goods = *selector->goodsGrid();
        for (int r = 0; r < goods.recordRowCount(); ++r)
            if (goods.fieldValue(r, QStringLiteral("tovar_number")).toInt() == m_books.milk) {
                goods.setRow(r);
                goods.addSelBookmark(*goods.rowBookmark(r));
            }
        picked = true;
        QTest::mouseClick(selector->applyButton(), Qt::LeftButton);
    });
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    QTest::qWait(50);
    EXPECT_EQ(drive.runs(), 1);
    EXPECT_TRUE(picked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(lines.recordRowCount(), 1);
    EXPECT_EQ(lines.fieldValue(0, QStringLiteral("tovar_name")).toString(),
              scalar(QStringLiteral("select tovar_name from tovar where tovar_number=?"), {m_books.milk}).toString());
    EXPECT_EQ(lines.columnByField(QStringLiteral("kol"))->footerText(), QStringLiteral("0.000"));
    EXPECT_EQ(count(QStringLiteral("recipe_list"), QStringLiteral("tovar_number=? and kol=0"), {m_books.milk}), 1);
}

// A client order's price basis as the clerk sets it in the header: a price level hides "Client
// Discount, %" and reprices the line at that level, the fixed discount shows it again; "Discount
// Card" from the ribbon with a card nobody holds says so (414) and changes nothing, and the
// card of another client makes that client the order's partner.
TEST_P(JournalAndListsReadingTest, TheOrdersPriceBasisAndDiscountCardActOnTheClientOrder)
{
    Program p = startAsAdministrator();
    WaybillWindow* order = open(p, QStringLiteral("Order"), m_books.order);
    ASSERT_NE(order, nullptr);
    PropertyGrid& header = order->pane().grid();
    const QString basis = header.findByCaption(QStringLiteral("Discount Type Select"));
    const QString discount = header.findByCaption(QStringLiteral("Client Discount, %"));
    ASSERT_FALSE(basis.isEmpty() || discount.isEmpty());
    const auto choose = [&](int stored) {
        for (const PropertyChoice& c : header.choices(basis))
            if (c.stored.toInt() == stored) {
                EXPECT_TRUE(header.typeValue(basis, c.stored));
                QTest::qWait(30);
                return;
            }
        ADD_FAILURE() << "no choice " << stored;
    };
    const auto breadPrice = [&] {
        return scalar(QStringLiteral("select cena_rozn from list where nakl_number=? and tovar_number=?"), {m_books.order, m_books.bread}).toDouble();
    };
    mainDb()->execute(QStringLiteral("update tovar set cena_rozn3=33 where tovar_number=?"), {m_books.bread});
    choose(4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(header.isHidden(header.findByCaption(QStringLiteral("Client Discount, %"))));
    EXPECT_EQ(scalar(QStringLiteral("select cena_rozn_select from nakl where nakl_number=?"), {m_books.order}).toInt(), 4);
    EXPECT_DOUBLE_EQ(breadPrice(), 33);
    shot(*p.window, QStringLiteral("order_price_level"));
    choose(0);
    EXPECT_FALSE(header.isHidden(header.findByCaption(QStringLiteral("Client Discount, %"))));
    EXPECT_EQ(scalar(QStringLiteral("select cena_rozn_select from nakl where nakl_number=?"), {m_books.order}).toInt(), 0);

    const struct {
        QString typed;
        QList<int> messages;
        int client;
    } cards[] = {{QStringLiteral("999999"), {Msg::DiscountCardNotFound}, m_books.client}, {m_books.card, {}, m_books.cardHolder}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.typed.toStdString());
        p.run->host.messages.clear();
        whenModal<QInputDialog>([&](QInputDialog* box) {
            box->setTextValue(c.typed);
            box->accept();
        });
        command(p, Cmd::DiscountCard);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(p.run->host.numbers(), c.messages);
        EXPECT_EQ(scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {m_books.order}).toInt(), c.client);
    }
}

ORV_ON_BOTH_ENGINES(JournalAndListsReadingTest);

} // namespace
