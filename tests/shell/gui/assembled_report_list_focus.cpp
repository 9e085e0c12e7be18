// The report wizard's report list and the commands on the active grid, in the assembled
// program: once the clerk is back in the report list, Grid Preview no longer previews the filter
// grid he left, also after another window in between.
#include "shell/gui/assembled_program.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/grid/data_grid.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_wizard.h"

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
    auto* wizard = childWindow<ReportWizard>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(wizard->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showMaximized();
    w.mdiArea()->setActiveSubWindow(frame);
    settle();
    QListWidget& list = *wizard->reportList();
    ASSERT_GT(list.count(), 1);
    DataGrid& filterGrid = *wizard->filterPanel()->filterGrid();
    const auto previewOpen = [&] {
        refreshCommands(w);
        ribbon::RibbonControl* preview = ribbonControl(w, Cmd::GridPreview);
        return preview && preview->isEnabled();
    };
    const auto clickFilterGrid = [&] {
        QTest::mouseClick(filterGrid.viewport(), Qt::LeftButton, {}, QPoint(filterGrid.columnViewportPosition(1) + 5, filterGrid.rowViewportPosition(0) + 5));
        settle();
    };
    const auto clickReport = [&](int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
        settle();
    };

    clickFilterGrid();
    ASSERT_TRUE(previewOpen()) << "the filter grid is previewed while the clerk is in it";
    clickReport(1);
    EXPECT_EQ(wizard->selectedReport(), list.item(1)->data(Qt::UserRole).toInt());
    EXPECT_FALSE(previewOpen()) << "back in the report list, the filter grid is no longer the active grid";

    // Another window and back: the report list is where the clerk was, and stays so.
    ASSERT_NE(open(p, QStringLiteral("nakl_rashod"), m_books.sale), nullptr);
    settle();
    w.mdiArea()->setActiveSubWindow(frame);
    settle();
    EXPECT_FALSE(previewOpen());

    // Into the filter grid again: its preview is back.
    clickFilterGrid();
    EXPECT_TRUE(previewOpen());
}

ORV_ON_BOTH_ENGINES(AssembledReportListFocus);

} // namespace
} // namespace orv::test
