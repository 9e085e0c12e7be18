// The report wizard of the assembled program used a second time: its panes after a drag and a
// reopening, a report run again while its window is open, a colour style picked in the viewer
// and the next run of the report.
#include "shell/gui/assembled_program.h"

#include "hosting/control_units.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/flex_grid.h"
#include "platform/report/display_list.h"
#include "platform/ribbon/gallery_items.h"
#include "platform/ribbon/gallery_view.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "splitter/lumenospt.h"
#include "splitter/splitter_bar.h"
#include "stock/gui/rests_point_compare.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWheelEvent>

namespace orv::test {
namespace {

class AssembledReportRuns : public AssembledProgramTest {
protected:
    void SetUp() override
    {
        AssembledProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    }
    static void settle()
    {
        QTest::qWait(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The wizard opened by its ribbon button, maximized.
    ReportWizard* openWizard(Program& p)
    {
        ribbon::RibbonControl* button = ribbonControl(*p.window, Cmd::ReportWizard);
        EXPECT_TRUE(button && button->isEnabled());
        if (!button)
            return nullptr;
        button->execute();
        settle();
        return maximizedChildWindow<ReportWizard>(*p.window->mdiArea());
    }
    // The report's row of the list clicked, then Show Report.
    static void runFromWizard(ReportWizard& wizard, int number)
    {
        // The clerk comes to the wizard first.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(wizard.parentWidget()); frame && frame->mdiArea()) {
            frame->mdiArea()->setActiveSubWindow(frame);
            settle();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.isVisible(); }, 5000));
        DataGrid& list = *wizard.reportList();
        int row = -1;
        for (int r = 0; r < list.recordRowCount(); ++r)
            if (list.fieldValue(r, QStringLiteral("report_number")).toInt() == number)
                row = r;
        ASSERT_GE(row, 0) << number;
        const int column = list.columnByField(QStringLiteral("trans_report_name"))->index();
        list.scrollTo(list.model()->index(row, column));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(list.columnViewportPosition(column) + 5, list.rowViewportPosition(row) + 5));
        settle();
        ASSERT_EQ(wizard.selectedReport(), number);
        auto* show = wizard.findChild<QAbstractButton*>(QStringLiteral("ShowReport"));
        ASSERT_NE(show, nullptr);
        QTest::mouseClick(show, Qt::LeftButton);
        settle();
    }
    static QWidget* activeWindow(Program& p)
    {
        QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // The bar of a splitter dragged by `dx` pixels, as the mouse does it.
    static void drag(LumenoSpt& splitter, int dx)
    {
        QWidget* bar = splitter.imgSplitter();
        const QPoint from(bar->width() / 2, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseMove(bar, from + QPoint(dx / 2, 0));
        QTest::mouseMove(bar, from + QPoint(dx, 0));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(dx, 0));
        QApplication::processEvents();
    }
    static int twips(int pixels) { return int(std::lround(control_units::twipsX(pixels))); }
};

// The report list opens 4975 twips wide. Dragged to either edge the bar stops 1500 twips from
// it and neither pane vanishes; the inner splitter between the templates and the filter grid
// stops the same way. Closed and opened again, the wizard starts from its design once more.
TEST_P(AssembledReportRuns, TheWizardsSplittersStopShortOfTheEdgesAndOpenAsDesigned)
{
    Program p = start();
    ReportWizard* wizard = openWizard(p);
    ASSERT_NE(wizard, nullptr);
    auto* outer = wizard->findChild<LumenoSpt*>(QStringLiteral("LumenoSpt1"));
    ASSERT_NE(outer, nullptr);
    DataGrid& list = *wizard->reportList();
    const int onePixel = twips(1);
    EXPECT_NEAR(twips(list.width()), 4975, onePixel);
    EXPECT_NEAR(outer->FirstSplitSize(), 4975, 1);
    shot(*p.window, QStringLiteral("wizard_as_opened"));

    drag(*outer, -2 * outer->width());
    EXPECT_NEAR(twips(list.width()), 1500, onePixel) << "the left edge";
    EXPECT_TRUE(list.isVisible());
    shot(*p.window, QStringLiteral("wizard_bar_at_the_left"));
    drag(*outer, 2 * outer->width());
    EXPECT_NEAR(twips(outer->width() - list.width()), 1500, 2 * onePixel) << "the right edge";
    EXPECT_NEAR(twips(list.width()), twips(outer->width()) - 1500, 2 * onePixel);

    auto* inner = wizard->findChild<LumenoSpt*>(QStringLiteral("LumenoSpt2"));
    ASSERT_NE(inner, nullptr);
    drag(*outer, -2 * outer->width());
    DataGrid& templates = *wizard->filterPanel()->templateGrid();
    DataGrid& filter = *wizard->filterPanel()->filterGrid();
    drag(*inner, -2 * inner->width());
    EXPECT_NEAR(twips(templates.width()), 1500, onePixel);
    EXPECT_EQ(filter.x(), templates.width() + inner->imgSplitter()->width());
    drag(*inner, 2 * inner->width());
    EXPECT_NEAR(twips(inner->width() - templates.width()), 1500, 2 * onePixel);
    shot(*p.window, QStringLiteral("wizard_inner_bar_at_the_right"));

    qobject_cast<QMdiSubWindow*>(wizard->parentWidget())->close();
    settle();
    ASSERT_EQ(childWindow<ReportWizard>(*p.window->mdiArea()), nullptr);
    wizard = openWizard(p);
    ASSERT_NE(wizard, nullptr);
    EXPECT_NEAR(twips(wizard->reportList()->width()), 4975, onePixel) << "opened again";
}

// Report 20 run again while its comparison is open brings the comparison forward over the
// wizard, showing the comparison it was built with: a goods item received in between is not in
// it until the window is opened anew.
TEST_P(AssembledReportRuns, ReportTwentyRunAgainBringsItsOpenComparisonForward)
{
    Program p = start();
    p.run->host.refuseQuestions = true;
    ReportWizard* wizard = openWizard(p);
    ASSERT_NE(wizard, nullptr);
    ASSERT_NO_FATAL_FAILURE(runFromWizard(*wizard, 20));
    auto* compare = childWindow<RestsPointCompare>(*p.window->mdiArea());
    ASSERT_NE(compare, nullptr) << p.run->host.numbers().value(0);
    EXPECT_EQ(activeWindow(p), compare);
    const auto rows = [&] {
        QStringList out;
        FlexGrid& g = *compare->grid();
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                out << g.text(r, c);
        return out.join(QLatin1Char('|'));
    };
    const QString built = rows();
    ASSERT_TRUE(built.contains(QStringLiteral("Bread"))) << built.toStdString();

    const int salt = insert(QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                            {{QStringLiteral("tovar_name"), QStringLiteral("Salt")}, {QStringLiteral("izmer_number"), m_books.unit}});
    insert(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
           {{QStringLiteral("point_number"), m_books.store}, {QStringLiteral("tovar_number"), salt}, {QStringLiteral("kol"), 5.0},
            {QStringLiteral("cena_rozn"), 2.0}, {QStringLiteral("cena_dol"), 2.0}, {QStringLiteral("post_number"), 0}});
    // The clerk goes back to the wizard and shows the report again.
    p.window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(wizard->parentWidget()));
    settle();
    ASSERT_EQ(activeWindow(p), wizard);
    ASSERT_NO_FATAL_FAILURE(runFromWizard(*wizard, 20));
    EXPECT_EQ(activeWindow(p), compare) << "the comparison comes forward";
    int comparisons = 0;
    for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
        comparisons += qobject_cast<RestsPointCompare*>(sub->widget()) ? 1 : 0;
    EXPECT_EQ(comparisons, 1);
    EXPECT_EQ(rows(), built) << "the comparison it was built with";
    EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.numbers().value(0);
    shot(*p.window, QStringLiteral("comparison_run_again"));
}

// In the English interface a colour style picked in the viewer's gallery shows on the page of
// the run it starts and on the next run of the report from the wizard: "Light List - Accent 1"
// puts the headings of the list of sales invoices on its blue.
TEST_P(AssembledReportRuns, AStylePickedInTheEnglishViewerColoursTheNextRuns)
{
    constexpr int kSalesList = 15;
    constexpr int kLightListAccent1 = 9;
    const QColor accent(79, 129, 189);
    setParam(QStringLiteral("code_lng"), 1);
    Program p = start();
    ReportWizard* wizard = openWizard(p);
    ASSERT_NE(wizard, nullptr);
    // Three approved sales on the last day of the wizard's period.
    auto* end = wizard->findChild<QDateEdit*>(QStringLiteral("end_date"));
    ASSERT_NE(end, nullptr);
    for (int i = 1; i <= 3; ++i)
        insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
               {{QStringLiteral("nakl_type"), 0}, {QStringLiteral("doc_number"), QStringLiteral("S%1").arg(i)}, {QStringLiteral("utv"), 1},
                {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), m_books.client},
                {QStringLiteral("date_utv"), QDateTime(end->date(), QTime(12, 0))}, {QStringLiteral("sum_rozn"), 10.0 * i}});
    ASSERT_NO_FATAL_FAILURE(runFromWizard(*wizard, kSalesList));
    ASSERT_NE(childWindow<ReportViewer>(*p.window->mdiArea()), nullptr) << p.run->host.numbers().value(0);
    // The backgrounds of the labels outside the detail rows, as the pages of the viewer hold them.
    const auto headingBacks = [&] {
        QList<QColor> out;
        ReportViewer* shown = childWindow<ReportViewer>(*p.window->mdiArea());
        if (!shown || !shown->shown().document)
            return out;
        for (const report::ReportPage& page : shown->shown().document->pages)
            for (const report::DisplayItem& item : page.items)
                if (item.kind == report::ItemKind::Text && item.section.compare(QLatin1String("Detail"), Qt::CaseInsensitive) != 0 &&
                    item.backColor.isValid() && !out.contains(item.backColor))
                    out << item.backColor;
        return out;
    };
    ASSERT_FALSE(headingBacks().contains(accent)) << "the layout's own colours first";

    // The style's item of the gallery on the viewer's ribbon, clicked.
    refreshCommands(*p.window);
    ribbon::GalleryView* gallery = nullptr;
    for (auto* view : p.window->findChildren<ribbon::GalleryView*>())
        if (view->isVisible() && view->control() && view->control()->id() == Cmd::Styles)
            gallery = view;
    ASSERT_NE(gallery, nullptr);
    int index = -1;
    const QList<ribbon::GalleryItems::Item>& items = gallery->control()->items()->items();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).id == kLightListAccent1)
            index = i;
    ASSERT_GE(index, 0);
    // Scrolled down to the row that shows the item.
    for (int i = 0; i < 10 && gallery->itemRect(index).isEmpty(); ++i) {
        QWheelEvent down(QPointF(5, 5), gallery->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gallery, &down);
    }
    ASSERT_FALSE(gallery->itemRect(index).isEmpty());
    QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->itemRect(index).center());
    settle();
    shot(*p.window, QStringLiteral("sales_list_style_picked"));
    EXPECT_TRUE(headingBacks().contains(accent)) << "the run the gallery started";

    // The viewer closed; the report shown again from the wizard.
    qobject_cast<QMdiSubWindow*>(childWindow<ReportViewer>(*p.window->mdiArea())->parentWidget())->close();
    settle();
    ASSERT_EQ(childWindow<ReportViewer>(*p.window->mdiArea()), nullptr);
    ASSERT_NO_FATAL_FAILURE(runFromWizard(*wizard, kSalesList));
    auto* viewer = childWindow<ReportViewer>(*p.window->mdiArea());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(headingBacks().contains(accent)) << "the next run";
    // The painted page shows it too.
    settle();
    const QImage painted = viewer->grab().toImage();
    int blue = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            blue += painted.pixelColor(x, y) == accent ? 1 : 0;
    EXPECT_GT(blue, 100);
    shot(*p.window, QStringLiteral("sales_list_next_run"));
    EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.numbers().value(0);
}

ORV_ON_BOTH_ENGINES(AssembledReportRuns);

} // namespace
} // namespace orv::test
