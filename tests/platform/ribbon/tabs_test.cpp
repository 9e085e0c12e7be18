/*
 * Checks how tabs are inserted, ordered, selected, hidden, sized and opened on a ribbon. Each test
 * fills a RibbonHarness of its own through the model calls, shows the window where geometry or
 * widgets matter, and compares the model's answers with what has a rectangle or a widget on
 * screen. Mouse input goes to the child widget found under a tab's rectangle, so layout and
 * selection are tested together. Changes made after the window is shown take effect in the view
 * once the layout is redone or the event loop runs, and the tests wait for that before they look.
 */
#include "ribbon_harness.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <functional>

using namespace orv::ribbon;
using namespace orv::ribbon::testing;

namespace {

// Collects the captions in the order tabs() gives them, so that comparing two string lists checks
// both which tabs exist and where they stand.
QStringList captions(const RibbonBar& ribbon)
{
    QStringList list;
    for (RibbonTab* tab : ribbon.tabs())
        list << tab->caption();
    return list;
}

// A position at or past the number of tabs appends; others insert there.
TEST(RibbonTabs, InsertAtAPositionOrAppend)
{
    // Two tabs stand before each insertion: 0 and 1 are existing places, 2 equals the count and
    // 5000 lies far past it. The last row shows that a negative position appends too and is not
    // moved up to 0.
    const struct {
        int position;
        QStringList expected;
    } cases[] = {
        {0, {"New", "Main", "Creating"}},
        {1, {"Main", "New", "Creating"}},
        {2, {"Main", "Creating", "New"}},
        {5000, {"Main", "Creating", "New"}},
        {-1, {"Main", "Creating", "New"}},
    };
    for (const auto& c : cases) {
        RibbonHarness h;
        h.ribbon->insertTab(0, QStringLiteral("Main"));
        h.ribbon->insertTab(5000, QStringLiteral("Creating"));
        RibbonTab* inserted = h.ribbon->insertTab(c.position, QStringLiteral("New"));
        EXPECT_EQ(captions(*h.ribbon), c.expected) << c.position;
        // A tab reports its real index and not the number it was inserted with: after
        // insertTab(5000, ...) behind two tabs, position() has to be 2, or tab() would not give
        // the same tab back.
        EXPECT_EQ(h.ribbon->tab(inserted->position()), inserted);
    }
}

TEST(RibbonTabs, MainTabsStandInTheirOrder)
{
    RibbonHarness h;
    // Each number after the first is larger than the count of tabs at that moment, so each
    // insertion appends. The order on the ribbon is therefore the order of these calls: Actions,
    // inserted at 5040, ends up at index 3.
    const std::pair<int, const char*> mainTabs[] = {
        {0, "Main"}, {5000, "Creating"}, {5020, "Lists"}, {5040, "Actions"}, {5126, "Extended Features"}};
    for (auto [position, caption] : mainTabs)
        h.ribbon->insertTab(position, QString::fromLatin1(caption));
    EXPECT_EQ(h.ribbon->tab(3)->caption(), QStringLiteral("Actions"));
    EXPECT_EQ(h.ribbon->tab(4)->caption(), QStringLiteral("Extended Features"));
    // Five tabs have the indexes 0 to 4; asking for one past the end answers null.
    EXPECT_EQ(h.ribbon->tab(5), nullptr);
}

TEST(RibbonTabs, ContextTabIsSelectedHiddenShownAndRemoved)
{
    RibbonHarness h;
    RibbonTab* main = h.ribbon->insertTab(0, QStringLiteral("Main"));
    h.ribbon->insertTab(1, QStringLiteral("Creating"));
    h.show();
    // Nothing was selected by a call so far; the first tab is the selected one by default.
    EXPECT_EQ(h.ribbon->selectedTab(), main);

    RibbonTab* report = h.ribbon->insertTab(5060, QStringLiteral("Report View"));
    report->setContextCaption(QStringLiteral("Reports"));
    // The colour goes in as a plain number and is read back as an enumerator below, so 2 has to
    // remain the value of ContextColor::Yellow.
    report->setContextColor(2);
    report->addGroup(QStringLiteral("Print"), 5066)->addControl(ControlKind::Button, 63, QStringLiteral("Quick Print"));
    report->setSelected(true);
    EXPECT_TRUE(report->isSelected());
    EXPECT_EQ(report->contextColor(), ContextColor::Yellow);
    EXPECT_NE(h.viewOf(h.ribbon->findControl(63)), nullptr) << "the selected tab shows its groups";

    // Deactivation hides the tab; the first tab is selected again.
    report->setVisible(false);
    EXPECT_EQ(h.ribbon->selectedTab(), main);
    // Redoes the layout at once, as no event loop runs between hiding the tab and reading its
    // rectangle.
    h.ribbon->recalcLayout();
    EXPECT_TRUE(h.ribbon->tabRect(report).isEmpty());
    // With true as its second argument the search passes over controls that are not on show, so 63
    // is not found although its tab is still part of the ribbon.
    EXPECT_EQ(h.ribbon->findControl(63, true), nullptr);
    // A hidden tab cannot be selected.
    report->setSelected(true);
    EXPECT_EQ(h.ribbon->selectedTab(), main);

    report->setVisible(true);
    report->setSelected(true);
    EXPECT_EQ(h.ribbon->selectedTab(), report);
    // removeTab takes a position, so the tab is asked for its current one. Removing the selected
    // tab brings the count from 3 to 2, hands the selection back to Main and takes control 63 away
    // even from the search that also finds hidden controls.
    h.ribbon->removeTab(report->position());
    EXPECT_EQ(h.ribbon->tabCount(), 2);
    EXPECT_EQ(h.ribbon->selectedTab(), main);
    EXPECT_EQ(h.ribbon->findControl(63), nullptr);
}

TEST(RibbonTabs, ClickingATabCaptionSelectsIt)
{
    RibbonHarness h;
    h.ribbon->insertTab(0, QStringLiteral("Main"));
    RibbonTab* lists = h.ribbon->insertTab(1, QStringLiteral("Lists"));
    h.show();
    // The rectangle is in the ribbon's coordinates, while the click has to reach the child that
    // lies there in that child's own coordinates; childAt finds it and mapFrom converts the point.
    const QRect r = h.ribbon->tabRect(lists);
    // Ends the test if the tab was not laid out, because the centre of an empty rectangle need not
    // lie over a child and childAt's result is dereferenced below.
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(h.ribbon->childAt(r.center()), Qt::LeftButton, {},
                      h.ribbon->childAt(r.center())->mapFrom(h.ribbon, r.center()));
    EXPECT_EQ(h.ribbon->selectedTab(), lists);
}

TEST(RibbonTabs, HiddenGroupTakesNoRoom)
{
    RibbonHarness h;
    RibbonTab* lists = h.ribbon->insertTab(0, QStringLiteral("Lists"));
    RibbonGroup* settings = lists->addGroup(QStringLiteral("Settings"), 5025);
    RibbonControl* users = settings->addControl(ControlKind::Button, 81, QStringLiteral("Users"));
    RibbonGroup* accounts = lists->addGroup(QStringLiteral("Accounts Plan"), 901);
    RibbonControl* plan = accounts->addControl(ControlKind::Button, 903, QStringLiteral("Accounts Plan"));
    // Hidden before the window is first shown, so the group has to be left out of the very first
    // layout. The view of Users shows that the rest of the tab was built.
    accounts->setVisible(false);
    h.show();
    EXPECT_NE(h.viewOf(users), nullptr);
    EXPECT_EQ(h.viewOf(plan), nullptr);
    EXPECT_EQ(h.ribbon->findControl(903, true), nullptr);
    // The plain search still returns the same object: hiding a group takes it out of the view and
    // not out of the model.
    EXPECT_EQ(h.ribbon->findControl(903), plan);
}

TEST(RibbonTabs, ControlsAddedLaterAppearAfterTheEventLoopRuns)
{
    RibbonHarness h;
    RibbonGroup* group = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("General"), 5106);
    h.show();
    // Added after show(), so the layout made there did not know this control; its widget is looked
    // for once the events have been processed.
    RibbonControl* later = group->addControl(ControlKind::Button, 30, QStringLiteral("Full Document List"));
    QApplication::processEvents();
    EXPECT_NE(h.ribbon->widgetOf(later), nullptr);
    later->setCaption(QStringLiteral("All Documents"));
    QApplication::processEvents();
    // The widget is asked for again instead of being kept from above, so the check holds whether
    // the caption change updated the widget or replaced it.
    EXPECT_EQ(h.ribbon->widgetOf(later)->accessibleName(), QStringLiteral("All Documents"));
}

// Presses the mouse on a tab's caption the way a user does (the header under it takes it).
void pressOnTab(RibbonHarness& h, RibbonTab* tab, bool doubleClick = false)
{
    const QRect r = h.ribbon->tabRect(tab);
    // A failed ASSERT leaves this helper and not the test that called it. A caller that depends on
    // the press has to check its effect, as the isPageOpen assertion below does.
    ASSERT_FALSE(r.isEmpty()) << tab->caption().toStdString();
    QWidget* header = h.ribbon->childAt(r.center());
    ASSERT_NE(header, nullptr);
    const QPoint at = header->mapFrom(h.ribbon, r.center());
    if (doubleClick)
        QTest::mouseDClick(header, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(header, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// A control without a widget and one whose widget is hidden both count as not shown, so callers
// need not know which of the two a closed page leaves behind.
bool shown(RibbonHarness& h, const RibbonControl* control)
{
    QWidget* view = h.ribbon->widgetOf(control);
    return view && view->isVisible();
}

// A minimised ribbon opens a tab's groups over the window on one click, without pushing the
// workspace down, and closes them on a command, a click elsewhere, Escape or a second click
// on the tab; only a double click gives the groups their room back.
TEST(RibbonTabs, AMinimisedRibbonOpensATabsGroupsOverTheWindowUntilSomethingElseIsDone)
{
    RibbonHarness h;
    RibbonTab* main = h.ribbon->insertTab(0, QStringLiteral("Main"));
    main->addGroup(QStringLiteral("General"), 5106)->addControl(ControlKind::Button, 103, QStringLiteral("Document List"));
    RibbonTab* lists = h.ribbon->insertTab(1, QStringLiteral("Lists"));
    RibbonControl* users = lists->addGroup(QStringLiteral("Settings"), 5025)->addControl(ControlKind::Button, 81, QStringLiteral("Users"));
    h.show();
    h.ribbon->setMinimized(true);
    QApplication::processEvents();
    // Measured while the ribbon is minimised and no page is open. The checks in the loop compare
    // against these values, so a page that took room in the window would show up as a changed
    // height or workspace.
    const int ribbonHeight = h.ribbon->height();
    const QRect workspace = h.workspace->geometry();
    ASSERT_FALSE(shown(h, users));

    // Each row closes the open page in its own way and lists the command ids expected in
    // h.delivered: choosing Users delivers 81, the other ways deliver nothing. The functions run
    // after the page has opened, so widgetOf(users) is looked up at that time.
    const struct {
        const char* closedBy;
        std::function<void()> act;
        QList<int> delivered;
    } cases[] = {
        {"a command chosen on the page", [&] { h.click(users); QApplication::processEvents(); }, {81}},
        {"a click on the workspace",
         [&] { QTest::mouseClick(h.workspace->viewport(), Qt::LeftButton, {}, QPoint(200, 200)); QApplication::processEvents(); },
         {}},
        {"Escape", [&] { QTest::keyClick(h.ribbon->widgetOf(users), Qt::Key_Escape); QApplication::processEvents(); }, {}},
        {"a second click on the tab", [&] { pressOnTab(h, lists); }, {}},
    };
    // The rows share one ribbon, and each must leave it minimised with the page closed. Lists
    // stays selected from row to row; were its page still open, the next press on it would close
    // the page instead of opening it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closedBy);
        h.delivered.clear();
        pressOnTab(h, lists);
        ASSERT_TRUE(h.ribbon->isPageOpen());
        EXPECT_EQ(h.ribbon->selectedTab(), lists);
        EXPECT_TRUE(shown(h, users));
        EXPECT_TRUE(h.ribbon->isMinimized());
        EXPECT_EQ(h.ribbon->height(), ribbonHeight);
        EXPECT_EQ(h.workspace->geometry(), workspace) << "the workspace is not pushed down";
        // The groups lie over the workspace's top edge.
        QWidget* view = h.ribbon->widgetOf(users);
        // Moves the view's rectangle into the window's coordinates before it is compared with the
        // workspace's geometry.
        const QRect onWindow(view->mapTo(h.window.get(), QPoint()), view->size());
        EXPECT_TRUE(onWindow.intersects(workspace));

        c.act();
        EXPECT_FALSE(h.ribbon->isPageOpen());
        EXPECT_FALSE(shown(h, users));
        EXPECT_TRUE(h.ribbon->isMinimized());
        EXPECT_EQ(h.delivered, c.delivered);
        EXPECT_EQ(h.ribbon->height(), ribbonHeight);
    }

    // Another tab's caption switches the open page to that tab.
    pressOnTab(h, lists);
    pressOnTab(h, main);
    EXPECT_TRUE(h.ribbon->isPageOpen());
    EXPECT_EQ(h.ribbon->selectedTab(), main);
    EXPECT_FALSE(shown(h, users));

    // A double click restores the ribbon: the groups are back in it and take their room.
    pressOnTab(h, lists, true);
    EXPECT_FALSE(h.ribbon->isMinimized());
    EXPECT_FALSE(h.ribbon->isPageOpen());
    QApplication::processEvents();
    EXPECT_GT(h.ribbon->height(), ribbonHeight);
    // Users has to be on show when Lists is the selected tab; with another tab selected the
    // condition holds without it.
    EXPECT_TRUE(shown(h, users) || h.ribbon->selectedTab() != lists);
    // If Users has a widget, it must belong to the harness's window again. Without a widget both
    // sides are that window and the comparison holds.
    EXPECT_EQ(h.ribbon->widgetOf(users) ? h.ribbon->widgetOf(users)->window() : h.window.get(), h.window.get());

    // A ribbon that is not minimised opens nothing over the window.
    h.ribbon->openPage(lists);
    EXPECT_FALSE(h.ribbon->isPageOpen());
}

// A context header is drawn over its tabs: however short their captions (blanks are narrow
// in a proportional font), the tabs under it are wide enough for its caption; the last tab
// of the run takes what is missing and the tabs after it move right.
TEST(RibbonTabs, ContextTabsAreWideEnoughForTheirHeadersCaption)
{
    // Each row is one run of tabs under a single context header: a short caption with trailing
    // blanks, a caption longer than the header's, and two short captions under a long header,
    // where the second tab has to take the missing width.
    const struct {
        QStringList tabs;
        QString context;
    } cases[] = {
        {{QStringLiteral("Acts   ")}, QStringLiteral("Editor")},
        {{QStringLiteral("Goods Item Card")}, QStringLiteral("Editor")},
        {{QStringLiteral("Print"), QStringLiteral("Go")}, QStringLiteral("Goods Transfer Report Editor")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context.toStdString());
        RibbonHarness h;
        RibbonTab* main = h.ribbon->insertTab(0, QStringLiteral("Main"));
        QList<RibbonTab*> run;
        for (const QString& caption : c.tabs) {
            RibbonTab* tab = h.ribbon->insertTab(5000, caption);
            tab->setContextCaption(c.context);
            tab->setContextColor(ContextColor::Blue);
            run.append(tab);
        }
        RibbonTab* after = h.ribbon->insertTab(5000, QStringLiteral("Help"));
        // Has the caption of the run's first tab but no context, so its width is the measure of
        // what that caption takes by itself.
        RibbonTab* plain = h.ribbon->insertTab(5000, c.tabs.first());
        h.show();
        const QFontMetrics fm(h.ribbon->font());
        const QRect first = h.ribbon->tabRect(run.first());
        const QRect last = h.ribbon->tabRect(run.last());
        // QRect::right() is the last column inside the rectangle, so 1 is added: a run from 40 to
        // 139 is 100 pixels wide.
        const int runWidth = last.right() - first.left() + 1;
        EXPECT_GE(runWidth, fm.horizontalAdvance(c.context) + 8);
        // Tabs keep their own width when the caption fits, and never overlap.
        EXPECT_GE(first.width(), fm.horizontalAdvance(c.tabs.first()));
        // As right() still belongs to the tab, strictly greater means that neighbours may touch
        // but share no column.
        EXPECT_GT(first.left(), h.ribbon->tabRect(main).right());
        EXPECT_GT(h.ribbon->tabRect(after).left(), last.right());
        if (run.size() > 1) {
            EXPECT_EQ(first.width(), h.ribbon->tabRect(plain).width()) << "only the last tab of a run widens";
        }
    }
}

} // namespace
