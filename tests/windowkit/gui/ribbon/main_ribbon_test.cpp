// The main ribbon as the frame builds it, through the real ribbon widgets.
#include "windowkit/gui/ribbon/ribbon_fixture.h"

#include "windowkit/gui/main_ribbon.h"
#include "platform/ribbon/menu_create.h"
#include "platform/ribbon/ribbon_bar.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::MenuCompiler;
using namespace orv::test;

namespace {

// Starts from the fixture, whose constructor has already put a tab of its own on the harness
// ribbon, and builds the whole main ribbon in its constructor. A test that needs a setting in
// place before the build, such as marked, cannot use this struct and calls MenuCreate itself.
struct MainRibbon : RibbonBuilderFixture {
    explicit MainRibbon(bool serverDatabase = false)
    {
        // The fixture's tab sits at index 0. Left there, it would shift the built tabs by one and
        // break the checks that find a tab by its position.
        harness.ribbon->removeTab(0);
        // The flag is captured by value, so the step's function stays valid after the
        // constructor's parameter is gone.
        built = MenuCreate({harness.bars, harness.workspace, {}}, services,
                           mainRibbonSteps(services, [serverDatabase] { return serverDatabase; }));
    }
    ribbon::RibbonBar* built = nullptr;
};

// Writes a tab as one string, so that a single comparison covers the captions, ids, order and
// visibility of its groups. A hidden group stays in the list with a suffix, as in "Accounts
// Plan:901 hidden".
QString groupsOf(const ribbon::RibbonTab* tab)
{
    QStringList out;
    for (const ribbon::RibbonGroup* g : tab->groups())
        out << QStringLiteral("%1:%2%3").arg(g->caption()).arg(g->id()).arg(g->isVisible() ? "" : " hidden");
    return out.join(QStringLiteral(", "));
}

TEST(MainRibbon, HasItsFiveTabsWithTheirGroupsAndAccountsPlanHidden)
{
    MainRibbon r;
    // The later lines read through this pointer, so a wrong or null result has to stop the test
    // here.
    ASSERT_EQ(r.built, r.harness.ribbon);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char(',')).toStdString();
    ribbon::RibbonBar& ribbon = *r.built;
    // The loop below indexes five tabs, so another count must end the test before it.
    ASSERT_EQ(ribbon.tabCount(), 5);
    // One entry for each tab, in tab order. The id 5045 stands for both "Bottom Line" and "Flags",
    // so an id alone does not pick out a group on this ribbon; the checks below reach groups by
    // tab and position.
    const QStringList expected = {
        QStringLiteral("General:5106, Inventory:5013, Cash:5012, Other:5107, Bottom Line:5045"),
        QStringLiteral("Documents:5001, Lists:5003"),
        QStringLiteral("Client Lists:5021, Point Lists:5022, Good Lists:5023, Other Lists:5024, Settings:5025, Accounts Plan:901 hidden"),
        QStringLiteral("Quickly:5042, Document Actions:5043, Clipboard:5044, Flags:5045, Special:5041"),
        QStringLiteral("Move Database:5168"),
    };
    const QStringList captions = {QStringLiteral("Main"), QStringLiteral("Creating"), QStringLiteral("Lists"), QStringLiteral("Actions"),
                                  QStringLiteral("Extended Features")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ribbon.tab(i)->caption(), captions[i]);
        EXPECT_EQ(groupsOf(ribbon.tab(i)), expected[i]) << i;
    }
    // These are bare ids with no brackets, so none of the three quick access controls may have a
    // bar of its own.
    EXPECT_EQ(RibbonBuilderFixture::ids(*ribbon.quickAccessControls()), QStringLiteral("103 52 53"));
    // The tab row: "Options" with the styles and the arrangement of the windows, and "Help", both
    // at the right end.
    EXPECT_EQ(RibbonBuilderFixture::ids(*ribbon.controls()), QStringLiteral("0[0[700 701 702] 0[540 541 542]] 5137"));
    for (const ribbon::RibbonControl* c : ribbon.controls()->controls())
        EXPECT_TRUE(c->isRightAligned()) << c->id();
    // "Flags" draws its buttons as two rows; the other groups do not.
    EXPECT_TRUE(ribbon.tab(3)->group(3)->isControlsGrouping());
    EXPECT_FALSE(ribbon.tab(3)->group(1)->isControlsGrouping());
    // Inventory Reestr from three places, all 103.
    EXPECT_EQ(ribbon.findControls(Cmd::InventoryReestr).size(), 3);
}

TEST(MainRibbon, TheApplicationMenuHoldsTheDatabaseToolsAndTheUnloadOnlyOnAServerDatabase)
{
    // The ribbon is built anew for each answer, because the choice is made while the menu is being
    // built.
    for (bool server : {false, true}) {
        MainRibbon r(server);
        ribbon::CommandBar* menu = r.built->systemButton()->commandBar();
        // The two lists differ only by 5170, between 603 and 5164; the other entries keep their
        // order.
        EXPECT_EQ(RibbonBuilderFixture::ids(*menu), server ? QStringLiteral("103 5138 5139 603 5170 5164 0 76 722") : QStringLiteral("103 5138 5139 603 5164 0 76 722"));
        // Counted from the end because the menu has nine entries on a server database and eight
        // otherwise. Index 6 of nine and index 5 of eight both give the control with id 0.
        const ribbon::RibbonControl* recent = menu->control(menu->count() - 3);
        EXPECT_EQ(recent->role(), ribbon::ControlRole::SystemMenuListCaption);
        EXPECT_EQ(recent->caption(), QStringLiteral("Recent Documents"));
        EXPECT_TRUE(recent->beginGroup());
        EXPECT_EQ(menu->control(menu->count() - 1)->role(), ribbon::ControlRole::SystemMenuBottomButton);
    }
}

TEST(MainRibbon, CaptionsAndTipsAreTranslatedWithTheirFieldsAndTheStylesStayEnglish)
{
    RibbonBuilderFixture f;
    // Must be set before MenuCreate: the translation reads the flag each time it is called, and
    // captions are translated during the build.
    f.marked = true;
    f.harness.ribbon->removeTab(0);
    MenuCreate({f.harness.bars, f.harness.workspace, {}}, f.services, mainRibbonSteps(f.services, [] { return false; }));
    ribbon::RibbonBar& ribbon = *f.harness.ribbon;
    // The expected texts carry the field as a prefix, so they show which field each word was
    // looked up in as well as the word itself.
    struct Text {
        int id;
        int tab;
        QString caption;
        QString title;
        QString description;
    };
    // The title's field varies: 103 and 1 repeat the caption with its field, while 30 has a title
    // from the tooltip field. Control 2 has no tooltip, and its title and description must be
    // empty rather than a bare "ToolTip:".
    const QList<Text> texts = {
        {103, 0, "CommandBars:Inventory Reestr", "CommandBars:Inventory Reestr",
         "ToolTip:Inventory roster displays basic information about the structure of your company, goods rests and prices."},
        {30, 0, "CommandBars:Full Document List", "ToolTip:Full Document List", "ToolTip:Show Full Document List with any type documents."},
        {1, 1, "CommandBars:New Purchase Invoice", "CommandBars:New Purchase Invoice", "ToolTip:Create the new Purchase Invoice"},
        {2, 1, "CommandBars:New Goods Transfer Note", "", ""},
    };
    for (const Text& t : texts) {
        // The search is confined to one tab because an id such as 103 occurs elsewhere on the
        // ribbon too.
        const ribbon::RibbonControl* c = ribbon.tab(t.tab)->findControl(t.id);
        ASSERT_NE(c, nullptr) << t.id;
        EXPECT_EQ(c->caption(), t.caption) << t.id;
        EXPECT_EQ(c->toolTipTitle(), t.title) << t.id;
        EXPECT_EQ(c->description(), t.description) << t.id;
    }
    const ribbon::RibbonControl* option = ribbon.tab(0)->group(1)->optionButton();
    EXPECT_EQ(option->toolTipTitle(), QStringLiteral("ToolTip:Inventory Document List"));
    EXPECT_EQ(option->description(), QStringLiteral("ToolTip:Show Inventory Document List"));
    EXPECT_EQ(ribbon.tab(0)->caption(), QStringLiteral("CommandBars:Main"));
    // The same ids as in the unmarked build: translation changes texts, never the structure.
    EXPECT_EQ(RibbonBuilderFixture::ids(*ribbon.controls()), QStringLiteral("0[0[700 701 702] 0[540 541 542]] 5137"));
    // Goes from "Options" to its first entry, "Styles", and on to that entry's bar, which holds
    // 700, 701 and 702.
    const ribbon::CommandBar* styles = ribbon.controls()->control(0)->commandBarIfAny()->control(0)->commandBarIfAny();
    // The translation is still marking words here, so a caption without a prefix proves that it
    // was not translated.
    EXPECT_EQ(ribbon.controls()->control(0)->commandBarIfAny()->control(0)->caption(), QStringLiteral("Styles"));
    EXPECT_EQ(styles->control(0)->caption(), QStringLiteral("Blue"));
    EXPECT_EQ(styles->control(1)->caption(), QStringLiteral("Black"));
    EXPECT_EQ(styles->control(2)->caption(), QStringLiteral("Aqua"));

    // In the window groups: the tooltip titles of the document's tools with the caption field,
    // the rounding steps' too; the price level names shown as they are.
    ribbon::RibbonGroup* approve = f.group(5102);
    build(CreateNaklApproveGroup, *approve, {}, f.services);
    EXPECT_EQ(approve->findControl(Cmd::GoodSelect)->toolTipTitle(), QStringLiteral("CommandBars:Goods Item Selector"));
    EXPECT_EQ(approve->findControl(Cmd::GoodSelect)->description(), QStringLiteral("ToolTip:Make Goods Item Selection for adding to document"));
    EXPECT_EQ(approve->findControl(Cmd::Delete)->toolTipTitle(), QStringLiteral("CommandBars:Delete Command"));
    ribbon::RibbonGroup* rounding = f.group(5103);
    BuildArgs names;
    // Six names are given, but the last price level button takes the fifth, "c5"; "c6" must not
    // appear on it.
    names.priceLevelNames = {QStringLiteral("Retail"), QStringLiteral("Wholesale"), QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5"), QStringLiteral("c6")};
    build(CreateRevaluationToolsGroup, *rounding, names, f.services);
    EXPECT_TRUE(rounding->isControlsGrouping());
    // The spaces around the digit belong to the word that is translated, so they have to survive
    // in the caption.
    EXPECT_EQ(rounding->findControl(Cmd::RoundToOne)->caption(), QStringLiteral("CommandBars: 1 "));
    EXPECT_EQ(rounding->findControl(Cmd::RoundToHundred)->toolTipTitle(), QStringLiteral("CommandBars:Round to 100"));
    EXPECT_EQ(rounding->findControl(Cmd::FirstPriceLevel)->caption(), QStringLiteral("Retail"));
    EXPECT_EQ(rounding->findControl(Cmd::LastPriceLevel)->caption(), QStringLiteral("c5"));
    const ribbon::RibbonControl* percent = rounding->findControl(Cmd::PercentValue);
    EXPECT_EQ(percent->kind(), ribbon::ControlKind::Edit);
    EXPECT_EQ(percent->text(), QStringLiteral("0"));
    EXPECT_EQ(percent->width(), 60);
    EXPECT_TRUE(percent->beginGroup());
}

// Compares the complete list of delivered ids at the end, so a missing, repeated or extra delivery
// fails as well as a wrong one.
TEST(MainRibbon, ClicksDeliverTheirIdsFromGroupsOptionButtonsAndSplitButtons)
{
    MainRibbon r;
    r.harness.show();
    ribbon::RibbonBar& ribbon = *r.built;
    // The "Inventory" group's launcher delivers the group's id.
    r.harness.click(ribbon.tab(0)->group(1)->optionButton());
    r.harness.click(ribbon.tab(0)->findControl(Cmd::InventoryReestr));
    // "Approve" on the Actions tab: the button part and its first sub-item both deliver 52.
    ribbon.setSelectedTab(ribbon.tab(3));
    ribbon::RibbonControl* split = ribbon.tab(3)->group(1)->control(1);
    ASSERT_EQ(split->kind(), ribbon::ControlKind::SplitButton);
    // A point near the top left corner falls on the button part, not on the arrow that opens the
    // menu.
    r.harness.click(split, QPoint(4, 4));
    // Runs the sub-item directly, without opening the drop-down.
    split->commandBar()->control(0)->execute();
    EXPECT_EQ(r.harness.delivered, (QList<int>{5013, 103, 52, 52}));
}

// Padding is added only when the header is longer than the caption. "Goods Item Card" has 15
// characters and "Editor" 6, so 10 spaces bring the caption to 16; "Point Card" has 10, so 5
// spaces bring it to 11. A header that is shorter or of equal length leaves the caption alone.
TEST(WindowGroups, PadCaptionMakesTheTabOneCharacterLongerThanItsHeader)
{
    RibbonBuilderFixture f;
    struct Case {
        const char* context;
        QString caption;
    };
    const QList<Case> cases = {
        {"Goods Item Card", QStringLiteral("Editor") + QString(10, QLatin1Char(' '))},
        {"Point Card", QStringLiteral("Editor") + QString(5, QLatin1Char(' '))},
        {"Acts", QStringLiteral("Editor")},
        {"Editor", QStringLiteral("Editor")},
    };
    for (const Case& c : cases) {
        // The checks use the returned tab, so they do not depend on where the index 99 places it.
        ribbon::RibbonTab* tab = f.harness.ribbon->insertTab(99, QStringLiteral("Editor"));
        tab->setContextCaption(QString::fromUtf8(c.context));
        PadCaption(*tab);
        EXPECT_EQ(tab->caption(), c.caption) << c.context;
    }
}

TEST(WindowGroups, TheCardsSaveAndCopyStartsAsTheCardAsks)
{
    for (bool enabled : {true, false}) {
        // A new fixture for each pass keeps the group of the first pass out of the second.
        RibbonBuilderFixture f;
        BuildArgs args;
        args.cardCopyEnabled = enabled;
        ribbon::RibbonGroup* g = f.group(5401);
        build(CreateCardSaveGroup, *g, args, f.services);
        EXPECT_EQ(g->findControl(Cmd::SaveAndCopy)->isEnabled(), enabled);
        // The flag governs only the copy button; saving and closing stays enabled in both passes.
        EXPECT_TRUE(g->findControl(Cmd::SaveAndClose)->isEnabled());
    }
}

} // namespace
