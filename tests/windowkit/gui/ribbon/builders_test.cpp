// The builders' controls, id by id in order, through the real ribbon.
#include "windowkit/gui/ribbon/ribbon_fixture.h"

#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::MenuCompiler;
using namespace orv::test;

namespace {

// One builder call and the controls it must leave. In ids the numbers stand in display order and
// brackets hold the children of the control before them: "52[52 64]" is control 52 with 52 and 64
// in its popup, and "601[]" is a popup with no entries.
struct Golden {
    const char* name;
    const Builder* builder;
    BuildArgs args;
    QString ids;
};

// Sets only the document type; the other arguments keep their defaults, so a row shows the effect
// of the type alone.
BuildArgs type(int naklType)
{
    BuildArgs a;
    a.naklType = naklType;
    return a;
}
// An omitted actType stays an empty optional, which differs from act type 0. The error test relies
// on this to stand for an act window with no document open.
BuildArgs caller(CallerWindow window, int naklType, std::optional<int> actType = {})
{
    BuildArgs a = type(naklType);
    a.caller = window;
    a.actType = actType;
    return a;
}
BuildArgs server(bool on)
{
    BuildArgs a;
    a.serverDatabase = on;
    return a;
}
BuildArgs fromCurrent()
{
    BuildArgs a;
    a.fromCurrentDocument = true;
    return a;
}

// Shared by the document menu and the register menu, which both nest this list under 140.
const QString QuickInput = QStringLiteral("141 142 143 144 151 152");

// The expected lists are written out as text and not derived from the builders' tables, so adding,
// dropping or moving a control means changing its row here as well. A nested menu that occurs in
// several rows is spliced in from one string.
QList<Golden> goldenTable()
{
    // Both lists appear under the same id 500: the document menu has one popup with the
    // new-document list and, further down, another with the list that starts from the current
    // document. Only the children tell them apart.
    const QString newMenu = NewDocumentIds;
    const QString fromMenu = FromCurrentIds;
    // Rows that repeat a builder with other arguments pin its branches. The approve tools start
    // with 336 for types 1 and 16, offer 333 and 334 for type 18, and 5145 for types 19 and 21.
    // Automation in another window expects no controls at all, and still no error.
    return {
        {"general", &CreateGeneralGroup, {}, "103 30"},
        {"inventory", &CreateNaklGroup, {}, "31 32 33 34"},
        {"cash", &CreateKassaGroup, {}, "35 36"},
        {"other", &CreateOtherGroup, {}, "39 37 38 100 300"},
        {"new documents", &CreateNewNaklGroup, {}, "1 2 3 5050[4 5] 5051[7 8 9 18] 22 84 25[23 24 26]"},
        {"new reference entries", &CreateNewSpravGroup, {}, "11 12 14 15 16 17 19 20"},
        {"quickly", &CreateDocQuickGroup, {}, "500[" + newMenu + "] 58"},
        {"new-document menu", &CreateNewAnyDocumentDrop, {}, newMenu},
        {"new-document menu from current", &CreateNewAnyDocumentDrop, fromCurrent(), fromMenu},
        {"document lists", &CreateInventoryDrop, {}, "103 30 31 32 33 38 39 34 35 37 36"},
        {"bottom line", &CreateDocBottomLineGroup, {}, "60 61 5147"},
        {"client lists", &CreateCliListGroup, {}, "70 72"},
        {"point lists", &CreatePointListGroup, {}, "82 73"},
        {"good lists", &CreateGoodListGroup, {}, "74 71 83 119"},
        {"other lists", &CreateOtherListGroup, {}, "75 78 79"},
        {"settings", &CreateSettingsGroup, {}, "81 76"},
        {"document actions", &CreateDocApproveGroup, {}, "51 52[52 64] 53 54 65 5162 68"},
        {"settlement actions", &CreateDocVzrGroup, {}, "51 52[52 64] 53 54 5140 68"},
        {"clipboard", &CreateClipBoardGroup, {}, "5161 5167 302"},
        {"flags", &CreateDocFlagGroup, {}, "108 106 107 105"},
        {"special", &CreateDocGroup, {}, "235"},
        {"accounts", &CreateAccountsGroup, {}, "902 903 904"},
        {"move database", &CreateExtFeaturesGroup, {}, "5169"},
        {"document menu", &CreateDocDrop, {},
         "500[" + newMenu + "] 140[" + QuickInput + "] 51 52 64 53 54 65 5162 302 5161 68 58 5233[105 108 106 107] 60 61 500[" + fromMenu + "] 5234"},
        {"register menu without grid", &CreateReeListContext, {},
         "100 101 71 109 159 501[103 30 31 32 33 38 39 34 35 37 36] 140[" + QuickInput + "] 157[153 160 154 155 156] 500[" + newMenu + "] 60 61 601[]"},
        {"register tree", &CreateReeCategoryContext, {}, "14 11 17 51 71"},
        {"category tree on a file database", &CreateCategoryContext, server(false), "11 17 51 54 112 114"},
        {"goods list", &CreateTovarListContext, {}, "11 5200 17 101 100 54 111 115 148 150 5163 601[]"},
        {"document lines", &CreateNaklTovarContext, {}, "145 158 101 11 71 100 302 5161 12 72 118 104 74 75 54 5174 500[" + fromMenu + "] 601[]"},
        {"clients", &CreateClientContext, {}, "12 118 110 104 54 601[]"},
        {"orders redirection without data", &CreateOrdersRedirectionContext, {}, "101 11 71 54 5501[] 601[]"},
        {"receipts", &CreateReceiptGridContext, {}, "51 601[]"},
        {"report filter", &CreateReportWizardFilterContext, {}, "5161 601[]"},
        {"report types", &CreateVidRepContext, {}, "320 321 322 323 324"},
        {"card of goods", &CreateCardSaveGroup, {}, "5403 5418 5404 5406 5405"},
        {"new from incoming editor", &CreateNaklPrihodNewGroup, {}, "11 12 16"},
        {"new from outgoing editor", &CreateNaklRashodNewGroup, {}, "12 16"},
        {"approve tools, purchase invoice", &CreateNaklApproveGroup, type(1), "336 5105 52 64 53 54"},
        {"approve tools, return report", &CreateNaklApproveGroup, type(16), "336 5105 52 64 53 54"},
        {"approve tools, client order", &CreateNaklApproveGroup, type(18), "5105 52 333 334 53 54 5146"},
        {"approve tools, purchase order", &CreateNaklApproveGroup, type(19), "5105 52 5145 53 54 5146"},
        {"approve tools, transfer query", &CreateNaklApproveGroup, type(21), "5105 52 5145 53 54"},
        {"approve tools, sales invoice", &CreateNaklApproveGroup, type(0), "5105 52 64 53 54"},
        {"incoming tools", &CreateNaklPrihodAddToolsGroup, {}, "5104 104 68[69 5160 5171] 101 100"},
        {"outgoing tools, transfer", &CreateNaklRashodAddToolsGroup, type(2), "5104 68[66 67 69 5160 5148 5171] 101 100 5141"},
        {"outgoing tools, sale", &CreateNaklRashodAddToolsGroup, type(0), "5104 104 68[66 67 69 5160 5148] 101 100 5141"},
        {"act tools", &CreateAktPerAddToolsGroup, {}, "68[69 5160] 101 100 500[" + fromMenu + "]"},
        {"production tools", &CreateProdActAddToolsGroup, type(17), "68[5149 69 5160] 101 100 500[" + fromMenu + "] 5172[5165]"},
        {"reverse production tools", &CreateProdActAddToolsGroup, type(20), "68[69 5160] 101 100 500[" + fromMenu + "]"},
        {"client order tools", &CreateOrderAddToolsGroup, type(18), "5104 104 5141 68 101 100 500[" + fromMenu + "]"},
        {"transfer query tools", &CreateOrderAddToolsGroup, type(21), "68 101 100 500[" + fromMenu + "]"},
        {"automation, correction act", &CreateAutomationGroup, caller(CallerWindow::ActEditor, 0, 5), "332 335 343 338 339 341"},
        {"automation, revaluation act", &CreateAutomationGroup, caller(CallerWindow::ActEditor, 5, 4), "332 341"},
        {"automation, transfer note", &CreateAutomationGroup, caller(CallerWindow::OutgoingEditor, 2), "500[" + fromMenu + "] 342 337 335 5172[5165]"},
        {"automation, purchase invoice", &CreateAutomationGroup, caller(CallerWindow::IncomingEditor, 1), "500[" + fromMenu + "] 337 335 5172[5165]"},
        {"automation, another window", &CreateAutomationGroup, caller(CallerWindow::Other, 17), ""},
        {"terminal data collector", &CreateTCDToolsGroup, {}, "330 331"},
        {"discount and markup", &CreateRevaluationToolsGroup, {}, "5220 5221 5222 5223 5224 5201 5231[5226 5227 5228 5229 5230] 332"},
        {"report zoom", &CreateReportZoomGroup, {}, "303[304 305] 306 206"},
        {"report tools", &CreateReportToolsGroup, {}, "319 302 301 307[308 309 310 311]"},
        {"report jump", &CreateReportJumpGroup, {}, "317 315 595 316 318"},
        {"report menu", &CreateReportContext, {}, "63 319 302 301 303 304 305 306 307[308 309 310 311] 317 315 316 318"},
    };
}

TEST(RibbonBuilders, AddTheirControlsInTheOrderOfTheirTables)
{
    for (const Golden& g : goldenTable()) {
        // A new fixture for each row keeps the controls and errors of one builder out of the next
        // row's result.
        RibbonBuilderFixture f;
        ribbon::RibbonGroup* target = f.group();
        build(*g.builder, *target, g.args, f.services);
        // A non-fatal check, so one wrong row does not hide the rows after it; the name in the
        // message tells which row failed.
        EXPECT_EQ(RibbonBuilderFixture::ids(*target), g.ids) << g.name;
        // The ids alone would not reveal a builder that failed after adding its last control, so
        // the error list is checked too.
        EXPECT_TRUE(f.errors.isEmpty()) << g.name << ": " << f.errors.join(QLatin1Char(',')).toStdString();
    }
}

// Builders append: they neither clear the target nor skip ids that are already there. A caller
// that wants to rebuild a group has to empty it first, or it gets every control twice.
TEST(RibbonBuilders, ASecondCallOnTheSameTargetAddsASecondSet)
{
    for (const Builder* b : {&CreateDocApproveGroup, &CreateNaklApproveGroup, &CreateDocQuickGroup}) {
        RibbonBuilderFixture f;
        // Two groups in one ribbon: the first gives the ids of a single call, the second must hold
        // that same sequence twice. No literal list is needed, so this test does not change when a
        // table does.
        ribbon::RibbonGroup* once = f.group(1);
        ribbon::RibbonGroup* twice = f.group(2);
        build(*b, *once, {}, f.services);
        build(*b, *twice, {}, f.services);
        build(*b, *twice, {}, f.services);
        const QString one = RibbonBuilderFixture::ids(*once);
        EXPECT_EQ(RibbonBuilderFixture::ids(*twice), one + QLatin1Char(' ') + one) << b->name;
    }
}

// A failure is caught at the level of the builder where it happens. What that builder had already
// added stays, its remaining rows are lost, and a builder that called it carries on with its own
// next row.
TEST(RibbonBuilders, AnErrorEndsOnlyItsBuilderAndTheCallerGoesOn)
{
    struct Case {
        const char* name;
        const Builder* builder;
        BuildArgs args;
        // The caption at which the fixture is told to fail. The last two cases fail through their
        // arguments instead.
        const char* failingWord;
        QString ids;
        // Names the builder that stopped and not the ones that called it, so each case expects
        // exactly one entry.
        QStringList errors;
    };
    // The invalid third entry is the failure. North and South become 5505 and 5506, and West is
    // never reached although it has a name.
    QList<QVariant> unnamed{QStringLiteral("North"), QStringLiteral("South"), QVariant(), QStringLiteral("West")};
    BuildArgs withUnnamed;
    // The arguments hold a pointer to the list, and copying them into a case copies only that
    // pointer. The list therefore has to live until the loop below has finished.
    withUnnamed.points = &unnamed;
    const QList<Case> cases = {
        // The nested menu stops at its failing row; the group still gets "Refresh".
        {"nested menu", &CreateDocQuickGroup, {}, "New Correction", "500[1 2 3 4] 58", {"CreateNewAnyDocumentDrop"}},
        // The quick-input menu stops; the document menu goes on from "Edit".
        {"quick input inside the document menu", &CreateDocDrop, {}, "Add Goods To New Issue Note",
         "500[" + NewDocumentIds + "] 140[141] 51 52 64 53 54 65 5162 302 5161 68 58 5233[105 108 106 107] 60 61 500[" + FromCurrentIds + "] 5234",
         {"CreateQuickInputDrop"}},
        // A group's own row fails: what was added stays, the rest is not added.
        {"own row", &CreateDocApproveGroup, {}, "RollBack", "51 52[52 64]", {"CreateDocApproveGroup"}},
        // The act window without an open document: its first button, then the report.
        {"act without a document", &CreateAutomationGroup, caller(CallerWindow::ActEditor, 5), "", "332", {"CreateAutomationGroup"}},
        // A department without a name: the departments before it stay, the grid menu follows.
        {"department without a name", &CreateOrdersRedirectionContext, withUnnamed, "", "101 11 71 54 5501[5505 5506] 601[]",
         {"DestinationPointsDrop"}},
    };
    for (const Case& c : cases) {
        RibbonBuilderFixture f;
        f.failingWord = QString::fromUtf8(c.failingWord);
        // The target is a popup bar here, while the tests above fill ribbon groups; the same
        // builders serve both.
        ribbon::CommandBar* bar = f.popupBar();
        build(*c.builder, *bar, c.args, f.services);
        EXPECT_EQ(RibbonBuilderFixture::ids(*bar), c.ids) << c.name;
        EXPECT_EQ(f.errors, c.errors) << c.name;
    }
}

// These two menus have no fixed table: their entries come from the grid's columns and from the
// list of departments. An entry's id is a base plus the row's index, 2000 for columns and 5505 for
// departments, so the id alone leads back to the row.
TEST(RibbonBuilders, ListsMadeFromDataFollowTheirRows)
{
    RibbonBuilderFixture f;
    DataGrid grid;
    struct Col {
        const char* field;
        bool focus;
        bool resize;
        bool visible;
    };
    // Index: 0 listed; 1 a reserve column; 2 "rezer" is not a reserve prefix; 3 a reserve list
    // column in capitals; 4 hidden but listed; 5 no focus; 6 no sizing; 7 listed.
    const Col cols[] = {{"tovar_name", true, true, true}, {"rezerv3", true, true, true}, {"rezer", true, true, true},
                        {"REZ_LIST1", true, true, true},  {"kol", true, true, false},    {"selector", false, true, true},
                        {"fixed", true, false, true},     {"cena", true, true, true}};
    for (const Col& c : cols) {
        // The caption differs from the field name, so the check below can tell which of the two
        // the menu shows.
        GridColumn* column = grid.addColumn(QString::fromLatin1(c.field), QStringLiteral("Caption ") + QString::fromLatin1(c.field));
        column->setCanFocus(c.focus);
        column->setCanResize(c.resize);
        column->setVisible(c.visible);
    }
    BuildArgs args;
    args.grid = &grid;
    ribbon::CommandBar* columns = f.popupBar();
    f.marked = true;
    build(GridColumnsDrop, *columns, args, f.services);
    // Ids follow the column's index in the grid and not its place in the menu. Columns 1, 3, 5 and
    // 6 are left out, so the ids have gaps: 2000, 2002, 2004, 2007. Numbering the entries one
    // after another would make a click act on the wrong column.
    EXPECT_EQ(RibbonBuilderFixture::ids(*columns), QStringLiteral("2000 2002 2004 2007"));
    // Shown as the grid shows them, untranslated; refreshed once at the end.
    EXPECT_EQ(columns->control(1)->caption(), QStringLiteral("Caption rezer"));
    // Comparing with a one-element list checks both that the right bar was refreshed and that it
    // happened once, not once per column.
    EXPECT_EQ(f.refreshed, QList<ribbon::CommandBar*>{columns});

    // Without a grid, or without departments, nothing is added and nothing refreshed.
    f.refreshed.clear();
    // Both builds below use this one bar, so a control added by either would show in the count.
    ribbon::CommandBar* empty = f.popupBar();
    build(GridColumnsDrop, *empty, {}, f.services);
    const QList<QVariant> none;
    BuildArgs noPoints;
    // A pointer to an empty list, which is another case than the null grid pointer in the build
    // above.
    noPoints.points = &none;
    build(DestinationPointsDrop, *empty, noPoints, f.services);
    EXPECT_EQ(empty->count(), 0);
    EXPECT_TRUE(f.refreshed.isEmpty());

    // Departments: 5505 on, captioned by name; past the 495th the entries cannot act.
    QList<QVariant> names;
    // Two more than the 495 departments that can act, so the list runs across the limit.
    for (int i = 0; i < 497; ++i)
        names << QStringLiteral("Point %1").arg(i + 1);
    BuildArgs points;
    points.points = &names;
    ribbon::CommandBar* destinations = f.popupBar();
    build(DestinationPointsDrop, *destinations, points, f.services);
    // A fatal check, since the lines below reach for controls by index up to 495.
    ASSERT_EQ(destinations->count(), 497);
    EXPECT_EQ(destinations->control(0)->id(), 5505);
    EXPECT_EQ(destinations->control(0)->caption(), QStringLiteral("Point 1"));
    // Index 494 is the 495th entry, with id 5505 + 494 = 5999, the last that works. The next one
    // would be 6000; it is still listed, but disabled.
    EXPECT_TRUE(destinations->control(494)->isEnabled());
    EXPECT_EQ(destinations->control(494)->id(), 5999);
    EXPECT_FALSE(destinations->control(495)->isEnabled());
}

// The column menu has the same kind of limit at a thousand entries: columns beyond it are shown
// but cannot be chosen.
TEST(RibbonBuilders, ColumnsPastTheThousandthShowDisabled)
{
    RibbonBuilderFixture f;
    DataGrid grid;
    // Plain names and default settings, so that no column is filtered out and menu positions equal
    // grid indexes.
    for (int i = 0; i < 1002; ++i)
        grid.addColumn(QStringLiteral("c%1").arg(i), QStringLiteral("C%1").arg(i));
    BuildArgs args;
    args.grid = &grid;
    ribbon::CommandBar* bar = f.popupBar();
    build(GridColumnsDrop, *bar, args, f.services);
    ASSERT_EQ(bar->count(), 1002);
    // Index 999 has id 2999 and still works. Index 1000 keeps the regular id 2000 + 1000 = 3000
    // but is disabled.
    EXPECT_EQ(bar->control(1000)->id(), 3000);
    EXPECT_TRUE(bar->control(999)->isEnabled());
    EXPECT_FALSE(bar->control(1000)->isEnabled());
}

} // namespace
