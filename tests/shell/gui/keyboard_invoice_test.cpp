// A clerk enters a purchase invoice in the real main window with the keyboard alone.
#include "support/working_state_probe.h"
#include "catalog/gui/tovar_selector.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "shell/gui/clerk_fixture.h"
#include "shell/gui/main_window.h"
#include "shell/gui/modal_driver.h"
#include "workstation/context.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class KeyboardInvoiceTest : public ClerkTest {
protected:
    // The program started, the clerk allowed to enter purchase invoices at the store, and a new
    // purchase invoice open with the keyboard in its line grid.
    void newPurchaseInvoice(Run& run, MainWindow& w, QMdiSubWindow*& sub, DataGrid*& grid)
    {
        w.MDIForm_Load({});
        ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        run.ctx.setActivePointNumber(m_store);
        {
            auto c = mainDb();
            const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\""), {}).toInt();
            c->execute(QStringLiteral("insert into user_rights(user_number, point_number, \"01view\", \"01edit\", \"01approve\", "
                                      "\"01rollback\", \"01delete\") values (?, ?, 1, 1, 1, 1, 1)"),
                       {user, m_store});
        }
        w.menuUpdateTimer()->start(1);
        QTRY_VERIFY(w.commands().command(Cmd::NewPurchaseInvoice).isEnabled());
        w.commands().execute(Cmd::NewPurchaseInvoice);
        settle();
        sub = w.mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        // The document opens laid out as the workspace's child: maximised.
        EXPECT_TRUE(sub->isMaximized());
        grid = sub->findChild<DataGrid*>(QStringLiteral("perech"));
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(recorded(run.ctx.state()).ActiveDocNumber, 0);
        grid->setFocus();
    }
    QStringList storedLines(int doc)
    {
        QStringList out;
        auto c = mainDb();
        auto rs = c->query(QStringLiteral("select tovar_number, kol, cena_zak from list where nakl_number=? order by list_number"), {doc});
        while (rs.next())
            out << QStringLiteral("%1 %2 %3").arg(rs.value(0).toInt()).arg(rs.value(1).toDouble()).arg(rs.value(2).toDouble());
        return out;
    }

    // Approves with Ctrl+Enter, every question answered Yes, then rolls back with Ctrl+R; the
    // keyboard stays with the document window and the lines stay as typed.
    void approveAndRollBack(Run& run, MainWindow& w, QMdiSubWindow& sub, int doc, const QStringList& typed)
    {
        auto c = mainDb();
        for (int i = 0; i < 6; ++i)
            run.host.answers.enqueue(vbYes);
        w.menuUpdateTimer()->start(1);
        QTRY_VERIFY(w.commands().command(Cmd::Approve).isEnabled());
        press(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(c->scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(), 1) << run.host.numbers().size();
        ASSERT_TRUE(QApplication::focusWidget() && sub.isAncestorOf(QApplication::focusWidget()));
        run.host.answers.clear();
        for (int i = 0; i < 6; ++i)
            run.host.answers.enqueue(vbYes);
        w.menuUpdateTimer()->start(1);
        QTRY_VERIFY(w.commands().command(Cmd::RollBack).isEnabled());
        press(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(c->scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(), 0);
        EXPECT_EQ(storedLines(doc), typed);
    }
};

TEST_P(KeyboardInvoiceTest, APurchaseInvoiceTypedApprovedAndRolledBackWithTheKeyboardAlone)
{
    seed();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    QMdiSubWindow* sub = nullptr;
    DataGrid* grid = nullptr;
    newPurchaseInvoice(*run, w, sub, grid);
    ASSERT_NE(grid, nullptr);
    const int doc = recorded(run->ctx.state()).ActiveDocNumber;
    // Nothing here is asked in a window of its own: one that opens fails the test, not waits.
    ModalDriver<QWidget> noModal([](QWidget* modal) { ADD_FAILURE() << "a modal window opened: " << modal->metaObject()->className(); }, 0);

    struct Line {
        const char* code;
        const char* kol;
        const char* price;
    };
    const QList<Line> lines{{"101", "2", "10.5"}, {"102", "3,25", "4"}, {"103", "1", "0.99"}};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.code);
        // On the new-line row, in the code column.
        ASSERT_TRUE(grid->isAddNewRow(grid->row()));
        // A line without goods starts in the goods column: one Shift+Tab back to the code.
        for (int tabs = 0; tabs < 3 && grid->col() > 2; ++tabs)
            press(Qt::Key_Backtab);
        ASSERT_EQ(grid->col(), 2);
        type(QString::fromLatin1(line.code));
        press(Qt::Key_Return);
        // The line is saved with its goods; the cursor stays in the code column of that line.
        ASSERT_FALSE(grid->isAddNewRow(grid->row()));
        EXPECT_EQ(grid->col(), 2);
        for (int tabs = 0; tabs < 10 && field(*grid) != QLatin1String("kol"); ++tabs)
            press(Qt::Key_Tab);
        ASSERT_EQ(field(*grid), QStringLiteral("kol"));
        type(QString::fromLatin1(line.kol));
        press(Qt::Key_Tab);
        ASSERT_EQ(field(*grid), QStringLiteral("cena_zak"));
        type(QString::fromLatin1(line.price));
        press(Qt::Key_Return);
        // Enter from the last line goes on to the new-line row, never back to the first line.
        EXPECT_TRUE(grid->isAddNewRow(grid->row()));
    }
    const QStringList typed{QStringLiteral("%1 2 10.5").arg(m_goods[0]), QStringLiteral("%1 3.25 4").arg(m_goods[1]),
                            QStringLiteral("%1 1 0.99").arg(m_goods[2])};
    EXPECT_EQ(storedLines(doc), typed);

    approveAndRollBack(*run, w, *sub, doc, typed);
}

// The first letter typed into the goods-name cell of the new-line row opens the goods picker with
// that letter in its filter; the clerk types the rest, Enter reads the list and puts the keyboard
// on it, Enter goes to Apply and Enter there makes the marked goods item the line being entered.
// The letter moves no cursor and opens no second picker; the keyboard comes back to the line,
// where quantity and price are typed; the document is approved and rolled back by keyboard.
TEST_P(KeyboardInvoiceTest, AGoodsItemPickedByNameFromTheKeyboardBecomesTheLine)
{
    seed();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    QMdiSubWindow* sub = nullptr;
    DataGrid* grid = nullptr;
    newPurchaseInvoice(*run, w, sub, grid);
    ASSERT_NE(grid, nullptr);
    const int doc = recorded(run->ctx.state()).ActiveDocNumber;

    // Quantity and price of the line the cursor is on, by keyboard; Enter ends the line.
    const auto quantityAndPrice = [&](const char* kol, const char* price) {
        for (int tabs = 0; tabs < 10 && field(*grid) != QLatin1String("kol"); ++tabs)
            press(field(*grid) == QLatin1String("cena_zak") ? Qt::Key_Backtab : Qt::Key_Tab);
        ASSERT_EQ(field(*grid), QStringLiteral("kol"));
        type(QString::fromLatin1(kol));
        press(Qt::Key_Tab);
        ASSERT_EQ(field(*grid), QStringLiteral("cena_zak"));
        type(QString::fromLatin1(price));
        press(Qt::Key_Return);
    };
    // One line by its code first, so a line holds goods whose name starts with another letter.
    ASSERT_TRUE(grid->isAddNewRow(grid->row()));
    for (int tabs = 0; tabs < 3 && grid->col() > 2; ++tabs)
        press(Qt::Key_Backtab);
    ASSERT_EQ(grid->col(), 2);
    type(QStringLiteral("102"));   // Bread
    press(Qt::Key_Return);
    ASSERT_FALSE(grid->isAddNewRow(grid->row()));
    ASSERT_NO_FATAL_FAILURE(quantityAndPrice("3", "1.2"));
    // Enter from the last line's last cell goes on to the new-line row, to its goods name.
    ASSERT_TRUE(grid->isAddNewRow(grid->row()));
    for (int tabs = 0; tabs < 10 && grid->col() != 3; ++tabs)
        press(grid->col() < 3 ? Qt::Key_Tab : Qt::Key_Backtab);
    ASSERT_EQ(grid->col(), 3);

    QString filterWhenOpened;
    QString filterTyped;
    int listed = -1;
    bool listHadKeyboard = false;
    bool applyHadKeyboard = false;
    ModalDriver<TovarSelector> picker([&](TovarSelector* selector) {
        filterWhenOpened = selector->nameFilter()->text();
        // A shown dialog is activated by the window manager; the offscreen screen has none once
        // other windows came and went in the process.
        if (!QTest::qWaitFor([&] { return selector->nameFilter()->hasFocus(); }, 2000)) {
            selector->activateWindow();
            (void)QTest::qWaitFor([&] { return selector->nameFilter()->hasFocus(); }, 5000);
        }
        if (!selector->nameFilter()->hasFocus())
            return;   // the driver closes the picker and the test fails below
        // The clerk goes on typing the name; Enter reads the list.
        type(QStringLiteral("al"));
        filterTyped = selector->nameFilter()->text();
        press(Qt::Key_Return);
        // The list comes in off the window's thread and takes the keyboard.
        (void)QTest::qWaitFor([&] { return selector->rows() && !selector->isReading() && selector->goodsGrid()->hasFocus(); }, 10000);
        listed = selector->rows() ? selector->rows()->recordCount() : -1;
        listHadKeyboard = selector->goodsGrid()->hasFocus();
        if (!listHadKeyboard)
            return;   // the driver closes the picker and the test fails below
        press(Qt::Key_Return);   // to Apply
        applyHadKeyboard = selector->applyButton()->hasFocus();
        if (applyHadKeyboard)
            press(Qt::Key_Return);   // Apply
    });
    type(QStringLiteral("S"));
    (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    settle();
    EXPECT_EQ(picker.runs(), 1) << "the letter opened no goods picker";
    EXPECT_EQ(filterWhenOpened, QStringLiteral("S"));
    EXPECT_EQ(filterTyped, QStringLiteral("Sal"));
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(listHadKeyboard) << "Enter in the name filter left the keyboard off the list";
    EXPECT_TRUE(applyHadKeyboard) << "Enter on the list did not lead to Apply";
    const auto goodsOf = [](const QStringList& lines) {
        QStringList out;
        for (const QString& line : lines)
            out << line.section(QLatin1Char(' '), 0, 0);
        return out;
    };
    ASSERT_EQ(goodsOf(storedLines(doc)), (QStringList{QString::number(m_goods[1]), QString::number(m_goods[2])}));
    // The cursor is on the line just made, and the keyboard is the line grid's again.
    EXPECT_EQ(grid->row(), 1);
    EXPECT_FALSE(grid->isAddNewRow(grid->row()));
    (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }, 5000);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    ASSERT_NO_FATAL_FAILURE(quantityAndPrice("4", "2.5"));
    // Enter from the last line's last cell goes on to the new-line row.
    EXPECT_TRUE(grid->isAddNewRow(grid->row()));
    const QStringList typed{QStringLiteral("%1 3 1.2").arg(m_goods[1]), QStringLiteral("%1 4 2.5").arg(m_goods[2])};
    EXPECT_EQ(storedLines(doc), typed);

    approveAndRollBack(*run, w, *sub, doc, typed);
}


ORV_ON_BOTH_ENGINES(KeyboardInvoiceTest);

} // namespace
