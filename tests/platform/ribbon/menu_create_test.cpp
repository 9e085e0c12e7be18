/*
 * Checks MenuCreate as a sequence: quick access, tabs, workspace, pictures, then the system menu,
 * with key bindings present only once the pictures have loaded. An exception on the way ends the
 * build, is reported through the menu host, and leaves the ribbon returned with what it has so
 * far. The fixture's steps append their names to a list, so a test can tell how far the build got
 * and compare that with what exists on the bars. A separate case covers how the menu hosts look up
 * captions and tooltips.
 */
#include "ribbon_harness.h"

#include "platform/ribbon/command_pictures.h"
#include "platform/ribbon/key_bindings.h"
#include "platform/ribbon/menu_create.h"
#include "platform/ribbon/tab_workspace.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace orv::ribbon;
using namespace orv::ribbon::testing;

namespace {

class MenuCreateFrame : public ::testing::Test {
protected:
    MenuCreateFrame()
    {
        // MenuCreate does not let a failure escape as an exception, so these two lists are how a
        // test learns that the build stopped, and why.
        services.onError = [this](const QString& name, const QString& text) {
            errors << name;
            descriptions << text;
        };
        steps.quickAccess = [this](RibbonBar& ribbon) {
            order << QStringLiteral("quick access");
            ribbon.quickAccessControls()->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"));
        };
        steps.tabs = [this](RibbonBar& ribbon) {
            order << QStringLiteral("tabs");
            ribbon.insertTab(0, QStringLiteral("Main"))->addGroup(QStringLiteral("General"), 5106)
                ->addControl(ControlKind::Button, 52, QStringLiteral("Approve"));
        };
        steps.systemMenu = [this](RibbonBar& ribbon) {
            // The workspace and the pictures are there before the application menu is made.
            order << QStringLiteral("system menu");
            // The count is taken while the step runs, because a count taken after MenuCreate
            // returns could not show that the pictures came before the menu.
            picturesBeforeMenu = h.bars->icons().count();
            ribbon.addSystemButton()->commandBar()->addControl(ControlKind::Button, 103, QStringLiteral("Inventory Reestr"));
        };
    }

    RibbonHarness h;
    TestMenuHost services;
    MainRibbonSteps steps;
    QStringList errors;
    QStringList descriptions;
    QStringList order;
    // The value -1 tells a menu step that never ran from one that ran with an empty store.
    int picturesBeforeMenu = -1;
};

TEST_F(MenuCreateFrame, BuildsEveryStepInOrder)
{
    RibbonBar* ribbon = orv::MenuCompiler::MenuCreate({h.bars, h.workspace, {}}, services, steps);
    EXPECT_TRUE(errors.isEmpty()) << descriptions.join('\n').toStdString();
    ASSERT_EQ(ribbon, h.ribbon);
    EXPECT_EQ(ribbon->caption(), QStringLiteral("ORV Ribbon"));
    EXPECT_EQ(order, (QStringList{"quick access", "tabs", "system menu"}));

    // Table rows can share an id, as the 16 and 32 pixel pictures of 5161 do. The store counts
    // ids, so it is compared with the distinct ids and not with the 113 rows.
    QSet<int> ids;
    for (const CommandPicture& picture : commandPictures())
        ids.insert(picture.id);
    EXPECT_EQ(commandPictures().size(), 113);
    EXPECT_EQ(picturesBeforeMenu, ids.size());
    EXPECT_EQ(h.bars->icons().sizes(5161), (QList<int>{16, 32}));
    EXPECT_TRUE(h.bars->icons().hasPicture(10103));

    const ToolTipSettings tips = h.bars->toolTipSettings();
    EXPECT_TRUE(tips.showTitleAndDescription && tips.showPictures);
    EXPECT_EQ(tips.margin, 2);
    EXPECT_EQ(tips.maxWidth, 180);
    EXPECT_EQ(h.workspace->viewMode(), QMdiArea::TabbedView);
    EXPECT_EQ(h.bars->look(), Look::Blue);
    EXPECT_EQ(h.bars->keyBindings().bindings().size(), 6);
}

// A missing picture ends the build at the icon store: reported as "MenuCreate", what was
// built stays, and the later steps are not run.
TEST_F(MenuCreateFrame, ErrorEndsTheBuildAndIsReported)
{
    QTemporaryDir incomplete;
    // PI32.png is the one file in the folder, so loading gets past id 31 and stops at SI32.png.
    // This relies on the first picture in the table being PI32.png, and it shows that pictures
    // loaded before the failure are kept.
    ASSERT_TRUE(solidPicture(32, Qt::green).save(incomplete.filePath(QStringLiteral("PI32.png"))));
    RibbonBar* ribbon = orv::MenuCompiler::MenuCreate({h.bars, h.workspace, incomplete.path()}, services, steps);

    EXPECT_EQ(errors, QStringList{QStringLiteral("MenuCreate")});
    EXPECT_TRUE(descriptions.first().contains(QStringLiteral("SI32.png"))) << descriptions.first().toStdString();
    ASSERT_EQ(ribbon, h.ribbon);
    EXPECT_EQ(order, (QStringList{"quick access", "tabs"}));
    EXPECT_EQ(ribbon->tabCount(), 1);
    EXPECT_EQ(h.workspace->viewMode(), QMdiArea::TabbedView);
    EXPECT_TRUE(h.bars->icons().hasPicture(31));
    // The application menu and the key bindings are made after the pictures, so neither exists
    // here.
    EXPECT_EQ(ribbon->systemButton(), nullptr);
    EXPECT_TRUE(h.bars->keyBindings().bindings().isEmpty());

    // The program goes on: what was built still works.
    h.show();
    h.click(ribbon->findControl(52));
    EXPECT_EQ(h.delivered, QList<int>{52});
}

TEST_F(MenuCreateFrame, ErrorInAContentStepStopsTheFrameToo)
{
    // Replaces the fixture's step. The tab is inserted before the throw to show that the partial
    // work of a failing step is not rolled back: tabCount() is still 1.
    steps.tabs = [this](RibbonBar& ribbon) {
        order << QStringLiteral("tabs");
        ribbon.insertTab(0, QStringLiteral("Main"));
        throw std::runtime_error("group builder failed");
    };
    orv::MenuCompiler::MenuCreate({h.bars, h.workspace, {}}, services, steps);
    EXPECT_EQ(errors, QStringList{QStringLiteral("MenuCreate")});
    EXPECT_EQ(descriptions, QStringList{QStringLiteral("group builder failed")});
    EXPECT_EQ(h.ribbon->tabCount(), 1);
    // The workspace and the pictures follow the tabs step, so an exception there leaves both
    // untouched.
    EXPECT_EQ(h.bars->tabWorkspace(), nullptr);
    EXPECT_EQ(h.bars->icons().count(), 0);
}

TEST_F(MenuCreateFrame, MissingWorkspaceIsReported)
{
    // A null workspace matters only once the content steps are done, so both of them still run and
    // the build ends before the system menu.
    orv::MenuCompiler::MenuCreate({h.bars, nullptr, {}}, services, steps);
    EXPECT_EQ(errors, QStringList{QStringLiteral("MenuCreate")});
    EXPECT_EQ(order, (QStringList{"quick access", "tabs"}));
}

TEST(MenuHostWords, PlainKeepsTheWordAndCaptionsAndTipsUseTheirFields)
{
    EXPECT_EQ(PlainMenuHost().caption(QStringLiteral("Approve")), QStringLiteral("Approve"));
    EXPECT_EQ(PlainMenuHost().toolTip(QStringLiteral("Show")), QStringLiteral("Show"));
    TestMenuHost services;
    QStringList asked;
    // Records the form and field of each request and answers in capitals, which shows that the
    // host returns the translated word and not the one passed in.
    services.translate = [&](const QString& word, const QString& form, const QString& field) {
        asked << form + QLatin1Char('/') + field;
        return word.toUpper();
    };
    EXPECT_EQ(services.caption(QStringLiteral("Approve")), QStringLiteral("APPROVE"));
    EXPECT_EQ(services.toolTip(QStringLiteral("Show")), QStringLiteral("SHOW"));
    EXPECT_EQ(asked, (QStringList{"orv/CommandBars", "orv/ToolTip"}));
}

} // namespace
