/*
 * Checks the title, description and picture of tooltips on the ribbon and in a popup menu. The
 * fixture builds one button that has a picture and one that has none, and hover() sends a button's
 * widget a help event and reads the tip from RibbonToolTip::current(). That tip is shared by the
 * whole program, so it is hidden after each test.
 */
#include "ribbon_harness.h"

#include "platform/ribbon/ribbon_tooltip.h"

#include <QHelpEvent>
#include <gtest/gtest.h>

using namespace orv::ribbon;
using namespace orv::ribbon::testing;

namespace {

class ToolTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stored under 10103, the id of button 103 plus 10000. Nothing is loaded here for button
        // 36, whose picture would be 10036.
        h.bars->icons().loadPicture(IconStore::shippedFolder(), QStringLiteral("ToolTipReestr.png"), 10103);
        RibbonGroup* general = h.ribbon->insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("General"), 5106);
        reestr = general->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"));
        reestr->setToolTipTitle(QStringLiteral("Inventory Reestr"));
        reestr->setDescription(QStringLiteral("Show Inventory Reestr"));
        settlements = general->addControl(ControlKind::Button, 36, QStringLiteral("Settlements"));
        settlements->setToolTipTitle(QStringLiteral("Settlements List"));
        settlements->setDescription(QStringLiteral("Show Customer List for Settlements Card View"));
        h.show();
    }

    // Hovers the control's widget as a user would and returns the tooltip shown.
    RibbonToolTip* hover(RibbonControl* control)
    {
        QWidget* view = h.viewOf(control);
        EXPECT_NE(view, nullptr);
        // The event carries the point twice, in the widget's and in screen coordinates. sendEvent
        // delivers it before returning, so no event loop has to run.
        QHelpEvent event(QEvent::ToolTip, view->rect().center(), view->mapToGlobal(view->rect().center()));
        QApplication::sendEvent(view, &event);
        return RibbonToolTip::current();
    }

    void TearDown() override { RibbonToolTip::hideTip(); }

    // Destroyed with the fixture, after TearDown, so the tip is hidden while the window still
    // exists.
    RibbonHarness h;
    RibbonControl* reestr = nullptr;
    RibbonControl* settlements = nullptr;
};

TEST_F(ToolTips, ShowTitleDescriptionAndThePictureOfIdPlus10000)
{
    RibbonToolTip* tip = hover(reestr);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->title(), QStringLiteral("Inventory Reestr"));
    EXPECT_EQ(tip->description(), QStringLiteral("Show Inventory Reestr"));
    EXPECT_TRUE(tip->hasPicture());
}

TEST_F(ToolTips, WithoutAPictureShowTitleAndDescriptionOnly)
{
    RibbonToolTip* tip = hover(settlements);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->title(), QStringLiteral("Settlements List"));
    EXPECT_EQ(tip->description(), QStringLiteral("Show Customer List for Settlements Card View"));
    EXPECT_FALSE(tip->hasPicture());
}

TEST_F(ToolTips, TitleFallsBackToTheCaptionAndPicturesCanBeSwitchedOff)
{
    // Has no tooltip title of its own, so the caption serves, without the mnemonic mark:
    // "&Refresh" becomes "Refresh".
    RibbonControl* plain = h.ribbon->tab(0)->group(0)->addControl(ControlKind::Button, 58, QStringLiteral("&Refresh"));
    ToolTipContent content = toolTipContent(*plain);
    EXPECT_EQ(content.title, QStringLiteral("Refresh"));
    EXPECT_TRUE(content.description.isEmpty());

    ToolTipSettings settings = h.bars->toolTipSettings();
    settings.showPictures = false;
    h.bars->setToolTipSettings(settings);
    // This button does have a picture, so a null one here comes from the switch.
    EXPECT_TRUE(toolTipContent(*reestr).picture.isNull());
}

TEST_F(ToolTips, AreShownInMenusToo)
{
    CommandBar* bar = h.bars->addCommandBar(QStringLiteral("Context"), BarPosition::Popup);
    // Another control object with the same id 103: the picture is found by id.
    bar->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"))->setDescription(QStringLiteral("Show Inventory Reestr"));
    QMenu* menu = bar->showPopup(h.window->mapToGlobal(QPoint(100, 100)));
    ASSERT_NE(menu, nullptr);
    // A menu's plain actions have no widgets of their own, so the event goes to the menu with a
    // point inside the action's rectangle.
    const QPoint at = menu->actionGeometry(menu->actions().first()).center();
    QHelpEvent event(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &event);
    ASSERT_NE(RibbonToolTip::current(), nullptr);
    EXPECT_TRUE(RibbonToolTip::current()->hasPicture());
    RibbonHarness::closePopups();
}

} // namespace
