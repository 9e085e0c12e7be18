// What the wired commands do in the program as main.cpp assembles it, used as a user would:
// through the document window's ribbon, its lines' context menu and the dialogs they open.
#include "support/working_state_probe.h"
#include "shell/gui/assembled_program.h"

#include "db/query_runner.h"
#include "db/recordset.h"
#include "cash/gui/cash_order_window.h"
#include "orvfield/orvtextbox.h"
#include "catalog/gui/goods_card_window.h"
#include "windowkit/gui/document_tools_gui.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "journal/gui/journal_window.h"
#include "lang/message_ids.h"
#include "platform/grid/child_grid.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_tab.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "shell/gui/status_panes.h"
#include "reports/designer/gui/design_canvas.h"
#include "reports/designer/gui/report_designer.h"
#include "stock/gui/calculation_grid.h"
#include "stock/gui/stock_card_window.h"
#include "support/gui/child_grid_probe.h"
#include "catalog/gui/goods_list_window.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/palette_colors.h"
#include "waybill/gui/waybill_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

constexpr CommandId kAddLinkedTare = Cmd::AddLinkedTare;
constexpr CommandId kDiscountCard = Cmd::DiscountCard;
constexpr CommandId kDelete = Cmd::Delete;
constexpr CommandId kFirstColumn = Cmd::FirstGridColumn;
constexpr CommandId kPayment = Cmd::Payment;
constexpr CommandId kTransferQuery = Cmd::TransferQuery;
constexpr CommandId kProductionRequirement = Cmd::ProductionRequirement;
constexpr CommandId kErrorReport = Cmd::ErrorReport;
constexpr CommandId kClearNullRecords = Cmd::ClearNullRecords;

class AssembledCommandsTest : public AssembledProgramTest {
protected:
    // Chooses the command in the lines' context menu (in its sub-menus too), as a click does.
    bool chooseInContextMenu(DataGrid& grid, int id)
    {
        auto* menu = qobject_cast<ribbon::PopupMenu*>(contextMenu(grid));
        if (!menu)
            return false;
        ribbon::RibbonControl* chosen = nullptr;
        for (ribbon::RibbonControl* control : controlsOf(*menu->bar()))
            if (control->id() == id)
                chosen = control;
        if (!chosen || !chosen->isEnabled()) {
            menu->close();
            return false;
        }
        chosen->execute();
        menu->close();
        QTest::qWait(20);
        return true;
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
};

TEST_P(AssembledCommandsTest, AddLinkedTareFromTheLinesMenuAddsTheCrates)
{
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(chooseInContextMenu(lineGrid(*window), kAddLinkedTare));
    // Twelve milk need two crates; the window shows the new line and its totals.
    EXPECT_EQ(lines(m_books.purchase),
              (QStringList{QStringLiteral("%1:12").arg(m_books.milk), QStringLiteral("%1:10").arg(m_books.bread), QStringLiteral("%1:2").arg(m_books.crate)}));
    EXPECT_EQ(lineGrid(*window).recordRowCount(), 3);
    EXPECT_TRUE(p.run->host.messages.isEmpty());
}

// "Discount Card" on the sales invoice: the card's client becomes the invoice's client; a card
// nobody holds, or one not activated, is refused with its message and changes nothing.
TEST_P(AssembledCommandsTest, ADiscountCardFindsItsClient)
{
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(window, nullptr);
    const struct {
        QString typed;
        QList<int> messages;
        int client;
    } cases[] = {
        {QStringLiteral("999999"), {Msg::DiscountCardNotFound}, m_books.client},
        {m_books.sleepingCard, {Msg::DiscountCardNotActivated}, m_books.client},
        {m_books.card, {}, m_books.cardHolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        p.run->host.messages.clear();
        refreshCommands(*p.window);
        ribbon::RibbonControl* command = ribbonControl(*p.window, kDiscountCard);
        ASSERT_TRUE(command && command->isEnabled());
        QString prompt;
        whenModal<QInputDialog>([&](QInputDialog* box) {
            prompt = box->labelText();
            box->setTextValue(c.typed);
            box->accept();
        });
        command->execute();
        QTest::qWait(20);
        EXPECT_FALSE(prompt.isEmpty());
        EXPECT_EQ(p.run->host.numbers(), c.messages);
        EXPECT_EQ(scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {m_books.sale}).toInt(), c.client);
    }
}

// Delete from the ribbon deletes the lines selected in the document window, after its question;
// with none selected it does nothing, as the Delete key.
TEST_P(AssembledCommandsTest, DeleteFromTheRibbonDeletesTheSelectedLines)
{
    Program p = start();
    for (const auto& [name, doc] : {std::pair{QStringLiteral("nakl_prihod"), m_books.purchase}, {QStringLiteral("nakl_rashod"), m_books.sale}}) {
        SCOPED_TRACE(name.toStdString());
        WaybillWindow* window = open(p, name, doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        const int before = grid.recordRowCount();
        grid.clearSelBookmarks();
        p.run->host.messages.clear();
        refreshCommands(*p.window);
        ribbon::RibbonControl* command = ribbonControl(*p.window, kDelete);
        ASSERT_TRUE(command && command->isEnabled());
        command->execute();
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << testing::PrintToString(p.run->host.numbers());
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {doc}).toInt(), before);

        grid.addSelBookmark(*grid.rowBookmark(0));
        p.run->host.messages.clear();
        p.run->host.answers.enqueue(vbOK);
        command->execute();
        QTest::qWait(20);
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteSelectedRecordsQuestion});
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {doc}).toInt(), before - 1);
        EXPECT_EQ(grid.recordRowCount(), before - 1);
    }
}

// A column entry of "Grid Columns Settings" hides its column and shows it again; the window's
// layout keeps it hidden into the next run of the program.
TEST_P(AssembledCommandsTest, AColumnHiddenFromTheLinesMenuStaysHiddenAfterARestart)
{
    int column = -1;
    {
        Program p = start();
        WaybillWindow* window = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        auto* menu = qobject_cast<ribbon::PopupMenu*>(contextMenu(grid));
        ASSERT_NE(menu, nullptr);
        for (ribbon::RibbonControl* control : controlsOf(*menu->bar()))
            if (column < 0 && control->id() >= kFirstColumn && control->id() < kFirstColumn + 1000 && control->isChecked())
                column = control->id() - kFirstColumn;
        menu->close();
        ASSERT_GE(column, 0) << "no shown column in the menu";
        ASSERT_TRUE(chooseInContextMenu(grid, kFirstColumn + column));
        EXPECT_FALSE(grid.column(column)->visible());
        ASSERT_TRUE(chooseInContextMenu(grid, kFirstColumn + column));
        EXPECT_TRUE(grid.column(column)->visible());
        ASSERT_TRUE(chooseInContextMenu(grid, kFirstColumn + column));
        EXPECT_FALSE(grid.column(column)->visible());
        // The entry shows the column's state when the menu opens again.
        menu = qobject_cast<ribbon::PopupMenu*>(contextMenu(grid));
        ASSERT_NE(menu, nullptr);
        for (ribbon::RibbonControl* control : controlsOf(*menu->bar())) {
            if (control->id() == kFirstColumn + column) {
                EXPECT_FALSE(control->isChecked());
            }
        }
        menu->close();
        EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
        // The main window's placement is stored with the program's end.
        EXPECT_TRUE(param(QStringLiteral("ORV.WindowsState")).isValid());
    }
    Program again = start();
    EXPECT_TRUE(again.window->isMaximized());
    WaybillWindow* window = open(again, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(lineGrid(*window).column(column)->visible());
}

// Commands that make an order of a document's produced goods say so and write nothing when the
// document holds none.
TEST_P(AssembledCommandsTest, OrdersOfProducedGoodsFromADocumentWithoutThemWriteNothing)
{
    Program p = start();
    const struct {
        QString window;
        int doc;
        CommandId id;
    } cases[] = {
        {QStringLiteral("nakl_rashod"), m_books.sale, kTransferQuery},
        {QStringLiteral("nakl_prihod"), m_books.purchase, kProductionRequirement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.window).arg(c.id).toStdString());
        ASSERT_NE(open(p, c.window, c.doc), nullptr);
        const int documents = scalar(QStringLiteral("select count(*) from nakl")).toInt();
        p.run->host.messages.clear();
        refreshCommands(*p.window);
        ribbon::RibbonControl* command = ribbonControl(*p.window, c.id);
        ASSERT_TRUE(command && command->isEnabled());
        command->execute();
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::NoProducedGoodsInDocument});
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl")).toInt(), documents);
    }
}

// The payment of a waybill is a new cash document opened in the cash window: a pay-in slip for
// a sale, a payment order for a purchase.
TEST_P(AssembledCommandsTest, APaymentOpensInTheCashWindow)
{
    Program p = start();
    const struct {
        QString window;
        int doc;
        int paymentType;
    } cases[] = {
        {QStringLiteral("nakl_rashod"), m_books.sale, 7},
        {QStringLiteral("nakl_prihod"), m_books.purchase, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        ASSERT_NE(open(p, c.window, c.doc), nullptr);
        const int documents = scalar(QStringLiteral("select count(*) from nakl")).toInt();
        p.run->host.messages.clear();
        refreshCommands(*p.window);
        ribbon::RibbonControl* command = ribbonControl(*p.window, kPayment);
        ASSERT_TRUE(command && command->isEnabled());
        command->execute();
        QApplication::processEvents();
        EXPECT_FALSE(p.run->host.numbers().contains(Msg::NotAvailableYet));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl")).toInt(), documents + 1);
        EXPECT_TRUE(p.window->windows().loaded(QStringLiteral("CashOrder")) != nullptr);
        const int payment = recorded(p.run->ctx.state()).ActiveDocNumber;
        EXPECT_EQ(scalar(QStringLiteral("select nakl_type from nakl where nakl_number=?"), {payment}).toInt(), c.paymentType);
    }
}

// A line sold at no profit is drawn in the zero-profit colour the start-up derives from the
// system's text colour (blue, never black).
TEST_P(AssembledCommandsTest, AZeroProfitLineIsDrawnInItsColour)
{
    mainDb()->execute(QStringLiteral("update list set cena_zak=cena_rozn, cena_zak_dol=cena_dol where nakl_number=? and tovar_number=?"),
                      {m_books.purchase, m_books.bread});
    Program p = start();
    const QColor zero = toQColor(p.run->ctx.nullProfitColor());
    EXPECT_GT(zero.blue(), zero.red());
    EXPECT_GT(zero.blue(), zero.green());
    EXPECT_NE(p.run->ctx.noProfitColor(), 0);
    WaybillWindow* window = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    EXPECT_EQ(grid.cellStyle(1, 1).foreColor, zero);   // the bread, bought at its sale price
    EXPECT_NE(grid.cellStyle(0, 1).foreColor, zero);   // the milk, sold at a profit
}

// The end of the program offers the reserve copy of a file database when the workstation asks
// for it (the routine the database commands use: declined here, the end goes on). A server
// database is never copied.
TEST_P(AssembledCommandsTest, TheReserveCopyAtTheEndIsOfferedForAFileDatabase)
{
    for (const bool wanted : {false, true}) {
        SCOPED_TRACE(wanted);
        setParam(QStringLiteral("SaveDataBaseCopyOnExit"), wanted);
        Program p = start();
        p.run->host.messages.clear();
        p.run->host.answers.enqueue(vbNo);
        EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
        const bool offered = wanted && engine() == Engine::SQLite;
        EXPECT_EQ(p.run->host.numbers(), offered ? QList<int>{Msg::ReserveCopyOnExit} : QList<int>{});
        EXPECT_EQ(journalCount(QStringLiteral("End")), wanted ? 2 : 1);
    }
}

// The error report on demand writes the present state to report.txt and says so in the status
// bar; nothing else changes.
TEST_P(AssembledCommandsTest, TheErrorReportOnDemandWritesTheState)
{
    Program p = start();
    p.run->ctx.state().setActiveDocNumber(m_books.sale);
    p.window->dispatcher().doActiveMenu(kErrorReport);
    QFile report(dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("CurrentFunction=doActiveMenu")));
    EXPECT_TRUE(text.contains(QStringLiteral("ActiveDocNumber %1").arg(m_books.sale)));
    EXPECT_TRUE(p.run->host.messages.isEmpty());
    EXPECT_TRUE(p.window->paneText()->text().contains(QStringLiteral("error report")));
}

// A command acts on the document of the window it came from, whatever document the other
// window open beside it left current.
TEST_P(AssembledCommandsTest, ACommandActsOnItsOwnWindowsDocument)
{
    // An empty line in each document, for the clearing of empty lines.
    for (int doc : {m_books.purchase, m_books.sale})
        insert(QStringLiteral("list"), QStringLiteral("list_number"),
               {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("kol"), 0}});
    Program p = start();
    WaybillWindow* purchase = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_TRUE(purchase && sale);
    auto* purchaseFrame = qobject_cast<QMdiSubWindow*>(purchase->parentWidget());
    const auto fromThePurchaseWindow = [&] {
        p.window->mdiArea()->setActiveSubWindow(purchaseFrame);
        purchaseFrame->showMaximized();
        QTest::qWait(20);
        // As the sales window, active last, left it.
        p.run->ctx.state().setActiveDocNumber(m_books.sale);
        refreshCommands(*p.window);
    };
    const auto count = [&](int doc, const QString& where) {
        return scalar(QStringLiteral("select count(*) from list where nakl_number=? and %1").arg(where), {doc}).toInt();
    };

    fromThePurchaseWindow();
    ASSERT_TRUE(chooseInContextMenu(lineGrid(*purchase), kAddLinkedTare));
    EXPECT_EQ(count(m_books.purchase, QStringLiteral("tovar_number=%1").arg(m_books.crate)), 1);
    EXPECT_EQ(count(m_books.sale, QStringLiteral("tovar_number=%1").arg(m_books.crate)), 0);

    fromThePurchaseWindow();
    ribbon::RibbonControl* clear = ribbonControl(*p.window, kClearNullRecords);
    ASSERT_TRUE(clear && clear->isEnabled());
    p.run->host.answers.enqueue(vbOK);
    clear->execute();
    QTest::qWait(20);
    EXPECT_EQ(count(m_books.purchase, QStringLiteral("kol=0")), 0);
    EXPECT_EQ(count(m_books.sale, QStringLiteral("kol=0")), 1);
}

// A document window closed from its tab takes its workspace tab and its ribbon tabs with it;
// the ribbon follows the window left active, and the window opened again brings them back.
TEST_P(AssembledCommandsTest, AClosedWindowTakesItsTabsWithIt)
{
    Program p = start();
    WaybillWindow* purchase = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_TRUE(purchase && sale);
    QMdiArea* area = p.window->mdiArea();
    auto* saleFrame = qobject_cast<QMdiSubWindow*>(sale->parentWidget());
    QTabBar* tabs = area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(saleFrame && tabs);
    const auto tabShown = [&](QMdiSubWindow* frame) {
        const int at = area->subWindowList(QMdiArea::CreationOrder).indexOf(frame);
        return at >= 0 && at < tabs->count() && tabs->isTabVisible(at);
    };
    // The ribbon tabs shown under a context caption.
    const auto contextTabs = [&] {
        QStringList out;
        for (ribbon::RibbonTab* tab : p.window->ribbonBar()->tabs())
            if (tab->isVisible() && !tab->contextCaption().isEmpty())
                out << tab->contextCaption().trimmed();
        out.removeDuplicates();
        return out;
    };
    ASSERT_TRUE(tabShown(saleFrame));
    ASSERT_EQ(contextTabs(), QStringList{QStringLiteral("Sales Invoice")});
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    const auto shot = [&](const char* name) {
        if (!shots.isEmpty() && engine() == Engine::SQLite)
            p.window->grab().save(shots + QStringLiteral("/closing_%1.png").arg(QLatin1String(name)));
    };
    shot("both_open");

    // Closed with the tab's close button.
    emit tabs->tabCloseRequested(int(area->subWindowList(QMdiArea::CreationOrder).indexOf(saleFrame)));
    QTest::qWait(50);
    refreshCommands(*p.window);
    EXPECT_FALSE(saleFrame->isVisible());
    EXPECT_FALSE(tabShown(saleFrame));
    EXPECT_EQ(contextTabs(), QStringList{QStringLiteral("Purchase Invoice")});
    EXPECT_EQ(area->activeSubWindow(), purchase->parentWidget());
    EXPECT_TRUE(p.window->ribbonBar()->selectedTab()->isVisible());
    // The commands act on the window left active.
    EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("nakl_prihod"));
    EXPECT_EQ(recorded(p.run->ctx.state()).ActiveDocNumber, m_books.purchase);
    shot("sale_closed");

    // The last one closed: no context tab, a visible tab selected.
    purchase->close();
    QTest::qWait(50);
    refreshCommands(*p.window);
    EXPECT_TRUE(contextTabs().isEmpty());
    EXPECT_TRUE(p.window->ribbonBar()->selectedTab()->isVisible());
    shot("all_closed");

    // Opened again, the sales invoice has its tab and its ribbon tabs back.
    ASSERT_EQ(open(p, QStringLiteral("nakl_rashod"), m_books.sale), sale);
    refreshCommands(*p.window);
    EXPECT_TRUE(tabShown(saleFrame));
    EXPECT_EQ(contextTabs(), QStringList{QStringLiteral("Sales Invoice")});
}

// Opened from the register, the stock card puts the main ribbon's Actions tab in front: its
// commands (documents, copy, refresh) act on the card's lists.
TEST_P(AssembledCommandsTest, TheStockCardBringsTheActionsTabForward)
{
    constexpr int kActionsTab = 5040;
    Program p = start();
    ribbon::RibbonBar* ribbon = p.window->ribbonBar();
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), WindowNames::StockRegister));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded(p.run->ctx.state()).ActiveReestrNumber > 0; }, 30000));
    for (ribbon::RibbonTab* tab : ribbon->tabs())
        if (tab->id() != kActionsTab && tab->isVisible()) {
            ribbon->setSelectedTab(tab);
            break;
        }
    ASSERT_NE(ribbon->selectedTab()->id(), kActionsTab);
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), QStringLiteral("reestr_card")));
    QTest::qWait(50);
    EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("reestr_card"));
    EXPECT_EQ(ribbon->selectedTab()->id(), kActionsTab);
}

// The bread was made of milk on the production act. On the bread's stock card the user turns
// to the detailed movements and clicks the expand mark of the act's receipt: the calculation
// drops down under it as the card lays it out, the act and the product named on it, and the
// ribbon's grid commands (Grid Preview, the column entries) act on it.
TEST_P(AssembledCommandsTest, TheStockCardsCalculationDropsDownReadableAndTakesTheGridCommands)
{
    const Books& b = m_books;
    mainDb()->execute(QStringLiteral("update tovar set tovar_type=1 where tovar_number=?"), {b.bread});
    const auto batchOf = [&](int goods) { return scalar(QStringLiteral("select reestr_number from reestr where tovar_number=?"), {goods}).toInt(); };
    const int line = scalar(QStringLiteral("select list_number from list where nakl_number=?"), {b.production}).toInt();
    for (const auto& [batch, direction, kol] : {std::tuple{batchOf(b.bread), -1, 2.0}, {batchOf(b.milk), 0, 1.0}})
        insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
               {{QStringLiteral("reestr_number"), batch}, {QStringLiteral("nakl_number"), b.production}, {QStringLiteral("list_number"), line},
                {QStringLiteral("nakl_type"), 17}, {QStringLiteral("rash_prih"), direction}, {QStringLiteral("kol"), kol},
                {QStringLiteral("date_move"), QDateTime(QDate::currentDate(), QTime(10, 0))}});
    Program p = start();
    ASSERT_TRUE(MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), StockCardWindow::kName, batchOf(b.bread)));
    QTest::qWait(50);
    auto* card = p.window->mdiArea()->findChild<StockCardWindow*>();
    ASSERT_NE(card, nullptr);
    card->tabs()->setCurrentIndex(StockCardWindow::Movements);
    card->inDetail()->click();
    QTest::qWait(50);
    DataGrid& moves = *card->movements();
    ASSERT_EQ(moves.recordRowCount(), 1);
    clickExpandMark(moves, 0);
    QTest::qWait(50);
    CalculationGrid& calc = *card->calculation();
    ASSERT_TRUE(calc.link()->isOpen());
    DataGrid& components = *calc.grid();
    ASSERT_EQ(components.recordRowCount(), 1);
    EXPECT_EQ(components.fieldValue(0, QStringLiteral("tovar_name")).toString(), QStringLiteral("Milk 1 l"));
    EXPECT_EQ(components.width(), moves.width() - toPixels(card, 600));
    EXPECT_EQ(components.window()->contentsRect().height(), moves.height() / 2);
    EXPECT_EQ(rowsShownWhole(components), 1);
    EXPECT_EQ(dropCaption(components), QStringLiteral("Production No. M-1 Product Calculation for 'Bread'"));
    EXPECT_EQ(activeGrid(p.window->mdiArea()), &components);
    snapScreen(*components.window(), "assembled_card_calculation");
}

// A new user draws a report with the designer's tabs on the main window's ribbon: a text box
// and a bar code from the toolbox, the text bold and centred, a group, a landscape page with
// narrow margins; switching to another window takes the tabs away and back.
TEST_P(AssembledCommandsTest, ANewUserDrawsAReportWithTheDesignersTabs)
{
    Program p = start();
    MainWindow& w = *p.window;
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, w.windows(), QStringLiteral("ReportDesigner")));
    QTest::qWait(50);
    QMdiSubWindow* frame = w.mdiArea()->activeSubWindow();
    auto* designer = frame ? qobject_cast<ReportDesigner*>(frame->widget()) : nullptr;
    ASSERT_NE(designer, nullptr);
    frame->showMaximized();
    ribbon::RibbonBar* ribbon = w.ribbonBar();
    ASSERT_EQ(ribbon->selectedTab()->id(), 1000);
    const auto run = [&](int id) {
        ribbon::RibbonControl* c = ribbonControl(w, id);
        ASSERT_NE(c, nullptr) << id;
        ASSERT_TRUE(c->isEnabled()) << id;
        c->execute();
        QTest::qWait(20);
    };
    const auto clickAt = [&](QObject* section, QPointF at) {
        DesignCanvas& canvas = designer->canvas();
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, canvas.mapFromScene(canvas.scenePointOf(section, at)));
        QTest::qWait(20);
    };
    report::Report& r = designer->document().report();
    report::ReportSection* detail = r.detailByName();
    run(1027);
    clickAt(detail, QPointF(1800, 90));
    report::ReportControl* box = detail->controls().last();
    ASSERT_EQ(box->kind(), report::ControlKind::Field);
    run(1007);
    run(1024);
    auto* text = qobject_cast<report::TextControl*>(box);
    EXPECT_TRUE(text->font()->bold());
    EXPECT_EQ(text->alignment(), report::AlignCenter);
    run(1063);
    run(1034);
    clickAt(detail, QPointF(5400, 90));
    EXPECT_EQ(detail->controls().last()->kind(), report::ControlKind::Barcode);
    run(1070);
    run(1073);
    EXPECT_EQ(r.pageSettings()->orientation(), report::OrientationLandscape);
    EXPECT_NEAR(r.pageSettings()->leftMargin(), 5 * 1440 / 25.4, 1e-6);
    EXPECT_TRUE(designer->document().modified());
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    const auto shot = [&](const char* name) {
        if (!shots.isEmpty() && engine() == Engine::SQLite)
            w.grab().save(shots + QStringLiteral("/designer_%1.png").arg(QLatin1String(name)));
    };
    shot("drawn");
    for (ribbon::RibbonTab* tab : ribbon->tabs())
        if (tab->id() == 1043)
            ribbon->setSelectedTab(tab);
    QTest::qWait(30);
    shot("page_setup");

    // Another window active: the tabs go; back again, they return with the page as it is.
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, w.windows(), WindowNames::StockRegister));
    QTest::qWait(50);
    EXPECT_EQ(ribbonControl(w, 1070), nullptr);
    w.mdiArea()->setActiveSubWindow(frame);
    QTest::qWait(50);
    ASSERT_NE(ribbonControl(w, 1070), nullptr);
    EXPECT_TRUE(ribbonControl(w, 1070)->isChecked());
    // Closed without saving, on the question about the changes.
    p.run->host.answers.enqueue(vbNo);
    frame->close();
    QTest::qWait(50);
    EXPECT_TRUE(p.run->host.numbers().contains(Msg::DesignerSaveChanges));
    EXPECT_EQ(ribbonControl(w, 1070), nullptr);
}

// A document deleted from the journal while its window is open: the window closes, its pending
// line unsaved, and the clerk reads no engine's text, neither then nor when the program ends.
TEST_P(AssembledCommandsTest, ADocumentDeletedFromTheJournalClosesItsWindow)
{
    Program p = start();
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(sale, nullptr);
    auto* saleFrame = qobject_cast<QMdiSubWindow*>(sale->parentWidget());
    // A quantity typed and left in the line, as the clerk went to the journal.
    DataGrid& lines = lineGrid(*sale);
    lines.setRow(0);
    lines.setCol(lines.columnByField(QStringLiteral("kol"))->index());
    lines.setFocus();
    QTest::keyClicks(&lines, QStringLiteral("5"));
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), QStringLiteral("nakl_list")));
    auto* journal = p.window->findChild<JournalWindow*>();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
    DataGrid& rows = *journal->list();
    for (int r = 0; r < rows.recordRowCount(); ++r)
        if (journal->documentAt(r) == m_books.sale)
            rows.setRow(r);
    ASSERT_EQ(journal->documentAt(rows.row()), m_books.sale);
    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    refreshCommands(*p.window);
    ribbon::RibbonControl* del = ribbonControl(*p.window, kDelete);
    ASSERT_TRUE(del && del->isEnabled());
    del->execute();
    QTest::qWait(50);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteSelectedDocumentsQuestion});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {m_books.sale}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {m_books.sale}).toInt(), 0);
    EXPECT_FALSE(saleFrame->isVisible());
    EXPECT_FALSE(sale->isShowingDocument());
    // Nothing is left to fail at the end either.
    p.run->host.messages.clear();
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    EXPECT_TRUE(p.run->host.plainTexts().isEmpty()) << p.run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("report.txt"))));
}

// A document deleted on another workstation while its window waits behind another: when the
// clerk comes back to it, the window says so and closes, unsaved.
TEST_P(AssembledCommandsTest, AWindowWhoseDocumentWasDeletedElsewhereSaysSoAndCloses)
{
    Program p = start();
    WaybillWindow* purchase = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_TRUE(purchase && sale);
    auto c = mainDb();
    c->execute(QStringLiteral("delete from list where nakl_number=?"), {m_books.purchase});
    c->execute(QStringLiteral("delete from nakl where nakl_number=?"), {m_books.purchase});
    p.run->host.messages.clear();
    auto* frame = qobject_cast<QMdiSubWindow*>(purchase->parentWidget());
    p.window->mdiArea()->setActiveSubWindow(frame);
    QTest::qWait(50);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::EditedDocumentDeleted});
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {m_books.purchase}).toInt(), 0);
    p.run->host.messages.clear();
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    EXPECT_TRUE(p.run->host.plainTexts().isEmpty()) << p.run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

// With "Close Document after Approve" on, the approved document's window goes with its tab;
// nothing comes back of it, and the program ends without a word from the engine.
TEST_P(AssembledCommandsTest, ADocumentClosedAfterItsApprovalLeavesNoTabBehind)
{
    setParam(QStringLiteral("close_approve"), true);
    Program p = start();
    QMdiArea* area = p.window->mdiArea();
    QTabBar* tabs = area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tabs, nullptr);
    const auto shownTabs = [&] {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                out << tabs->tabText(i);
        return out;
    };
    const struct {
        QString window;
        int doc;
        QList<int> messages;
    } cases[] = {
        {QStringLiteral("nakl_prihod"), m_books.purchase, {Msg::ApproveDocumentQuestion, Msg::DocumentApprovedDone}},
        {QStringLiteral("nakl_rashod"), m_books.sale, {Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        WaybillWindow* window = open(p, c.window, c.doc);
        ASSERT_NE(window, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        const QStringList before = shownTabs();
        p.run->host.messages.clear();
        p.run->host.answers.enqueue(vbOK);
        refreshCommands(*p.window);
        ribbon::RibbonControl* approve = ribbonControl(*p.window, Cmd::Approve);
        ASSERT_TRUE(approve && approve->isEnabled());
        approve->execute();
        QTest::qWait(100);
        EXPECT_EQ(p.run->host.numbers(), c.messages);
        EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {c.doc}).toInt(), 1);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(shownTabs().size(), before.size() - 1) << shownTabs().join(QLatin1Char('|')).toStdString();
        // Whatever window is active next, the approved one stays closed.
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->isVisible())
                area->setActiveSubWindow(sub);
        QTest::qWait(50);
        EXPECT_FALSE(frame->isVisible());
    }
    p.run->host.messages.clear();
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    EXPECT_TRUE(p.run->host.plainTexts().isEmpty()) << p.run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("report.txt"))));
}

// A new document the clerk leaves empty does not stay in the books, whether its window is
// closed or the program ends with it open; one with a line (a cash document: an amount) stays.
// The goods card's new item left unsaved goes the same way, the one saved before Save And New
// stays.
TEST_P(AssembledCommandsTest, AnEmptyNewDocumentOrItemLeftByTheClerkIsNotKept)
{
    const int documents = scalar(QStringLiteral("select count(*) from nakl")).toInt();
    const int goods = scalar(QStringLiteral("select count(*) from tovar")).toInt();
    mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=1"));
    {
        Program p = start();
        const struct {
            CommandId command;
            bool withLine;
        } cases[] = {{Cmd::NewSalesInvoice, false}, {Cmd::NewPurchaseInvoice, false}, {Cmd::NewPayInSlip, false},
                     {Cmd::NewSalesInvoice, true},  {Cmd::NewPayInSlip, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << (c.withLine ? " with a line" : " empty"));
            // The store chosen, as in the register's tree.
            p.run->ctx.setActivePointNumber(m_books.store);
            refreshCommands(*p.window);
            ribbon::RibbonControl* command = ribbonControl(*p.window, c.command);
            ASSERT_TRUE(command && command->isEnabled());
            command->execute();
            QTest::qWait(50);
            const int made = recorded(p.run->ctx.state()).ActiveDocNumber;
            ASSERT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {made}).toInt(), 1) << p.run->host.numbers().value(0);
            if (c.withLine && c.command == Cmd::NewPayInSlip) {
                // A cash document's content is its amount, typed as the clerk types it.
                auto* cash = p.window->findChild<CashOrderWindow*>();
                ASSERT_NE(cash, nullptr);
                cash->summa()->setFocus();
                QTest::keyClick(cash->summa()->text1(), Qt::Key_Backspace);
                QTest::keyClicks(cash->summa()->text1(), QStringLiteral("25"));
                QTest::qWait(20);
            } else if (c.withLine) {
                insert(QStringLiteral("list"), QStringLiteral("list_number"),
                       {{QStringLiteral("nakl_number"), made}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("kol"), 1}});
            }
            p.window->mdiArea()->currentSubWindow()->close();
            QTest::qWait(50);
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {made}).toInt(), c.withLine ? 1 : 0);
        }
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl")).toInt(), documents + 2);

        // Left open as the program ends.
        p.run->ctx.setActivePointNumber(m_books.store);
        refreshCommands(*p.window);
        ribbonControl(*p.window, Cmd::NewSalesInvoice)->execute();
        QTest::qWait(50);
        ASSERT_EQ(scalar(QStringLiteral("select count(*) from nakl")).toInt(), documents + 3);

        // The goods card: the item saved stays, the next one Save And New made is left.
        p.window->dispatcher().doActiveMenu(Cmd::Goods);
        QTest::qWait(20);
        p.window->dispatcher().doActiveMenu(Cmd::NewGoodsItem);
        QTest::qWait(50);
        auto* card = p.window->findChild<GoodsCardWindow*>();
        ASSERT_NE(card, nullptr);
        card->nameBox()->setText(QStringLiteral("Honey"));
        refreshCommands(*p.window);
        ribbon::RibbonControl* saveAndNew = ribbonControl(*p.window, Cmd::SaveAndNew);
        ASSERT_TRUE(saveAndNew && saveAndNew->isEnabled());
        saveAndNew->execute();
        QTest::qWait(50);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from tovar")).toInt(), goods + 2);
        qobject_cast<QMdiSubWindow*>(card->parentWidget())->close();
        QTest::qWait(50);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from tovar")).toInt(), goods + 1);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from tovar where tovar_name='Honey'")).toInt(), 1);
        p.run->host.messages.clear();
        EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl")).toInt(), documents + 2);
}

// A price level chosen from the ribbon of a revaluation act: its progress pane is painted while
// the tool runs, and afterwards the status bar keeps the tool's count, although the ribbon's
// handler refreshes the window after the tool. Once the user has clicked, a refresh clears it.
TEST_P(AssembledCommandsTest, APriceLevelFromTheRibbonPaintsItsProgressAndLeavesItsCount)
{
    // The paints of a widget while it is visible.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible())
                ++paints;
            return false;
        }
    };
    Program p = start();
    WaybillWindow* act = open(p, QStringLiteral("akt_per"), m_books.act);
    ASSERT_TRUE(act);
    refreshCommands(*p.window);
    QLabel* text = p.window->statusPanes().text();
    QProgressBar* pane = p.window->statusPanes().progress();
    ASSERT_TRUE(text && pane);
    PaintCount count;
    pane->installEventFilter(&count);
    ribbon::RibbonControl* level = ribbonControl(*p.window, Cmd::FirstPriceLevel);
    ASSERT_TRUE(level && level->isEnabled());
    // For a look at the screen: the window as the tool's progress paints it, and afterwards.
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    const auto shot = [&](const QString& name) {
        if (!shots.isEmpty())
            p.window->grab().save(shots + QStringLiteral("/price_level_%1.png").arg(name));
    };
    if (!shots.isEmpty())
        QTimer::singleShot(0, p.window.get(), [&] { shot(QStringLiteral("running")); });
    level->execute();
    QTest::qWait(50);
    shot(QStringLiteral("after"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pane->removeEventFilter(&count);
    EXPECT_GT(count.paints, 0);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(text->text(), QStringLiteral("Records Affected: 1 All Records: 1"));
    // Level 1 is the goods card's price.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn_after from list where nakl_number=?"), {m_books.act}).toDouble(), 20.0);

    DataGrid& grid = lineGrid(*act);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(grid.columnViewportPosition(1) + 5, grid.rowViewportPosition(0) + 5));
    QTest::qWait(20);
    EXPECT_EQ(text->text(), QStringLiteral("Records Affected: 1 All Records: 1"));
    act->DataRefresh();
    QTest::qWait(20);
    EXPECT_EQ(text->text(), QString());
}

ORV_ON_BOTH_ENGINES(AssembledCommandsTest);

} // namespace

// A settlement card is made for one client: its new cash documents name that client, however
// another window changed the current client after the card opened.
TEST_P(AssembledCommandsTest, TheSettlementCardsCommandsActOnItsOwnClient)
{
    mainDb()->execute(QStringLiteral("update \"user\" set settlements_access=1, cli_zad=1, cli_sprav=1"));
    Program p = start();
    p.run->ctx.setActivePointNumber(m_books.store);
    // The client list on a client's row: Client Settlements opens that client's card.
    const auto clientListOn = [&](int client) {
        p.window->dispatcher().doActiveMenu(Cmd::Clients);
        QTest::qWait(20);
        QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow();
        auto* grid = sub ? sub->widget()->findChild<DataGrid*>(QStringLiteral("list_client")) : nullptr;
        if (!grid)
            return false;
        for (int row = 0; row < grid->recordRowCount(); ++row) {
            if (grid->fieldValue(row, QStringLiteral("point_number")).toInt() == client) {
                grid->setRow(row);
                QTest::qWait(20);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(clientListOn(m_books.client));
    p.window->dispatcher().doActiveMenu(Cmd::ClientSettlements);
    QTest::qWait(20);
    QWidget* card = p.window->windows().loaded(QStringLiteral("vzr")) ? p.window->mdiArea()->activeSubWindow() : nullptr;
    ASSERT_NE(card, nullptr);
    for (CommandId id : {Cmd::NewPayInSlip, Cmd::NewPaymentOrder, Cmd::NewWriteOff}) {
        SCOPED_TRACE(id);
        // The client list visited meanwhile, on another client.
        ASSERT_TRUE(clientListOn(m_books.cardHolder));
        p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(card));
        QTest::qWait(20);
        refreshCommands(*p.window);
        ribbon::RibbonControl* command = ribbonControl(*p.window, id);
        ASSERT_TRUE(command && command->isEnabled());
        const int before = scalar(QStringLiteral("select coalesce(max(nakl_number), 0) from nakl")).toInt();
        command->execute();
        QTest::qWait(20);
        const int made = scalar(QStringLiteral("select coalesce(max(nakl_number), 0) from nakl")).toInt();
        ASSERT_GT(made, before) << p.run->host.messages.size() << " " << p.run->ctx.activePointNumber() << " "
                                << qPrintable(p.run->ctx.ui.activeFormName()) << " " << p.run->host.messages.value(0).text.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {made}).toInt(), m_books.client);
    }
}

// Delete in the goods list follows the pane that has the focus: on the goods it is on; on the
// category tree only for a category that can go (not the root, nothing under it).
TEST_P(AssembledCommandsTest, DeleteInTheGoodsListFollowsTheFocusedPane)
{
    const int empty = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Empty shelf")}, {QStringLiteral("top_kat"), 0}});
    Program p = start();
    p.window->dispatcher().doActiveMenu(Cmd::Goods);
    QTest::qWait(20);
    auto* list = p.window->findChild<GoodsListWindow*>();
    ASSERT_NE(list, nullptr);
    QTreeWidget* tree = list->categoryTree();
    const auto deleteOn = [&](QWidget* focused, QTreeWidgetItem* node) {
        if (node)
            tree->setCurrentItem(node);
        focused->setFocus();
        QTest::qWait(20);
        refreshCommands(*p.window);
        ribbon::RibbonControl* command = ribbonControl(*p.window, kDelete);
        EXPECT_NE(command, nullptr);
        return command && command->isEnabled();
    };
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    QTreeWidgetItem* leaf = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("Empty shelf"))
            leaf = *it;
    ASSERT_NE(leaf, nullptr) << empty;
    EXPECT_FALSE(deleteOn(tree, root));
    EXPECT_TRUE(deleteOn(tree, leaf));
    EXPECT_TRUE(deleteOn(list->goodsGrid(), nullptr));
    EXPECT_FALSE(deleteOn(tree, root));
}

// A clerk without the roll-back right who presses Roll Back in an approved document's window is
// told only that the right is missing: no question first, whatever the kind of the document
// (a purchase revaluation in the act window too), and the document stays approved.
TEST_P(AssembledCommandsTest, RollBackWithoutTheRightAsksNothing)
{
    mainDb()->execute(QStringLiteral("update user_rights set \"01rollback\"=0, \"04rollback\"=0, \"14rollback\"=0, \"17rollback\"=0"));
    const int purchaseRevaluation = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                                           {{QStringLiteral("nakl_type"), 14}, {QStringLiteral("doc_number"), QStringLiteral("RP-1")},
                                            {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), m_books.store},
                                            {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                                            {QStringLiteral("date_utv"), QDateTime(QDate::currentDate(), QTime(0, 0))}, {QStringLiteral("utv"), 0}});
    mainDb()->execute(QStringLiteral("update nakl set utv=1"));
    Program p = start();
    const struct {
        const char* what;
        QString window;
        int doc;
    } cases[] = {
        {"purchase invoice", QStringLiteral("nakl_prihod"), m_books.purchase},
        {"revaluation act", QStringLiteral("akt_per"), m_books.act},
        {"purchase revaluation", QStringLiteral("akt_per"), purchaseRevaluation},
        {"production act", QStringLiteral("ProdAct"), m_books.production},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open(p, c.window, c.doc), nullptr);
        p.run->host.messages.clear();
        p.run->host.answers.enqueue(vbOK);
        refreshCommands(*p.window);
        ribbon::RibbonControl* rollBack = ribbonControl(*p.window, Cmd::RollBack);
        ASSERT_TRUE(rollBack && rollBack->isEnabled());
        rollBack->execute();
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::NoRightRollBack});
        EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {c.doc}).toInt(), 1);
        p.run->host.answers.clear();
    }
    p.run->host.messages.clear();
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
}
