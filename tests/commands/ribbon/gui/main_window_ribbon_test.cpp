// The main ribbon in the real main window after a login.
#include "support/working_state_probe.h"
#include "windowkit/gui/ribbon_events.h"
#include "commands/ribbon/gui/ribbon_state.h"
#include "windowkit/recent_documents.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/ribbon_button_view.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

class MainWindowRibbonTest : public ShellTest {};

TEST_P(MainWindowRibbonTest, AfterLoginTheRibbonHasItsTabsItsMenuAndShowsWhatIsHovered)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    ribbon::RibbonBar* ribbon = w.ribbonBar();
    ASSERT_NE(ribbon, nullptr);
    QStringList tabs;
    for (const ribbon::RibbonTab* t : ribbon->tabs())
        tabs << t->caption();
    EXPECT_EQ(tabs, (QStringList{"Main", "Creating", "Lists", "Actions", "Extended Features"}));
    EXPECT_EQ(ribbon->controls()->count(), 2);
    // The unload of a period is offered on a server database only.
    const bool server = engine() == Engine::PostgreSQL;
    EXPECT_EQ(ribbon->systemButton()->commandBar()->findControl(Cmd::UnloadDatabasePeriod) != nullptr, server);

    // The refresh after start: nothing is open, so the document commands are off everywhere.
    w.menuUpdateTimer()->start();
    QTRY_VERIFY(!ribbon->quickAccessControls()->findControl(Cmd::Approve)->isEnabled());
    EXPECT_FALSE(ribbon->tab(3)->findControl(Cmd::RollBack)->isEnabled());
    EXPECT_FALSE(w.commands().command(Cmd::Approve).isEnabled());
    // "Cut" has no command: disabled, and its key or click does nothing.
    EXPECT_FALSE(ribbon->findControl(Cmd::Cut)->isEnabled());
    EXPECT_FALSE(w.commands().execute(Cmd::Cut));

    ribbon::RibbonControl* general = ribbon->tab(0)->findControl(Cmd::FullDocumentList);
    emit w.commandBars()->controlSelected(general);
    EXPECT_EQ(w.paneText()->text(), general->caption());
}

TEST_P(MainWindowRibbonTest, RefreshRequestsWithinTheIntervalGiveOneWalk)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    int walks = 0;
    w.hooks().menuUpdate = [&] { ++walks; };
    // Two windows ask within the interval: the second restarts the count.
    w.menuUpdateTimer()->start(500);
    w.menuUpdateTimer()->start(500);
    QTRY_COMPARE_WITH_TIMEOUT(walks, 1, 5000);
    EXPECT_FALSE(w.menuUpdateTimer()->isActive());
    // The dispatcher's request after a command is one more walk.
    w.menuUpdateTimer()->start(1);
    QTRY_COMPARE(walks, 2);
}

TEST_P(MainWindowRibbonTest, AMinimisedRibbonStaysSoAfterARestart)
{
    {
        auto run = newRun();
        MainWindow w(run->ctx, run->host);
        w.MDIForm_Load({});
        ASSERT_TRUE(w.startUpCompleted());
        w.show();
        ribbon::RibbonBar* ribbon = w.ribbonBar();
        ribbon->recalcLayout();
        QApplication::processEvents();
        const QRect caption = ribbon->tabRect(ribbon->tab(2));
        ASSERT_FALSE(caption.isEmpty());
        QWidget* header = ribbon->childAt(caption.center());
        ASSERT_NE(header, nullptr);
        const QPoint at = header->mapFrom(ribbon, caption.center());
        QTest::mouseDClick(header, Qt::LeftButton, {}, at);
        EXPECT_TRUE(ribbon->isMinimized());
        EXPECT_EQ(ribbon->sizeHint().height(), ribbon->minimumSizeHint().height());
        EXPECT_THROW(w.closeProgram(), ProgramTerminated);
    }
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    EXPECT_TRUE(w.ribbonBar()->isMinimized());
}

// "Only Exist" and "Reverse Direction of Document" (on the editors' "Create from Current
// Document" menus) show the copy options they turn over: the refresh after each command sets
// the check mark every control with the id shows.
TEST_P(MainWindowRibbonTest, TheCopyOptionsShowCheckedAfterTheirCommand)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    // The two options as a document editor's context tab carries them.
    ribbon::RibbonGroup* group = w.ribbonBar()->insertTab(5000, QStringLiteral("Editor"))->addGroup(QStringLiteral("Create"), 1);
    group->addControl(ribbon::ControlKind::Button, Cmd::OnlyExist, QStringLiteral("Only Exist"));
    group->addControl(ribbon::ControlKind::Button, Cmd::ReverseDirectionOfDocument, QStringLiteral("Reverse Direction of Document"));
    for (CommandId id : {Cmd::OnlyExist, Cmd::ReverseDirectionOfDocument}) {
        SCOPED_TRACE(id);
        const CommandId other = id == Cmd::OnlyExist ? Cmd::ReverseDirectionOfDocument : Cmd::OnlyExist;
        for (bool expected : {true, false}) {
            w.commands().execute(id);
            EXPECT_TRUE(QTest::qWaitFor([&] { return group->findControl(id)->isChecked() == expected; }, 5000));
            EXPECT_FALSE(group->findControl(other)->isChecked());
        }
    }
}

// The application menu lists the recent documents under its caption, newest first, read anew
// each time it opens; an entry opens its document as 5151-5158 do.
TEST_P(MainWindowRibbonTest, TheApplicationMenuListsTheRecentDocuments)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    w.show();
    Connection& db = run->ctx.mainConnection();
    const auto invoice = [&db](const QString& number) {
        db.execute(QStringLiteral("insert into nakl(nakl_type, doc_number) values (1, ?)"), {number});
        return db.scalar(QStringLiteral("select max(nakl_number) from nakl"), {}).toInt();
    };
    const int first = invoice(QStringLiteral("A-1"));
    const int second = invoice(QStringLiteral("A-2"));
    ribbon::CommandBar* bar = w.ribbonBar()->systemButton()->commandBar();
    // The ids of the menu's entries, in order, from the list caption on.
    const auto listed = [bar] {
        QList<int> ids;
        bool inList = false;
        for (ribbon::RibbonControl* c : bar->controls()) {
            if (c->role() == ribbon::ControlRole::SystemMenuListCaption)
                inList = true;
            else if (inList && c->role() == ribbon::ControlRole::Normal)
                ids << c->id();
        }
        return ids;
    };
    EXPECT_TRUE(listed().isEmpty());

    w.recentDocuments().DocHistoryAdd(first);
    w.recentDocuments().DocHistoryAdd(second);
    ribbon::ApplicationMenu* menu = w.ribbonBar()->showSystemMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(listed(), (QList<int>{Cmd::FirstRecentDocument, Cmd::FirstRecentDocument + 1}));
    EXPECT_TRUE(bar->findControl(Cmd::FirstRecentDocument)->caption().contains(QStringLiteral("A-2")));
    EXPECT_TRUE(bar->findControl(Cmd::FirstRecentDocument + 1)->caption().contains(QStringLiteral("A-1")));
    menu->close();
    QApplication::processEvents();

    // Opened again after another document was recorded: three entries, the newest first.
    w.recentDocuments().DocHistoryAdd(invoice(QStringLiteral("A-3")));
    menu = w.ribbonBar()->showSystemMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(listed(), (QList<int>{Cmd::FirstRecentDocument, Cmd::FirstRecentDocument + 1, Cmd::FirstRecentDocument + 2}));
    EXPECT_TRUE(bar->findControl(Cmd::FirstRecentDocument + 2)->caption().contains(QStringLiteral("A-1")));

    // A click on the last entry asks for the right to edit its document; refused, it opens
    // nothing and leaves the current document.
    ribbon::RibbonButtonView* entry = nullptr;
    for (auto* view : menu->findChildren<ribbon::RibbonButtonView*>())
        if (view->control()->id() == Cmd::FirstRecentDocument + 2)
            entry = view;
    ASSERT_NE(entry, nullptr);
    run->host.messages.clear();
    QTest::mouseClick(entry, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(recorded(run->ctx.state()).DoMenuCmd, Cmd::FirstRecentDocument + 2);
    EXPECT_EQ(run->host.numbers().value(run->host.numbers().size() - 1), 211);   // no right to edit purchase invoices
    EXPECT_EQ(recorded(run->ctx.state()).ActiveDocNumber, 0);
}

ORV_ON_BOTH_ENGINES(MainWindowRibbonTest);

} // namespace
