/*
 * Opens the stock register in an MDI workspace and checks its tree, list, receipts, footer, drag
 * data and the inventory totals that draw on it. A node chosen in the tree sets the active
 * department and client group and starts a background read of the list, so the tests let that read
 * settle before they look at rows. Batches are named by fixture labels and turned into database
 * numbers and back. Several tests change the database or the local parameters behind the window
 * and then read, activate or reopen it to see what it picks up.
 */
#include "support/working_state_probe.h"
#include "stock/gui/inventory_bottom_line.h"
#include "stock/gui/stock_program_window.h"

#include "windowkit/command_window_members.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "support/gui/fake_window_shell.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/child_grid.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/global_params.h"
#include "stock/register_fixture.h"
#include "stock/register_tree.h"
#include "ui/background_fetch.h"
#include "ui/gui/category_tree.h"
#include "common/documents/line_drag.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

namespace orv::test {
namespace {

// Names the register in the registry, and also serves as the active form, the prefix of its local
// parameters and the scope its texts are translated in.
const QString kRegister = QStringLiteral("main_form");

// The helpers go through reg(), which looks the register up at every call, so they need a register
// to be open. The shell is given to the windows by pointer and outlives them, since TearDown
// destroys the registry and the workspace first.
class StockRegisterWindowTest : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // After a skip or a fatal failure in the base SetUp there may be no context or database to
        // work with, and GoogleTest would still run the lines below.
        if (IsSkipped() || HasFatalFailure())
            return;
        workspace = std::make_unique<QMdiArea>();
        workspace->resize(1400, 900);
        workspace->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(workspace.get()));
        // Makes the workspace the application's active window, since the tests depend on which of
        // its subwindows is current.
        QApplication::setActiveWindow(workspace.get());
        windows = std::make_unique<WindowRegistry>();
        StockRegisterServices services;
        services.shell = &shell;
        defineStockWindows(*windows, ctx(), workspace.get(), services);
        ui().activeForm = kRegister;
    }
    void TearDown() override
    {
        // The registry and then the workspace go before the base TearDown, so the windows don't
        // outlast the context they use.
        windows.reset();
        workspace.reset();
        RegisterFixture::TearDown();
    }
    StockRegisterWindow& reg() { return *workspace->findChild<StockRegisterWindow*>(); }
    // Goes through the menu code, as a user's command would, and returns when the first read has
    // finished. Parameters that the register reads at opening must be set before this call.
    StockRegisterWindow& open()
    {
        EXPECT_TRUE(MenuCompiler::FormShowRefresh(ctx(), *windows, kRegister));
        settle();
        return reg();
    }
    // Waits up to 20 seconds for the read to end, then for the fetches themselves, and then
    // handles the events they have queued. Call it after anything that starts a read, or the rows
    // seen may be the old ones. It returns void because the ASSERT macros require that; a failed
    // one leaves this function, not the test that called it.
    void settle()
    {
        StockRegisterWindow& w = reg();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isFetching(); }, 20000));
        w.waitForFetches();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void click(const QString& key)
    {
        QTreeWidgetItem* node = nodeOfKey(*reg().tree(), key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        // Makes the node current first and then calls the click handler directly, since setting
        // the current item is not a mouse click.
        reg().tree()->setCurrentItem(node);
        reg().nodeClicked(node);
        settle();
    }
    // Reads batch numbers from the rows loaded now and turns them into labels, so expectations
    // stay readable and don't depend on the numbers the database gave out.
    QStringList listed()
    {
        QList<int> numbers;
        DataGrid& g = *reg().list();
        for (int r = 0; r < g.recordRowCount(); ++r)
            numbers << g.fieldValue(r, QStringLiteral("reestr_number")).toInt();
        return labelsOf(numbers);
    }
    // Rows move whenever the list is read, so a result holds only until the next read. A batch
    // that isn't listed gives -1.
    int rowOf(const QString& label)
    {
        DataGrid& g = *reg().list();
        for (int r = 0; r < g.recordRowCount(); ++r)
            if (g.fieldValue(r, QStringLiteral("reestr_number")).toInt() == batches.value(label))
                return r;
        return -1;
    }
    // Builds the status text with the function the program offers for it, in the register's
    // translation scope, so the comparison holds in whatever language the texts are.
    QString progress(int fetched, int all) { return fetchProgressText(ctx(), kRegister, QStringLiteral("ree_list"), fetched, all); }
    int column(const char* field) { return reg().list()->columnByField(QString::fromLatin1(field))->index(); }

    std::unique_ptr<QMdiArea> workspace;
    std::unique_ptr<WindowRegistry> windows;
    FakeWindowShell shell;
};

TEST_P(StockRegisterWindowTest, OpensAtTheKeptNodeWithProgressAndKeepsTheCurrentBatch)
{
    // Both parameters are read at opening, so they are set first. With no_null on, batches without
    // stock are listed too: East shows its cola and its tea, where it would otherwise show the tea
    // alone.
    SetLocalParam(ctx(), QStringLiteral("main_form!defNode"), departmentKey(east));
    SetLocalParam(ctx(), QStringLiteral("main_form!no_null"), true);
    StockRegisterWindow& w = open();
    EXPECT_EQ(w.selectedNodeKey(), departmentKey(east));
    EXPECT_TRUE(w.zeroBalance()->isChecked());
    EXPECT_EQ(ctx().activePointNumber(), east);
    EXPECT_EQ(ctx().activeCliGroupNumber(), wholesale);
    EXPECT_EQ(listed(), (QStringList{"east cola", "east tea"}));
    // The status line must have shown both the start and the end of the read, 0 of 2 and 2 of 2,
    // and must be empty afterwards.
    EXPECT_TRUE(ui().statusTexts.contains(progress(0, 2)));
    EXPECT_TRUE(ui().statusTexts.contains(progress(2, 2)));
    EXPECT_EQ(ui().statusTexts.last(), QString());
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_FALSE(ui().busy);
    EXPECT_EQ(w.pathBox()->currentText(), fullPathOf(nodeOfKey(*w.tree(), departmentKey(east))));

    // The current batch is found again after a read, the first row once it is gone.
    click(kFirmKey);
    w.list()->setRow(rowOf(QStringLiteral("north tea")));
    // Moving to a row already records its batch as the current one; the read below has to come
    // back to the same batch.
    EXPECT_EQ(recorded(ctx().state()).ActiveReestrNumber, batches.value(QStringLiteral("north tea")));
    w.DoMySelect();
    settle();
    EXPECT_EQ(w.list()->row(), rowOf(QStringLiteral("north tea")));
    db().execute(QStringLiteral("delete from reestr where reestr_number=?"), {batches.value(QStringLiteral("north tea"))});
    w.DoMySelect();
    settle();
    EXPECT_EQ(w.list()->row(), 0);

    // The node, the sort and the box are kept when the window goes.
    click(categoryNodeKey(drinks, east));
    w.list()->setRow(0);
    // Unloading is what writes the parameters, so they are checked after it.
    w.unload();
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("main_form!defNode"), QString()).toString(), categoryNodeKey(drinks, east));
    EXPECT_TRUE(GetLocalParam(ctx(), QStringLiteral("main_form!no_null"), false).toBool());
}

// Read again behind another window (after a save there), the register leaves that window's
// current goods and batch alone; they are its own again once it is the current window.
TEST_P(StockRegisterWindowTest, AReadBehindAnotherWindowLeavesItsCurrentGoodsAndBatchAlone)
{
    StockRegisterWindow& w = open();
    click(kFirmKey);
    w.list()->setRow(rowOf(QStringLiteral("north tea")));
    // Keeps the register's own subwindow, to make it current again at the end of the test.
    auto* own = qobject_cast<QMdiSubWindow*>(w.parentWidget());
    ASSERT_NE(own, nullptr);
    // An empty widget is enough to take the register's place as the current window. The workspace
    // owns it and destroys it in TearDown.
    QMdiSubWindow* other = workspace->addSubWindow(new QWidget);
    other->show();
    workspace->setActiveSubWindow(other);
    ASSERT_EQ(workspace->currentSubWindow(), other);
    // Numbers that the register would not set by itself, so a change to either shows that a read
    // has written to the state.
    ctx().state().setActiveReestrNumber(4711);
    ctx().state().setActiveTovarNumber(4712);
    // The first batch deleted is the one the register stood on, so it has to move to another row.
    // That move is the moment when it could overwrite the other window's goods and batch.
    for (const QString& gone : {QStringLiteral("north tea"), QStringLiteral("east cola")}) {
        db().execute(QStringLiteral("delete from reestr where reestr_number=?"), {batches.value(gone)});
        w.DoMySelect();
        settle();
        EXPECT_EQ(recorded(ctx().state()).ActiveReestrNumber, 4711) << gone.toStdString();
        EXPECT_EQ(recorded(ctx().state()).ActiveTovarNumber, 4712) << gone.toStdString();
    }
    workspace->setActiveSubWindow(own);
    // Form_Activate is called directly, so the check doesn't depend on the window system
    // delivering an activation.
    w.Form_Activate();
    settle();
    EXPECT_EQ(recorded(ctx().state()).ActiveReestrNumber, w.list()->fieldValue(w.list()->row(), QStringLiteral("reestr_number")).toInt());
    EXPECT_NE(recorded(ctx().state()).ActiveReestrNumber, 4711);
}

TEST_P(StockRegisterWindowTest, AKeptNodeThatIsGoneOrNotAllowedStartsAtTheFirm)
{
    // Two ways a kept node can fail: department 4711 isn't in the tree, while South exists but
    // isn't open to this user. Both must end at the firm node, expanded and with no active
    // department.
    for (const QString& kept : {departmentKey(4711), departmentKey(south)}) {
        ctx().setActiveUser(boris);
        SetLocalParam(ctx(), QStringLiteral("main_form!defNode"), kept);
        StockRegisterWindow& w = open();
        EXPECT_EQ(w.selectedNodeKey(), kFirmKey) << kept.toStdString();
        EXPECT_TRUE(nodeOfKey(*w.tree(), kFirmKey)->isExpanded());
        EXPECT_EQ(ctx().activePointNumber(), 0);
        EXPECT_EQ(listed(), (QStringList{"east tea", "north orphan", "north tea", "wholesale hammer"}));
        // The register is unloaded so that the next pass opens it anew and reads the kept node
        // again. An open one would not show what happens at the start.
        windows->loaded(kRegister)->unloadWindow();
        QCoreApplication::processEvents();
    }
}

// Moves through a department, a client group and a category within a department, checking the list
// and the active numbers after the moves. It then finds a node by a piece of its path and rebuilds
// the tree under the chosen node.
TEST_P(StockRegisterWindowTest, ANodeChoosesByItsKeyAndTheRecentPathsFindItAgain)
{
    StockRegisterWindow& w = open();
    // The department named like a group is that department.
    click(departmentKey(wholesaleShop));
    EXPECT_EQ(listed(), QStringList{"wholesale hammer"});
    // No client group is active here, although the department shares its name with one, which
    // shows that the key decides and not the caption.
    EXPECT_EQ(ctx().activeCliGroupNumber(), 0);
    click(groupKey(wholesale));
    EXPECT_EQ(listed(), QStringList{"east tea"});
    click(categoryNodeKey(drinks, south));
    EXPECT_EQ(listed(), QStringList{"south cola"});
    EXPECT_EQ(ctx().activePointNumber(), south);
    EXPECT_EQ(ctx().activeCliGroupNumber(), retail);
    // Clicking a node again adds its path once; "Go" finds a fragment, letter case ignored.
    const int paths = w.pathBox()->count();
    click(categoryNodeKey(drinks, south));
    EXPECT_EQ(w.pathBox()->count(), paths);
    w.pathBox()->setEditText(QStringLiteral("EAST\\food"));
    // The typed piece has other letter case than the tree's path and still leads to the Food node
    // in East. The list there is empty, though East itself lists its tea.
    w.goToPath(false);
    settle();
    EXPECT_EQ(w.selectedNodeKey(), categoryNodeKey(food, east));
    EXPECT_TRUE(listed().isEmpty());
    // Zero balances rebuild the tree with the categories of empty batches.
    EXPECT_EQ(nodeOfKey(*w.tree(), categoryNodeKey(tools, north)), nullptr);
    w.zeroBalance()->click();
    settle();
    // North's only tools are out of stock, so this node appears once the box is ticked. The tree
    // has been built again by then, and the chosen node must be found again by its key.
    EXPECT_NE(nodeOfKey(*w.tree(), categoryNodeKey(tools, north)), nullptr);
    EXPECT_EQ(w.selectedNodeKey(), categoryNodeKey(food, east));
}

TEST_P(StockRegisterWindowTest, ActivationReadsAgainOnlyWhenListsAreNotKeptByHand)
{
    StockRegisterWindow& w = open();
    click(departmentKey(east));
    for (const int refresh : {0, 1, 2, 3}) {
        SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), refresh);
        // A wrong department is put in on purpose. Activation must restore East for all four
        // settings, including those that leave the list unread.
        ctx().setActivePointNumber(4711);
        // Drops the status texts of earlier reads, so the progress text "0 of 1" can come only
        // from this activation. It is expected for setting 0 alone.
        ui().clear();
        w.Form_Activate();
        settle();
        EXPECT_EQ(ui().statusTexts.contains(progress(0, 1)), refresh == 0) << refresh;
        EXPECT_EQ(ctx().activePointNumber(), east) << refresh;
        EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("ree_list")) << refresh;
    }
}

TEST_P(StockRegisterWindowTest, RowsAreColouredByQuantityWithTipsReceiptsAndFooter)
{
    const int client = addDepartment(QStringLiteral("Client \"O'Neil\""), 1);
    const int tea = batches.value(QStringLiteral("east tea"));
    db().execute(QStringLiteral("update reestr set kol_rezerv=2, cena_rozn=10, cena_dol=1 where reestr_number=?"), {tea});
    // Adds an order with one line for the east tea. The line asks for 3, and open is what is still
    // to be delivered of it.
    const auto order = [&](int utv, int reserved, double open, const QDateTime& at) {
        const int n = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                             {{QStringLiteral("nakl_type"), 18}, {QStringLiteral("utv"), utv}, {QStringLiteral("order_rezerved"), reserved},
                              {QStringLiteral("point1_number"), east}, {QStringLiteral("point2_number"), client}, {QStringLiteral("date_utv"), at}});
        addRow(QStringLiteral("list"), QStringLiteral("list_number"),
               {{QStringLiteral("nakl_number"), n}, {QStringLiteral("reestr_number"), tea}, {QStringLiteral("kol"), 3}, {QStringLiteral("kol_current"), open}});
    };
    // Of the five orders the first two should reach the tip. The others each miss one condition:
    // the third isn't approved, the fourth doesn't reserve and the fifth has nothing open. The
    // later date is written first, so the tip must sort by date and not by the order of entry.
    order(1, 1, 2, QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
    order(1, 1, 1, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    order(0, 1, 5, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    order(1, 0, 5, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    order(1, 1, 0, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    // Amounts just beside zero test the limits of the colours: -0.0000001 must be red like any
    // shortage, while +0.0000001 must look like an empty batch.
    db().execute(QStringLiteral("update reestr set kol=-0.0000001 where reestr_number=?"), {batches.value(QStringLiteral("south cola"))});
    db().execute(QStringLiteral("update reestr set kol=0.0000001 where reestr_number=?"), {batches.value(QStringLiteral("north orphan"))});
    SetLocalParam(ctx(), QStringLiteral("main_form!no_null"), true);
    StockRegisterWindow& w = open();
    click(kFirmKey);

    // The ordinary colour is taken from a stocked row and not written down as a number, so the
    // test holds for any palette.
    const QColor steel(88, 126, 184), red(255, 0, 0), plain = w.list()->cellStyle(rowOf(QStringLiteral("north tea")), 1).foreColor;
    const struct {
        const char* batch;
        QColor colour;
    } looks[] = {{"north hammer", steel}, {"south cola", red}, {"north orphan", steel}, {"east tea", plain}};
    for (const auto& c : looks)
        EXPECT_EQ(w.list()->cellStyle(rowOf(QString::fromLatin1(c.batch)), 1).foreColor, c.colour) << c.batch;

    // The tip over a reservation lists the approved reserving orders still open, oldest first.
    const int row = rowOf(QStringLiteral("east tea"));
    EXPECT_EQ(w.cellTip(row, column("kol_rezerv")),
              QStringLiteral("Client \"O'Neil\"; 2024-03-01 09:00; 1\r\nClient \"O'Neil\"; 2024-03-02 10:00; 2"));
    // A batch with no such orders has no tip in this column. In the name column the tip is the
    // goods name itself.
    EXPECT_EQ(w.cellTip(rowOf(QStringLiteral("north tea")), column("kol_rezerv")), QString());
    EXPECT_EQ(w.cellTip(row, column("tovar_name")), QStringLiteral("Green tea"));

    // The receipts of a batch: its purchase lines and the lines naming it as the receiving batch.
    const auto line = [&](int type, const char* key, int batch, double kol, double open) {
        const int n = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                             {{QStringLiteral("nakl_type"), type}, {QStringLiteral("utv"), 1}, {QStringLiteral("point2_number"), supplier},
                              {QStringLiteral("date_utv"), QDateTime(QDate(2024, 2, type + 1), QTime(8, 0))}});
        return addRow(QStringLiteral("list"), QStringLiteral("list_number"),
                      {{QStringLiteral("nakl_number"), n}, {QString::fromLatin1(key), batch}, {QStringLiteral("kol"), kol}, {QStringLiteral("kol_current"), open}});
    };
    const int bought = line(1, "reestr_number", tea, 10, 4);
    const int moved = line(2, "reestr2_number", tea, 3, 3);
    // A line of type 0 with nothing left open, which must not appear among the receipts.
    line(0, "reestr_number", tea, 1, 0);
    w.receiptsLink()->toggle(row);
    QCoreApplication::processEvents();
    ASSERT_NE(w.receiptRows(), nullptr);
    QList<int> receipts;
    for (int r = 0; r < w.receiptGrid()->recordRowCount(); ++r)
        receipts << w.receiptGrid()->fieldValue(r, QStringLiteral("list_number")).toInt();
    EXPECT_EQ(receipts, (QList<int>{bought, moved}));
    EXPECT_EQ(w.receiptGrid()->fieldValue(0, QStringLiteral("Supplier")).toString(), QStringLiteral("Supplier Ltd"));
    EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("ReceiptGrid"));
    w.receiptsLink()->close();

    // The footer sums the rows the filter bar leaves.
    const QString format = ctx().newValueFormat();
    const auto footer = [&](const char* field) { return w.list()->columnByField(QString::fromLatin1(field))->footerText(); };
    w.list()->setFilterBar(true);
    w.list()->setFilterText(column("my_point"), QStringLiteral("East"));
    w.DoMySelect();
    settle();
    EXPECT_EQ(listed(), (QStringList{"east cola", "east tea"}));
    // The tea's 3 at prices of 10 and 1 gives 30 and 3, and the empty cola adds nothing. The price
    // columns are therefore summed as quantity times price, not as bare prices.
    EXPECT_EQ(footer("kol"), formatCellValue(3.0, format));
    EXPECT_EQ(footer("cena_rozn"), formatCellValue(30.0, format));
    EXPECT_EQ(footer("cena_dol"), formatCellValue(3.0, format));
    EXPECT_EQ(footer("tovar_name"), TranslateWord(ctx(), QStringLiteral("Goods Total:"), kRegister, QStringLiteral("ree_list")) + QStringLiteral(" 2"));
}

TEST_P(StockRegisterWindowTest, ADragCarriesTheSelectedBatchesAndADoubleClickOpensTheCard)
{
    StockRegisterWindow& w = open();
    click(kFirmKey);
    const int second = rowOf(QStringLiteral("south cola")), first = rowOf(QStringLiteral("east tea"));
    // The lower row is selected first, and the keys are expected in the order of selection: south
    // cola, then east tea.
    w.list()->addSelBookmark(*w.list()->rowBookmark(second));
    w.list()->addSelBookmark(*w.list()->rowBookmark(first));
    // The caller owns the mime data, so it is held in a unique_ptr.
    std::unique_ptr<QMimeData> data(w.dragData());
    ASSERT_NE(data, nullptr);
    const auto drag = LineDrag::decode(data->data(QLatin1String(LineDrag::mimeType)));
    ASSERT_TRUE(drag.has_value());
    EXPECT_EQ(drag->sourceWindow, DragSources::StockRegister);
    EXPECT_EQ(drag->keys, (QList<int>{batches.value(QStringLiteral("south cola")), batches.value(QStringLiteral("east tea"))}));
    // The registry's window must report the same keys, in the same order, to code that asks for
    // the selection without a drag.
    auto* keys = dynamic_cast<SelectedKeys*>(windows->loaded(kRegister));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->selectedKeys(), drag->keys);

    // The signal is emitted directly, and the fake shell records the command instead of opening a
    // card.
    emit w.list()->doubleClicked(w.list()->model()->index(first, 1));
    EXPECT_EQ(shell.commands, QList<CommandId>{Cmd::CardMove});
}

TEST_P(StockRegisterWindowTest, ACategoryIsRenamedFromTheTreeOnlyWithTheCatalogueRight)
{
    StockRegisterWindow& w = open();
    click(categoryNodeKey(drinks, east));
    // Without the right: message, nothing written.
    EXPECT_FALSE(w.renameSelectedCategory(QStringLiteral("Beverages")));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditGoods});
    // The right is granted in the database while the register is open, so the next attempt has to
    // see it without a restart.
    db().execute(QStringLiteral("update \"user\" set tovar_sprav=1 where user_number=?"), {anna});
    // An empty name and a node of no category are refused quietly.
    EXPECT_FALSE(w.renameSelectedCategory(QString()));
    EXPECT_TRUE(w.renameSelectedCategory(QStringLiteral("Beverages")));
    // Here tea is the fixture's category, unlike the local tea in other tests, which is a batch.
    // Renaming Drinks must also rewrite the stored path of the category below it, from
    // \Food\Drinks\Tea to \Food\Beverages\Tea.
    EXPECT_EQ(db().scalar(QStringLiteral("select ext_kat_name from kat where kat_number=?"), {tea}).toString(), QStringLiteral("\\Food\\Beverages\\Tea"));
    click(departmentKey(east));
    EXPECT_FALSE(w.renameSelectedCategory(QStringLiteral("East 2")));
    // The franchise lock keeps the catalogue.
    click(categoryNodeKey(food, east));
    // The user still has the right at this point, so the refusal comes from the parameter alone.
    SetORVParam(ctx(), QStringLiteral("UseFranchiseService"), ParamBool, true);
    EXPECT_FALSE(w.renameSelectedCategory(QStringLiteral("Groceries")));
    EXPECT_EQ(db().scalar(QStringLiteral("select kat_name from kat where kat_number=?"), {food}).toString(), QStringLiteral("Food"));
}

TEST_P(StockRegisterWindowTest, InventoryTotalsWaitForTheRowsAndCountWhatTheFilterHides)
{
    // Without the register nothing opens and nothing is said.
    ProgramWindow* totals = windows->window(QStringLiteral("InventoryBottomLine"));
    ASSERT_NE(totals, nullptr);
    // The totals draw on the register, so showing them before it is open must leave them unloaded.
    totals->showWindow();
    EXPECT_FALSE(totals->isLoaded());
    EXPECT_TRUE(ui().numbers().isEmpty());

    const int tea = batches.value(QStringLiteral("north tea"));
    db().execute(QStringLiteral("update reestr set cena_rozn=200, cena_dol=5 where reestr_number=?"), {tea});
    const int receipt = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("nakl_type"), 1}});
    // What is left of the lines naming the batch, as its own or its second: 5 at 800 in all.
    for (const auto& [key, open, price] : {std::tuple{"reestr_number", 3.0, 150.0}, {"reestr2_number", 2.0, 175.0}, {"reestr_number", 0.0, 999.0}})
        addRow(QStringLiteral("list"), QStringLiteral("list_number"),
               {{QStringLiteral("nakl_number"), receipt}, {QString::fromLatin1(key), tea}, {QStringLiteral("kol_current"), open},
                {QStringLiteral("cena_opt"), price}, {QStringLiteral("cena_opt_dol"), price / 40}});
    StockRegisterWindow& w = open();
    click(departmentKey(north));
    w.list()->setFilterBar(true);
    w.list()->setFilterText(column("tovar_name"), QStringLiteral("tea"));
    w.DoMySelect();
    // No events are handled between the read and this check, so the totals open while rows are
    // still missing. That is the case under test.
    ASSERT_TRUE(w.isFetching());
    totals->showWindow();
    InventoryBottomLine* figures = nullptr;
    // The totals are a top-level window, not a child of the workspace, so they are looked for
    // among the application's windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!figures)
            figures = qobject_cast<InventoryBottomLine*>(top);
    ASSERT_NE(figures, nullptr);
    // No figures may be given from a partly read list; they come after the read has settled.
    EXPECT_FALSE(figures->figured());
    settle();
    ASSERT_TRUE(figures->figured());
    EXPECT_EQ(listed(), QStringList{"north tea"});
    const InventoryTotals& t = figures->totals();
    EXPECT_EQ(t.positions, 2);   // the orphan's batch, hidden by the filter bar, counts
    EXPECT_DOUBLE_EQ(t.kol, 9);
    // 3 at 150 and 2 at 175 make 450 + 350 = 800, and the line with nothing open adds 0. Dividing
    // by 40 gives the 20 in the next sum.
    EXPECT_DOUBLE_EQ(t.summaOpt, 800);
    EXPECT_DOUBLE_EQ(t.summaOptDol, 20);
    EXPECT_DOUBLE_EQ(t.summaRozn, 1000);
    // 5 teas at 200 make 1000, less the 800 paid leaves 200. The percentage is taken on the
    // purchase sum: 200 / 800 is 25%, where the sale sum would give 20%.
    EXPECT_DOUBLE_EQ(t.profit(), 200);
    EXPECT_EQ(figures->boxText(QStringLiteral("PercProfit")), QStringLiteral("25.00%"));
    EXPECT_EQ(figures->boxText(QStringLiteral("pos_kol")), QStringLiteral("2"));
    totals->unloadWindow();
    EXPECT_FALSE(totals->isLoaded());
}

ORV_ON_BOTH_ENGINES(StockRegisterWindowTest);

} // namespace
} // namespace orv::test
