// A clerk's first session in the real main window, keyboard only: a purchase invoice and a sales
// invoice entered with the wrong texts a fast typist makes (letters after a quantity, letters
// after another cell's number, a price no column holds), windows
// closed and opened again. Nothing wrong reaches the books. With ORV_WALK_SHOTS set, pictures of
// each stage go there.
#include "commands/window_steps.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/main_window.h"
#include "shell/gui/modal_driver.h"
#include "shell/gui/start_master.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/context.h"

#include <QApplication>
#include <QLineEdit>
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
    const int purchase = run->ctx.state().ActiveDocNumber;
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
    // A number cell corrects a first key that starts no number by its own rule (to 0), never to a
    // number typed into another cell.
    const QString abc = editorText(*grid);
    EXPECT_TRUE(abc.endsWith(QLatin1String("bc")) && !abc.contains(QLatin1String("1.9")) && !abc.contains(QLatin1String("1,9")))
        << abc.toStdString();
    press(Qt::Key_Tab);
    expectRefused(*run, *grid, abc, Msg::TypedTextNotANumber);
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
    run->ctx.state().ActiveDocNumber = purchase;
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(run->ctx, w.windows(), window->objectName()));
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
    const int sale = run->ctx.state().ActiveDocNumber;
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
    const QString x7 = editorText(*grid);
    EXPECT_TRUE(x7.endsWith(QLatin1Char('7')) && !x7.contains(QLatin1Char('4')) && !x7.contains(QLatin1String("1.9"))) << x7.toStdString();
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
    run->ctx.state().ActiveDocNumber = sale;
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(run->ctx, w.windows(), saleWindow->objectName()));
    settle();
    ASSERT_NE(w.mdiArea()->activeSubWindow(), nullptr);
    EXPECT_TRUE(w.mdiArea()->activeSubWindow()->isVisible());
    shot(w, QStringLiteral("14_sale_reopened"));
    EXPECT_EQ(storedLines(sale, QStringLiteral("cena_rozn")), sold);
    EXPECT_EQ(storedLines(purchase, QStringLiteral("cena_zak")), purchased);
}

ORV_ON_BOTH_ENGINES(FirstSessionWalkTest);

} // namespace
