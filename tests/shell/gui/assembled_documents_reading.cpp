// A clerk with the document windows of the assembled program: the grid preview of a window with
// a period and of a document, and a waybill left from a cell being typed and come back to.
#include "shell/gui/assembled_program.h"
#include "shell/gui/keyboard_steps.h"

#include "platform/grid/data_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "waybill/gui/header_pane.h"
#include "platform/ribbon/popup_menu.h"
#include "support/working_state_probe.h"
#include "windowkit/window_registry.h"
#include "workstation/window_names.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/ribbon_control.h"
#include "stock/gui/reestr_selector.h"
#include "waybill/gui/waybill_window.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QMenu>
#include <QContextMenuEvent>
#include <algorithm>
#include <cstdlib>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledDocumentsReading : public AssembledProgramTest, protected KeyboardSteps {
protected:
    // The words of the pages the grid preview opened by the control prints, read from a PDF.
    QString previewedPages(ribbon::RibbonControl& preview, const QString& name)
    {
        const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
        const QString pdf = QDir(shots.isEmpty() ? m_dir.path() : shots).filePath(QStringLiteral("documents_") + name + QStringLiteral(".pdf"));
        bool printed = false;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            shot(d, name + QStringLiteral("_preview"));
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(pdf);
            if (auto* pages = d->findChild<QPrintPreviewWidget*>()) {
                pages->print();
                printed = true;
            }
            d->close();
        });
        preview.execute();
        QTest::qWait(30);
        EXPECT_TRUE(printed) << "no grid preview opened";
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    // A picture to look at, when a folder for them is given (ORV_WALK_SHOTS).
    void shot(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty() || engine() != Engine::SQLite)
            return;
        QTest::qWait(30);
        (w ? w->grab() : QGuiApplication::primaryScreen()->grabWindow(0)).save(folder + QStringLiteral("/documents_") + name + QStringLiteral(".png"));
    }

    QTemporaryDir m_dir;
};

// Grid Preview of a sales invoice's lines: the caption of the window over the page, every cell
// printed whole beside its neighbours (a column the page cannot hold goes to a page of its own),
// the page number at the foot; a document window has no period to print.
TEST_P(AssembledDocumentsReading, GridPreviewPrintsEveryCellOfTheLinesWhole)
{
    Program p = start();
    MainWindow& w = *p.window;
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(sale, nullptr);
    DataGrid& grid = lineGrid(*sale);
    clickCell(grid, 0, columnOf(grid, "kol"));
    refreshCommands(w);
    ribbon::RibbonControl* preview = ribbonControl(w, Cmd::GridPreview);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isEnabled());
    const QString pages = previewedPages(*preview, QStringLiteral("sale"));
    const QString number = scalar(QStringLiteral("select doc_number from nakl where nakl_number=?"), {m_books.sale}).toString();
    EXPECT_TRUE(pages.startsWith(QStringLiteral("Sales Invoice (SI) No.") + number)) << pages.toStdString();
    EXPECT_FALSE(pages.contains(QStringLiteral("Report Period"))) << pages.toStdString();
    // Neighbouring cells read apart: the goods name beside the receipt line (none) and the unit,
    // the two sale prices.
    EXPECT_TRUE(pages.contains(QRegularExpression(QStringLiteral("Milk 1 l\\s+0\\s+pcs")))) << pages.toStdString();
    EXPECT_TRUE(pages.contains(QRegularExpression(QStringLiteral("\\s40\\.00\\s+40\\.00\\s")))) << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("Page: 1"))) << pages.toStdString();
}

// Grid Preview prints a figure where the screen shows it: at the right of its column, so that the
// sums of the lines stand one under the other by their last digit; a ticked box prints its tick.
TEST_P(AssembledDocumentsReading, GridPreviewPrintsNumbersAlignedRightAsTheGridShowsThem)
{
    insert(QStringLiteral("list"), QStringLiteral("list_number"),
           {{QStringLiteral("nakl_number"), m_books.sale}, {QStringLiteral("tovar_number"), m_books.crate}, {QStringLiteral("kol"), 1000.0},
            {QStringLiteral("cena_rozn"), 5.0}, {QStringLiteral("cena_dol"), 5.0}, {QStringLiteral("tara"), 1}});
    Program p = start();
    MainWindow& w = *p.window;
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(sale, nullptr);
    DataGrid& grid = lineGrid(*sale);
    // On the screen a price stands at the right of its cell.
    ASSERT_EQ(grid.model()->index(0, columnOf(grid, "cena_rozn")).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    clickCell(grid, 0, columnOf(grid, "kol"));
    refreshCommands(w);
    ribbon::RibbonControl* preview = ribbonControl(w, Cmd::GridPreview);
    ASSERT_TRUE(preview && preview->isEnabled());
    const QStringList lines = previewedPages(*preview, QStringLiteral("sale_numbers")).split(QLatin1Char('\n'));
    // The sums print on a page of their own, the lines in their order under the headings: the
    // bread's 40.00 and, two lines further, the crates' 5,000.00, each where its figure begins
    // and ends.
    const auto heading = std::find_if(lines.cbegin(), lines.cend(), [](const QString& l) { return l.contains(QStringLiteral("Sale Sum")); });
    ASSERT_NE(heading, lines.cend()) << lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(lines.cend() - heading, 4);
    const auto place = [](const QString& line, const QString& figure) -> std::pair<qsizetype, qsizetype> {
        const qsizetype at = line.indexOf(QRegularExpression(QStringLiteral("(?<![\\d,.])") + QRegularExpression::escape(figure) +
                                                             QStringLiteral("(?![\\d,.])")));
        return {at, at < 0 ? -1 : at + figure.size()};
    };
    const auto bread = place(*(heading + 1), QStringLiteral("40.00"));
    const auto crates = place(*(heading + 3), QStringLiteral("5,000.00"));
    ASSERT_GE(bread.first, 0) << lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(crates.first, 0) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(std::abs(bread.second - crates.second), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(bread.first - crates.first, 2) << lines.join(QLatin1Char('\n')).toStdString();
    // The crates are tare: their box is ticked on the page as on the screen, the bread's is not.
    EXPECT_FALSE((heading + 1)->contains(QChar(0x2713))) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE((heading + 3)->contains(QChar(0x2713))) << lines.join(QLatin1Char('\n')).toStdString();
}

// Grid Preview of a window with a period (the audit journal viewer): the caption, then the period
// as the window's pickers hold it.
TEST_P(AssembledDocumentsReading, GridPreviewOfAWindowWithAPeriodPrintsThePeriodUnderTheCaption)
{
    Program p = start();
    MainWindow& w = *p.window;
    w.dispatcher().doActiveMenu(Cmd::UserActionLog);
    settle();
    QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* from = sub->widget()->findChild<QDateTimeEdit*>(QStringLiteral("start_date"));
    auto* to = sub->widget()->findChild<QDateTimeEdit*>(QStringLiteral("end_date"));
    ASSERT_TRUE(from && to);
    refreshCommands(w);
    ribbon::RibbonControl* preview = ribbonControl(w, Cmd::GridPreview);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isEnabled());
    const QString pages = previewedPages(*preview, QStringLiteral("log"));
    const QLocale& locale = p.run->ctx.systemLocale();
    // The shipped English word "To" is "to".
    const QString period = QStringLiteral("Report Period From %1 to %2")
                               .arg(locale.toString(from->date(), QLocale::ShortFormat), locale.toString(to->date(), QLocale::ShortFormat));
    EXPECT_TRUE(pages.startsWith(sub->widget()->windowTitle() + QLatin1Char('\n') + period)) << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("Page: 1"))) << pages.toStdString();
}

// A clerk typing a quantity into a line leaves the window for another one and comes back: the
// outgoing waybill's grid takes up the typing again in that cell; on an approved document, and
// in the incoming waybill, only the keyboard comes back to the grid.
TEST_P(AssembledDocumentsReading, ComingBackToAWaybillLeftFromACellTakesUpTheTyping)
{
    const int approvedSale = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                                    {{QStringLiteral("nakl_type"), 0}, {QStringLiteral("doc_number"), QStringLiteral("S-9")},
                                     {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), m_books.client},
                                     {QStringLiteral("kurs"), 1.0}, {QStringLiteral("rash_prih"), 0}, {QStringLiteral("utv"), 1},
                                     {QStringLiteral("date_nakl"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                                     {QStringLiteral("date_utv"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    insert(QStringLiteral("list"), QStringLiteral("list_number"),
           {{QStringLiteral("nakl_number"), approvedSale}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("kol"), 1.0},
            {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0}});
    Program p = start();
    MainWindow& w = *p.window;
    // The other window the clerk goes to.
    w.dispatcher().doActiveMenu(Cmd::UserActionLog);
    settle();
    QMdiSubWindow* elsewhere = w.mdiArea()->activeSubWindow();
    ASSERT_NE(elsewhere, nullptr);

    struct Case {
        const char* what;
        QString window;
        int doc;
        bool typed;   // whether the cell takes the typing
        bool editing;   // whether the grid is in the cell again
    };
    const Case cases[] = {
        {"a sales invoice", QStringLiteral("nakl_rashod"), m_books.sale, true, true},
        {"an approved sales invoice", QStringLiteral("nakl_rashod"), approvedSale, false, false},
        {"a purchase invoice", QStringLiteral("nakl_prihod"), m_books.purchase, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaybillWindow* window = open(p, c.window, c.doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        const int kol = columnOf(grid, "kol");
        ASSERT_GE(kol, 0);
        clickCell(grid, 0, kol);
        const QString stored = QStringLiteral("select kol from list where list_number=?");
        const QVariant line = grid.fieldValue(0, QStringLiteral("list_number"));
        const double before = scalar(stored, {line}).toDouble();
        if (c.typed) {
            type(QStringLiteral("7"));
            ASSERT_TRUE(grid.editActive());
        }
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(sub, nullptr);
        w.mdiArea()->setActiveSubWindow(elsewhere);
        settle();
        ASSERT_FALSE(grid.editActive());
        w.mdiArea()->setActiveSubWindow(sub);
        settle();
        shot(&w, QStringLiteral("back_") + c.window + QString::number(c.doc));
        EXPECT_EQ(grid.editActive(), c.editing);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == &grid || grid.isAncestorOf(focus))) << (focus ? focus->metaObject()->className() : "nothing");
        EXPECT_EQ(grid.col(), kol);
        if (c.editing) {
            EXPECT_EQ(grid.text(), QStringLiteral("7"));
        }
        // Nothing typed was written by going away and back.
        EXPECT_DOUBLE_EQ(scalar(stored, {line}).toDouble(), before);
        grid.cancelRow();
        settle();
    }
}


// The clerk chooses the store in the register's tree, right-clicks a batch and takes Quick Input,
// Add Goods To New Transfer Note: a new transfer note of the store holds the batch's line and
// opens in the outgoing waybill, showing it.
TEST_P(AssembledDocumentsReading, QuickInputPutsTheBatchIntoANewTransferNoteAndShowsIt)
{
    Program p = start();
    MainWindow& w = *p.window;
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, w.windows(), WindowNames::StockRegister));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded(p.run->ctx.state()).ActiveReestrNumber > 0; }, 30000));
    QWidget* registerWindow = w.mdiArea()->activeSubWindow()->widget();
    auto* tree = registerWindow->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> stores = tree->findItems(QStringLiteral("Main store"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(stores.isEmpty());
    tree->scrollToItem(stores.front());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(stores.front()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.run->ctx.activePointNumber() == m_books.store; }, 10000));
    auto* grid = registerWindow->findChild<DataGrid*>(QStringLiteral("ree_list"));
    ASSERT_NE(grid, nullptr);
    const int batch = scalar(QStringLiteral("select reestr_number from reestr where tovar_number=? and point_number=?"), {m_books.bread, m_books.store}).toInt();
    int row = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (int r = 0; r < grid->recordRowCount() && row < 0; ++r)
            if (grid->fieldValue(r, QStringLiteral("reestr_number")).toInt() == batch)
                row = r;
        return row >= 0;
    }, 10000));
    const int before = scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt();
    bool chosen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* a : menu->actions())
            if (a->menu() && a->text() == QStringLiteral("Quick Input")) {
                if (auto* pop = qobject_cast<ribbon::PopupMenu*>(a->menu()))
                    pop->fill();
                for (QAction* entry : a->menu()->actions())
                    if (entry->text() == QStringLiteral("Add Goods To New Transfer Note") && entry->isEnabled()) {
                        chosen = true;
                        entry->trigger();
                    }
            }
        if (menu->isVisible())
            menu->close();
    });
    poll.start();
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QContextMenuEvent request(QContextMenuEvent::Mouse, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen; }, 10000));
    QTest::qWait(100);

    const int made = scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt();
    ASSERT_GT(made, before);
    EXPECT_TRUE(p.run->host.numbers().isEmpty()) << testing::PrintToString(p.run->host.numbers());
    EXPECT_EQ(scalar(QStringLiteral("select nakl_type from nakl where nakl_number=?"), {made}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select point1_number from nakl where nakl_number=?"), {made}).toInt(), m_books.store);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=? and reestr_number=? and tovar_number=?"), {made, batch, m_books.bread}).toInt(),
              1);
    EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("nakl_rashod"));
    auto* note = w.mdiArea()->findChild<WaybillWindow*>(QStringLiteral("nakl_rashod"));
    ASSERT_NE(note, nullptr);
    const QString number = scalar(QStringLiteral("select doc_number from nakl where nakl_number=?"), {made}).toString();
    EXPECT_EQ(note->caption(), QStringLiteral("Goods Transfer Note №") + number);
    DataGrid& lines = lineGrid(*note);
    ASSERT_EQ(lines.recordRowCount(), 1);
    EXPECT_EQ(lines.fieldValue(0, QStringLiteral("tovar_number")).toInt(), m_books.bread);
    shot(nullptr, QStringLiteral("quick_input"));
}

// A letter typed into the goods name of the sale's new line opens the stock picker with its name
// filter holding that letter, the cell untouched; Cancel adds nothing. An approved sale opens no
// picker, neither by the key nor by a double click.
TEST_P(AssembledDocumentsReading, ALetterInTheGoodsNameOpensTheStockPickerFilteredByIt)
{
    Program p = start();
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(sale, nullptr);
    DataGrid& grid = lineGrid(*sale);
    const int name = columnOf(grid, "tovar_name");
    ASSERT_GE(name, 0);
    const int lines = grid.recordRowCount();
    clickCell(grid, lines, name);
    QString filtered;
    bool opened = false;
    whenModal<ReestrSelector>([&](ReestrSelector* picker) {
        opened = true;
        shot(picker, QStringLiteral("stock_picker"));
        filtered = picker->nameFilter()->text();
        picker->btnCancel_Click();
    });
    type(QStringLiteral("m"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 10000));
    settle();
    EXPECT_EQ(filtered, QStringLiteral("m"));
    EXPECT_FALSE(grid.editActive());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {m_books.sale}).toInt(), lines);

    // The same sale approved: neither the key nor a double click opens the picker.
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_books.sale});
    sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(sale, nullptr);
    DataGrid& shown = lineGrid(*sale);
    bool pickedOnApproved = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* picker = qobject_cast<ReestrSelector*>(QApplication::activeModalWidget())) {
            pickedOnApproved = true;
            picker->btnCancel_Click();
        }
    });
    watch.start();
    clickCell(shown, 0, name);
    type(QStringLiteral("m"));
    const QRect cell = shown.visualRect(shown.model()->index(0, name));
    QTest::mouseDClick(shown.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle();
    EXPECT_FALSE(pickedOnApproved);
    EXPECT_EQ(shown.cellText(0, name), QStringLiteral("Bread"));
}

// The purchase invoice's bottom line as the clerk reads it: its sums in the program's money
// format, grouped with their decimals, the overheads and quantities as plain numbers.
TEST_P(AssembledDocumentsReading, APurchaseInvoicesBottomLineShowsItsSumsInTheProgramsFormat)
{
    mainDb()->execute(QStringLiteral("update nakl set sum_opt=1000, nakl_rash=50, nakl_rash_me=30, sum_rozn=1500 where nakl_number=?"), {m_books.purchase});
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    ASSERT_NE(window, nullptr);
    PropertyGrid& pg = window->pane().grid();
    const auto shown = [&](const char* caption) { return pg.shownText(pg.findByCaption(QLatin1String(caption))).toStdString(); };
    EXPECT_EQ(shown("Total in purch. prices"), "1,000.00");
    EXPECT_EQ(shown("Total Expenses"), "1,080.00");
    EXPECT_EQ(shown("Anticipated profit"), "420.00");
    EXPECT_EQ(shown("Total in Sale Prices"), "1,500.00");
    EXPECT_EQ(shown("Supplier overheads"), "50");
    EXPECT_EQ(shown("Total Quantity"), "22");
    shot(nullptr, QStringLiteral("purchase_bottom_line"));
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledDocumentsReading);
