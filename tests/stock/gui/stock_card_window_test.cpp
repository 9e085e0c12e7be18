/*
 * Opens the stock card of a batch in an MDI workspace, with a window registry, a fake shell and a
 * test database behind it, and checks what the card shows, saves and refreshes. The fixture opens
 * cards through the menu code; the tests then call the card's handlers or click its controls and
 * compare grids, fields, recorded state and database rows with the data they stored. Movement rows
 * depend on the period and the detail box, so both are set before rows are read. The
 * produced-goods tests first build two production acts, one feeding the other, and then open the
 * nested calculation grids from the movements.
 */
#include "support/working_state_probe.h"
#include "orvfield/orvtextbox.h"
#include "windowkit/command_window_members.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "windowkit/gui/document_tools_gui.h"
#include "support/gui/child_grid_probe.h"
#include "support/gui/fake_window_shell.h"
#include "ui/gui/grid_controls.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/child_grid.h"
#include "stock/gui/calculation_grid.h"
#include "stock/gui/stock_card_window.h"
#include "stock/gui/stock_program_window.h"
#include "stock/stock_card_fixture.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace orv::test {
namespace {

// The name the card is registered, reopened and looked up under. It is also the active form name
// during the tests: the refresh timer is expected to stop once another name stands there.
const QString kCard = QStringLiteral("reestr_card");

// The shell is handed to the windows by pointer, so it has to outlive them. It does, because
// TearDown destroys the registry and the workspace while the shell is still a member of the
// fixture object.
class StockCardWindowTest : public StockCardFixture {
protected:
    void SetUp() override
    {
        StockCardFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked about here before the context and the database are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        workspace = std::make_unique<QMdiArea>();
        workspace->resize(1400, 900);
        workspace->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(workspace.get()));
        windows = std::make_unique<WindowRegistry>();
        StockRegisterServices services;
        services.shell = &shell;
        defineStockWindows(*windows, ctx(), workspace.get(), services);
        ui().activeForm = kCard;
        // Gives the tea batch a known comment and minimum for the card to show and change. The
        // north tea's comment stays null, which later proves that a save touched one batch.
        db().execute(QStringLiteral("update reestr set comment='old', kol_min=1, cena_rozn=12 where reestr_number=?"), {teaBatch});
    }
    void TearDown() override
    {
        // The windows go before the base TearDown, while the context they were defined with is
        // still in place. Left to the member destructors, they would go only after it.
        windows.reset();
        workspace.reset();
        StockCardFixture::TearDown();
    }
    StockCardWindow* card() { return workspace->findChild<StockCardWindow*>(); }
    // Looks the card up again after every opening, because a reopening may put another window in
    // place of the earlier one. Work with the reference returned last.
    StockCardWindow& open(int batch)
    {
        EXPECT_TRUE(MenuCompiler::reopenOnRecord(ctx(), *windows, kCard, batch));
        QCoreApplication::processEvents();
        return *card();
    }
    // The green tea becomes a produced item: made of syrup and cola on A-2, the syrup (produced
    // too) of cola on A-1. Answers the tea's goods item.
    int produceTeaOfSyrupAndCola()
    {
        // The act lines and captions need the goods item, while the fixture knows the batch, so
        // the item is read from the batch. Type 1 makes it a produced item; the test that needs it
        // bought again sets the type back to 0.
        const int greenTea = db().scalar(QStringLiteral("select tovar_number from reestr where reestr_number=?"), {teaBatch}).toInt();
        db().execute(QStringLiteral("update tovar set tovar_type=1 where tovar_number=?"), {greenTea});
        const int syrupBatch = batch(QStringLiteral("east syrup"), east, goods(QStringLiteral("Syrup"), drinks, {{QStringLiteral("tovar_type"), 1}}), 1);
        const int colaBatch = batches.value(QStringLiteral("east cola"));
        // Writes one component taken by a production line: listNumber is the line that took it,
        // fromBatch the batch it came from. fromLine is the production line that made the
        // component, or 0 for a bought one, and this is what a deeper calculation can follow.
        const auto issue = [this](int doc, int listNumber, int fromBatch, double kol, double cost, int fromLine) {
            addRow(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
                   {{QStringLiteral("reestr_number"), fromBatch}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("list_number"), listNumber},
                    {QStringLiteral("nakl_type"), 17}, {QStringLiteral("rash_prih"), 0}, {QStringLiteral("kol"), kol}, {QStringLiteral("cena_opt"), cost},
                    {QStringLiteral("list_prih_number"), fromLine}, {QStringLiteral("date_move"), QDateTime(QDate(2024, 3, 10), QTime(12, 0))}});
        };
        // A-1 has to be written before A-2, because the syrup taken in A-2 names the line of A-1
        // that produced it.
        const int a1 = document(17, east, east, QStringLiteral("A-1"), QDate(2024, 3, 8));
        const int syrupLine = line(a1, 1, 1, {{QStringLiteral("reestr_number"), syrupBatch}});
        issue(a1, syrupLine, colaBatch, 2, 3, 0);
        const int a2 = document(17, east, east, QStringLiteral("A-2"), QDate(2024, 3, 10));
        const int teaLine = line(a2, 4, 4);
        move(a2, teaLine, -1, 4, QDate(2024, 3, 10));
        // The tea's line takes 1 syrup at 10 and 3 cola at 2, so its calculation should list sums
        // of 10 and 6. The syrup's own line took 2 cola at 3, which gives 6 one level down.
        issue(a2, teaLine, syrupBatch, 1, 10, syrupLine);
        issue(a2, teaLine, colaBatch, 3, 2, 0);
        return greenTea;
    }
    // The card of the batch on its movements tab, over March and April 2024.
    StockCardWindow& openMovementsOfMarch(int batch)
    {
        StockCardWindow& w = open(batch);
        w.tabs()->setCurrentIndex(StockCardWindow::Movements);
        w.setStartDate(QDateTime(QDate(2024, 3, 1), QTime()));
        w.setEndDate(QDateTime(QDate(2024, 4, 30), QTime()));
        // Reads the movements for the dates just set. The acts of 8 and 10 March fall inside the
        // period.
        w.do_c_m_q();
        return w;
    }
    // Compares as text, so a number and its string form match whatever type the engine returns.
    // Gives the first matching row, or -1 if there is none; a document with several rows is found
    // at its first.
    static int rowOf(DataGrid& g, const QString& field, const QVariant& value)
    {
        for (int r = 0; r < g.recordRowCount(); ++r)
            if (g.fieldValue(r, field).toString() == value.toString())
                return r;
        return -1;
    }
    QStringList docsOf(DataGrid& grid)
    {
        QStringList out;
        for (int r = 0; r < grid.recordRowCount(); ++r)
            out << grid.fieldValue(r, QStringLiteral("doc_number")).toString();
        // Sorted so that the expected lists don't depend on the grid's order. Duplicates stay,
        // which lets a test see that a document has split into several rows.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::unique_ptr<QMdiArea> workspace;
    std::unique_ptr<WindowRegistry> windows;
    FakeWindowShell shell;
};

TEST_P(StockCardWindowTest, ShowsItsBatchAndSavesOnlyItsCommentAndMinimum)
{
    StockCardWindow& w = open(teaBatch);
    EXPECT_EQ(w.field(QStringLiteral("tovar_name"))->text(), QStringLiteral("Green tea"));
    EXPECT_EQ(w.field(QStringLiteral("name_point"))->text(), QStringLiteral("East"));
    EXPECT_EQ(w.field(QStringLiteral("kat_path"))->text(), QStringLiteral("\\Food\\Drinks\\Tea"));
    EXPECT_EQ(w.field(QStringLiteral("izmer_name"))->text(), QStringLiteral("pcs"));
    EXPECT_EQ(w.comment()->text(), QStringLiteral("old"));
    EXPECT_DOUBLE_EQ(w.minimumQuantity()->Value(), 1);
    // What remains of the purchase line (3 at 7) prices the batch.
    EXPECT_EQ(w.field(QStringLiteral("cena_opt_mid"))->text(), formatCellValue(7.0, ctx().newValueFormat()));
    EXPECT_EQ(docsOf(*w.receipts()), QStringList{"P-1"});

    // Opening the card for another batch leaves one card, of that batch.
    open(batches.value(QStringLiteral("north tea")));
    EXPECT_EQ(workspace->findChildren<StockCardWindow*>().size(), 1);
    EXPECT_EQ(card()->batch(), batches.value(QStringLiteral("north tea")));

    // Takes a new reference, since the one from the first opening dates from before the card moved
    // to another batch.
    StockCardWindow& again = open(teaBatch);
    again.comment()->setText(QStringLiteral("keep cool"));
    // A negative minimum is entered on purpose: the database is expected to hold 0 after the save,
    // not -4.
    again.minimumQuantity()->setValue(-4);
    QPointer<StockCardWindow> gone(&again);
    again.btnApply_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(db().scalar(QStringLiteral("select comment from reestr where reestr_number=?"), {teaBatch}).toString(), QStringLiteral("keep cool"));
    EXPECT_EQ(db().scalar(QStringLiteral("select kol_min from reestr where reestr_number=?"), {teaBatch}).toDouble(), 0.0);
    EXPECT_TRUE(db().scalar(QStringLiteral("select comment from reestr where reestr_number=?"), {batches.value(QStringLiteral("north tea"))}).isNull());
}

// Follows one card through a narrow period, the detail box and the whole period, then through its
// tabs. S-1 has two movements of the batch: summed they make one row, in detail two.
TEST_P(StockCardWindowTest, MovementsFollowThePeriodAndTheDetailAndPrintOnlyFromTheirTab)
{
    StockCardWindow& w = open(teaBatch);
    w.setStartDate(QDateTime(QDate(2024, 3, 1), QTime()));
    w.setEndDate(QDateTime(QDate(2024, 3, 31), QTime()));
    w.do_c_m_q();
    EXPECT_EQ(docsOf(*w.movements()), (QStringList{"P-1", "S-1"}));
    // The click alone has to read the movements again, as no explicit read follows it. The list
    // grows from two rows to three.
    w.inDetail()->click();
    EXPECT_EQ(docsOf(*w.movements()), (QStringList{"P-1", "S-1", "S-1"}));
    w.btnAllPeriod_Click();
    // The whole period is taken from the batch's own movements: the end moves from 31 March to 2
    // April, and that brings in T-1.
    EXPECT_EQ(w.startDate().date(), QDate(2024, 3, 1));
    EXPECT_EQ(w.endDate().date(), QDate(2024, 4, 2));
    EXPECT_EQ(docsOf(*w.movements()), (QStringList{"P-1", "S-1", "S-1", "T-1"}));

    // Asks the registry's window for its page interface, the way code that doesn't know the card's
    // class would. The page number must follow the tab, with the movements as page 1.
    auto* pages = dynamic_cast<HasPages*>(windows->loaded(kCard));
    ASSERT_NE(pages, nullptr);
    w.tabs()->setCurrentIndex(StockCardWindow::Movements);
    EXPECT_EQ(pages->selectedPage(), 1);
    EXPECT_TRUE(w.printButton()->isEnabled());
    w.tabs()->setCurrentIndex(StockCardWindow::Reserve);
    EXPECT_FALSE(w.printButton()->isEnabled());
    // Changing the tab also changes the recorded active grid, so commands that read this state
    // would find the reserve list.
    EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("RezervList"));
}

// A produced item's receipt in the detailed movements opens the components its production line
// took, by name, captioned with the act and the product; a component that is itself produced
// opens its own calculation one level deeper. Issues, bought components and the summed
// movements open nothing.
TEST_P(StockCardWindowTest, AProducedItemsReceiptOpensTheComponentsOfItsProductionLine)
{
    const int greenTea = produceTeaOfSyrupAndCola();
    StockCardWindow& w = openMovementsOfMarch(teaBatch);
    CalculationGrid* calc = w.calculation();
    ASSERT_NE(calc, nullptr);
    DataGrid& moves = *w.movements();
    // Writes each component as name, quantity and purchase sum, such as "Cola 3=6", so that one
    // comparison covers the rows, their order and their amounts.
    const auto listed = [](DataGrid& g) {
        QStringList out;
        for (int r = 0; r < g.recordRowCount(); ++r)
            out << QStringLiteral("%1 %2=%3").arg(g.fieldValue(r, QStringLiteral("tovar_name")).toString())
                       .arg(g.fieldValue(r, QStringLiteral("kol")).toDouble())
                       .arg(g.fieldValue(r, QStringLiteral("Summa_opt")).toDouble());
        return out;
    };
    // Summed movements carry no calculation.
    EXPECT_FALSE(calc->isEnabled());
    EXPECT_FALSE(calc->link()->open(rowOf(moves, QStringLiteral("doc_number"), QStringLiteral("A-2"))));

    // The detail click reads the movements anew, so row numbers found earlier no longer count.
    // Each opening below looks its row up again for that reason.
    w.inDetail()->click();
    ASSERT_TRUE(calc->isEnabled());
    EXPECT_FALSE(calc->link()->open(rowOf(moves, QStringLiteral("doc_number"), QStringLiteral("S-1"))));
    ASSERT_TRUE(calc->link()->open(rowOf(moves, QStringLiteral("doc_number"), QStringLiteral("A-2"))));
    EXPECT_EQ(listed(*calc->grid()), (QStringList{"Cola 3=6", "Syrup 1=10"}));
    EXPECT_EQ(calc->grid()->windowTitle(), QStringLiteral("Production No. A-2 Product Calculation for 'Green tea'"));

    CalculationGrid* deeper = calc->deeper();
    ASSERT_NE(deeper, nullptr);
    // The cola was bought and its row names no production line, so nothing opens. The syrup's row
    // names the line of A-1 and opens.
    EXPECT_FALSE(deeper->link()->open(rowOf(*calc->grid(), QStringLiteral("tovar_name"), QStringLiteral("Cola"))));
    ASSERT_TRUE(deeper->link()->open(rowOf(*calc->grid(), QStringLiteral("tovar_name"), QStringLiteral("Syrup"))));
    EXPECT_EQ(listed(*deeper->grid()), (QStringList{"Cola 2=6"}));
    EXPECT_EQ(deeper->grid()->windowTitle(), QStringLiteral("Production No. A-1 Product Calculation for 'Syrup'"));
    // The nested grids are named after the grid they drop from and their level.
    EXPECT_EQ(calc->grid()->objectName(), QStringLiteral("Calculation"));
    EXPECT_EQ(deeper->grid()->objectName(), QStringLiteral("Calculation1"));
    // Closed from the inside out, because the deeper grid hangs on a row of the one above it.
    deeper->link()->close();
    calc->link()->close();

    // A bought item's movements have none, in detail too.
    db().execute(QStringLiteral("update tovar set tovar_type=0 where tovar_number=?"), {greenTea});
    // The type was changed in the database behind the open card, so the card is opened again to
    // read it.
    StockCardWindow& bought = open(teaBatch);
    bought.inDetail()->click();
    EXPECT_FALSE(bought.calculation()->isEnabled());
}

// The calculation drops down from the receipt's expand mark of the card as the user sees it: a
// little narrower than the movements and half their height, its rows readable, the act and the
// product named on the drop-down itself, and it becomes the grid the ribbon's grid commands
// act on. A component's own calculation drops down as large as the one it opens from.
TEST_P(StockCardWindowTest, TheReceiptsMarkDropsTheCalculationDownReadableCaptionedAndActive)
{
    produceTeaOfSyrupAndCola();
    StockCardWindow& w = openMovementsOfMarch(teaBatch);
    w.inDetail()->click();
    // Lets the pending layout and paint work finish, so that the expand mark is where the click
    // will land.
    QCoreApplication::processEvents();
    DataGrid& moves = *w.movements();
    CalculationGrid& calc = *w.calculation();
    ASSERT_TRUE(calc.isEnabled());
    clickExpandMark(moves, rowOf(moves, QStringLiteral("doc_number"), QStringLiteral("A-2")));
    ASSERT_TRUE(calc.link()->isOpen());
    DataGrid& components = *calc.grid();
    ASSERT_EQ(components.recordRowCount(), 2);
    // The 600 is in the units that toPixels converts for this window, so the expected width
    // follows the screen's resolution.
    EXPECT_EQ(components.width(), moves.width() - toPixels(&w, 600));
    EXPECT_EQ(components.window()->contentsRect().height(), moves.height() / 2);
    EXPECT_EQ(rowsShownWhole(components), 2);
    EXPECT_EQ(dropCaption(components), QStringLiteral("Production No. A-2 Product Calculation for 'Green tea'"));
    // The open drop-down must be the active grid in two places: for the workspace, and by name in
    // the recorded state.
    EXPECT_EQ(activeGrid(workspace.get()), &components);
    EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("Calculation"));
    snapScreen(*components.window(), "card_calculation");

    CalculationGrid& deeper = *calc.deeper();
    const int syrup = rowOf(components, QStringLiteral("tovar_name"), QStringLiteral("Syrup"));
    clickExpandMark(components, syrup);
    ASSERT_TRUE(deeper.link()->isOpen());
    // Opening the second drop-down must not close the first, although the focus has moved on to a
    // grid in a window of its own.
    EXPECT_TRUE(calc.link()->isOpen());
    // Under the row it opens from: the card has room for it below.
    EXPECT_EQ(deeper.grid()->window()->geometry().top(),
              components.viewport()->mapToGlobal(QPoint(0, components.rowViewportPosition(syrup) + components.rowHeight())).y());
    EXPECT_EQ(deeper.grid()->window()->contentsRect().size(), components.size());
    EXPECT_EQ(rowsShownWhole(*deeper.grid()), 1);
    EXPECT_EQ(dropCaption(*deeper.grid()), QStringLiteral("Production No. A-1 Product Calculation for 'Syrup'"));
    EXPECT_EQ(activeGrid(workspace.get()), deeper.grid());
    snapScreen(*deeper.grid()->window(), "card_calculation_deeper");
}

TEST_P(StockCardWindowTest, TheRefreshFollowsRefreshGridAndTheCardClosesWhenItsBatchGoes)
{
    StockCardWindow& w = open(teaBatch);
    // 1: once, after the delay; 2: every period; 3: by hand only.
    for (const auto& [refresh, runs] : {std::pair{1, false}, {2, true}, {3, false}}) {
        // The delay and the period are both 0, so the timer is due at once and the 30 ms wait
        // below is enough to tell a single run from a repeating one.
        SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), refresh);
        SetLocalParam(ctx(), QStringLiteral("RefreshGridOnceDelay"), 0);
        SetLocalParam(ctx(), QStringLiteral("RefreshGridTime"), 0);
        w.RefreshAlg();
        EXPECT_EQ(w.refreshTimer()->isActive(), refresh != 3) << refresh;
        QTest::qWait(30);
        EXPECT_EQ(w.refreshTimer()->isActive(), runs) << refresh;
    }
    // A new receipt line shows at the next pass; another window active stops the timer.
    SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), 2);
    // P-1 is already listed, so a second receipt in the grid proves that the timer read again
    // without a click.
    const int bought = document(1, east, supplier, QStringLiteral("P-2"), QDate(2024, 3, 20));
    line(bought, 1, 1);
    w.RefreshAlg();
    ASSERT_TRUE(QTest::qWaitFor([&] { return docsOf(*w.receipts()).size() == 2; }, 2000));
    // The timer is expected to notice the other form by itself, so the test waits for it to stop
    // and doesn't stop it.
    ui().activeForm = QStringLiteral("nakl_list");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.refreshTimer()->isActive(); }, 2000));

    // The batch deleted: the next pass closes the card.
    ui().activeForm = kCard;
    // The card may be deleted or just hidden when its batch has gone. The guarded pointer turns
    // null on deletion and is tested first, so the wait never touches a destroyed window.
    QPointer<StockCardWindow> alive(&w);
    db().execute(QStringLiteral("delete from reestr where reestr_number=?"), {teaBatch});
    // The timer stopped while the other form was active, so it has to be started again for the
    // next pass to come.
    w.RefreshAlg();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 2000));
}

ORV_ON_BOTH_ENGINES(StockCardWindowTest);

} // namespace
} // namespace orv::test
