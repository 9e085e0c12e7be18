#include "ribbon_harness.h"

#include <gtest/gtest.h>

using namespace orv::ribbon;
using namespace orv::ribbon::testing;

namespace {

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
        EXPECT_EQ(h.ribbon->tab(inserted->position()), inserted);
    }
}

TEST(RibbonTabs, MainTabsStandInTheirOrder)
{
    RibbonHarness h;
    const std::pair<int, const char*> mainTabs[] = {
        {0, "Main"}, {5000, "Creating"}, {5020, "Lists"}, {5040, "Actions"}, {5126, "Extended Features"}};
    for (auto [position, caption] : mainTabs)
        h.ribbon->insertTab(position, QString::fromLatin1(caption));
    EXPECT_EQ(h.ribbon->tab(3)->caption(), QStringLiteral("Actions"));
    EXPECT_EQ(h.ribbon->tab(4)->caption(), QStringLiteral("Extended Features"));
    EXPECT_EQ(h.ribbon->tab(5), nullptr);
}

TEST(RibbonTabs, ContextTabIsSelectedHiddenShownAndRemoved)
{
    RibbonHarness h;
    RibbonTab* main = h.ribbon->insertTab(0, QStringLiteral("Main"));
    h.ribbon->insertTab(1, QStringLiteral("Creating"));
    h.show();
    EXPECT_EQ(h.ribbon->selectedTab(), main);

    RibbonTab* report = h.ribbon->insertTab(5060, QStringLiteral("Report View"));
    report->setContextCaption(QStringLiteral("Reports"));
    report->setContextColor(2);
    report->addGroup(QStringLiteral("Print"), 5066)->addControl(ControlKind::Button, 63, QStringLiteral("Quick Print"));
    report->setSelected(true);
    EXPECT_TRUE(report->isSelected());
    EXPECT_EQ(report->contextColor(), ContextColor::Yellow);
    EXPECT_NE(h.viewOf(h.ribbon->findControl(63)), nullptr) << "the selected tab shows its groups";

    // Deactivation hides the tab; the first tab is selected again.
    report->setVisible(false);
    EXPECT_EQ(h.ribbon->selectedTab(), main);
    h.ribbon->recalcLayout();
    EXPECT_TRUE(h.ribbon->tabRect(report).isEmpty());
    EXPECT_EQ(h.ribbon->findControl(63, true), nullptr);
    // A hidden tab cannot be selected.
    report->setSelected(true);
    EXPECT_EQ(h.ribbon->selectedTab(), main);

    report->setVisible(true);
    report->setSelected(true);
    EXPECT_EQ(h.ribbon->selectedTab(), report);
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
    const QRect r = h.ribbon->tabRect(lists);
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
    accounts->setVisible(false);
    h.show();
    EXPECT_NE(h.viewOf(users), nullptr);
    EXPECT_EQ(h.viewOf(plan), nullptr);
    EXPECT_EQ(h.ribbon->findControl(903, true), nullptr);
    EXPECT_EQ(h.ribbon->findControl(903), plan);
}

TEST(RibbonTabs, ControlsAddedLaterAppearAfterTheEventLoopRuns)
{
    RibbonHarness h;
    RibbonGroup* group = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("General"), 5106);
    h.show();
    RibbonControl* later = group->addControl(ControlKind::Button, 30, QStringLiteral("Full Document List"));
    QApplication::processEvents();
    EXPECT_NE(h.ribbon->widgetOf(later), nullptr);
    later->setCaption(QStringLiteral("All Documents"));
    QApplication::processEvents();
    EXPECT_EQ(h.ribbon->widgetOf(later)->accessibleName(), QStringLiteral("All Documents"));
}

} // namespace
