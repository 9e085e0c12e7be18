// The report wizard's report list and the commands on the active grid, in the assembled
// program: once the clerk is back in the report list, the grid commands act on it and no longer
// on the filter grid he left, also after another window in between.
#include "shell/gui/assembled_program.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_wizard.h"
#include "windowkit/gui/active_grid.h"

namespace orv::test {
namespace {

using AssembledReportListFocus = AssembledProgramTest;

TEST_P(AssembledReportListFocus, AClickIntoTheReportListTakesGridPreviewOffTheFilterGrid)
{
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    MainWindow& w = *p.window;
    const auto settle = [] { QTest::qWait(30); };
    w.dispatcher().doActiveMenu(Cmd::ReportWizard);
    settle();
    auto* wizard = maximizedChildWindow<ReportWizard>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(wizard->parentWidget());
    settle();
    DataGrid& list = *wizard->reportList();
    ASSERT_GT(list.recordRowCount(), 1);
    const int nameColumn = list.indexOf(list.columnByField(QStringLiteral("trans_report_name")));
    DataGrid& filterGrid = *wizard->filterPanel()->filterGrid();
    // The grid Grid Preview would print; empty while it is greyed.
    const auto previewed = [&] {
        refreshCommands(w);
        ribbon::RibbonControl* preview = ribbonControl(w, Cmd::GridPreview);
        return preview && preview->isEnabled() ? activeGridOf(*wizard) : QString();
    };
    const auto clickFilterGrid = [&] {
        QTest::mouseClick(filterGrid.viewport(), Qt::LeftButton, {}, QPoint(filterGrid.columnViewportPosition(1) + 5, filterGrid.rowViewportPosition(0) + 5));
        settle();
    };
    const auto clickReport = [&](int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, nameColumn)).center());
        settle();
    };

    clickFilterGrid();
    ASSERT_EQ(previewed(), filterGrid.objectName()) << "the filter grid is previewed while the clerk is in it";
    clickReport(1);
    EXPECT_EQ(wizard->selectedReport(), list.fieldValue(1, QStringLiteral("report_number")).toInt());
    EXPECT_EQ(previewed(), list.objectName()) << "back in the report list, the list is the active grid";

    // Another window and back: the report list is where the clerk was, and stays so.
    ASSERT_NE(open(p, QStringLiteral("nakl_rashod"), m_books.sale), nullptr);
    settle();
    w.mdiArea()->setActiveSubWindow(frame);
    settle();
    EXPECT_EQ(previewed(), list.objectName());

    // Into the filter grid again: its preview is back.
    clickFilterGrid();
    EXPECT_EQ(previewed(), filterGrid.objectName());
}

ORV_ON_BOTH_ENGINES(AssembledReportListFocus);

} // namespace
} // namespace orv::test
