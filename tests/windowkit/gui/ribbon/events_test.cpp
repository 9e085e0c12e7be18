// The routing of the command bars' events, with a recording dispatcher and fake windows.
#include "windowkit/gui/ribbon/ribbon_fixture.h"

#include "windowkit/gui/ribbon_events.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::MenuCompiler;
using namespace orv::test;

namespace {

// Wires a real CommandBarEvents to routes that only record. Each test drives a control or emits a
// signal of the bars, then reads the lists here to see which receiver got the event: dispatcher,
// viewer or error report.
struct Events : RibbonBuilderFixture {
    Events()
    {
        CommandBarEvents::Routes routes;
        routes.dispatch = [this](int id, ribbon::RibbonControl*) { dispatched << id; };
        routes.statusText = [this](const QString& text) { status = text; };
        // The added "tr " shows whether a word went through translation; the zoom test types its
        // words with this prefix.
        routes.caption = [](const QString& word) { return QStringLiteral("tr ") + word; };
        routes.reportError = [this](const QString& procedure, const QString&) { errors << procedure; };
        events = new CommandBarEvents(*harness.bars, routes, harness.window.get());
        // The viewer is built before the constructor body runs, although it is declared further
        // down, so its address is already valid here.
        events->setReportViewer(&viewer);
    }
    // The viewer records what reaches it and tells the pages the test sets.
    struct Viewer final : ViewerOnRibbon {
        explicit Viewer(Events& events) : e(events) {}
        void setZoom(int zoom) override { e.zooms << zoom; }
        int pageCount() override { return e.pages; }
        void showPage(int page) override { e.shown << page; }
        void chooseStyle(ribbon::RibbonControl& control) override { e.styled << control.id(); }
        Events& e;
    };
    // The designer hands what reaches it to the test's hooks.
    struct Designer final : DesignerOnRibbon {
        std::function<void(ribbon::RibbonControl* control)> onExecute;
        std::function<void(ribbon::CommandBar& bar)> onPaperSizes;
        void menuExecute(ribbon::RibbonControl* control) override
        {
            // Calling an empty std::function throws, so a test may set only the hook it needs.
            if (onExecute)
                onExecute(control);
        }
        void fillPaperSizes(ribbon::CommandBar& bar) override
        {
            if (onPaperSizes)
                onPaperSizes(bar);
        }
    };
    Viewer viewer{*this};
    CommandBarEvents* events = nullptr;
    QList<int> dispatched;
    QList<int> zooms;
    QList<int> shown;
    QList<int> styled;
    int pages = 2;
    QString status;
};

TEST(CommandBarEvents, ZoomTextsGoToTheViewerAndNoFurther)
{
    Events e;
    ribbon::RibbonGroup* zoom = e.group(5062);
    build(CreateReportZoomGroup, *zoom, {}, e.services);
    ribbon::RibbonControl* box = zoom->findControl(Cmd::Zoom);
    struct Case {
        QString text;
        int zoom;
    };
    // The translated words match in any letter case and become -2 and -1. Otherwise spaces and the
    // percent sign are dropped: " 150 % " gives 150. A text without a number gives 0, which still
    // reaches the viewer.
    for (const Case& c : {Case{"TR WHOLE PAGE", -2}, Case{"tr page width", -1}, Case{"75%", 75}, Case{" 150 % ", 150}, Case{"abc", 0}}) {
        e.zooms.clear();
        box->setText(c.text);
        box->execute();
        EXPECT_EQ(e.zooms, QList<int>{c.zoom}) << c.text.toStdString();
    }
    // The dispatcher has no zoom command: it would answer "not available yet".
    EXPECT_TRUE(e.dispatched.isEmpty());
    // Without a viewer the zoom goes straight to the dispatcher.
    e.events->setReportViewer(nullptr);
    e.zooms.clear();
    box->execute();
    EXPECT_TRUE(e.zooms.isEmpty());
    EXPECT_EQ(e.dispatched, QList<int>{306});
}

// The percent box runs the callback with the number typed and a rounding step. With nothing
// checked the step is 0; with two boxes checked the higher one wins, here 5.
TEST(CommandBarEvents, ThePercentGoesToTheActEditorWithTheHighestCheckedRoundingStep)
{
    Events e;
    ribbon::RibbonGroup* tools = e.group(5103);
    build(CreateRevaluationToolsGroup, *tools, {}, e.services);
    QList<std::pair<double, int>> revaluations;
    e.events->setRevaluation([&](double percent, int rounding) { revaluations << std::pair{percent, rounding}; });
    ribbon::RibbonControl* percent = tools->findControl(Cmd::PercentValue);
    percent->setText(QStringLiteral("10"));
    percent->execute();
    tools->findControl(Cmd::RoundToOne)->setChecked(true);
    tools->findControl(Cmd::RoundToHundred)->setChecked(true);
    percent->setText(QStringLiteral("-2.5"));
    percent->execute();
    // A text that is no number is no percentage of 0: nothing runs.
    for (const char* text : {"ten", "", "5%x"}) {
        percent->setText(QLatin1String(text));
        percent->execute();
    }
    // Outer spaces and a decimal comma are accepted, so this reads as 7.5. The rounding boxes are
    // still checked, hence step 5 again.
    percent->setText(QStringLiteral(" 7,5 "));
    percent->execute();
    EXPECT_EQ(revaluations, (QList<std::pair<double, int>>{{10.0, 0}, {-2.5, 5}, {7.5, 5}}));
    EXPECT_TRUE(e.dispatched.isEmpty());
}

TEST(CommandBarEvents, DesignerIdsGoToTheDesignerFirstStylesToTheViewerAloneAndTheRestStraightThrough)
{
    Events e;
    QList<int> designed;
    Events::Designer designer;
    // A null control is recorded as -1, so it would show up as a wrong entry in the list instead
    // of crashing the test.
    designer.onExecute = [&](ribbon::RibbonControl* c) { designed << (c ? c->id() : -1); };
    e.events->setReportDesigner(&designer);
    ribbon::RibbonGroup* g = e.group();
    // 1500 goes to the designer and then to the dispatcher as well, while 5065 ends at the viewer.
    // 999 and 2000 lie on either side of the designer's ids and must not reach it.
    for (int id : {1500, 5065, 999, 2000, 52})
        g->addControl(ribbon::ControlKind::Button, id, QStringLiteral("x"))->execute();
    EXPECT_EQ(designed, QList<int>{1500});
    EXPECT_EQ(e.styled, QList<int>{5065});
    EXPECT_EQ(e.dispatched, (QList<int>{1500, 999, 2000, 52}));
    // A key binding (no control) reaches the dispatcher too.
    e.harness.bars->executeCommand(Cmd::Refresh);
    EXPECT_EQ(e.dispatched.last(), 58);
}

TEST(CommandBarEvents, HoverWritesTheCaptionAndLeavingKeepsIt)
{
    Events e;
    ribbon::RibbonControl* c = e.group()->addControl(ribbon::ControlKind::Button, 30, QStringLiteral("Full Document List"));
    // The signal is emitted by hand in place of a mouse move. The status gets the caption as it
    // stands, without the "tr " that the caption route would add.
    emit e.harness.bars->controlSelected(c);
    EXPECT_EQ(e.status, QStringLiteral("Full Document List"));
    emit e.harness.bars->controlSelected(nullptr);
    EXPECT_EQ(e.status, QStringLiteral("Full Document List"));
}

// Users type pages from 1 and the viewer counts from 0, so "2" of 2 shows page 1. A number beyond
// the report, 0 or no number shows nothing, but "1 page" is read by its leading number.
TEST(CommandBarEvents, ThePageBoxShowsATypedPageWithinTheReport)
{
    Events e;
    QLineEdit* box = e.events->pageReportNumber();
    struct Case {
        QString text;
        int pages;
        QList<int> shown;
    };
    const QList<Case> cases = {
        {"2", 2, {1}}, {"3", 2, {}}, {"0", 2, {}}, {"", 2, {}}, {"1 page", 2, {0}}, {"1", 0, {}},
    };
    for (const Case& c : cases) {
        e.shown.clear();
        e.pages = c.pages;
        // QLineEdit signals a change only when the text differs, so another text is set first to
        // make every case a real change. Whatever that shows is cleared before the case's own text
        // goes in.
        box->setText(QStringLiteral("x"));
        e.shown.clear();
        box->setText(c.text);
        EXPECT_EQ(e.shown, c.shown) << c.text.toStdString() << " of " << c.pages;
    }
    // Without a viewer, nothing.
    e.events->setReportViewer(nullptr);
    box->setText(QStringLiteral("1"));
    EXPECT_TRUE(e.shown.isEmpty());
    EXPECT_TRUE(e.errors.isEmpty());
}

TEST(CommandBarEvents, ThePaperSizePopupIsFilledWhenItOpensAndAFailureIsReported)
{
    Events e;
    ribbon::RibbonControl* paper = e.group()->addControl(ribbon::ControlKind::Popup, 1068, QStringLiteral("Paper Size"));
    ribbon::RibbonControl* other = e.group()->addControl(ribbon::ControlKind::Popup, 1067, QStringLiteral("Other"));
    int fills = 0;
    Events::Designer designer;
    designer.onPaperSizes = [&](ribbon::CommandBar& bar) {
        ++fills;
        // The second opening finds the entry from the first, as the popup is not emptied before
        // the designer is called. That makes this throw and gives the test its failure.
        if (bar.count() > 0)
            throw std::runtime_error("no printer");
        bar.addControl(ribbon::ControlKind::Button, 1100, QStringLiteral("A4"));
    };
    e.events->setReportDesigner(&designer);
    emit e.harness.bars->popupAboutToOpen(other->commandBar());
    emit e.harness.bars->popupAboutToOpen(paper->commandBar());
    // Two popups have opened but only 1068 asked the designer for sizes; 1067 was left alone.
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(paper->commandBar()->count(), 1);
    emit e.harness.bars->popupAboutToOpen(paper->commandBar());
    EXPECT_EQ(e.errors, QStringList{QStringLiteral("CommandBars_InitCommandsPopup")});
    // The override cursor must be gone even when filling ended in an exception, or the application
    // would stay in its busy state.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
