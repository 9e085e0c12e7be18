// A clerk's first session in the real main window, keyboard only: a purchase invoice and a sales
// invoice entered with the wrong texts a fast typist makes (letters after a quantity, letters
// after another cell's number, a price no column holds), windows
// closed and opened again. Nothing wrong reaches the books. With ORV_WALK_SHOTS set, pictures of
// each stage go there.
#include "support/working_state_probe.h"
#include "cash/gui/cash_order_window.h"
#include "cash/gui/article_list.h"
#include "catalog/gui/goods_card_window.h"
#include "catalog/gui/goods_list_window.h"
#include "catalog/gui/uom_list.h"
#include "clients/gui/card_list.h"
#include "clients/gui/client_card_window.h"
#include "clients/gui/client_list.h"
#include "clients/gui/client_selector.h"
#include "clients/gui/group_lists.h"
#include "clients/gui/point_card_window.h"
#include "clients/gui/user_card_window.h"
#include "windowkit/window_steps.h"
#include "controls/orvfield/orvtextbox.h"
#include "db/connection.h"
#include "import/fixture_files.h"
#include "import/goods_roles.h"
#include "import/gui/goods_import_window.h"
#include "journal/gui/journal_window.h"
#include "db/recordset.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "maintenance/create_database.h"
#include "maintenance/gui/convert_wizard.h"
#include "platform/grid/flex_grid.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/propertygrid/property_grid.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "reports/forms/gui/viewer_pdf.h"
#include "schema/default_main_database.h"
#include "session/main_connection.h"
#include "settings/gui/settings_form.h"
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/first_day_walk.h"
#include "shell/gui/main_window.h"
#include "shell/gui/modal_driver.h"
#include "shell/gui/start_master.h"
#include "shell/gui/task_panel.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/incoming_header_items.h"
#include "waybill/outgoing_header_items.h"
#include "workstation/local_params.h"
#include "workstation/context.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class FirstSessionWalkTest : public ClerkTest {
protected:
    // The clerk's defaults: the store, the supplier and the client.
    void seed()
    {
        ClerkTest::seed();
        setParam(QStringLiteral("ActivePointNumber"), m_store);
        setParam(QStringLiteral("SUPPLIER_number_def"), m_supplier);
        setParam(QStringLiteral("receiver_number_def"), m_client);
    }
    // Tabs (or Shift+Tabs) along the line until the cursor is in the column of that field.
    static void tabTo(DataGrid& grid, const QString& dataField)
    {
        for (int tabs = 0; tabs < 40 && field(grid) != dataField; ++tabs)
            press(Qt::Key_Tab);
        ASSERT_EQ(field(grid), dataField);
    }
    // The text in the cell editor of the grid; empty when the grid edits nothing.
    static QLineEdit* cellEditor(const DataGrid& grid)
    {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && grid.isAncestorOf(editor) ? editor : nullptr;
    }
    static QString editorText(const DataGrid& grid)
    {
        const QLineEdit* editor = cellEditor(grid);
        return editor ? editor->text() : QString();
    }

    // The document opened by a creation command, with the keyboard in its line grid.
    void newDocument(MainWindow& w, CommandId command, QMdiSubWindow*& sub, DataGrid*& grid)
    {
        w.menuUpdateTimer()->start(1);
        QTRY_VERIFY(w.commands().command(command).isEnabled());
        w.commands().execute(command);
        settle();
        sub = w.mdiArea()->currentSubWindow();
        ASSERT_NE(sub, nullptr);
        grid = sub->findChild<DataGrid*>(QStringLiteral("perech"));
        ASSERT_NE(grid, nullptr) << "the command opened " << sub->widget()->objectName().toStdString();
        grid->setFocus();
    }
    // A typed text the cell refuses: the message names why, the cell stays in edit with the text,
    // and the next keys replace it.
    void expectRefused(Run& run, DataGrid& grid, const QString& text, int message)
    {
        EXPECT_EQ(run.host.numbers().value(run.host.numbers().size() - 1), message) << text.toStdString();
        EXPECT_NE(cellEditor(grid), nullptr) << text.toStdString() << ": the cell left its edit";
        EXPECT_EQ(editorText(grid), text);
    }
    struct StoredLine {
        int goods;
        double kol;
        double price;
        bool operator==(const StoredLine&) const = default;
    };
    QList<StoredLine> storedLines(int doc, const QString& priceColumn)
    {
        QList<StoredLine> out;
        auto rs = mainDb()->query(QStringLiteral("select tovar_number, kol, %1 from list where nakl_number=? order by list_number").arg(priceColumn), {doc});
        while (rs.next())
            out << StoredLine{rs.value(0).toInt(), rs.value(1).toDouble(), rs.value(2).toDouble()};
        return out;
    }
    // Number columns hold numbers only: no text stored in them on SQLite (its columns take any
    // value), and nothing past what a purchase price or quantity can be.
    void expectOnlyNumbers(int doc)
    {
        auto c = mainDb();
        if (engine() == Engine::SQLite) {
            EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from list where nakl_number=? and (typeof(kol)='text' or typeof(cena_zak)='text' "
                                               "or typeof(cena_rozn)='text')"),
                                {doc})
                          .toInt(),
                      0);
        }
        EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from list where nakl_number=? and (abs(kol)>1e12 or abs(cena_zak)>1e12 "
                                           "or abs(cena_rozn)>1e12)"),
                            {doc})
                      .toInt(),
                  0);
    }

    // The clerk (the user the start-up logs in) may do everything at the store.
    void grantAll()
    {
        auto c = mainDb();
        const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\""), {}).toInt();
        QStringList columns{QStringLiteral("user_number"), QStringLiteral("point_number")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        QVariantList values{user, m_store};
        for (const QString& column : c->tableColumns(QStringLiteral("user_rights")))
            if (column.front().isDigit()) {
                columns << QLatin1Char('"') + column + QLatin1Char('"');
                marks << QStringLiteral("?");
                values << 1;
            }
        c->execute(QStringLiteral("insert into user_rights(%1) values (%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), values);
    }

};

TEST_P(FirstSessionWalkTest, WrongTextsTypedIntoBothInvoicesAreRefusedAndNothingWrongIsStored)
{
    seed();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    if (QWidget* wizard = w.startMaster())
        wizard->close();
    w.resize(1600, 960);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    grantAll();
    // Nothing here is asked in a window of its own: one that opens fails the walk, not waits.
    ModalDriver<QWidget> noModal([](QWidget* modal) { ADD_FAILURE() << "a modal window opened: " << modal->metaObject()->className(); }, 0);

    // ---- the purchase invoice ----
    QMdiSubWindow* sub = nullptr;
    DataGrid* grid = nullptr;
    ASSERT_NO_FATAL_FAILURE(newDocument(w, Cmd::NewPurchaseInvoice, sub, grid));
    const int purchase = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(purchase, 0);
    shot(w, QStringLiteral("01_purchase_new"));

    // Line 1: milk by its code, "10kg" as quantity is refused; the clerk types 10 over it.
    for (int tabs = 0; tabs < 3 && grid->col() > 2; ++tabs)
        press(Qt::Key_Backtab);
    type(QStringLiteral("101"));
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(tabTo(*grid, QStringLiteral("kol")));
    type(QStringLiteral("10kg"));
    press(Qt::Key_Tab);
    expectRefused(*run, *grid, QStringLiteral("10kg"), Msg::TypedTextNotANumber);
    shot(w, QStringLiteral("02_purchase_10kg_refused"));
    type(QStringLiteral("10"));
    press(Qt::Key_Tab);
    ASSERT_EQ(field(*grid), QStringLiteral("cena_zak"));
    type(QStringLiteral("1.9"));
    press(Qt::Key_Return);
    ASSERT_TRUE(grid->isAddNewRow(grid->row()));

    // Line 2: bread; "abc" after the 1.9 typed in the line above stays "abc" and is refused.
    for (int tabs = 0; tabs < 3 && grid->col() > 2; ++tabs)
        press(Qt::Key_Backtab);
    type(QStringLiteral("102"));
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(tabTo(*grid, QStringLiteral("kol")));
    type(QStringLiteral("abc"));
    // A text that never began a number stays as typed (never a number typed into another cell),
    // and the refusal quotes what the clerk typed.
    const QString abc = editorText(*grid);
    EXPECT_EQ(abc, QStringLiteral("abc"));
    press(Qt::Key_Tab);
    expectRefused(*run, *grid, QStringLiteral("abc"), Msg::TypedTextNotANumber);
    EXPECT_EQ(run->host.messages.last().params.value(1), QStringLiteral("abc"));
    shot(w, QStringLiteral("03_purchase_abc_refused"));
    type(QStringLiteral("3"));
    press(Qt::Key_Tab);
    ASSERT_EQ(field(*grid), QStringLiteral("cena_zak"));
    // A price no column holds is refused, never stored as 1e23 with totals of 0.
    type(QStringLiteral("99999999999999999999999"));
    press(Qt::Key_Return);
    expectRefused(*run, *grid, QStringLiteral("99999999999999999999999"), Msg::TypedTextOutOfRange);
    shot(w, QStringLiteral("04_purchase_huge_price_refused"));
    type(QStringLiteral("4"));
    press(Qt::Key_Return);
    ASSERT_TRUE(grid->isAddNewRow(grid->row()));
    const QList<StoredLine> purchased{{m_goods[0], 10, 1.9}, {m_goods[1], 3, 4}};
    EXPECT_EQ(storedLines(purchase, QStringLiteral("cena_zak")), purchased);
    expectOnlyNumbers(purchase);

    auto* window = qobject_cast<WaybillWindow*>(sub->widget());
    ASSERT_NE(window, nullptr);

    // Close the window with the keyboard: its tab goes with it; it opens again as it was left.
    grid->setFocus();
    press(Qt::Key_F4, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(sub->isVisible());
    shot(w, QStringLiteral("07_purchase_closed"));
    EXPECT_EQ(storedLines(purchase, QStringLiteral("cena_zak")), purchased);
    ASSERT_TRUE(MenuCompiler::showOnRecord(run->ctx, w.windows(), window->objectName(), purchase));
    settle();
    sub = w.mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isVisible());
    grid = sub->findChild<DataGrid*>(QStringLiteral("perech"));
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    shot(w, QStringLiteral("08_purchase_reopened"));

    // Approve with Ctrl+Enter, every question answered Yes.
    for (int i = 0; i < 6; ++i)
        run->host.answers.enqueue(vbYes);
    w.menuUpdateTimer()->start(1);
    QTRY_VERIFY(w.commands().command(Cmd::Approve).isEnabled());
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {purchase}).toInt(), 1) << run->host.numbers().size();
    run->host.answers.clear();
    shot(w, QStringLiteral("09_purchase_approved"));
    press(Qt::Key_F4, Qt::ControlModifier);

    // ---- the sales invoice ----
    ASSERT_NO_FATAL_FAILURE(newDocument(w, Cmd::NewSalesInvoice, sub, grid));
    const int sale = recorded(run->ctx.state()).ActiveDocNumber;
    ASSERT_GT(sale, 0);
    ASSERT_NE(sale, purchase);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {sale}).toInt(), m_client);
    shot(w, QStringLiteral("10_sale_new"));
    for (int tabs = 0; tabs < 3 && grid->col() > 2; ++tabs)
        press(Qt::Key_Backtab);
    ASSERT_EQ(grid->col(), 2);
    type(QStringLiteral("101"));
    press(Qt::Key_Return);
    ASSERT_FALSE(grid->isAddNewRow(grid->row()));
    ASSERT_NO_FATAL_FAILURE(tabTo(*grid, QStringLiteral("kol")));
    type(QStringLiteral("x7"));
    // No number of another cell comes in with the wrong first key (the 1.9 and 4 typed before).
    EXPECT_EQ(editorText(*grid), QStringLiteral("x7"));
    shot(w, QStringLiteral("11_sale_x7_typed"));
    press(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("2"));
    press(Qt::Key_Tab);
    ASSERT_NO_FATAL_FAILURE(tabTo(*grid, QStringLiteral("cena_rozn")));
    type(QStringLiteral("99999999999999999999999"));
    press(Qt::Key_Return);
    expectRefused(*run, *grid, QStringLiteral("99999999999999999999999"), Msg::TypedTextOutOfRange);
    shot(w, QStringLiteral("12_sale_huge_price_refused"));
    type(QStringLiteral("12.5"));
    press(Qt::Key_Return);
    settle();
    shot(w, QStringLiteral("13_sale_line_entered"));
    const QList<StoredLine> sold{{m_goods[0], 2, 12.5}};
    EXPECT_EQ(storedLines(sale, QStringLiteral("cena_rozn")), sold);
    expectOnlyNumbers(sale);

    // Closed and opened again, the lines are as typed.
    QWidget* saleWindow = sub->widget();
    press(Qt::Key_F4, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(sub->isVisible());
    ASSERT_TRUE(MenuCompiler::showOnRecord(run->ctx, w.windows(), saleWindow->objectName(), sale));
    settle();
    ASSERT_NE(w.mdiArea()->activeSubWindow(), nullptr);
    EXPECT_TRUE(w.mdiArea()->activeSubWindow()->isVisible());
    shot(w, QStringLiteral("14_sale_reopened"));
    EXPECT_EQ(storedLines(sale, QStringLiteral("cena_rozn")), sold);
    EXPECT_EQ(storedLines(purchase, QStringLiteral("cena_zak")), purchased);
}

ORV_ON_BOTH_ENGINES(FirstSessionWalkTest);


// ---- a shop's first day, from a fresh data folder ----

// The first day of a new shop, by its first user through the windows alone: from a data folder
// without a database, the first administrator the program makes (and nothing more) enters the
// firm, makes the department, suppliers, customers and goods with barcodes, buys, sells by
// barcode and with a discount card (its question first left to close by itself, then, with a
// longer life set in the settings and kept over a restart, answered after 15 seconds), runs a
// report of the day from the report wizard and again from its viewer, takes a payment, rolls a
// sale back, opens a document from the journal, prints an invoice and labels, imports goods,
// makes a clerk, who may not move the books, and moves the books to the server with the switch
// offered. Any refusal on the way
// fails the walk: every message is one the step expects.
class FirstDayWalkTest : public FirstDayProgram {
protected:
    void SetUp() override
    {
        FirstDayProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (postgresConnectionOptions().isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "CI=true but no PostgreSQL server is configured (ORV_TEST_PG)";
            GTEST_SKIP() << "the move to the server needs a PostgreSQL server (set ORV_TEST_PG)";
        }
        // A fresh data folder: the workstation points at its own file database, which is not
        // there yet, and the server's creation script is installed beside the program.
        withWorkstation([](Context& c) { SetLocalParam(c, QStringLiteral("ORVConnectionString"), defaultConnectionString(c)); });
        ASSERT_FALSE(QFile::exists(dataFile(QStringLiteral("orv_be.db"))));
        const QString script = creationScriptFileName();
        ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(script), QDir(m_roots.program).filePath(script)));
        const QString options = postgresConnectionOptions();
        const auto option = [&](const QString& key, const QString& fallback) {
            for (const QString& part : options.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (part.startsWith(key + QLatin1Char('=')))
                    return part.mid(key.size() + 1);
            return fallback;
        };
        m_server.server = option(QStringLiteral("host"), QStringLiteral("127.0.0.1")) + QLatin1Char(':') + option(QStringLiteral("port"), QStringLiteral("5432"));
        m_server.catalog = QStringLiteral("orvt_first_day_%1").arg(QCoreApplication::applicationPid());
        m_server.user = option(QStringLiteral("user"), QStringLiteral("postgres"));
        m_server.password = option(QStringLiteral("password"), QString());
    }
    void TearDown() override
    {
        m_w.reset();
        m_run.reset();
        Connection admin;
        if (!m_server.catalog.isEmpty() && admin.open(serverConnectionString(m_server, QStringLiteral("postgres"))))
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_server.catalog));
        FirstDayProgram::TearDown();
    }
    // A connection to the books the program works on now.
    Connection& books() { return m_run->ctx.mainConnection(); }
    int count(const QString& sql, const QVariantList& params = {}) { return books().scalar(sql, params).toInt(); }

    // Presses the in-place button of a header item, as a click on its "..." does.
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
        settle();
    }
    // Chooses the entry of that text in a list item of the header, as the clerk picks it.
    static void chooseInItem(PropertyGrid& grid, int key, const QString& text)
    {
        const QModelIndex at = grid.valueIndex(HeaderPane::idOf(key));
        ASSERT_TRUE(at.isValid()) << key;
        grid.setCurrentIndex(at);
        grid.edit(at);
        QCoreApplication::processEvents();
        QComboBox* list = nullptr;
        for (auto* box : grid.findChildren<QComboBox*>())
            if (box->isVisible())
                list = box;
        ASSERT_NE(list, nullptr) << "no list on item " << key;
        const int entry = list->findText(text);
        ASSERT_GE(entry, 0) << text.toStdString();
        list->setCurrentIndex(entry);
        emit list->activated(entry);
        settle();
    }
    // Picks the partner of that name in the client selector the next step opens.
    static void pickInSelector(const QString& name)
    {
        whenModal<ClientSelector>([name](ClientSelector* selector) {
            selector->nameFilter()->setText(name);
            selector->btnApplyFilter_Click();
            EXPECT_EQ(selector->rows()->recordCount(), 1) << name.toStdString();
            selector->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        });
    }
    // A new document's window, with the keyboard in its line grid.
    WaybillWindow* newDocument(int command)
    {
        bringMainWindowForward();
        click(command);
        auto* window = qobject_cast<WaybillWindow*>(m_w->mdiArea()->currentSubWindow() ? m_w->mdiArea()->currentSubWindow()->widget() : nullptr);
        if (window)
            window->lines().lineGrid()->setFocus();
        return window;
    }
    // Types a line: the code into the code column, then the quantity, then any prices (field,
    // text), each cell left with Tab, the line with Enter.
    void typeLine(DataGrid& grid, const QString& code, const QString& kol, const QList<QPair<QString, QString>>& prices = {})
    {
        bringMainWindowForward();
        grid.setFocus();
        grid.setRow(grid.recordRowCount());
        grid.setCol(2);
        type(code);
        press(Qt::Key_Return);
        for (int tabs = 0; tabs < 40 && field(grid) != QLatin1String("kol"); ++tabs)
            press(Qt::Key_Tab);
        ASSERT_EQ(field(grid), QStringLiteral("kol")) << code.toStdString();
        type(kol);
        press(Qt::Key_Tab);
        for (const auto& [column, text] : prices) {
            for (int tabs = 0; tabs < 40 && field(grid) != column; ++tabs)
                press(Qt::Key_Tab);
            ASSERT_EQ(field(grid), column) << code.toStdString();
            press(Qt::Key_A, Qt::ControlModifier);
            type(text);
            press(Qt::Key_Tab);
        }
        press(Qt::Key_Return);
        grid.commitRow();
        settle();
    }
    int approved(int doc) { return count(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}); }
    // The seconds a counting box says are left ("... in 12 s").
    static int secondsLeft(const QString& countdown)
    {
        const QStringList words = countdown.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return words.size() >= 2 ? words.at(words.size() - 2).toInt() : -1;
    }

    ServerDatabase m_server;
};

struct FirstDayGoods {
    const char* name;
    const char* barcode;
    const char* price;      // the catalogue's sale price
    const char* purchase;   // what the supplier charges
};
constexpr FirstDayGoods kFirstDayGoods[] = {
    {"Milk 1 l", "4820000000017", "40", "30"}, {"Bread", "4820000000024", "20", "14"}, {"Butter", "4820000000031", "90", "70"},
    {"Cheese", "4820000000048", "150", "110"}, {"Eggs 10", "4820000000055", "60", "45"},
};

TEST_P(FirstDayWalkTest, AShopsFirstDayFromAFreshDataFolderThroughTheWindowsAlone)
{
    // ---- the first start: the administrator is made, the wizard asks for the books ----
    ASSERT_NO_FATAL_FAILURE(startProgram());
    told({Msg::AdministratorCreated}, "first start");
    ASSERT_TRUE(QFile::exists(dataFile(QStringLiteral("orv_be.db"))));
    EXPECT_EQ(count(QStringLiteral("select count(*) from point")), 0);
    StartMaster* wizard = m_w->startMaster();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->isVisible());
    shotOf(*wizard, QStringLiteral("01_wizard"));

    // ---- the firm, the first thing the wizard asks for ----
    QListWidget& actions = *wizard->actionList();
    EXPECT_EQ(actions.item(0)->text(), QStringLiteral("Enter the firm's name and details"));
    const QPoint firmEntry = actions.visualItemRect(actions.item(0)).center();
    QTest::mouseClick(actions.viewport(), Qt::LeftButton, Qt::NoModifier, firmEntry);
    QTest::mouseDClick(actions.viewport(), Qt::LeftButton, Qt::NoModifier, firmEntry);
    ASSERT_EQ(wizard->visiblePage(), 8);
    // The firm's details entered once, where the wizard leads: its name and tax number, then
    // its bank on the page beside.
    const auto typeInto = [](SettingsForm* form, const char* box, const char* text) {
        auto* edit = form->findChild<QLineEdit*>(QLatin1String(box));
        ASSERT_NE(edit, nullptr) << box;
        ASSERT_TRUE(edit->isVisible()) << box;
        edit->setFocus();
        QTest::keyClicks(edit, QLatin1String(text));
    };
    whenModal<SettingsForm>([&](SettingsForm* form) {
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("name_firm"));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->text().isEmpty());
        typeInto(form, "name_firm", "Corner Shop Ltd");
        typeInto(form, "ind_num", "7712345678");
        shotOf(*form, QStringLiteral("01a_firm"));
        form->taskPanel()->item(2, 2)->click();
        settle();
        typeInto(form, "BankName", "Harbour Bank");
        typeInto(form, "AccountNumber", "40702810900000001234");
        typeInto(form, "MFO", "044525225");
        shotOf(*form, QStringLiteral("01b_firm_bank"));
        form->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
    });
    QTest::mouseClick(wizard->pageLink(8), Qt::LeftButton);
    settle();
    told({}, "firm");
    EXPECT_EQ(count(QStringLiteral("select count(*) from orv_par where param_name='name_firm' and text_value='Corner Shop Ltd'")), 1);

    // ---- the department, from the wizard's "Add a point", without a refusal ----
    wizard->taskPanel()->item(3, 1)->click();
    ASSERT_EQ(wizard->visiblePage(), 0);
    QTest::mouseClick(wizard->pageLink(0), Qt::LeftButton);
    settle();
    auto* departments = shownWindow<CardList>(QStringLiteral("point_list"));
    ASSERT_NE(departments, nullptr) << m_run->host.numbers().value(0);
    departments->buttonNamed(QStringLiteral("btnNew"))->click();
    settle();
    told({}, "new department");
    auto* department = shownWindow<PointCardWindow>();
    ASSERT_NE(department, nullptr);
    department->lineNamed(QStringLiteral("name_point"))->setText(QStringLiteral("Corner Shop"));
    department->lineNamed(QStringLiteral("address"))->setText(QStringLiteral("1 Market Street"));
    // A new department takes the firm's details from the settings: its three switches ticked.
    for (const char* box : {"name_firm_from_param", "name_firm_from_param_fiscal", "bank_from_param"}) {
        auto* tick = department->findChild<QCheckBox*>(QLatin1String(box));
        ASSERT_NE(tick, nullptr) << box;
        EXPECT_TRUE(tick->isChecked()) << box;
    }
    shot(QStringLiteral("02_department_card"));
    // Saved: the only user is the administrator, who may do everything there already: nothing
    // is asked.
    ASSERT_NO_FATAL_FAILURE(click(Cmd::SaveAndClose));
    told({}, "department saved");
    const int shop = count(QStringLiteral("select point_number from point where name_point='Corner Shop' and post=0"));
    ASSERT_GT(shop, 0);
    EXPECT_EQ(shownWindow<UserCardWindow>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Users));
    {
        auto* users = shownWindow<CardList>(QStringLiteral("user_list"));
        ASSERT_NE(users, nullptr);
        users->buttonNamed(QStringLiteral("btnEdit"))->click();
        settle();
    }
    auto* userCard = shownWindow<UserCardWindow>();
    ASSERT_NE(userCard, nullptr) << m_run->host.numbers().value(0);

    // ---- the administrator's card: every right the program checks, nothing to tick ----
    userCard->tabs()->setCurrentIndex(0);
    EXPECT_EQ(userCard->findChild<QDoubleSpinBox*>(QStringLiteral("max_discount"))->value(), 100);
    for (const char* right : {"admin", "tovar_sprav", "cli_sprav", "articl_sprav", "point_sprav", "report_access", "cash_report_access",
                              "settlements_access", "cli_zad", "route_sprav"}) {
        QCheckBox* box = userCard->boxNamed(QLatin1String(right));
        ASSERT_NE(box, nullptr) << right;
        EXPECT_TRUE(box->isChecked()) << right;
    }
    shot(QStringLiteral("03_user_card"));
    userCard->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    settle();
    told({}, "administrator's card looked at");
    const int admin = m_run->ctx.activeUser();
    EXPECT_EQ(count(QStringLiteral("select count(*) from user_rights where user_number=? and point_number=? and \"00approve\"<>0 and \"01approve\"<>0"),
                    {admin, shop}),
              1);
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- a unit of measure, from the wizard ----
    wizard->show();
    wizard->taskPanel()->item(2, 1)->click();
    QTest::mouseClick(wizard->pageLink(7), Qt::LeftButton);
    settle();
    auto* units = shownWindow<UomList>();
    ASSERT_NE(units, nullptr);
    {
        DataGrid& grid = *units->grid();
        grid.setRow(grid.recordRowCount());
        grid.setCol(grid.columnByField(QStringLiteral("izmer_name"))->index());
        grid.setFocus();
        QTest::keyClicks(&grid, QStringLiteral("p"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("cs"));
        QTest::keyClick(editor, Qt::Key_Enter);
        QTest::keyClick(&grid, Qt::Key_Up);
        settle();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from izmer where izmer_name='pcs'")), 1);
    told({}, "unit");
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- the article the goods documents are booked under, from the wizard ----
    wizard->show();
    wizard->taskPanel()->item(3, 3)->click();
    QTest::mouseClick(wizard->pageLink(2), Qt::LeftButton);
    settle();
    auto* articles = shownWindow<ArticleList>();
    ASSERT_NE(articles, nullptr);
    {
        DataGrid& grid = *articles->grid();
        grid.setRow(grid.recordRowCount());
        grid.setCol(grid.columnByField(QStringLiteral("articl_name"))->index());
        grid.setFocus();
        QTest::keyClicks(&grid, QStringLiteral("G"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("oods"));
        QTest::keyClick(editor, Qt::Key_Enter);
        QTest::keyClick(&grid, Qt::Key_Up);
        settle();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from articl where articl_name='Goods'")), 1);
    told({}, "article");
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- two client groups, then two suppliers and two customers, one holding a discount card ----
    wizard->show();
    wizard->taskPanel()->item(1, 1)->click();
    QTest::mouseClick(wizard->pageLink(5), Qt::LeftButton);
    settle();
    auto* groups = shownWindow<GroupList>();
    ASSERT_NE(groups, nullptr);
    for (const char* name : {"Suppliers", "Customers"}) {
        DataGrid& grid = *groups->grid();
        grid.setRow(grid.recordRowCount());
        grid.setCol(grid.columnByField(QStringLiteral("cli_group_name"))->index());
        grid.setFocus();
        QTest::keyClicks(&grid, QString(QLatin1Char(name[0])));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromLatin1(name + 1));
        QTest::keyClick(editor, Qt::Key_Enter);
        settle();
        grid.setRow(0);
        grid.commitRow();
        settle();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from cli_group where post<>0")), 2);
    told({}, "client groups");
    m_w->mdiArea()->closeAllSubWindows();
    settle();
    wizard->show();
    wizard->taskPanel()->item(1, 2)->click();
    QTest::mouseClick(wizard->pageLink(3), Qt::LeftButton);
    settle();
    auto* clients = shownWindow<ClientList>();
    ASSERT_NE(clients, nullptr);
    for (const auto& [name, group] : {std::pair{"Dairy Farm Ltd", "Suppliers"}, {"Bakery & Co", "Suppliers"}, {"Hotel Grand", "Customers"},
                                      {"Anna Smith", "Customers"}}) {
        clients->buttonNamed(QStringLiteral("btnNew"))->click();
        settle();
        auto* card = shownWindow<ClientCardWindow>();
        ASSERT_NE(card, nullptr) << name << ": " << m_run->host.numbers().value(0);
        card->lineNamed(QStringLiteral("name_point"))->setText(QLatin1String(name));
        QComboBox& groupList = *card->groupList();
        const int at = groupList.findText(QLatin1String(group));
        ASSERT_GE(at, 0) << group;
        groupList.setCurrentIndex(at);
        emit groupList.activated(at);
        if (QLatin1String(name) == QLatin1String("Anna Smith")) {
            card->lineNamed(QStringLiteral("card_number"))->setText(QStringLiteral("7770001"));
            card->boxNamed(QStringLiteral("card_activated"))->setChecked(true);
            card->numberNamed(QStringLiteral("discount_card_percent"))->setValue(10);
            shot(QStringLiteral("04_card_holder"));
        }
        card->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        settle();
        told({}, name);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from point where post<>0")), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from point where card_number='7770001' and card_activated<>0")), 1);
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- five goods with barcodes: New Goods Item, then Save And New, the last saved and closed ----
    wizard->show();
    wizard->taskPanel()->item(2, 3)->click();
    QTest::mouseClick(wizard->pageLink(4), Qt::LeftButton);
    settle();
    ASSERT_NE(shownWindow<GoodsListWindow>(), nullptr);
    wizard->close();
    ASSERT_NO_FATAL_FAILURE(click(Cmd::NewGoodsItem));
    for (int i = 0; i < int(std::size(kFirstDayGoods)); ++i) {
        const FirstDayGoods& g = kFirstDayGoods[i];
        auto* card = shownWindow<GoodsCardWindow>();
        ASSERT_NE(card, nullptr) << g.name;
        card->nameBox()->setText(QLatin1String(g.name));
        auto* unit = card->findChild<QComboBox*>(QStringLiteral("uom_list"));
        unit->setCurrentIndex(unit->findText(QStringLiteral("pcs")));
        // The price of the first level and the barcode on the list's new-row line, typed in.
        const auto typeInto = [&](DataGrid& grid, int row, const char* column, const char* text) {
            const int c = grid.indexOf(grid.columnByField(QLatin1String(column)));
            grid.scrollTo(grid.model()->index(row, c));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              QPoint(grid.columnViewportPosition(c) + grid.columnWidth(c) / 2, grid.rowViewportPosition(row) + grid.rowHeight() / 2));
            settle();
            type(QLatin1String(text));
            press(Qt::Key_Return);
        };
        typeInto(*card->priceTable(), 0, "cena_rozn", g.price);
        DataGrid& codes = *card->barcodeList();
        typeInto(codes, codes.recordRowCount(), "tovar_bar_code", g.barcode);
        settle();
        if (i == 0)
            shot(QStringLiteral("05_goods_card"));
        ASSERT_NO_FATAL_FAILURE(click(i + 1 < int(std::size(kFirstDayGoods)) ? Cmd::SaveAndNew : Cmd::SaveAndClose));
        told({}, g.name);
    }
    // Five items, none left over from the last Save And New.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar")), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar_code")), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar where tovar_name=? and cena_rozn_sprav=90"), {QStringLiteral("Butter")}), 1);
    m_w->mdiArea()->closeAllSubWindows();
    settle();
    shot(QStringLiteral("06_books_filled"));

    // ---- a purchase invoice: the supplier picked, the goods by barcode, approved ----
    WaybillWindow* purchase = newDocument(Cmd::NewPurchaseInvoice);
    ASSERT_NE(purchase, nullptr) << m_run->host.numbers().value(0);
    told({}, "new purchase invoice");
    const int bought = purchase->documentNumber();
    pickInSelector(QStringLiteral("Dairy Farm"));
    ASSERT_NO_FATAL_FAILURE(pressItemButton(purchase->pane().grid(), int(IncomingItem::Supplier)));
    const int dairy = count(QStringLiteral("select point_number from point where name_point='Dairy Farm Ltd'"));
    EXPECT_EQ(count(QStringLiteral("select point2_number from nakl where nakl_number=?"), {bought}), dairy);
    ASSERT_NO_FATAL_FAILURE(chooseInItem(purchase->pane().grid(), int(IncomingItem::Article), QStringLiteral("Goods")));
    const int goodsArticle = count(QStringLiteral("select articl_number from articl where articl_name='Goods'"));
    EXPECT_EQ(count(QStringLiteral("select articl_number from nakl where nakl_number=?"), {bought}), goodsArticle);
    {
        DataGrid& grid = *qobject_cast<DataGrid*>(purchase->lines().lineGrid());
        for (const FirstDayGoods& g : kFirstDayGoods)
            ASSERT_NO_FATAL_FAILURE(typeLine(grid, QLatin1String(g.barcode), QStringLiteral("10"), {{QStringLiteral("cena_zak"), QLatin1String(g.purchase)}}));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from list where nakl_number=? and kol=10"), {bought}), 5);
    told({}, "purchase lines");
    shot(QStringLiteral("07_purchase"));
    m_run->host.answers << vbOK;
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Approve));
    told({Msg::ApproveDocumentQuestion, Msg::DocumentApprovedDone}, "purchase approved");
    EXPECT_EQ(approved(bought), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from reestr where point_number=? and kol=10"), {shop}), 5);
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- a sale by barcode to the hotel ----
    WaybillWindow* sale = newDocument(Cmd::NewSalesInvoice);
    ASSERT_NE(sale, nullptr) << m_run->host.numbers().value(0);
    const int sold = sale->documentNumber();
    pickInSelector(QStringLiteral("Hotel"));
    ASSERT_NO_FATAL_FAILURE(pressItemButton(sale->pane().grid(), int(OutgoingItem::Receiver)));
    ASSERT_NO_FATAL_FAILURE(chooseInItem(sale->pane().grid(), int(OutgoingItem::Article), QStringLiteral("Goods")));
    {
        DataGrid& grid = *qobject_cast<DataGrid*>(sale->lines().lineGrid());
        ASSERT_NO_FATAL_FAILURE(typeLine(grid, QLatin1String(kFirstDayGoods[0].barcode), QStringLiteral("3")));
        ASSERT_NO_FATAL_FAILURE(typeLine(grid, QLatin1String(kFirstDayGoods[1].barcode), QStringLiteral("2")));
    }
    told({}, "sale lines");
    EXPECT_EQ(count(QStringLiteral("select count(*) from list where nakl_number=?"), {sold}), 2);
    shot(QStringLiteral("08_sale_by_barcode"));
    m_run->host.answers << vbOK;
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Approve));
    told({Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}, "sale approved");
    EXPECT_EQ(approved(sold), 1);
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- a sale with the discount card: its question left to close by itself ----
    WaybillWindow* discounted = newDocument(Cmd::NewSalesInvoice);
    ASSERT_NE(discounted, nullptr);
    const int carded = discounted->documentNumber();
    whenModal<QInputDialog>([](QInputDialog* box) {
        box->setTextValue(QStringLiteral("7770001"));
        box->accept();
    });
    ASSERT_NO_FATAL_FAILURE(click(Cmd::DiscountCard));
    told({}, "discount card");
    const int anna = count(QStringLiteral("select point_number from point where name_point='Anna Smith'"));
    EXPECT_EQ(count(QStringLiteral("select point2_number from nakl where nakl_number=?"), {carded}), anna);
    // The sales invoice remembered its article when the last one closed.
    EXPECT_EQ(count(QStringLiteral("select articl_number from nakl where nakl_number=?"), {carded}), goodsArticle);
    {
        DataGrid& grid = *qobject_cast<DataGrid*>(discounted->lines().lineGrid());
        ASSERT_NO_FATAL_FAILURE(typeLine(grid, QLatin1String(kFirstDayGoods[2].barcode), QStringLiteral("2")));
    }
    told({}, "discounted line");
    // The card's tenth off puts the line under its batch's price.
    EXPECT_LT(books().scalar(QStringLiteral("select cena_rozn from list where nakl_number=?"), {carded}).toDouble(), 90.0);
    shot(QStringLiteral("09_discount_card_sale"));
    // The question counts down where the clerk reads it, and closes by itself as Cancel.
    QStringList countdown;
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QMessageBox* box = timedBox())
                if (countdown.isEmpty() || countdown.last() != box->informativeText()) {
                    countdown << box->informativeText();
                    if (countdown.size() == 2)
                        shotOf(*box, QStringLiteral("10_question_counting_down"));
                }
        });
        watch.start(2);
        m_run->host.answers << vbOK;
        ASSERT_NO_FATAL_FAILURE(click(Cmd::Approve));
    }
    // The question lived the default ten seconds, counting down.
    ASSERT_EQ(m_run->host.messages.size(), 3);
    EXPECT_EQ(m_run->host.messages[1].timeoutSeconds, 10);
    told({Msg::ApproveOutgoingWaybillQuestion, Msg::RevalueShippedBatchQuestion, Msg::PostingCancelledUnanswered}, "unanswered question");
    EXPECT_EQ(approved(carded), 0);
    ASSERT_GE(countdown.size(), 2);
    EXPECT_TRUE(countdown.first().startsWith(QStringLiteral("Unanswered, this question cancels in "))) << countdown.first().toStdString();
    EXPECT_LE(secondsLeft(countdown.first()), 10);
    for (int i = 1; i < countdown.size(); ++i)
        EXPECT_LT(secondsLeft(countdown[i]), secondsLeft(countdown[i - 1])) << countdown[i].toStdString();
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- the settings: questions inside an approval wait half a minute; kept over a restart ----
    bool set = false;
    whenModal<SettingsForm>([&](SettingsForm* form) {
        auto* life = form->findChild<ORVTextBox*>(QStringLiteral("MsgLifeTime"));
        ASSERT_NE(life, nullptr);
        // A focus change reaches a widget only while its window is the active one, and on a
        // busy machine the windowing system may still hand the activation back and forth a
        // moment after the form showed. The box is typed into only once it holds the focus of
        // the active form (a box that gains it anew shows its value again), and the focus leaves
        // it only while the form is active, which is when the box takes what was typed.
        const auto focusIn = [&](QWidget* widget) {
            return QTest::qWaitFor([&] {
                if (!form->isActiveWindow())
                    form->activateWindow();
                else if (!widget->hasFocus())
                    widget->setFocus();
                return form->isActiveWindow() && widget->hasFocus();
            }, 5000);
        };
        ASSERT_TRUE(focusIn(life->text1()));
        life->text1()->selectAll();
        QTest::keyClicks(life->text1(), QStringLiteral("30"));
        ASSERT_TRUE(focusIn(life->text1()));
        form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return life->Value() == 30.0; }, 5000)) << life->Value();
        shotOf(*form, QStringLiteral("11_settings"));
        form->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        set = true;
    });
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Settings));
    EXPECT_TRUE(set);
    told({}, "settings");
    ASSERT_NO_FATAL_FAILURE(endProgram({vbNo}));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    told({}, "restart");
    EXPECT_EQ(m_w->startMaster(), nullptr);   // the books are filled: no wizard
    whenModal<SettingsForm>([&](SettingsForm* form) {
        auto* life = form->findChild<ORVTextBox*>(QStringLiteral("MsgLifeTime"));
        ASSERT_NE(life, nullptr);
        EXPECT_EQ(life->Value(), 30.0);
        form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Settings));

    // ---- the journal opens the discounted sale; its question is answered after 15 seconds ----
    ASSERT_NO_FATAL_FAILURE(click(Cmd::FullDocumentList));
    auto* journal = shownWindow<JournalWindow>();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
    {
        DataGrid& rows = *journal->list();
        int at = -1;
        for (int r = 0; r < rows.recordRowCount(); ++r)
            if (journal->documentAt(r) == carded)
                at = r;
        ASSERT_GE(at, 0) << "the journal does not list the sale";
        bringMainWindowForward();
        rows.setFocus();
        rows.setRow(at);
        shot(QStringLiteral("12_journal"));
        press(Qt::Key_Return);
    }
    discounted = shownWindow<WaybillWindow>(QStringLiteral("nakl_rashod"));
    ASSERT_NE(discounted, nullptr) << "the journal did not open the sale " << m_run->host.numbers().value(0) << " "
                                   << m_run->ctx.ui.activeFormName().toStdString() << " doc " << recorded(m_run->ctx.state()).ActiveDocNumber << " want " << carded
                                   << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    EXPECT_EQ(discounted->documentNumber(), carded);
    told({}, "opened from the journal");
    {
        // The clerk reads the question for 15 of its seconds, then agrees.
        QString answeredAt;
        QString firstSeen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QMessageBox* box = timedBox();
            if (box && firstSeen.isEmpty())
                firstSeen = box->informativeText();
            if (!box || !answeredAt.isEmpty() || secondsLeft(box->informativeText()) > 15)
                return;
            answeredAt = box->informativeText();
            shotOf(*box, QStringLiteral("13_question_answered_after_15_s"));
            box->button(QMessageBox::Ok)->click();
        });
        watch.start(2);
        m_run->host.answers << vbOK;
        ASSERT_NO_FATAL_FAILURE(click(Cmd::Approve));
        // Seen with more than 15 seconds left, answered once 15 of them had gone, in time.
        EXPECT_GT(secondsLeft(firstSeen), 15) << firstSeen.toStdString();
        EXPECT_FALSE(answeredAt.isEmpty()) << "the question closed before it was answered";
        EXPECT_GT(secondsLeft(answeredAt), 0);
        EXPECT_LE(secondsLeft(answeredAt), 15);
    }
    // It lived the half minute the settings now give.
    ASSERT_GE(m_run->host.messages.size(), 2);
    EXPECT_EQ(m_run->host.messages[1].timeoutSeconds, 30);
    told({Msg::ApproveOutgoingWaybillQuestion, Msg::RevalueShippedBatchQuestion, Msg::OutgoingWaybillApproved}, "question answered");
    EXPECT_EQ(approved(carded), 1);
    // The question's revaluation act went through with the sale.
    EXPECT_EQ(count(QStringLiteral("select count(*) from nakl where bundle_nakl_number=? and utv<>0"), {carded}), 1);

    // ---- the payment of that sale: a pay-in slip, approved ----
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Payment));
    auto* slip = shownWindow<CashOrderWindow>();
    ASSERT_NE(slip, nullptr) << m_run->host.numbers().value(0);
    const int payment = slip->documentNumber();
    EXPECT_EQ(count(QStringLiteral("select nakl_type from nakl where nakl_number=?"), {payment}), 7);
    told({}, "pay-in slip");
    shot(QStringLiteral("14_pay_in_slip"));
    m_run->host.answers << vbOK;
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Approve));
    EXPECT_EQ(approved(payment), 1) << m_run->host.numbers().value(0);
    m_run->host.messages.clear();
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- the first sale rolled back from its window ----
    ASSERT_NO_FATAL_FAILURE(click(Cmd::FullDocumentList));
    journal = shownWindow<JournalWindow>();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
    {
        DataGrid& rows = *journal->list();
        for (int r = 0; r < rows.recordRowCount(); ++r)
            if (journal->documentAt(r) == sold)
                rows.setRow(r);
        bringMainWindowForward();
        rows.setFocus();
        press(Qt::Key_Return);
    }
    sale = shownWindow<WaybillWindow>(QStringLiteral("nakl_rashod"));
    ASSERT_NE(sale, nullptr);
    ASSERT_EQ(sale->documentNumber(), sold);
    m_run->host.answers << vbOK;
    ASSERT_NO_FATAL_FAILURE(click(Cmd::RollBack));
    told({Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack}, "roll-back");
    EXPECT_EQ(approved(sold), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from reestr where point_number=? and kol=10"), {shop}), 4);
    shot(QStringLiteral("15_rolled_back"));

    // ---- the discounted sale printed as an invoice ----
    discounted = nullptr;
    ASSERT_NO_FATAL_FAILURE(click(Cmd::FullDocumentList));
    {
        DataGrid& rows = *journal->list();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isFetching(); }, 20000));
        for (int r = 0; r < rows.recordRowCount(); ++r)
            if (journal->documentAt(r) == carded)
                rows.setRow(r);
        bringMainWindowForward();
        rows.setFocus();
        press(Qt::Key_Return);
    }
    sale = shownWindow<WaybillWindow>(QStringLiteral("nakl_rashod"));
    ASSERT_NE(sale, nullptr);
    ASSERT_EQ(sale->documentNumber(), carded);
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Invoice));
    auto* viewer = shownWindow<ReportViewer>();
    ASSERT_NE(viewer, nullptr) << m_run->host.numbers().value(0) << m_run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_GE(viewer->pageView().pageCount(), 1);
    told({}, "invoice printed");
    {
        const QString words = viewerPdfWords(*viewer, m_dir.path(), QStringLiteral("first_day_invoice"), Engine::SQLite);
        EXPECT_TRUE(words.contains(QStringLiteral("Anna Smith"))) << words.toStdString();
        // The firm's details entered once in the settings, on the department's invoice.
        for (const char* detail : {"Corner Shop Ltd", "7712345678", "Harbour Bank", "40702810900000001234", "044525225"})
            EXPECT_TRUE(words.contains(QLatin1String(detail))) << detail << "\n" << words.toStdString();
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        frame->showMaximized();
    shot(QStringLiteral("16_invoice"));
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- the day's sales, a report from the report wizard ----
    ASSERT_NO_FATAL_FAILURE(click(Cmd::ReportWizard));
    auto* reports = shownWindow<ReportWizard>();
    ASSERT_NE(reports, nullptr) << m_run->host.numbers().value(0);
    {
        DataGrid& list = *reports->reportList();
        const int nameColumn = list.indexOf(list.columnByField(QStringLiteral("trans_report_name")));
        QList<int> found;
        for (int row = 0; row < list.recordRowCount(); ++row)
            if (list.cellText(row, nameColumn) == QStringLiteral("Sales Invoices"))
                found << row;
        ASSERT_EQ(found.size(), 1);
        const QModelIndex cell = list.model()->index(found.first(), nameColumn);
        list.scrollTo(cell);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
        settle();
        shot(QStringLiteral("16a_report_wizard"));
        QTest::mouseClick(reports->findChild<QPushButton*>(QStringLiteral("ShowReport")), Qt::LeftButton);
        settle();
    }
    told({}, "report from the wizard");
    viewer = shownWindow<ReportViewer>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_GE(viewer->pageView().pageCount(), 1);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        frame->showMaximized();
    shot(QStringLiteral("16b_sales_report"));
    {
        const QString words = viewerPdfWords(*viewer, m_dir.path(), QStringLiteral("first_day_sales"), Engine::SQLite);
        // The approved sale with the card; the hotel's, rolled back, is not among them.
        EXPECT_TRUE(words.contains(QStringLiteral("Anna Smith"))) << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("Hotel Grand"))) << words.toStdString();
    }
    // The viewer's "Show Report" runs it again, in its place.
    {
        const auto before = viewer->shown().document;
        auto* again = viewer->findChild<QPushButton*>(QStringLiteral("btnFinish"));
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(again->isVisible() && again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
        settle();
        told({}, "report run again from the viewer");
        viewer = shownWindow<ReportViewer>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_NE(viewer->shown().document.get(), before.get());
        ASSERT_GE(viewer->pageView().pageCount(), 1);
    }
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- labels of the goods, from the goods list ----
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Goods));
    auto* goodsList = shownWindow<GoodsListWindow>();
    ASSERT_NE(goodsList, nullptr);
    {
        // Every item chosen with the mouse: a click on the first, Ctrl and a click on the rest.
        DataGrid& grid = *goodsList->goodsGrid();
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.recordRowCount() == 5; }, 20000));
        for (int r = 0; r < grid.recordRowCount(); ++r)
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, r == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              grid.visualRect(grid.model()->index(r, 3)).center());
        EXPECT_EQ(goodsList->selectedGoods().size(), 5);
        // "Print Bar Code" from the list's menu, opened on the last of them.
        const QPoint at = grid.visualRect(grid.model()->index(grid.recordRowCount() - 1, 3)).center();
        QTest::mousePress(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
        settle();
        auto* menu = qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu on the goods list";
        QList<ribbon::RibbonControl*> controls;
        collectControls(*menu->bar(), controls);
        ribbon::RibbonControl* labels = nullptr;
        for (ribbon::RibbonControl* control : controls)
            if (control->id() == Cmd::PrintBarCode)
                labels = control;
        ASSERT_TRUE(labels && labels->isEnabled());
        shot(QStringLiteral("17_goods_menu"));
        EXPECT_EQ(goodsList->selectedGoods().size(), 5);
        labels->execute();
        menu->close();
        settle();
    }
    viewer = shownWindow<ReportViewer>();
    ASSERT_NE(viewer, nullptr) << m_run->host.numbers().value(0);
    EXPECT_GE(viewer->pageView().pageCount(), 1);
    told({}, "labels");
    if (auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        frame->showMaximized();
    shot(QStringLiteral("18_labels"));
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- a supplier's price sheet imported into the catalogue ----
    ASSERT_NO_FATAL_FAILURE(click(Cmd::ExcelImportWizard));
    auto* import = shownWindow<GoodsImportWindow>();
    ASSERT_NE(import, nullptr);
    chooseInNextFileDialog(importFixture(QStringLiteral("price_sheet.xls")));
    import->PG_ButtonClick(QStringLiteral("file"));
    ASSERT_EQ(import->step(), 1);
    {
        FlexGrid& sheet = *import->grid();
        ASSERT_TRUE(sheet.setCurrentCell(4, 2));
        import->PG_ButtonClick(QStringLiteral("firstRow"));
        const RoleTexts roles = goodsRoleTexts(m_run->ctx, GoodsImportWindow::kName, QStringLiteral("FlexExcel"),
                                               goodsImportPriceNames(m_run->ctx, GoodsImportWindow::kName, QStringLiteral("PG")));
        const QList<QPair<int, GoodsRole>> columns = {{1, GoodsRole::Category}, {2, GoodsRole::GoodsItem}, {3, GoodsRole::Unit},
                                                      {4, GoodsRole::Articul},  {5, GoodsRole::BarCode},   {6, GoodsRole::CenaZak},
                                                      {7, GoodsRole::Price1}};
        for (const auto& [col, role] : columns) {
            ASSERT_TRUE(sheet.setCurrentCell(1, col));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* combo = sheet.findChild<QComboBox*>();
            ASSERT_NE(combo, nullptr);
            const int at = combo->findText(roles.name(role));
            ASSERT_GE(at, 0);
            combo->setCurrentIndex(at);
            emit combo->activated(at);
            QCoreApplication::processEvents();
        }
    }
    ASSERT_TRUE(import->prepareButton()->isEnabled());
    import->prepareButton()->click();
    ASSERT_TRUE(import->importButton()->isEnabled());
    import->importButton()->click();
    settle();
    shot(QStringLiteral("19_goods_imported"));
    told({}, "goods import");
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar where tovar_name in (?, ?, ?)"),
                    {QStringLiteral("Молоко 1 л"), QStringLiteral("Кефир 0,5 л"), QStringLiteral("O'Hara tea")}),
              3);
    m_w->mdiArea()->closeAllSubWindows();
    settle();

    // ---- a clerk for the till, made in the users' list; the move of the books is not his ----
    ASSERT_NO_FATAL_FAILURE(click(Cmd::Users));
    auto* users = shownWindow<CardList>(QStringLiteral("user_list"));
    ASSERT_NE(users, nullptr) << m_run->host.numbers().value(0);
    users->buttonNamed(QStringLiteral("btnNew"))->click();
    settle();
    auto* clerkCard = shownWindow<UserCardWindow>();
    ASSERT_NE(clerkCard, nullptr);
    clerkCard->findChild<QLineEdit*>(QStringLiteral("user_name"))->setText(QStringLiteral("clerk"));
    clerkCard->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
    settle();
    told({}, "clerk made");
    EXPECT_EQ(count(QStringLiteral("select count(*) from \"user\" where user_name='clerk' and admin=0")), 1);
    m_w->mdiArea()->closeAllSubWindows();
    settle();
    ASSERT_NO_FATAL_FAILURE(endProgram({vbNo}));
    ASSERT_NO_FATAL_FAILURE(startProgram({QStringLiteral("-login:clerk"), QStringLiteral("-password:")}));
    told({}, "the clerk's start");
    ASSERT_NE(m_run->ctx.activeUser(), admin);
    ASSERT_NO_FATAL_FAILURE(click(Cmd::SqlServer));
    told({Msg::AdministratorsOnly}, "the move refused to the clerk");
    ASSERT_NO_FATAL_FAILURE(endProgram({vbNo}));
    ASSERT_NO_FATAL_FAILURE(startProgram({QStringLiteral("-login:1"), QStringLiteral("-password:")}));
    told({}, "the administrator's start");
    ASSERT_EQ(m_run->ctx.activeUser(), admin);

    // ---- the books moved to the server, and this workstation switched to it ----
    const int documents = count(QStringLiteral("select count(*) from nakl"));
    const int items = count(QStringLiteral("select count(*) from tovar"));
    bool moved = false;
    whenModal<SQLConvertWizard>([&](SQLConvertWizard* wizard) {
        wizard->findChild<QLineEdit*>(QStringLiteral("SQLServerName"))->setText(m_server.server);
        wizard->findChild<QLineEdit*>(QStringLiteral("DatabaseName"))->setText(m_server.catalog);
        auto* authentication = wizard->findChild<QComboBox*>(QStringLiteral("AuthentificationMode"));
        authentication->setCurrentIndex(1);
        emit authentication->activated(1);
        wizard->findChild<QLineEdit*>(QStringLiteral("UserName"))->setText(m_server.user);
        wizard->findChild<QLineEdit*>(QStringLiteral("UserPassword"))->setText(m_server.password);
        shotOf(*wizard, QStringLiteral("20_move_to_server"));
        moved = true;
        // Yes to the switch; no reserve copy of the file as the program ends.
        m_run->host.answers << vbYes << vbNo;
        wizard->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    EXPECT_THROW(click(Cmd::SqlServer), ProgramTerminated);
    EXPECT_TRUE(moved);
    told({Msg::ConversionCompleted, Msg::StillOnFileSwitchToServer, Msg::ConnectionSavedProgramCloses, Msg::ReserveCopyOnExit}, "moved");
    m_w.reset();
    m_run.reset();

    // The next start opens the server, with the books on it.
    ASSERT_NO_FATAL_FAILURE(startProgram({QStringLiteral("-login:1"), QStringLiteral("-password:")}));
    told({}, "start on the server");
    ASSERT_TRUE(books().isPostgres());
    EXPECT_EQ(count(QStringLiteral("select count(*) from nakl")), documents);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar")), items);
    EXPECT_EQ(approved(carded), 1);
    // On the server the move to the server is offered no more.
    EXPECT_EQ(shownRibbonControl(*m_w->ribbonBar(), Cmd::SqlServer), nullptr);
    shot(QStringLiteral("21_on_the_server"));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

INSTANTIATE_TEST_SUITE_P(FreshFolder, FirstDayWalkTest, ::testing::Values(Engine::SQLite), engineParamName);

} // namespace
