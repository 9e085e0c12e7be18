// The report designer's three ribbon tabs in the assembled program, command by command: which
// controls a clerk can use with nothing, one label, a label and a line, or a section chosen, and
// what a formatting command does to a mixed choice.
#include "shell/gui/assembled_program.h"
#include "platform/grid/data_grid.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/report/drawing_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_tab.h"
#include "reports/designer/gui/design_canvas.h"
#include "reports/designer/gui/designer_ribbon.h"
#include "reports/designer/gui/report_designer.h"
#include "reports/gui/report_wizard.h"

namespace orv::test {
namespace {

using AssembledDesignerTabs = AssembledProgramTest;

TEST_P(AssembledDesignerTabs, EachControlIsOpenExactlyWhereItsChoiceAllowsAndBoldLeavesALineAlone)
{
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    MainWindow& w = *p.window;
    const auto settle = [] { QTest::qWait(30); };
    w.dispatcher().doActiveMenu(Cmd::ReportWizard);
    settle();
    auto* wizard = childWindow<ReportWizard>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    wizard->reportList()->setRow(0);
    settle();
    w.dispatcher().doActiveMenu(Cmd::CreateNewReport);
    settle();
    auto* designer = maximizedChildWindow<ReportDesigner>(*w.mdiArea());
    ASSERT_NE(designer, nullptr);
    settle();
    report::ReportSection* detail = designer->document().report().detailByName();
    ASSERT_NE(detail, nullptr);
    DesignCanvas& canvas = designer->canvas();
    // Every control of the tabs, wherever it stands (the ribbon shows one tab at a time).
    const auto control = [&](int id) -> ribbon::RibbonControl* {
        const QList<ribbon::RibbonControl*> found = designer->ribbon().controls(id);
        return found.isEmpty() ? nullptr : found.first();
    };
    const auto run = [&](int id) {
        ribbon::RibbonControl* c = control(id);
        ASSERT_TRUE(c && c->isEnabled()) << id;
        c->execute();
        settle();
    };
    const auto draw = [&](int tool, QPointF at) -> report::ReportControl* {
        run(tool);
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, canvas.mapFromScene(canvas.scenePointOf(detail, at)));
        settle();
        return detail->controls().isEmpty() ? nullptr : detail->controls().last();
    };
    report::ReportControl* label = draw(1026, QPointF(180, 90));
    report::ReportControl* line = draw(1030, QPointF(2880, 180));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(qobject_cast<report::Line*>(line), nullptr);

    enum Choice { Nothing, OneLabel, LabelAndLine, DetailSection, Choices };
    const auto choose = [&](Choice c) {
        switch (c) {
        case Nothing: canvas.select(QList<QObject*>{}); break;
        case OneLabel: canvas.select(label); break;
        case LabelAndLine: canvas.select(QList<QObject*>{label, line}); break;
        default: canvas.select(detail); break;
        }
        settle();
        refreshCommands(w);
    };
    struct Row {
        QList<int> ids;
        bool open[Choices];
    };
    const QList<int> always = {1081, 1035, 1002, 1003, 1027, 1026, 1028, 1030, 1031, 1029, 1032, 1033, 1034, 1036,
                               1063, 1064, 1065, 1053, 1068, 1069, 1070, 1082, 1071, 1072, 1073, 1074, 1079, 1080, 1077, 1078};
    const Row rows[] = {
        {always, {true, true, true, true}},
        // A page of the printer's own size: its width and height are the paper's.
        {{1075, 1076}, {false, false, false, false}},
        {{1005, 1006, 1054, 1007, 1008, 1009, 1010, 1022, 1024, 1023}, {false, true, true, false}},
        {{1011, 1037}, {false, true, true, true}},
        {{1045, 1050, 1046, 1047, 1049, 1048, 1059, 1060, 1061}, {false, false, true, false}},
        {{1051, 1052, 1056, 1057}, {false, true, true, false}},
        // The detail section is the one section a report cannot do without.
        {{1066}, {false, false, false, false}},
    };
    const char* names[Choices] = {"nothing", "one label", "a label and a line", "the detail section"};
    for (int c = Nothing; c < Choices; ++c) {
        SCOPED_TRACE(names[c]);
        choose(Choice(c));
        for (const Row& row : rows)
            for (int id : row.ids) {
                ribbon::RibbonControl* found = control(id);
                ASSERT_NE(found, nullptr) << id;
                EXPECT_EQ(found->isEnabled(), row.open[c]) << id;
            }
    }

    // Bold with a label and a line chosen: the label's font changes, the line is left as it was.
    choose(LabelAndLine);
    const QString lineBefore = line->property("LineWeight").toString() + line->objectName();
    run(1007);
    EXPECT_TRUE(qobject_cast<report::TextControl*>(label)->font()->bold());
    EXPECT_EQ(line->property("LineWeight").toString() + line->objectName(), lineBefore);
    EXPECT_EQ(canvas.selection().size(), 2);

    // Each tab as the clerk sees it.
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    if (!shots.isEmpty() && engine() == Engine::SQLite)
        for (const int tab : {1000, 1042, 1043}) {
            w.ribbonBar()->setSelectedTab(designer->ribbon().tab(tab));
            settle();
            w.grab().save(shots + QStringLiteral("/designer_tab_%1.png").arg(tab));
        }
}

ORV_ON_BOTH_ENGINES(AssembledDesignerTabs);

} // namespace
} // namespace orv::test
