// Commands the program keeps offered where they have nothing to act on: pressed there, as a
// clerk presses them, they change nothing and put up no box; where their rule refuses, the
// refusal is said.
#include "shell/gui/assembled_program.h"

#include "windowkit/window_steps.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "reports/gui/report_viewer.h"
#include "waybill/gui/waybill_window.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QTest>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledIdleCommandsTest : public AssembledProgramTest {
protected:
    // The documents' check-point marks and count, which an idle command must leave alone.
    QString documentsState()
    {
        return scalar(QStringLiteral("select count(*) || ':' || coalesce(sum(coalesce(check_point, 7) * nakl_number), 0) from nakl")).toString();
    }

    // The control as the ribbon shows it after the refresh a command's end asks for; null when
    // it is missing or greyed.
    ribbon::RibbonControl* offered(Program& p, int id)
    {
        refreshCommands(*p.window);
        if (ribbon::RibbonControl* c = ribbonControl(*p.window, id))
            return c->isEnabled() ? c : nullptr;
        // The window arrangement sits beside the tabs, not on one.
        for (ribbon::RibbonControl* c : p.window->ribbonBar()->findControls(id))
            if (c->isVisible() && c->isEnabled())
                return c;
        return nullptr;
    }

    // Runs what the user does, lets the program handle it and its deferred deletions, and
    // answers the message numbers shown and whether a window of its own came up.
    QList<int> after(Program& p, const std::function<void()>& act)
    {
        p.run->host.messages.clear();
        bool dialog = false;
        QTimer watcher;
        watcher.setInterval(25);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != p.window.get()) {
                dialog = true;
                modal->close();
            }
        });
        watcher.start();
        act();
        QTest::qWait(200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        watcher.stop();
        EXPECT_FALSE(dialog);
        return p.run->host.numbers();
    }

    // The main window as the user sees it, into ORV_WALK_SHOTS when that names a folder.
    void screenShot(Program& p, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        p.window->grab().save(folder + QLatin1Char('/') + (engine() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")) + name +
                              QStringLiteral(".png"));
    }

    void closeChildren(MainWindow& w)
    {
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            sub->close();
        QApplication::processEvents();
    }
};

// The print key away from the report viewer, or in a viewer with no report, does nothing.
TEST_P(AssembledIdleCommandsTest, ThePrintKeyOutsideTheViewerDoesNothing)
{
    Program p = start();
    MainWindow& w = *p.window;
    WaybillWindow* sale = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
    ASSERT_NE(sale, nullptr);
    lineGrid(*sale).setFocus();
    const QString before = documentsState();
    EXPECT_TRUE(after(p, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); }).isEmpty());
    screenShot(p, QStringLiteral("print_key_in_the_sales_invoice"));
    closeChildren(w);
    EXPECT_TRUE(after(p, [&] { QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier); }).isEmpty());
    // The viewer shown with no report in it.
    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, w.windows(), QStringLiteral("report_view")));
    QApplication::processEvents();
    ASSERT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("report_view"));
    auto* viewer = qobject_cast<ReportViewer*>(w.mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(viewer, nullptr);
    ASSERT_FALSE(viewer->shown().document);
    EXPECT_TRUE(after(p, [&] { QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier); }).isEmpty());
    EXPECT_EQ(documentsState(), before);
}

// Delete stays offered in a journal with no document, and there deletes nothing.
TEST_P(AssembledIdleCommandsTest, DeleteInAnEmptyJournalDeletesNothing)
{
    Program p = start();
    // The cash journal, which the seeded books leave empty.
    mainDb()->execute(QStringLiteral("delete from nakl where nakl_type in (7, 8, 9, 15)"));
    p.window->commandBars()->executeCommand(Cmd::CashList);
    QTest::qWait(200);
    ASSERT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("nakl_list"));
    const QString before = documentsState();
    ribbon::RibbonControl* remove = offered(p, Cmd::Delete);
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(after(p, [&] { remove->execute(); }).isEmpty());
    EXPECT_EQ(documentsState(), before);
    EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("nakl_list"));
    screenShot(p, QStringLiteral("delete_in_the_empty_cash_journal"));
}

// Remove Check Point with no current document: the administrator changes nothing and is told
// nothing; a clerk is told that the command is an administrator's.
TEST_P(AssembledIdleCommandsTest, RemoveCheckPointWithNoDocument)
{
    mainDb()->execute(QStringLiteral("update nakl set check_point=2 where nakl_number=?"), {m_books.sale});
    {
        Program p = start();
        closeChildren(*p.window);
        const QString before = documentsState();
        ribbon::RibbonControl* remove = offered(p, Cmd::RemoveCheckPoint);
        ASSERT_NE(remove, nullptr);
        EXPECT_TRUE(after(p, [&] { remove->execute(); }).isEmpty());
        EXPECT_EQ(documentsState(), before);
    }
    {
        auto c = mainDb();
        const int clerk = addUserWithPassword(*c, QStringLiteral("clerk"), QStringLiteral("secret"), false);
        grantAllRights(clerk, {m_books.store, m_books.branch});
    }
    Program p = start({QStringLiteral("-login:clerk"), QStringLiteral("-password:secret")});
    ASSERT_NE(p.run->ctx.activeUser(), 0);
    closeChildren(*p.window);
    const QString before = documentsState();
    ribbon::RibbonControl* remove = offered(p, Cmd::RemoveCheckPoint);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(after(p, [&] { remove->execute(); }), QList<int>{Msg::AdministratorsOnly});
    EXPECT_EQ(documentsState(), before);
}

// With no child window open, the commands that reload, paste, flag, arrange the windows or
// open a goods item's card stay offered and change nothing.
TEST_P(AssembledIdleCommandsTest, OfferedCommandsWithNothingToActOnChangeNothing)
{
    Program p = start();
    closeChildren(*p.window);
    QGuiApplication::clipboard()->setText(QStringLiteral("no goods here"));
    const QString before = documentsState();
    const QString flags = scalar(QStringLiteral("select coalesce(sum(coalesce(flag, 9) * nakl_number), 0) from nakl")).toString();
    for (int id : {Cmd::Refresh, Cmd::Paste, Cmd::NoFlag, Cmd::RedFlag, Cmd::Cascade, Cmd::TileHorizontal, Cmd::TileVertical, Cmd::CardMove}) {
        SCOPED_TRACE(id);
        ribbon::RibbonControl* command = offered(p, id);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(after(p, [&] { command->execute(); }).isEmpty());
    }
    EXPECT_EQ(documentsState(), before);
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(sum(coalesce(flag, 9) * nakl_number), 0) from nakl")).toString(), flags);
    EXPECT_TRUE(p.window->mdiArea()->subWindowList().isEmpty());
    QGuiApplication::clipboard()->clear();
}

// Edit and Delete keep the state they were built with in the windows whose rules do not name
// them, whatever the window before had: pressed where the window has nothing for them (the
// stock register deletes nothing, a document's own window opens nothing more), nothing happens.
// A list's own command, pressed in that list, shows the list again and says nothing.
TEST_P(AssembledIdleCommandsTest, EditAndDeleteStayOfferedWhereTheirWindowHasNothingForThem)
{
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_books.purchase});
    Program p = start();
    MainWindow& w = *p.window;
    const QString before = documentsState();
    // The approved purchase in its own window: Delete is off there.
    ASSERT_NE(open(p, QStringLiteral("nakl_prihod"), m_books.purchase), nullptr);
    EXPECT_EQ(offered(p, Cmd::Delete), nullptr);
    ribbon::RibbonControl* edit = offered(p, Cmd::Edit);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(after(p, [&] { edit->execute(); }).isEmpty());
    EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("nakl_prihod"));

    ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, w.windows(), QStringLiteral("main_form")));
    QApplication::processEvents();
    ASSERT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("main_form"));
    ribbon::RibbonControl* remove = offered(p, Cmd::Delete);
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(after(p, [&] { remove->execute(); }).isEmpty());
    EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("main_form"));
    // The tab that carries Delete, as the user finds it there.
    for (ribbon::RibbonTab* tab : w.ribbonBar()->tabs())
        for (ribbon::RibbonGroup* group : tab->groups())
            for (ribbon::RibbonControl* c : controlsOf(*group))
                if (c == remove)
                    w.ribbonBar()->setSelectedTab(tab);
    screenShot(p, QStringLiteral("delete_in_the_stock_register"));
    ribbon::RibbonControl* again = offered(p, Cmd::InventoryReestr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(after(p, [&] { again->execute(); }).isEmpty());
    EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("main_form"));
    EXPECT_EQ(documentsState(), before);
}

ORV_ON_BOTH_ENGINES(AssembledIdleCommandsTest);

} // namespace
