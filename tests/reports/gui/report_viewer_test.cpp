// The report viewer in the workspace: its ribbon tab, its table of contents and its context menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTreeWidget>

#include "windowkit/gui/ribbon/ribbon_fixture.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/popup_menu.h"
#include "support/gui/fake_window_shell.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_viewer_ribbon.h"
#include "reports/gui/report_viewer_window.h"
#include "reports/report_on_air.h"
#include "support/main_schema_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// An output that shows and prints nothing, so a ReportEngine can be built without a printer. The
// tests hand their report straight to the viewer and never ask the engine to run one.
struct NoOutput : ReportOutput {
    void show(const ReportShown&) override {}
    bool print(const report::ReportDocument&, const QString&) override { return true; }
    void compareRests(const SqlStatement&, int) override {}
};

class ReportViewerTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the lines below would go on with a half-made fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The shell borrows the harness's bars and ribbon and the menus get the shell, so the
        // viewer's tab and context menu land on objects the tests can inspect.
        shell.bars = f.harness.bars;
        shell.builderHost = &f.services;
        shell.ribbonBar = f.harness.ribbon;
        menus.shell = &shell;
        f.harness.show();
    }
    void TearDown() override
    {
        // Closed first, so that a popup left by a test that stopped at a fatal assertion is gone
        // before the base fixture is torn down.
        ribbon::testing::RibbonHarness::closePopups();
        MainSchemaTest::TearDown();
    }
    // Three pages with a table of contents two levels deep.
    static ReportShown shownReport()
    {
        ReportShown shown;
        shown.caption = QStringLiteral("Sales");
        auto doc = std::make_shared<report::ReportDocument>();
        for (int p = 0; p < 3; ++p)
            doc->pages << report::ReportPage{QSizeF(11906, 16838), {}};
        // An entry gives its text, its level and its page counted from 0: "Paper" is level 1 on
        // page 1. "Deep" goes from level 0 straight to 3, which gives the tree a skipped level to
        // close up.
        doc->toc = {{QStringLiteral("Acme"), 0, 0, 0},
                    {QStringLiteral("Pens"), 1, 0, 500},
                    {QStringLiteral("Paper"), 1, 1, 0},
                    {QStringLiteral("Birch"), 0, 2, 0},
                    {QStringLiteral("Deep"), 3, 2, 100}};
        shown.document = doc;
        return shown;
    }
    // Finds the viewer's tabs by caption and returns them all, so that a tab made twice shows up
    // as a second element. The loop ends at the null that tab() gives past the last tab.
    QList<ribbon::RibbonTab*> viewTabs() const
    {
        QList<ribbon::RibbonTab*> tabs;
        for (int i = 0; ribbon::RibbonTab* t = f.harness.ribbon->tab(i); ++i)
            if (t->caption() == QLatin1String("Report View"))
                tabs << t;
        return tabs;
    }

    // Declared before the shell and the menus, which point into it, so it is destroyed after them.
    RibbonBuilderFixture f;
    FakeWindowShell shell;
    ReportViewerMenus menus;
    NoOutput output;
};

TEST_P(ReportViewerTest, TheTabIsMadeOnceShownWhileTheViewerIsActiveAndHiddenOtherwise)
{
    // The test keeps its own reference, so the ribbon object outlives an unloading of the window.
    // The last step depends on this when it expects the very same tab after reopening.
    auto ribbon = std::make_shared<ReportViewerRibbon>(ctx(), menus);
    ReportEngine engine(ctx(), output);
    ReportViewerWindow window(ctx(), engine, f.harness.workspace, ribbon);
    // A second window lets the activity move away from the viewer without closing it.
    QMdiSubWindow* other = f.harness.workspace->addSubWindow(new QWidget);
    other->show();
    window.showWindow();
    qobject_cast<ReportViewer*>(window.widget())->setReport(shownReport());
    // The workspace activates subwindows, so the test needs the frame around the viewer, not the
    // viewer itself.
    auto* frame = qobject_cast<QMdiSubWindow*>(window.widget()->parentWidget());
    ASSERT_NE(frame, nullptr);
    f.harness.workspace->setActiveSubWindow(frame);
    QApplication::processEvents();

    ASSERT_EQ(viewTabs().size(), 1);
    ribbon::RibbonTab* tab = viewTabs().first();
    EXPECT_TRUE(tab->isVisible());
    EXPECT_EQ(f.harness.ribbon->selectedTab(), tab);
    EXPECT_EQ(tab->contextCaption(), QStringLiteral("Reports"));
    QList<int> groups;
    for (int g = 0; g < tab->groupCount(); ++g)
        groups << tab->group(g)->id();
    // QList compares position by position, so the order of the groups is checked as well as their
    // presence.
    EXPECT_EQ(groups, (QList<int>{5066, 5062, 5061, 5063, 5064}));

    f.harness.workspace->setActiveSubWindow(other);
    QApplication::processEvents();
    EXPECT_FALSE(tab->isVisible());
    // The selection must go back to the first tab and not stay on the one just hidden.
    EXPECT_EQ(f.harness.ribbon->selectedTab(), f.harness.ribbon->tab(0));

    f.harness.workspace->setActiveSubWindow(frame);
    QApplication::processEvents();
    EXPECT_EQ(viewTabs(), QList<ribbon::RibbonTab*>{tab}) << "shown again, not made again";
    EXPECT_TRUE(tab->isVisible());

    // Closed and opened again, the viewer shows the tab of the program run.
    window.unloadWindow();
    QApplication::processEvents();
    EXPECT_FALSE(tab->isVisible()) << "closing the viewer hides its tab";
    window.showWindow();
    // The frame is looked up again, since the pointer taken earlier belongs to the viewer that was
    // unloaded.
    f.harness.workspace->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window.widget()->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(viewTabs(), QList<ribbon::RibbonTab*>{tab});
    EXPECT_TRUE(tab->isVisible());
    window.unloadWindow();
    // A plain processEvents at this level does not carry out deleteLater, so the deletion is
    // flushed here, while the engine and the fixture still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One, two or four pages at a time: the pages from the first asked for lie side by side (two
// rows of two for many), each painted white on the desk, and the whole block fits the view.
TEST_P(ReportViewerTest, TwoAndManyPagesLieSideBySideAndFitTheView)
{
    ReportEngine engine(ctx(), output);
    ReportViewerWindow window(ctx(), engine, f.harness.workspace);
    window.showWindow();
    auto* viewer = qobject_cast<ReportViewer*>(window.widget());
    ASSERT_NE(viewer, nullptr);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        frame->resize(1100, 800);
    viewer->setReport(shownReport());
    report::ReportPageView& view = viewer->pageView();
    struct Case {
        int rows;
        int columns;
        QList<int> visible;
    };
    // Two by two over three pages shows 0, 1 and 2 and leaves the fourth cell empty. The last case
    // returns to a single page, so an arrangement left over from the case before would fail it.
    for (const Case& c : std::vector<Case>{{1, 2, {0, 1}}, {2, 2, {0, 1, 2}}, {1, 1, {0}}}) {
        window.multiPageView(0, c.rows, c.columns);
        QApplication::processEvents();
        const QString what = QStringLiteral("%1x%2").arg(c.rows).arg(c.columns);
        ASSERT_EQ(view.visiblePages(), c.visible) << what.toStdString();
        const QRect first = view.pageRect(0);
        const QImage desk = view.widget()->grab().toImage();
        for (const int page : c.visible) {
            const QRect r = view.pageRect(page);
            EXPECT_EQ(r.size(), first.size()) << what.toStdString();
            // The column is page % columns. In the 2x2 block page 1 gives 1 and must lie to the
            // right of page 0, while page 2 gives 0 and must share its left edge.
            EXPECT_EQ(r.left() > first.left(), page % c.columns != 0) << what.toStdString() << " page " << page;
            // With two columns, pages 0 and 1 share the top edge and page 2 starts the second row.
            EXPECT_EQ(r.top() > first.top(), page >= c.columns) << what.toStdString() << " page " << page;
            // The pages carry no content, so the centre of each must show bare paper.
            EXPECT_EQ(desk.pixelColor(r.center()), QColor(Qt::white)) << what.toStdString() << " page " << page;
            EXPECT_LE(r.right(), view.viewport()->width()) << what.toStdString() << " fitted";
            EXPECT_LE(r.bottom(), view.viewport()->height()) << what.toStdString() << " fitted";
        }
        // For 2x2 this asks for page 3, one past the end of the report, so an index out of range
        // must give an empty rectangle too.
        EXPECT_TRUE(view.pageRect(c.visible.last() + 1).isEmpty());
    }
    window.multiPageView(0, 1, 2);
    // Page 2 has no page after it to fill the second column, and page 1 must not be pulled in to
    // take the place.
    window.setCurrentPage(2);
    EXPECT_EQ(view.visiblePages(), QList<int>{2}) << "the last page alone at the end";
    window.singlePageView(0);
    EXPECT_EQ(view.visiblePages(), QList<int>{0});
    window.unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(ReportViewerTest, TheTableOfContentsFollowsTheSettingAndShowsThePageOfAnEntry)
{
    ReportEngine engine(ctx(), output);
    ReportViewerWindow window(ctx(), engine, f.harness.workspace);
    window.showWindow();
    auto* viewer = qobject_cast<ReportViewer*>(window.widget());
    viewer->setReport(shownReport());
    QTreeWidget* toc = viewer->tocPane();
    EXPECT_FALSE(toc->isVisible()) << "hidden unless the workstation asks for it";

    SetLocalParam(ctx(), QStringLiteral("TOCVisible"), true);
    // The setting is looked at when the viewer lays itself out, so storing it is not enough.
    // Calling the handler directly avoids a real change of size.
    window.Form_Resize();
    EXPECT_TRUE(toc->isVisible());
    // The entries as a tree: a deeper entry under the one before it, a level skipped taken as one.
    ASSERT_EQ(toc->topLevelItemCount(), 2);
    EXPECT_EQ(toc->topLevelItem(0)->text(0), QStringLiteral("Acme"));
    ASSERT_EQ(toc->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(toc->topLevelItem(0)->child(1)->text(0), QStringLiteral("Paper"));
    EXPECT_EQ(toc->topLevelItem(1)->text(0), QStringLiteral("Birch"));
    // "Deep" has level 3 right after a level 0 entry and still becomes a direct child of "Birch".
    ASSERT_EQ(toc->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(toc->topLevelItem(1)->child(0)->text(0), QStringLiteral("Deep"));

    struct Case {
        QTreeWidgetItem* entry;
        int page;
    };
    // "Acme" comes last: by then "Birch" has moved the view to page 2, so reaching page 0 takes a
    // real move.
    for (const Case& c : {Case{toc->topLevelItem(0)->child(1), 1}, Case{toc->topLevelItem(1), 2}, Case{toc->topLevelItem(0), 0}}) {
        emit toc->itemClicked(c.entry, 0);
        EXPECT_EQ(viewer->pageView().currentPage(), c.page) << c.entry->text(0).toStdString();
    }

    SetLocalParam(ctx(), QStringLiteral("TOCVisible"), false);
    // Here the layout is triggered by a real resize instead of a call to the handler.
    viewer->resize(viewer->size() + QSize(10, 10));
    QApplication::processEvents();
    EXPECT_FALSE(toc->isVisible()) << "hidden again at the next resize";
    viewer->clear();
    EXPECT_EQ(toc->topLevelItemCount(), 0);
    window.unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(ReportViewerTest, ARightClickOverTheReportOpensItsCommandsAndOtherButtonsDoNot)
{
    auto ribbon = std::make_shared<ReportViewerRibbon>(ctx(), menus);
    ReportEngine engine(ctx(), output);
    ReportViewerWindow window(ctx(), engine, f.harness.workspace, ribbon);
    window.showWindow();
    auto* viewer = qobject_cast<ReportViewer*>(window.widget());
    viewer->setReport(shownReport());
    QWidget* page = viewer->pageView().viewport();
    const QPoint at = page->rect().center();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        // A release names the button let go and lists none as still held, as Qt sends it after a
        // single-button click.
        QMouseEvent release(QEvent::MouseButtonRelease, at, page->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(page, &release);
        EXPECT_EQ(ribbon::testing::RibbonHarness::openMenu(), nullptr) << button;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, page->mapToGlobal(at), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page, &release);
    auto* menu = qobject_cast<ribbon::PopupMenu*>(ribbon::testing::RibbonHarness::openMenu());
    ASSERT_NE(menu, nullptr);
    // The first four command ids are compared, so commands further down the menu do not matter
    // here.
    EXPECT_EQ(RibbonBuilderFixture::ids(*menu->bar()).section(QLatin1Char(' '), 0, 3), QStringLiteral("63 319 302 301"));
    // The count runs from the start of the test, so the left and middle releases must not have
    // refreshed anything either.
    EXPECT_EQ(f.refreshed.size(), 1) << "the menu's commands are brought up to date before it shows";
    ribbon::testing::RibbonHarness::closePopups();
    window.unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// TEST_P bodies do not run until their suite is instantiated, which this line does for the
// database engines.
ORV_ON_BOTH_ENGINES(ReportViewerTest);

} // namespace
} // namespace orv::test
