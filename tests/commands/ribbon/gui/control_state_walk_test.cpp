// The full refresh over the main ribbon, with the current document read from the database.
#include "windowkit/gui/ribbon/ribbon_fixture.h"

#include "windowkit/command_registry.h"
#include "windowkit/gui/command_views.h"
#include "windowkit/gui/main_ribbon.h"
#include "commands/ribbon/gui/ribbon_state.h"
#include "platform/ribbon/menu_create.h"
#include "platform/ribbon/ribbon_bar.h"
#include "support/main_schema_fixture.h"
#include "workstation/context.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::MenuCompiler;
using namespace orv::test;

namespace {

class ControlStateWalkTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped())
            return;
        r = std::make_unique<RibbonBuilderFixture>();
        r->harness.ribbon->removeTab(0);
        MenuCreate({r->harness.bars, r->harness.workspace, {}}, r->services, mainRibbonSteps(r->services, [] { return false; }));
        showCommandsOn(commands, *r->harness.bars);
        walk = std::make_unique<ControlStateWalk>(ctx(), commands, *r->harness.bars, windows);
        r->services.onRefresh = [this](ribbon::CommandBar& bar) { walk->BarControlsUpdate(bar); };
    }

    int addDocument(int type, bool approved)
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), type}, {QStringLiteral("utv"), approved ? 1 : 0}, {QStringLiteral("doc_number"), QStringLiteral("D")}});
    }

    // Whether every control with the id on the ribbon is enabled; all of them must agree.
    std::string shown(int id)
    {
        const QList<ribbon::RibbonControl*> all = r->harness.ribbon->findControls(id);
        if (all.isEmpty())
            return "absent";
        for (const ribbon::RibbonControl* c : all)
            if (c->isEnabled() != all.first()->isEnabled())
                return "mixed";
        return all.first()->isEnabled() ? "on" : "off";
    }

    // The open windows as the test sets them.
    struct Windows final : WindowsOnView {
        explicit Windows(ControlStateWalkTest& test) : t(test) {}
        int activeDocument() const override { return t.document; }
        void addInputs(ControlStateInputs& in) const override
        {
            in.activeWindow = t.activeWindow;
            in.activeTovar = t.activeGoods;
        }
        ControlStateWalkTest& t;
    };

    CommandRegistry commands;
    std::unique_ptr<RibbonBuilderFixture> r;
    Windows windows{*this};
    std::unique_ptr<ControlStateWalk> walk;
    QString activeWindow;
    int document = 0;   // the active window's
    int activeGoods = 0; // the goods item the active window shows
};

TEST_P(ControlStateWalkTest, TheCurrentDocumentsApprovalAndTypeDecideTheDocumentCommands)
{
    const int open = addDocument(0, false);
    const int approved = addDocument(1, true);
    activeWindow = WindowNames::OutgoingWaybill;
    struct Case {
        int doc;
        const char* approve;   // 52: quick access, split button and its sub-item
        const char* rollBack;  // 53
        const char* fiscal;    // 64
        bool utv;
        int type;
    };
    // 999: a number without a document is still a number (Approve stays for the command to
    // refuse), but its type is none, so nothing is offered by type.
    for (const Case& c : {Case{0, "off", "off", "off", false, -1}, Case{open, "on", "off", "on", false, 0},
                          Case{approved, "off", "on", "off", true, 1}, Case{999, "on", "off", "off", false, -1}}) {
        document = c.doc;
        walk->MenuUpdate();
        EXPECT_EQ(shown(52), c.approve) << c.doc;
        EXPECT_EQ(shown(53), c.rollBack) << c.doc;
        EXPECT_EQ(shown(64), c.fiscal) << c.doc;
        EXPECT_EQ(commands.command(Cmd::Approve).isEnabled(), std::string(c.approve) == "on");
        EXPECT_EQ(walk->activeDocApproved(), c.utv);
        EXPECT_EQ(walk->activeDocType(), c.type);
    }
}

TEST_P(ControlStateWalkTest, AContextMenuSeesTheDocumentOfTheLastFullRefresh)
{
    const int doc = addDocument(0, false);
    document = doc;
    activeWindow = WindowNames::Journal;
    walk->MenuUpdate();
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});

    ribbon::CommandBar* menu = r->popupBar();
    build(CreateDocDrop, *menu, {}, r->services);
    walk->BarControlsUpdate(*menu);
    EXPECT_TRUE(menu->findControl(Cmd::Approve, false, false)->isEnabled());
    EXPECT_FALSE(menu->findControl(Cmd::RollBack, false, false)->isEnabled());
    EXPECT_TRUE(menu->findControl(Cmd::Delete, false, false)->isEnabled());
    EXPECT_TRUE(menu->findControl(Cmd::Edit, false, false)->isEnabled());

    walk->MenuUpdate();
    walk->BarControlsUpdate(*menu);
    EXPECT_FALSE(menu->findControl(Cmd::Approve, false, false)->isEnabled());
    EXPECT_TRUE(menu->findControl(Cmd::RollBack, false, false)->isEnabled());
    EXPECT_FALSE(menu->findControl(Cmd::Delete, false, false)->isEnabled());
}

TEST_P(ControlStateWalkTest, EveryTabIsWalkedContextTabsAndTheLastOnesToo)
{
    // A window's context tab stands after the five main tabs.
    ribbon::RibbonTab* context = r->harness.ribbon->insertTab(5060, QStringLiteral("Editor"));
    ribbon::RibbonGroup* group = context->addGroup(QStringLiteral("Tools"), 5103);
    ribbon::RibbonControl* card = group->addControl(ribbon::ControlKind::Button, 101, QStringLiteral("Goods Item Card"));
    ribbon::RibbonControl* fill = group->addControl(ribbon::ControlKind::Button, 158, QStringLiteral("AutoFill GTN"));
    walk->MenuUpdate();
    EXPECT_FALSE(card->isEnabled());
    EXPECT_FALSE(fill->isEnabled());
    activeGoods = 5;
    document = addDocument(2, false);
    walk->MenuUpdate();
    EXPECT_TRUE(card->isEnabled());
    EXPECT_TRUE(fill->isEnabled());
    // Paste follows the clipboard's text, in a window that takes it.
    activeWindow = WindowNames::OutgoingWaybill;
    QGuiApplication::clipboard()->setText(QStringLiteral("copied"));
    walk->MenuUpdate();
    EXPECT_EQ(shown(5161), "on");
    QGuiApplication::clipboard()->clear();
    walk->MenuUpdate();
    EXPECT_EQ(shown(5161), "off");
    // Controls no rule names keep what they were built with.
    EXPECT_EQ(shown(5167), "off");
    EXPECT_EQ(shown(103), "on");
}

ORV_ON_BOTH_ENGINES(ControlStateWalkTest);

} // namespace
