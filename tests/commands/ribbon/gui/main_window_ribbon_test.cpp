// The main ribbon in the real main window after a login.
#include "commands/gui/ribbon_events.h"
#include "commands/gui/ribbon_state.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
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
    EXPECT_EQ(ribbon->systemButton()->commandBar()->findControl(5170) != nullptr, server);

    // The refresh after start: nothing is open, so the document commands are off everywhere.
    w.menuUpdateTimer()->start();
    QTRY_VERIFY(!ribbon->quickAccessControls()->findControl(52)->isEnabled());
    EXPECT_FALSE(ribbon->tab(3)->findControl(53)->isEnabled());
    EXPECT_FALSE(w.commands().command(52).isEnabled());
    // "Cut" has no command: disabled, and its key or click does nothing.
    EXPECT_FALSE(ribbon->findControl(5167)->isEnabled());
    EXPECT_FALSE(w.commands().execute(5167));

    ribbon::RibbonControl* general = ribbon->tab(0)->findControl(30);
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

ORV_ON_BOTH_ENGINES(MainWindowRibbonTest);

} // namespace
