// The line grid's context menu of the open invoices used as a clerk uses it, in the program as
// main.cpp assembles it: a right-click on a line that is not the current one, Copy or Paste chosen
// in the real menu with the keyboard or with a click, and the program goes on: the line is in the
// books, the window answers, the next right-click opens the menu again.
#include "shell/gui/assembled_program.h"
#include "shell/gui/keyboard_steps.h"

#include "db/query_runner.h"
#include "db/recordset.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_control.h"
#include "waybill/gui/waybill_window.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// How the clerk picks the entry of an open menu.
enum class Choice { Keyboard, Click };

const char* choiceName(Choice how) { return how == Choice::Keyboard ? "keyboard" : "click"; }

class AssembledLineMenuTest : public AssembledProgramTest, protected KeyboardSteps {
protected:
    // The open invoices of the books, by their window.
    struct Invoice {
        const char* name;
        QString window;
        int doc = 0;
    };
    QList<Invoice> invoices() const
    {
        return {{"sales invoice", QStringLiteral("nakl_rashod"), m_books.sale}, {"purchase invoice", QStringLiteral("nakl_prihod"), m_books.purchase}};
    }

    // The entry of the command in the menu, greyed or not; null when the menu has none.
    static QAction* entryOf(QMenu& menu, int id)
    {
        auto* popup = qobject_cast<ribbon::PopupMenu*>(&menu);
        return popup ? popup->actionFor(id) : nullptr;
    }

    // Chooses the entry as the clerk does: the arrow keys down to it and Enter, or a click on it.
    // The menu is closed then, and everything the command set off has run, Qt's deferred
    // deletions included.
    static void choose(QMenu& menu, int id, Choice how)
    {
        QAction* entry = entryOf(menu, id);
        ASSERT_TRUE(entry && entry->isEnabled()) << "the menu does not offer " << id;
        QPointer<QMenu> open(&menu);
        if (how == Choice::Keyboard) {
            for (int step = 0; step <= menu.actions().size() && menu.activeAction() != entry; ++step)
                QTest::keyClick(&menu, Qt::Key_Down);
            ASSERT_EQ(menu.activeAction(), entry) << "the arrow keys do not reach " << id;
            QTest::keyClick(&menu, Qt::Key_Return);
        } else {
            QTest::mouseMove(&menu, menu.actionGeometry(entry).center());
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(entry).center());
        }
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(!open || !open->isVisible()) << "the menu stays open";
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

    // The window is gone and its deferred deletion has run.
    static void closeInvoice(WaybillWindow* window)
    {
        QPointer<QWidget> frame(window->parentWidget());
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame.data()))
            sub->close();
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// Paste chosen in the lines' menu opened on another line than the current one, with the keyboard
// and with a click, in a sales and a purchase invoice: the goods on the clipboard become a new line
// of the invoice, nothing is said, and the program goes on (the grid shows the line, the menu opens
// again and Paste is still offered there).
TEST_P(AssembledLineMenuTest, PasteChosenInTheLinesMenuWritesTheLineAndTheProgramGoesOn)
{
    Program p = start();
    for (const Invoice& invoice : invoices()) {
        for (Choice how : {Choice::Keyboard, Choice::Click}) {
            SCOPED_TRACE(testing::Message() << invoice.name << ", " << choiceName(how));
            QGuiApplication::clipboard()->setText(QStringLiteral("Bread\t\r\n"));
            const QStringList before = lines(invoice.doc);
            WaybillWindow* window = open(p, invoice.window, invoice.doc);
            ASSERT_NE(window, nullptr);
            QPointer<DataGrid> grid(&lineGrid(*window));
            const int shown = grid->recordRowCount();
            ASSERT_GE(shown, 1);
            clickCell(*grid, shown, 2);   // the new-line row is the current one
            QMenu* menu = contextMenu(*grid, 0);
            ASSERT_NE(menu, nullptr) << "no menu";
            p.run->host.messages.clear();
            ASSERT_NO_FATAL_FAILURE(choose(*menu, Cmd::Paste, how));

            EXPECT_EQ(lines(invoice.doc), before + QStringList{QStringLiteral("%1:0").arg(m_books.bread)});
            EXPECT_TRUE(p.run->host.messages.isEmpty()) << testing::PrintToString(p.run->host.numbers());
            ASSERT_TRUE(grid) << "the line grid is gone";
            EXPECT_EQ(grid->recordRowCount(), shown + 1);
            QMenu* again = contextMenu(*grid, 0);
            ASSERT_NE(again, nullptr) << "no menu on the next right-click";
            QAction* paste = entryOf(*again, Cmd::Paste);
            EXPECT_TRUE(paste && paste->isEnabled());
            again->close();
            settle();
            closeInvoice(window);
        }
    }
}

// Copy chosen in the lines' menu puts the line on the clipboard, so the next right-click offers
// Paste, and Paste chosen there makes the copied goods a new line, with the keyboard and with a
// click.
TEST_P(AssembledLineMenuTest, CopyChosenInTheLinesMenuIsPastedFromTheNextOne)
{
    const QString milkName = scalar(QStringLiteral("select tovar_name from tovar where tovar_number=?"), {m_books.milk}).toString();
    Program p = start();
    for (Choice how : {Choice::Keyboard, Choice::Click}) {
        SCOPED_TRACE(choiceName(how));
        QGuiApplication::clipboard()->clear();
        const QStringList before = lines(m_books.purchase);
        ASSERT_EQ(before.value(0), QStringLiteral("%1:12").arg(m_books.milk));
        WaybillWindow* window = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        clickCell(grid, grid.recordRowCount(), 2);
        QMenu* menu = contextMenu(grid, 0);   // the milk line
        ASSERT_NE(menu, nullptr);
        ASSERT_NO_FATAL_FAILURE(choose(*menu, Cmd::Copy, how));
        // The invoice's kind, the grid's captions, and the milk line by its goods name.
        const QStringList copied = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(copied.size(), 3) << QGuiApplication::clipboard()->text().toStdString();
        EXPECT_EQ(copied[0], QStringLiteral("PI"));
        EXPECT_TRUE(copied[2].startsWith(milkName + QLatin1Char('\t'))) << copied[2].toStdString();

        menu = contextMenu(grid, 1);
        ASSERT_NE(menu, nullptr);
        QAction* paste = entryOf(*menu, Cmd::Paste);
        ASSERT_TRUE(paste && paste->isEnabled()) << "Paste is greyed after Copy";
        ASSERT_NO_FATAL_FAILURE(choose(*menu, Cmd::Paste, how));
        const QStringList after = lines(m_books.purchase);
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_TRUE(after.last().startsWith(QStringLiteral("%1:").arg(m_books.milk))) << after.last().toStdString();
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << testing::PrintToString(p.run->host.numbers());
        closeInvoice(window);
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledLineMenuTest);
