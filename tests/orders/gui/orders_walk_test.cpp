// A buyer in the assembled program: a purchase order planned from last week's sales, a quantity
// changed by hand, approved and rolled back; a client order filled from the goods picker and
// priced anew at another price level.
#include "support/working_state_probe.h"
#include "catalog/gui/goods_card_window.h"
#include "catalog/gui/tovar_selector.h"
#include "db/connection.h"
#include "orders/gui/order_lines_view.h"
#include "orders/gui/purchase_planning_dialog.h"
#include "platform/grid/data_grid.h"
#include "schema/document_type.h"
#include "platform/grid/grid_column.h"
#include "platform/propertygrid/property_grid.h"
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/main_window.h"
#include "shell/gui/modal_driver.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// Drives the main window as a clerk would, then checks each step against the database as well as
// the widgets. Each test seeds data, starts a run, calls open() and goes on only if that raised no
// fatal failure. Orders come from newOrder(), edits go in through typeInto() and choose(), and
// storedLines() and approval() read back what was saved. Modal dialogs are handled by a
// ModalDriver set up before the action that opens them. The helpers work on the active subwindow
// or on the grid given to them, so the order being edited has to be in front.
class OrdersWalkTest : public ClerkTest {
protected:
    // The clerk's goods in a category; milk bought from the supplier six days ago and ten of it
    // sold five days ago, six left in the store.
    void history()
    {
        // Leaves figures the later checks rely on: 16 bought less 10 sold gives the 6 in the
        // batch, its price is 10, and the third price is 12. The update has no where clause, so
        // every item in tovar gets the category and that third price.
        auto c = mainDb();
        c->execute(QStringLiteral("insert into kat(kat_name, top_kat, ext_kat_name) values ('Dairy', 0, '\\Dairy')"));
        const int dairy = c->scalar(QStringLiteral("select kat_number from kat where kat_name = 'Dairy'")).toInt();
        c->execute(QStringLiteral("update tovar set kat_number = ?, cena_rozn3 = 12"), {dairy});
        const int milk = m_goods.value(0);
        c->execute(QStringLiteral("insert into reestr(point_number, tovar_number, post_number, kol, cena_rozn, cena_dol) values (?, ?, ?, 6, 10, 1)"),
                   {m_store, milk, m_supplier});
        // The highest number is the row just inserted, because nothing else writes to reestr in
        // between. The same reasoning gives the document number inside move.
        const int batch = c->scalar(QStringLiteral("select max(reestr_number) from reestr")).toInt();
        const QDate today = QDate::currentDate();
        // Writes one approved document (utv 1) and its journal row for the batch. The document is
        // dated 9:00 and the movement 10:00 of the same day, so goods never move before their
        // document.
        const auto move = [&](int type, int partner, double kol, const QDate& day) {
            c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, utv, point1_number, point2_number, date_utv, date_nakl) values (?, ?, 1, ?, ?, ?, ?)"),
                       {type, QStringLiteral("H-%1").arg(type), m_store, partner, QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(9, 0))});
            const int doc = c->scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt();
            c->execute(QStringLiteral("insert into jrn(reestr_number, nakl_number, nakl_type, kol, date_move, cena_opt, kurs) values (?, ?, ?, ?, ?, 8, 1)"),
                       {batch, doc, type, kol, QDateTime(day, QTime(10, 0))});
        };
        // The purchase is a day older than the sale, so there is stock to sell from.
        move(code(DocType::PurchaseInvoice), m_supplier, 16, today.addDays(-6));
        move(code(DocType::SalesInvoice), m_client, 10, today.addDays(-5));
    }
    // The program started for the clerk with every right in the store, shown.
    void open(MainWindow& w, Run& run)
    {
        // Startup comes first and must report completion; the rights and the active store are then
        // set for the user it left active. An ASSERT here leaves only this helper, which is why
        // callers test HasFatalFailure() before using the window.
        w.MDIForm_Load({});
        ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
        grantAllRights(run.ctx.activeUser(), {m_store});
        run.ctx.setActivePointNumber(m_store);
        w.resize(1400, 900);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // A new order of the command's kind for the given partner, open in its window.
    OrderLinesView* newOrder(Run& run, MainWindow& w, CommandId command, int partner)
    {
        // The partner is passed through the receiver_number_def parameter, not chosen in the
        // window, so it must be set before the command runs. A partner of 0 stands for none.
        SetLocalParam(run.ctx, QStringLiteral("receiver_number_def"), partner);
        // A one millisecond interval makes the menu refresh at once, so the wait sees the command
        // enabled without sitting out the normal period. If it stays disabled for five seconds the
        // result is null, as it is when the active subwindow holds no order lines; callers must
        // check for that.
        w.menuUpdateTimer()->start(1);
        if (!QTest::qWaitFor([&] { return w.commands().command(command).isEnabled(); }, 5000))
            return nullptr;
        w.commands().execute(command);
        settle();
        QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
        return sub ? sub->findChild<OrderLinesView*>() : nullptr;
    }
    QStringList storedLines(int doc)
    {
        QStringList out;
        auto c = mainDb();
        auto rs = c->query(QStringLiteral("select tovar_number, kol, cena_rozn from list where nakl_number=? order by list_number"), {doc});
        while (rs.next())
            out << QStringLiteral("%1 %2 %3").arg(rs.value(0).toInt()).arg(rs.value(1).toDouble()).arg(rs.value(2).toDouble());
        return out;
    }
    int approval(int doc) { return mainDb()->scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(); }
    void run(MainWindow& w, Run& r, CommandId command)
    {
        // Six Yes answers are queued ahead, enough for a varying number of questions. Those left
        // over are cleared after the command, otherwise they would answer a question raised by a
        // later step.
        for (int i = 0; i < 6; ++i)
            r.host.answers.enqueue(vbYes);
        w.menuUpdateTimer()->start(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.commands().command(command).isEnabled(); }, 5000)) << command;
        w.commands().execute(command);
        settle();
        r.host.answers.clear();
    }
    // Chooses a value of a header grid row from its drop-down, by the choice's text.
    void choose(MainWindow& w, const QString& caption, const QString& shown) { choose(w, caption, shown, QVariant()); }
    // The same by the choice's stored value.
    void choose(MainWindow& w, const QString& caption, const QVariant& stored) { choose(w, caption, QString(), stored); }
    // A valid `stored` selects the comparison by value, an invalid one the comparison by text. The
    // first match is typed into the row and ends the search; texts passed on the way are kept so
    // that a failure can list what was offered.
    void choose(MainWindow& w, const QString& caption, const QString& shown, const QVariant& stored)
    {
        QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        auto* window = sub->findChild<WaybillWindow*>();
        ASSERT_NE(window, nullptr);
        PropertyGrid& header = window->pane().grid();
        const QString id = header.findByCaption(caption);
        ASSERT_FALSE(id.isEmpty()) << caption.toStdString();
        QStringList offered;
        for (const PropertyChoice& c : header.choices(id)) {
            offered << c.shown;
            if (stored.isValid() ? c.stored.toInt() == stored.toInt() : c.shown == shown) {
                EXPECT_TRUE(header.typeValue(id, c.stored));
                return;
            }
        }
        ADD_FAILURE() << "no " << shown.toStdString() << stored.toInt() << " among " << offered.join(QLatin1Char('|')).toStdString();
    }
    // The keyboard with the grid, as after a click into it.
    static void focus(MainWindow& w, DataGrid& grid)
    {
        w.activateWindow();
        grid.setFocus();
        // Typed keys reach the grid only if it has the focus, and a window system may be slow to
        // activate a window or refuse to. After two seconds the window is made active through the
        // application and the focus is requested again.
        if (!QTest::qWaitFor([&] { return grid.hasFocus(); }, 2000)) {
            QApplication::setActiveWindow(&w);
            grid.setFocus();
            (void)QTest::qWaitFor([&] { return grid.hasFocus(); }, 3000);
        }
    }
    // Types `text` into the line grid's cell of `field` on `row` and leaves it with Enter.
    void typeInto(MainWindow& w, DataGrid& grid, int row, const QString& fieldName, const QString& text)
    {
        focus(w, grid);
        // Row and column are set after the focus and before the first key, since typing goes to
        // the current cell. The column for `fieldName` must exist, as its index is read without a
        // check.
        grid.setRow(row);
        grid.setCol(grid.columnByField(fieldName)->index());
        type(text);
        press(Qt::Key_Return);
    }
};

TEST_P(OrdersWalkTest, APurchaseOrderIsPlannedAdjustedApprovedAndRolledBackAndAClientOrderRepriced)
{
    seed();
    history();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    open(w, *run);
    if (HasFatalFailure())
        return;
    const QString errorReport = dataFile(QStringLiteral("report.txt"));

    // A purchase order from the supplier, planned by last week's sales.
    OrderLinesView* purchase = newOrder(*run, w, Cmd::NewPurchaseOrder, m_supplier);
    ASSERT_NE(purchase, nullptr);
    // Read straight after the order opens, because the active document number changes with the
    // next document.
    const int order = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(order, 0);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {order}).toInt(), m_supplier);
    shot(w, QStringLiteral("orders_1_new_purchase_order"));
    int planned = 0;
    {
        // The command blocks in the dialog's own event loop, so the driver must exist before
        // execute() is called. An ASSERT inside the lambda leaves only the lambda; `planned` shows
        // afterwards that the dialog came up exactly once.
        ModalDriver<PurchasePlanningDialog> planning([&](PurchasePlanningDialog* dialog) {
            ++planned;
            // Last week's sales, not the whole period the journal shows.
            const QList<QDateEdit*> dates = dialog->findChildren<QDateEdit*>();
            ASSERT_EQ(dates.size(), 4);
            // Seven days back takes in the sale made five days ago, which the plan is worked out
            // from.
            dates.first()->setDate(run->ctx.now().date().addDays(-7));
            shot(*dialog, QStringLiteral("orders_2_planning"));
            QPushButton* apply = dialog->findChild<QPushButton*>(QStringLiteral("btnApply"));
            ASSERT_NE(apply, nullptr);
            QTest::mouseClick(apply, Qt::LeftButton);
        });
        run->host.answers.enqueue(vbOK);   // the planned lines replace the order's
        w.menuUpdateTimer()->start(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.commands().command(Cmd::ForecastingCalculation).isEnabled(); }, 5000));
        w.commands().execute(Cmd::ForecastingCalculation);
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);
    }
    ASSERT_EQ(planned, 1);
    settle();
    const QStringList plannedLines = storedLines(order);
    // history() sells nothing but milk, so the plan has a single line.
    ASSERT_EQ(plannedLines.size(), 1) << testing::PrintToString(run->host.numbers()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    // The trailing space keeps item 1 from matching a line of item 12, such as "12 5 8".
    EXPECT_TRUE(plannedLines.value(0).startsWith(QString::number(m_goods.value(0)) + QLatin1Char(' '))) << plannedLines.value(0).toStdString();
    // Only a positive quantity is required, so the test doesn't depend on the exact forecast.
    EXPECT_GT(plannedLines.value(0).section(QLatin1Char(' '), 1, 1).toDouble(), 0);
    EXPECT_EQ(purchase->grid().recordRowCount(), 1);
    shot(w, QStringLiteral("orders_3_planned"));

    // The buyer makes it twelve.
    typeInto(w, purchase->grid(), 0, QStringLiteral("kol"), QStringLiteral("12"));
    settle();
    // No save command is given: leaving the cell with Enter must be enough to store the quantity.
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select kol from list where nakl_number=?"), {order}).toDouble(), 12);
    shot(w, QStringLiteral("orders_4_adjusted"));

    // Approval asks for an article.
    choose(w, QStringLiteral("Article"), QStringLiteral("Goods"));
    run->host.messages.clear();
    // `this->` is needed because the local variable `run` hides the method of that name.
    this->run(w, *run, Cmd::Approve);
    EXPECT_EQ(approval(order), 1) << testing::PrintToString(run->host.numbers());
    shot(w, QStringLiteral("orders_5_approved"));
    this->run(w, *run, Cmd::RollBack);
    EXPECT_EQ(approval(order), 0) << testing::PrintToString(run->host.numbers());
    // Rolling back takes away the approval but must keep the order's line.
    EXPECT_EQ(storedLines(order).size(), 1);

    // A client order for the client, the milk picked by name.
    OrderLinesView* sale = newOrder(*run, w, Cmd::NewClientOrder, m_client);
    ASSERT_NE(sale, nullptr);
    const int clientOrder = recorded(run->ctx.state()).ActiveDocNumber;
    // newOrder() returns whatever order is active, so a different number proves that a second
    // document was opened and not the purchase order found again.
    ASSERT_NE(clientOrder, order);
    DataGrid& grid = sale->grid();
    focus(w, grid);
    grid.setRow(0);
    grid.setCol(grid.columnByField(QStringLiteral("tovar_name"))->index());
    int picked = 0;
    {
        ModalDriver<TovarSelector> picker([&](TovarSelector* selector) {
            // The list is read in the background, so the first wait lets it finish before the
            // filter is typed. The second wait requires exactly one record; without it Apply could
            // act on the unfiltered list.
            ++picked;
            (void)QTest::qWaitFor([&] { return selector->rows() && !selector->isReading(); }, 10000);
            shot(*selector, QStringLiteral("orders_6_picker"));
            selector->nameFilter()->setText(QStringLiteral("Milk"));
            QTest::keyClick(selector->nameFilter(), Qt::Key_Return);
            (void)QTest::qWaitFor([&] { return selector->rows() && !selector->isReading() && selector->rows()->recordCount() == 1; }, 10000);
            QTest::mouseClick(selector->applyButton(), Qt::LeftButton);
        });
        // A letter typed in the name cell opens the picker, and the call returns to the test after
        // the driver has dealt with it.
        type(QStringLiteral("M"));
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);
    }
    ASSERT_EQ(picked, 1);
    settle();
    const QStringList saleLines = storedLines(clientOrder);
    ASSERT_EQ(saleLines.size(), 1);
    EXPECT_EQ(saleLines.value(0).section(QLatin1Char(' '), 0, 0).toInt(), m_goods.value(0));
    // Three of it, then the client's prices become the third price level.
    typeInto(w, grid, 0, QStringLiteral("kol"), QStringLiteral("3"));
    settle();
    // The 10 matches the price history() gave the batch. This is the starting point for the change
    // to 12 below.
    EXPECT_EQ(storedLines(clientOrder), QStringList{QStringLiteral("%1 3 10").arg(m_goods.value(0))});
    // The list offers the fixed and the variable discount, then the price levels from the first.
    choose(w, QStringLiteral("Discount Type Select"), QVariant(4));
    settle();
    EXPECT_EQ(storedLines(clientOrder), QStringList{QStringLiteral("%1 3 12").arg(m_goods.value(0))});
    shot(w, QStringLiteral("orders_7_client_order_repriced"));
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

// The goods the clerk wants are not in the catalogue yet: the picker's "New Goods Item" opens the
// card with the name typed into the picker, and saving the card puts the new item into the
// order as its line.
// A shop with no partner yet: New Client Order and New Purchase Order still open a new order,
// its partner left for the clerk to choose.
TEST_P(OrdersWalkTest, AnOrderOfAShopWithoutPartnersOpensWithNoPartnerChosen)
{
    seed();
    // Done before the program starts, so it never sees a partner. Rows with post 0 stay.
    mainDb()->execute(QStringLiteral("delete from point where post<>0"));
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    open(w, *run);
    if (HasFatalFailure())
        return;
    for (const CommandId command : {Cmd::NewClientOrder, Cmd::NewPurchaseOrder}) {
        SCOPED_TRACE(int(command));
        // Cleared on each pass, so the check for no messages covers this command alone.
        run->host.messages.clear();
        OrderLinesView* lines = newOrder(*run, w, command, 0);
        EXPECT_NE(lines, nullptr);
        EXPECT_EQ(run->host.numbers(), QList<int>{});
        const int order = recorded(run->ctx.state()).ActiveDocNumber;
        ASSERT_GT(order, 0);
        // toInt() turns a null into 0 as well, so an empty column and a stored 0 both count as no
        // partner.
        EXPECT_EQ(mainDb()->scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {order}).toInt(), 0);
        shot(w, QStringLiteral("orders_without_partner_%1").arg(int(command)));
    }
}

// Follows one item through three windows: the picker hands the typed name to the card, the card
// saves the item, and the waiting order receives it. CallForm carries the link, holding "Order"
// while the card is open and empty again once the item is delivered.
TEST_P(OrdersWalkTest, AnItemAskedForFromThePickerIsMadeInTheCardAndBecomesTheOrdersLine)
{
    seed();
    // The unit has to exist before the card opens, so that its list can offer "pcs".
    mainDb()->execute(QStringLiteral("insert into izmer(izmer_name) values ('pcs')"));
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    open(w, *run);
    if (HasFatalFailure())
        return;
    // The table name is quoted because user is a reserved word in SQL.
    mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav = 1 where user_number = ?"), {run->ctx.activeUser()});
    const QString errorReport = dataFile(QStringLiteral("report.txt"));

    OrderLinesView* lines = newOrder(*run, w, Cmd::NewClientOrder, m_client);
    ASSERT_NE(lines, nullptr);
    const int order = recorded(run->ctx.state()).ActiveDocNumber;
    DataGrid& grid = lines->grid();
    focus(w, grid);
    grid.setRow(0);
    grid.setCol(grid.columnByField(QStringLiteral("tovar_name"))->index());
    int asked = 0;
    {
        ModalDriver<TovarSelector> picker([&](TovarSelector* selector) {
            ++asked;
            // The blanks around the name are deliberate: the card and the saved item must both
            // show it trimmed, with the single space inside kept.
            selector->nameFilter()->setText(QStringLiteral("  Kefir 2.5% "));
            auto* newItem = selector->findChild<QPushButton*>(QStringLiteral("btnNewTovar"));
            ASSERT_NE(newItem, nullptr);
            QTest::mouseClick(newItem, Qt::LeftButton);
        });
        type(QStringLiteral("K"));
        (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);
    }
    ASSERT_EQ(asked, 1);
    settle();
    // The card is not modal, so it is looked for in the main window after the picker has gone. It
    // already has an item number before it is saved, and that number is used below to find the
    // item and the line.
    auto* card = w.findChild<GoodsCardWindow*>();
    ASSERT_NE(card, nullptr) << testing::PrintToString(run->host.numbers()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    const int item = card->tovarNumber();
    ASSERT_GT(item, 0);
    EXPECT_EQ(card->findChild<QLineEdit*>(QStringLiteral("tovar_name"))->text(), QStringLiteral("Kefir 2.5%"));
    EXPECT_EQ(recorded(run->ctx.state()).CallForm, QStringLiteral("Order"));
    auto* unit = card->findChild<QComboBox*>(QStringLiteral("uom_list"));
    ASSERT_NE(unit, nullptr);
    // findText() gives -1 for a missing text, which would leave the unit unselected.
    unit->setCurrentIndex(unit->findText(QStringLiteral("pcs")));
    shot(w, QStringLiteral("orders_8_new_item_card"));
    run->host.messages.clear();
    // Goes to the active window, which must still be the card and not the order behind it.
    w.dispatcher().doActiveMenu(Cmd::SaveAndClose);   // Save and Close
    settle();
    EXPECT_EQ(run->host.numbers(), QList<int>{});
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select tovar_name from tovar where tovar_number=?"), {item}).toString(), QStringLiteral("Kefir 2.5%"));
    // Nothing more was typed into the order, so this line can only have come from saving the card.
    const QStringList stored = storedLines(order);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.value(0).section(QLatin1Char(' '), 0, 0).toInt(), item);
    EXPECT_TRUE(recorded(run->ctx.state()).CallForm.isEmpty());
    // The order's window is found by its line view and brought to the front, so the grid check and
    // the screenshot don't depend on which window becomes active when the card closes.
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        if (sub->findChild<OrderLinesView*>() == lines)
            w.mdiArea()->setActiveSubWindow(sub);
    settle();
    EXPECT_EQ(lines->grid().recordRowCount(), 1);
    shot(w, QStringLiteral("orders_9_new_item_line"));
    EXPECT_FALSE(QFileInfo::exists(errorReport)) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace

// The TEST_P cases run only through an instantiation such as this one, so a new test in the class
// needs no registration of its own.
ORV_ON_BOTH_ENGINES(OrdersWalkTest);
