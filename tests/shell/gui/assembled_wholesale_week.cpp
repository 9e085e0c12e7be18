// A wholesaler's week in the program as main.cpp assembles it: an order reserved and a purchase
// order planned show what they now hold, new cash documents start with the article of their
// type, a line is typed by its code in every line grid, the planning dialog takes typed
// dates and one day, a pay-in slip deleted from the journal leaves its window, and a negative
// price is refused as it is typed.
#include "shell/gui/assembled_program.h"
#include "shell/gui/modal_driver.h"

#include "cash/gui/cash_order_window.h"
#include "orvfield/orvtextbox.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "journal/gui/journal_window.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "orders/gui/purchase_planning_dialog.h"
#include "orders/order_header_items.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/ribbon_control.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/context.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <iostream>

using namespace orv;
using namespace orv::test;

namespace {

constexpr int kCodeColumn = 2;

class WholesaleWeekTest : public AssembledProgramTest {
protected:
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void press(Qt::Key key)
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QTest::keyClick(to, key);
        settle();
    }
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr) << "nothing has the keyboard";
            QTest::keyClick(to, c.toLatin1());
        }
        settle();
    }
    // The command run from the ribbon, as the clerk clicks it.
    void command(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        ASSERT_TRUE(control && control->isEnabled()) << id;
        control->execute();
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the header pane of the document window shows for the item.
    static QString shownItem(WaybillWindow& window, OrderItem item)
    {
        auto* grid = window.findChild<PropertyGrid*>();
        return grid ? grid->shownText(HeaderPane::idOf(key(item))) : QString();
    }
    static int columnOf(const DataGrid& grid, const char* field)
    {
        const GridColumn* c = grid.columnByField(QLatin1String(field));
        return c ? grid.indexOf(c) : -1;
    }
    QVariant docField(int doc, const char* field)
    {
        return scalar(QStringLiteral("select %1 from nakl where nakl_number=?").arg(QLatin1String(field)), {doc});
    }
    int document(int type, int partner, bool incoming)
    {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        return insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), type}, {QStringLiteral("doc_number"), QStringLiteral("W-%1").arg(type)},
                       {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), partner},
                       {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today}, {QStringLiteral("date_utv"), today},
                       {QStringLiteral("rash_prih"), incoming ? 1 : 0}, {QStringLiteral("utv"), 0}});
    }
};

// "Set to Reserve" from the ribbon on an approved order: the order's window says "Reserved: Yes" at once and its
// lines show the quantity reserved; "Reserve RollBack" puts "No" back.
TEST_P(WholesaleWeekTest, AnOrderReservedFromTheRibbonShowsItselfReserved)
{
    // The order's line of no milk would refuse its approval.
    mainDb()->execute(QStringLiteral("delete from list where nakl_number=? and kol=0"), {m_books.order});
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("Order"), m_books.order);
    ASSERT_NE(window, nullptr);
    Context& ctx = p.run->ctx;
    const QString yes = TranslateWord(ctx, QStringLiteral("Yes"), kOrderWindowName, QStringLiteral("PG"));
    const QString no = TranslateWord(ctx, QStringLiteral("No"), kOrderWindowName, QStringLiteral("PG"));
    ASSERT_EQ(shownItem(*window, OrderItem::Reserved), no);
    DataGrid& lines = lineGrid(*window);
    const int calculated = columnOf(lines, "kol_current");
    ASSERT_GE(calculated, 0);

    // An order is reserved once approved.
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Approve));
    ASSERT_EQ(docField(m_books.order, "utv").toInt(), 1) << testing::PrintToString(p.run->host.numbers());
    ASSERT_EQ(shownItem(*window, OrderItem::Reserved), no);

    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::SetToReserve));
    ASSERT_EQ(p.run->host.numbers(), (QList<int>{Msg::ReserveQuestion, Msg::ReserveDone}));
    ASSERT_EQ(docField(m_books.order, "order_rezerved").toInt(), 1);
    EXPECT_EQ(shownItem(*window, OrderItem::Reserved).toStdString(), yes.toStdString());
    shot(*p.window, QStringLiteral("reserved_order"));
    EXPECT_EQ(lines.fieldValue(0, QStringLiteral("kol_current")).toDouble(),
              scalar(QStringLiteral("select kol_current from list where nakl_number=? order by list_number"), {m_books.order}).toDouble());

    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbOK);
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::ReserveRollBack));
    ASSERT_EQ(p.run->host.numbers(), (QList<int>{Msg::ReserveRollBackQuestion, Msg::ReserveRollBackDone}));
    ASSERT_EQ(docField(m_books.order, "order_rezerved").toInt(), 0);
    EXPECT_EQ(shownItem(*window, OrderItem::Reserved).toStdString(), no.toStdString());
}

// Purchase planning from the ribbon, its sales period typed into the date boxes as one day:
// the order's lines are planned from that day's sales, unrounded as the first rounding step
// says, and its header shows the totals the books now hold (thousands among them).
TEST_P(WholesaleWeekTest, APurchaseOrderPlannedOverOneTypedDayShowsItsNewTotals)
{
    const QDate day = QDate::currentDate().addDays(-3);
    const int bakery = insert(QStringLiteral("kat"), QStringLiteral("kat_number"),
                              {{QStringLiteral("kat_name"), QStringLiteral("Bakery")}, {QStringLiteral("top_kat"), 0},
                               {QStringLiteral("ext_kat_name"), QStringLiteral("\\Bakery")}});
    mainDb()->execute(QStringLiteral("update tovar set kat_number=? where tovar_number=?"), {bakery, m_books.bread});
    const int batch = scalar(QStringLiteral("select reestr_number from reestr where tovar_number=? and point_number=?"), {m_books.bread, m_books.store}).toInt();
    // The supplier's bread received in the morning, and thirty sold later that day.
    const auto moved = [&](int type, int partner, const QTime& at, double kol) {
        const int doc = document(type, partner, type == 1);
        mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
        insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
               {{QStringLiteral("reestr_number"), batch}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("nakl_type"), type},
                {QStringLiteral("kol"), kol}, {QStringLiteral("date_move"), QDateTime(day, at)}, {QStringLiteral("cena_opt"), 15.0}});
    };
    moved(1, m_books.supplier, QTime(8, 0), 100);
    moved(0, m_books.client, QTime(15, 0), 30);
    const int order = document(19, m_books.supplier, true);
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("Order"), order);
    ASSERT_NE(window, nullptr);

    bool applied = false;
    ModalDriver<PurchasePlanningDialog> driver([&](PurchasePlanningDialog* dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // The first rounding step leaves the quantities as they come out, and says so.
        auto* rounding = dialog->findChild<QComboBox*>(QStringLiteral("RoundCombo"));
        ASSERT_NE(rounding, nullptr);
        EXPECT_EQ(rounding->currentIndex(), 0);
        EXPECT_EQ(rounding->itemText(0).toStdString(), "No Rounding");
        for (const char* name : {"StartDateSales", "EndDateSales"}) {
            auto* box = dialog->findChild<QDateEdit*>(QLatin1String(name));
            ASSERT_NE(box, nullptr) << name;
            // The clerk clicks into the day and types the date.
            auto* text = box->findChild<QLineEdit*>();
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
            QTest::keyClicks(QApplication::focusWidget(), day.toString(box->displayFormat()));
            settle();
            EXPECT_EQ(box->date(), day) << name << " " << box->text().toStdString() << " typed " << day.toString(box->displayFormat()).toStdString();
        }
        shot(*dialog, QStringLiteral("planning_dialog"));
        p.run->host.answers.enqueue(vbOK);
        auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("btnApply"));
        ASSERT_NE(apply, nullptr);
        QTest::mouseClick(apply, Qt::LeftButton);
        applied = true;
    });
    p.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::ForecastingCalculation));
    ASSERT_TRUE(QTest::qWaitFor([&] { return applied && !QApplication::activeModalWidget(); }, 20000));
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::PlanningReplacesLines});

    // Thirty a day, over the eight days planned for, with the spare and less the hundred in stock.
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {order}).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {order}).toDouble(), 1.5 * 30 * 8 - 100);
    const double stored = docField(order, "sum_rozn").toDouble();
    EXPECT_GT(stored, 0);
    EXPECT_EQ(shownItem(*window, OrderItem::TotalSale).toStdString(), QLocale().toString(stored, 'g', 15).toStdString());
    shot(*p.window, QStringLiteral("planned_order"));
    DataGrid& lines = lineGrid(*window);
    EXPECT_EQ(lines.recordRowCount(), 1);
}

// A pay-in slip deleted from the journal while its window is open, with an amount typed and not
// saved: the window goes at once, unsaved, and nothing of it fails later; deleted on another
// workstation, the window says so when the clerk comes back to it, and goes. No engine's text
// is shown either way, neither then nor when the program ends.
TEST_P(WholesaleWeekTest, APayInSlipDeletedWhileOpenLeavesItsWindowUnsaved)
{
    for (const bool fromJournal : {true, false}) {
        SCOPED_TRACE(fromJournal ? "deleted from the journal" : "deleted on another workstation");
        const int slip = document(7, m_books.client, true);
        mainDb()->execute(QStringLiteral("update nakl set sum_rozn=100, sum_dol=100 where nakl_number=?"), {slip});
        Program p = start();
        ASSERT_TRUE(MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), CashOrderWindow::kName, slip));
        QTest::qWait(50);
        QPointer<CashOrderWindow> cash = p.window->mdiArea()->findChild<CashOrderWindow*>();
        ASSERT_TRUE(cash);
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(cash->parentWidget());
        ASSERT_TRUE(frame);
        // An amount typed, as the clerk went to the journal.
        cash->summa()->setFocus();
        QTest::keyClick(cash->summa()->text1(), Qt::Key_Backspace);
        QTest::keyClicks(cash->summa()->text1(), QStringLiteral("250"));
        settle();
        ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), QStringLiteral("nakl_list")));
        auto* journal = p.window->findChild<JournalWindow*>();
        ASSERT_NE(journal, nullptr);
        p.run->host.messages.clear();
        if (fromJournal) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
            DataGrid& rows = *journal->list();
            for (int r = 0; r < rows.recordRowCount(); ++r)
                if (journal->documentAt(r) == slip)
                    rows.setRow(r);
            ASSERT_EQ(journal->documentAt(rows.row()), slip);
            p.run->host.answers.enqueue(vbOK);
            ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Delete));
            EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteSelectedDocumentsQuestion});
        } else {
            mainDb()->execute(QStringLiteral("delete from nakl where nakl_number=?"), {slip});
            p.window->mdiArea()->setActiveSubWindow(frame);
            QTest::qWait(50);
            EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::EditedDocumentDeleted});
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {slip}).toInt(), 0);
        EXPECT_TRUE(!frame || !frame->isVisible());
        EXPECT_TRUE(!cash || !cash->isVisible());
        EXPECT_TRUE(p.run->host.plainTexts().isEmpty()) << p.run->host.plainTexts().join(QLatin1Char('|')).toStdString();
        p.run->host.messages.clear();
        EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
        EXPECT_TRUE(p.run->host.plainTexts().isEmpty()) << p.run->host.plainTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("report.txt"))));
    }
}

// Every window of a document with lines (an order, a revaluation act, a production act) does as
// the invoice window does when its document is deleted from the journal: a quantity typed and
// not saved, the window goes at once, unsaved, and no engine's text is shown, neither then nor
// when the program ends.
TEST_P(WholesaleWeekTest, ALineDocumentDeletedFromTheJournalLeavesItsWindowUnsaved)
{
    const struct {
        const char* window;
        int doc;
    } cases[] = {{"Order", m_books.order}, {"akt_per", m_books.act}, {"ProdAct", m_books.production}};
    Program p = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        WaybillWindow* window = open(p, QLatin1String(c.window), c.doc);
        ASSERT_NE(window, nullptr);
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_TRUE(frame);
        DataGrid& lines = lineGrid(*window);
        ASSERT_GT(lines.recordRowCount(), 0);
        const int kol = columnOf(lines, "kol");
        ASSERT_GE(kol, 0);
        lines.setFocus();
        lines.setRow(0);
        lines.setCol(kol);
        settle();
        ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("5")));
        ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), QStringLiteral("nakl_list")));
        auto* journal = p.window->findChild<JournalWindow*>();
        ASSERT_NE(journal, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
        DataGrid& rows = *journal->list();
        for (int r = 0; r < rows.recordRowCount(); ++r)
            if (journal->documentAt(r) == c.doc)
                rows.setRow(r);
        ASSERT_EQ(journal->documentAt(rows.row()), c.doc);
        p.run->host.messages.clear();
        p.run->host.answers.enqueue(vbOK);
        ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Delete));
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteSelectedDocumentsQuestion});
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_number=?"), {c.doc}).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {c.doc}).toInt(), 0);
        EXPECT_TRUE(!frame || !frame->isVisible());
        EXPECT_TRUE(p.run->host.plainTexts().isEmpty()) << p.run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    }
    p.run->host.messages.clear();
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    EXPECT_TRUE(p.run->host.plainTexts().isEmpty()) << p.run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("report.txt"))));
}

// A negative price typed into a line is refused with a word naming the column and the least
// value it takes, in each line grid that holds prices; the typed text stays in its cell for the
// clerk to correct, and the books keep the price.
TEST_P(WholesaleWeekTest, ANegativePriceTypedIntoALineIsRefusedWithAWord)
{
    Program p = start();
    const struct {
        const char* window;
        int doc;
        const char* field;
    } cases[] = {{"nakl_prihod", m_books.purchase, "cena_zak"}, {"nakl_prihod", m_books.purchase, "cena_rozn"},
                 {"nakl_rashod", m_books.sale, "cena_rozn"}, {"Order", m_books.order, "cena_rozn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.field);
        WaybillWindow* window = open(p, QLatin1String(c.window), c.doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        const int column = columnOf(grid, c.field);
        ASSERT_GE(column, 0);
        ASSERT_TRUE(grid.column(column)->visible());
        const QString stored = QStringLiteral("select %1 from list where nakl_number=? order by list_number").arg(QLatin1String(c.field));
        const double before = scalar(stored, {c.doc}).toDouble();
        grid.setFocus();
        grid.scrollTo(grid.model()->index(0, column));
        const QPoint at(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2, grid.rowViewportPosition(0) + grid.rowHeight() / 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
        ASSERT_EQ(grid.col(), column);
        p.run->host.messages.clear();
        ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("-5")));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::TypedTextOutOfRange});
        ASSERT_FALSE(p.run->host.messages.isEmpty());
        EXPECT_EQ(p.run->host.messages.front().params.value(1).toStdString(), "-5");
        EXPECT_EQ(p.run->host.messages.front().params.value(2).toStdString(), "0");
        // Still in the cell, with what was typed.
        EXPECT_EQ(grid.col(), column);
        EXPECT_TRUE(grid.editActive());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), "-5");
        shot(*p.window, QStringLiteral("negative_price_%1_%2").arg(QLatin1String(c.window), QLatin1String(c.field)));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_DOUBLE_EQ(scalar(stored, {c.doc}).toDouble(), before);
    }
}

// A line typed by its code on the new-line row, then Enter: the line is made at once in every
// line grid. In an order the cursor goes on to the quantity, which the clerk types next; in a
// waybill it stays in the code of the line just made, for the next code. A code typed that
// finds nothing is never dropped unseen: it stays in its cell, and Escape takes it back.
TEST_P(WholesaleWeekTest, ALineTypedByItsCodeInEveryLineGrid)
{
    mainDb()->execute(QStringLiteral("update tovar set articul='B1' where tovar_number=?"), {m_books.bread});
    const struct {
        const char* name;
        const char* window;
        int type;
        bool order;
    } cases[] = {{"sales invoice", "nakl_rashod", 0, false},  {"transfer note", "nakl_rashod", 2, false}, {"purchase invoice", "nakl_prihod", 1, false},
                 {"client order", "Order", 18, true},         {"purchase order", "Order", 19, true},      {"transfer query", "Order", 21, true}};
    Program p = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int partner = c.type == 2 || c.type == 21 ? m_books.branch : c.type == 1 || c.type == 19 ? m_books.supplier : m_books.client;
        const int doc = document(c.type, partner, c.type == 1 || c.type == 19);
        WaybillWindow* window = open(p, QLatin1String(c.window), doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        const int kol = columnOf(grid, "kol");
        ASSERT_TRUE(grid.column(kol)->visible());
        grid.setFocus();
        grid.setRow(grid.recordRowCount());
        grid.setCol(kCodeColumn);
        settle();
        ASSERT_TRUE(grid.isAddNewRow(grid.row()));
        ASSERT_EQ(grid.col(), kCodeColumn);
        p.run->host.messages.clear();
        ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("B1")));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
        QTest::qWait(30);
        const auto lines = [&] { return scalar(QStringLiteral("select count(*) from list where nakl_number=? and tovar_number=?"), {doc, m_books.bread}).toInt(); };
        EXPECT_EQ(lines(), 1);
        EXPECT_EQ(grid.row(), 0);
        EXPECT_FALSE(grid.isAddNewRow(grid.row()));
        shot(*p.window, QStringLiteral("line_by_code_%1").arg(c.type));
        if (c.order) {
            // The quantity is typed next.
            EXPECT_EQ(grid.col(), kol);
            ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("3")));
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
            QTest::qWait(30);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {doc}).toDouble(), 3);
        } else {
            // The next code is typed there; digits that find nothing stay in the cell.
            EXPECT_EQ(grid.col(), kCodeColumn);
            ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("3")));
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
            EXPECT_EQ(grid.col(), kCodeColumn);
            EXPECT_TRUE(grid.editActive());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text().toStdString(), "3");
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
            EXPECT_FALSE(grid.editActive());
            EXPECT_EQ(lines(), 1);
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// New cash documents made from the ribbon on a workstation that keeps no article of its own (the
// books were kept on another one) take the article the books' documents of their type carry: a
// payment order the purchases, a pay-in slip the takings, not the first article of all.
TEST_P(WholesaleWeekTest, NewCashDocumentsTakeTheArticleTheirTypeCarriesInTheBooks)
{
    const auto article = [&](const char* name) {
        return insert(QStringLiteral("articl"), QStringLiteral("articl_number"),
                      {{QStringLiteral("articl_name"), QLatin1String(name)}, {QStringLiteral("act_pass"), 0}, {QStringLiteral("closed"), 0}});
    };
    article("Advances");
    const int takings = article("Sales takings");
    const int purchases = article("Purchases");
    const struct {
        const char* name;
        int command;
        int type;
        int partner;
        int article;
    } cases[] = {
        {"payment order", Cmd::NewPaymentOrder, 8, m_books.supplier, purchases},
        {"pay-in slip", Cmd::NewPayInSlip, 7, m_books.client, takings},
    };
    for (const auto& c : cases) {
        const int before = document(c.type, c.partner, c.type == 7);
        mainDb()->execute(QStringLiteral("update nakl set articl_number=?, utv=1 where nakl_number=?"), {c.article, before});
    }
    Program p = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.run->ctx.setActivePointNumber(m_books.store);
        p.run->host.messages.clear();
        ASSERT_NO_FATAL_FAILURE(command(p, c.command));
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << testing::PrintToString(p.run->host.numbers());
        const int made = scalar(QStringLiteral("select max(nakl_number) from nakl where nakl_type=?"), {c.type}).toInt();
        ASSERT_GT(scalar(QStringLiteral("select count(*) from nakl where nakl_type=?"), {c.type}).toInt(), 1);
        EXPECT_EQ(docField(made, "articl_number").toInt(), c.article);
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(WholesaleWeekTest);
