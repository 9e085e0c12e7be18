// A user narrows a report in the wizard of the assembled program: a click into the filter grid
// or into the template grid makes that grid the one Grid Preview prints, at once.
#include "shell/gui/assembled_program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_wizard.h"

namespace orv::test {
namespace {

using AssembledReportWizardWalk = AssembledProgramTest;

// The words the grid preview that opens now prints, read back from a PDF of its pages.
QString previewedWords(const QString& pdf, ribbon::RibbonControl& preview)
{
    bool printed = false;
    whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (!shots.isEmpty())
            d->grab().save(shots + QLatin1Char('/') + QFileInfo(pdf).baseName() + QStringLiteral("_preview.png"));
        d->printer()->setOutputFormat(QPrinter::PdfFormat);
        d->printer()->setOutputFileName(pdf);
        if (auto* pages = d->findChild<QPrintPreviewWidget*>()) {
            pages->print();
            printed = true;
        }
        d->close();
    });
    preview.execute();
    QTest::qWait(30);
    EXPECT_TRUE(printed) << "no grid preview opened";
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

TEST_P(AssembledReportWizardWalk, AClickIntoEitherGridMakesItTheGridThePreviewPrintsAlsoAfterAnotherWindow)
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
    // A saved template of the second report that keeps to milk; making it current (a click
    // into its row) puts its row into the working filter.
    ASSERT_GT(wizard->reportList()->recordRowCount(), 1);
    wizard->reportList()->setRow(1);
    settle();
    Connection& filter = p.run->ctx.local(LocalDatabase::Filter);
    filter.execute(QStringLiteral("insert into report_filter(report_filter_name, report_number) values ('Dairy only', ?)"), {wizard->selectedReport()});
    const QVariant saved = filter.scalar(QStringLiteral("select max(report_filter_number) from report_filter"));
    filter.execute(QStringLiteral("insert into report_filter_list(report_filter_number, field_name, field_value, incl_excl) values (?, 4, 'Milk%', 0)"),
                   {saved});
    wizard->reportList()->setRow(0);
    settle();
    wizard->reportList()->setRow(1);
    settle();
    DataGrid& filterGrid = *wizard->filterPanel()->filterGrid();
    DataGrid& templates = *wizard->filterPanel()->templateGrid();
    ASSERT_EQ(templates.recordRowCount(), 1);

    const auto clickInto = [&](DataGrid& grid) {
        // The main window is the active one again once a preview has closed.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const int column = grid.columnCount() > 1 && !grid.isColumnHidden(0) ? 0 : 1;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(grid.columnViewportPosition(column) + 5, grid.rowViewportPosition(0) + 5));
        settle();
        refreshCommands(w);
    };
    const auto preview = [&](const char* name) -> QString {
        ribbon::RibbonControl* control = ribbonControl(w, Cmd::GridPreview);
        if (!control)
            return QStringLiteral("<no Grid Preview in the ribbon>");
        if (!control->isEnabled())
            return QStringLiteral("<Grid Preview greyed>");
        return previewedWords(QDir(m_dir.path()).filePath(QLatin1String(name) + QStringLiteral(".pdf")), *control);
    };

    // The template grid first: no menu was ever opened over either grid.
    clickInto(templates);
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    if (!shots.isEmpty() && engine() == Engine::SQLite)
        w.grab().save(shots + QStringLiteral("/wizard_template_grid.png"));
    const QString templatePage = preview("templates");
    EXPECT_TRUE(templatePage.contains(QStringLiteral("Filter Name"))) << templatePage.toStdString();
    EXPECT_TRUE(templatePage.contains(QStringLiteral("Dairy only"))) << templatePage.toStdString();
    EXPECT_FALSE(templatePage.contains(QStringLiteral("Field Value"))) << templatePage.toStdString();

    clickInto(filterGrid);
    const QString filterPage = preview("filter");
    EXPECT_TRUE(filterPage.contains(QStringLiteral("Field Value"))) << filterPage.toStdString();
    EXPECT_TRUE(filterPage.contains(QStringLiteral("Milk%"))) << filterPage.toStdString();
    EXPECT_FALSE(filterPage.contains(QStringLiteral("Dairy only"))) << filterPage.toStdString();

    // And back: the template grid again, by a click alone.
    clickInto(templates);
    const QString again = preview("templates_again");
    EXPECT_TRUE(again.contains(QStringLiteral("Dairy only"))) << again.toStdString();
    EXPECT_FALSE(again.contains(QStringLiteral("Field Value"))) << again.toStdString();

    // Another window in between, left while a value was being typed into the filter: back in
    // the wizard, its last grid has the focus again and is the one previewed.
    clickInto(filterGrid);
    QWidget* typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    QTest::keyClick(typing, Qt::Key_F2);
    settle();
    ASSERT_NE(open(p, QStringLiteral("nakl_rashod"), m_books.sale), nullptr);
    settle();
    ASSERT_NE(w.mdiArea()->activeSubWindow(), frame);
    w.mdiArea()->setActiveSubWindow(frame);
    settle();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == &filterGrid || (focus && filterGrid.isAncestorOf(focus))) << (focus ? focus->metaObject()->className() : "no focus");
    refreshCommands(w);
    const QString back = preview("filter_after_another_window");
    EXPECT_TRUE(back.contains(QStringLiteral("Field Value"))) << back.toStdString();
    EXPECT_TRUE(back.contains(QStringLiteral("Milk%"))) << back.toStdString();
}

// Grid Preview right after the wizard opens prints the report list: its heading and the visible
// reports, not the hidden one; after the filter grid and a click back into the list, the list
// again, with the clicked report chosen.
TEST_P(AssembledReportWizardWalk, GridPreviewPrintsTheReportListFromTheStartAndAfterAClickBackIntoIt)
{
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    MainWindow& w = *p.window;
    const auto settle = [] { QTest::qWait(30); };
    Connection& reports = p.run->ctx.local(LocalDatabase::Reports);
    reports.execute(QStringLiteral("insert into reports (report_number, report_name, visible, fav) values (?, ?, 1, 1), (?, ?, 0, 0)"),
                    {9100, QStringLiteral("Aardvark tally"), 9101, QStringLiteral("Aardvark hidden")});
    w.dispatcher().doActiveMenu(Cmd::ReportWizard);
    settle();
    auto* wizard = childWindow<ReportWizard>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    DataGrid& list = *wizard->reportList();
    const int nameColumn = list.indexOf(list.columnByField(QStringLiteral("trans_report_name")));
    ASSERT_GE(nameColumn, 0);
    ASSERT_GT(list.recordRowCount(), 2);
    EXPECT_EQ(list.cellText(0, nameColumn), QStringLiteral("Aardvark tally")) << "by name";
    EXPECT_TRUE(list.cellStyle(0, nameColumn).font.bold()) << "a favourite";
    EXPECT_FALSE(list.cellStyle(1, nameColumn).font.bold());
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    if (!shots.isEmpty() && engine() == Engine::SQLite)
        w.grab().save(shots + QStringLiteral("/wizard_report_list.png"));
    const auto preview = [&](const char* name) -> QString {
        refreshCommands(w);
        ribbon::RibbonControl* control = ribbonControl(w, Cmd::GridPreview);
        if (!control)
            return QStringLiteral("<no Grid Preview in the ribbon>");
        if (!control->isEnabled())
            return QStringLiteral("<Grid Preview greyed>");
        return previewedWords(QDir(m_dir.path()).filePath(QLatin1String(name) + QStringLiteral(".pdf")), *control);
    };
    const QString second = list.cellText(1, nameColumn);

    const QString opened = preview("report_list");
    EXPECT_TRUE(opened.contains(QStringLiteral("Report Name"))) << opened.toStdString();
    EXPECT_TRUE(opened.contains(QStringLiteral("Aardvark tally ") + second)) << opened.toStdString();
    EXPECT_FALSE(opened.contains(QStringLiteral("Aardvark hidden"))) << opened.toStdString();
    EXPECT_FALSE(opened.contains(QStringLiteral("Field Value"))) << opened.toStdString();

    DataGrid& filterGrid = *wizard->filterPanel()->filterGrid();
    QTest::mouseClick(filterGrid.viewport(), Qt::LeftButton, {}, QPoint(filterGrid.columnViewportPosition(1) + 5, filterGrid.rowViewportPosition(0) + 5));
    settle();
    EXPECT_TRUE(preview("filter_between").contains(QStringLiteral("Field Value")));
    const QModelIndex cell = list.model()->index(1, nameColumn);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(cell).center());
    settle();
    EXPECT_EQ(wizard->selectedReport(), list.fieldValue(1, QStringLiteral("report_number")).toInt());
    const QString back = preview("report_list_again");
    EXPECT_TRUE(back.contains(QStringLiteral("Aardvark tally ") + second)) << back.toStdString();
    EXPECT_FALSE(back.contains(QStringLiteral("Field Value"))) << back.toStdString();
}

ORV_ON_BOTH_ENGINES(AssembledReportWizardWalk);

} // namespace
} // namespace orv::test
