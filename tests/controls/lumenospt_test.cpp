/*
 * Drives the splitter as its users do, by loading saved values, dragging the bar, resizing and
 * calling members by id, and checks the resulting split. Sizes go in and come back in twips, while
 * the child widgets are placed in whole pixels, so many tests check both. The figures rest on a
 * bar 60 twips thick, a minimum of 1500 for each pane, and a default split of a third of the width
 * less 30. The shared fixture provides a shown window with a splitter and two frames.
 */
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "hosting/control_units.h"
#include "qt_print.h"
#include "splitter/lumenospt.h"
#include "splitter/splitter_bar.h"

namespace {

// At 96 dpi a pixel is 15 twips.
int px(double twips) { return int(std::lround(twips / 15)); }

// The window owns the splitter, which in turn owns the frames; the pointers here are for access
// only.
class SplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every pixel figure below assumes 15 twips to the pixel. On a screen with another scale
        // this assertion fails and the test body does not run.
        ASSERT_DOUBLE_EQ(control_units::twipsPerPixelX(), 15);
        window_.resize(1100, 500);
        splitter_ = new LumenoSpt(&window_);
        // Creation order decides the panes: the first child fills pane one, the next pane two.
        first_ = new QFrame(splitter_);
        second_ = new QFrame(splitter_);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // Sizes the splitter the way a window loads it from its saved state.
    void load(const QVariantMap& values) { splitter_->readProperties(ControlStore::fromVariantMap(values)); }

    QWidget* bar() const { return splitter_->imgSplitter(); }

    // Presses on the bar, moves the pointer to each position (in twips across the
    // splitter) and lets go.
    void drag(const QList<double>& positions)
    {
        const bool stacked = splitter_->XY();
        QTest::mousePress(bar(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        for (double at : positions) {
            // The bar follows each move, so its position is read afresh every time. The target is
            // then turned into a point relative to the bar: with the bar at 5000, a target of 6000
            // lies 1000 / 15 = 66.67 pixels to its right.
            const LumenoSpt::Area b = splitter_->bar();
            const QPointF local = stacked ? QPointF(1, (at - b.top) / 15) : QPointF((at - b.left) / 15, 1);
            // Sent as a hand-made event because QTest::mouseMove takes whole pixels, and rounding
            // would lose targets such as 1499. The left button is reported as held, as it is
            // during a real drag.
            QMouseEvent move(QEvent::MouseMove, local, bar()->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(bar(), &move);
        }
        QTest::mouseRelease(bar(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    }

    QWidget window_;
    LumenoSpt* splitter_ = nullptr;
    QFrame* first_ = nullptr;
    QFrame* second_ = nullptr;
};

TEST_F(SplitterTest, LoadsTheSavedSplit)
{
    // Pane two starts after the bar, at 4975 + 60 = 5035, and takes the rest: 14985 - 5035 = 9950.
    // In pixels the first pane ends at 331.67, rounded to 332; the bar adds 4, and the second pane
    // starts at 336.
    load({{QStringLiteral("Width"), 14985.0f}, {QStringLiteral("Height"), 6000.0f},
          {QStringLiteral("FirstSplitSize"), 4975.0f}});
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 4975);
    EXPECT_FLOAT_EQ(splitter_->pane1().left, 0);
    EXPECT_FLOAT_EQ(splitter_->pane2().left, 5035);
    EXPECT_FLOAT_EQ(splitter_->pane2().width, 9950);
    EXPECT_FLOAT_EQ(splitter_->bar().left, 4975);
    EXPECT_EQ(first_->geometry(), QRect(0, 0, px(4975), px(6000)));
    EXPECT_EQ(second_->geometry(), QRect(px(5035), 0, px(9950), px(6000)));
    EXPECT_EQ(bar()->geometry(), QRect(px(4975), 0, px(60), px(6000)));
}

TEST_F(SplitterTest, WithoutASavedSplitPaneOneTakesAThirdLessThirty)
{
    load({{QStringLiteral("Width"), 11325.0f}, {QStringLiteral("Height"), 3000.0f}});
    // 11325 / 3 - 30 = 3745.
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 3745);
}

struct DragCase
{
    double to;        // twips across the splitter; negative counts from the right edge
    float firstPane;  // negative counts from the right edge
};
inline void PrintTo(const DragCase& c, std::ostream* out) { *out << "to " << c.to; }


// SplitterTest is already a GoogleTest fixture, so just the parameter interface is added to it.
class DragTest : public SplitterTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, ThePanesFollowThePointerWithinTheLimits)
{
    const DragCase& c = GetParam();
    load({{QStringLiteral("Width"), 11325.0f}, {QStringLiteral("Height"), 3000.0f}});
    const float w = 11325;
    // Created after the load, so signals sent while loading are not counted.
    QSignalSpy changes(splitter_, &LumenoSpt::SplitCnange);
    // The first move, to 5000, lies inside the limits for every case; the second is the one under
    // test.
    drag({5000, c.to < 0 ? w + c.to : c.to});
    const float expected = c.firstPane < 0 ? w + c.firstPane : c.firstPane;
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), expected);
    EXPECT_EQ(first_->width(), px(expected));
    EXPECT_EQ(second_->x(), px(expected + 60));
    EXPECT_EQ(changes.size(), 3); // each move and the release
}

// With a width of 11325 the split may run from 1500 to 11325 - 1500 = 9825. A target of 1499 is
// lifted to 1500, and both 20000 and 200 short of the right edge come back to 9825.
INSTANTIATE_TEST_SUITE_P(Positions, DragTest,
                         ::testing::Values(DragCase{6000, 6000}, DragCase{200, 1500}, DragCase{1499, 1500},
                                           DragCase{-200, -1500}, DragCase{20000, -1500}, DragCase{-1500, -1500}));

TEST_F(SplitterTest, StackedPanesFollowThePointerDown)
{
    load({{QStringLiteral("Width"), 9000.0f}, {QStringLiteral("Height"), 6000.0f}, {QStringLiteral("XY"), true}});
    // Stacked, the same rules apply to the height: pane two starts at 2400 + 60 = 2460 and keeps
    // 6000 - 2460 = 3540.
    drag({2400});
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 2400);
    EXPECT_EQ(first_->geometry(), QRect(0, 0, px(9000), px(2400)));
    EXPECT_EQ(second_->geometry(), QRect(0, px(2460), px(9000), px(3540)));
    EXPECT_EQ(bar()->cursor().shape(), Qt::SplitVCursor);
}

TEST_F(SplitterTest, ANarrowSplitterPutsPaneOneAtItsWidthLessTheMinimum)
{
    load({{QStringLiteral("Width"), 2490.0f}, {QStringLiteral("Height"), 3000.0f}});
    // Both limits cannot hold in 2490 twips, and the upper one wins: 2490 - 1500 = 990, although
    // that is below the minimum of 1500. The drag to 200 ends at the same value.
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 990);
    drag({200});
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 990);
}

TEST_F(SplitterTest, SizesBelowZeroAreNotApplied)
{
    load({{QStringLiteral("Width"), 3000.0f}, {QStringLiteral("Height"), 3000.0f}});
    const int firstWidth = first_->width();
    // The upper limit is now 1200 - 1500 = -300. That split is stored, but a widget cannot have a
    // negative width, so the first frame keeps its old one. Pane two is still computed from it:
    // left -300 + 60 = -240, width 1200 + 240 = 1440.
    load({{QStringLiteral("Width"), 1200.0f}, {QStringLiteral("Height"), 3000.0f}});
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), -300);
    EXPECT_EQ(first_->width(), firstWidth);
    EXPECT_EQ(second_->geometry(), QRect(px(-240), 0, px(1440), px(3000)));
}

TEST_F(SplitterTest, EveryControlAfterTheFirstSharesPaneTwo)
{
    // Added before the load, because it is the layout that follows which gives it a place.
    auto* third = new QFrame(splitter_);
    load({{QStringLiteral("Width"), 9000.0f}, {QStringLiteral("Height"), 3000.0f}});
    EXPECT_EQ(splitter_->containedControls(), (QList<QWidget*>{first_, second_, third}));
    EXPECT_EQ(third->geometry(), second_->geometry());
    EXPECT_NE(first_->geometry(), second_->geometry());
}

TEST_F(SplitterTest, TurningToStackedMovesOnlyTheBarUntilTheNextLayout)
{
    load({{QStringLiteral("Width"), 9000.0f}, {QStringLiteral("Height"), 6000.0f}});
    const QRect before = first_->geometry();
    splitter_->setXY(true);
    // The split of 9000 / 3 - 30 = 2970 carries over from width to height, and pane two gets 6000
    // - 3030 = 2970. The new areas are known at once, but the frames do not move yet.
    EXPECT_FLOAT_EQ(splitter_->bar().top, 2970);
    EXPECT_FLOAT_EQ(splitter_->pane2().top, 3030);
    EXPECT_FLOAT_EQ(splitter_->pane2().height, 2970);
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 2970);
    EXPECT_EQ(first_->geometry(), before);
    // Changing the height forces the layout that finally stacks the frames.
    splitter_->resize(splitter_->width(), px(6600));
    EXPECT_EQ(first_->geometry(), QRect(0, 0, px(9000), px(2970)));
}

TEST_F(SplitterTest, APressAndReleaseWithoutMovingLaysOutOnce)
{
    load({{QStringLiteral("Width"), 9000.0f}, {QStringLiteral("Height"), 3000.0f}});
    QSignalSpy changes(splitter_, &LumenoSpt::SplitCnange);
    drag({});
    // The single signal comes from the release; the press sends none, and the split stays at its
    // default.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 2970);
}

TEST_F(SplitterTest, AMoveWithoutAPressDoesNothing)
{
    load({{QStringLiteral("Width"), 9000.0f}, {QStringLiteral("Height"), 3000.0f}});
    QSignalSpy changes(splitter_, &LumenoSpt::SplitCnange);
    QTest::mouseMove(bar(), QPoint(1, 5));
    // No button is reported as held. If the bar followed such a move, 40 pixels would shift the
    // split by about 600 twips.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 5), bar()->mapToGlobal(QPointF(40, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar(), &move);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 2970);
}

TEST_F(SplitterTest, AResizeKeepsPaneOneUnlessTheLimitsClampIt)
{
    load({{QStringLiteral("Width"), 9000.0f}, {QStringLiteral("Height"), 3000.0f}, {QStringLiteral("FirstSplitSize"), 4000.0f}});
    splitter_->resize(px(12000), splitter_->height());
    // The new upper limit is 12000 - 1500 = 10500, well above 4000. At a width of 5100 it falls to
    // 3600 and cuts the split down.
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 4000);
    splitter_->resize(px(5100), splitter_->height());
    EXPECT_FLOAT_EQ(splitter_->FirstSplitSize(), 3600);
}

// A window whose layout sizes the splitter asks it for the size it was loaded with first: its
// saved split comes through the layout untouched, where a narrower first size would have
// clamped it for good.
TEST_F(SplitterTest, ALayoutStartsFromTheLoadedSizeAndKeepsTheSavedSplit)
{
    QWidget window;
    auto* splitter = new LumenoSpt(&window);
    // Two frames fill the panes of this separate splitter, which is used because the fixture's own
    // sits in a window without a layout.
    new QFrame(splitter);
    new QFrame(splitter);
    splitter->readProperties(ControlStore::fromVariantMap({{QStringLiteral("Width"), 15075.0f}, {QStringLiteral("Height"), 7845.0f},
                                                           {QStringLiteral("FirstSplitSize"), 4975.0f}}));
    EXPECT_EQ(splitter->sizeHint(), QSize(px(15075), px(7845)));
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(px(20000), px(9000));
    // Lets pending layout and resize events arrive before the split is read.
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(splitter->FirstSplitSize(), 4975);
}

TEST_F(SplitterTest, SavesWhatDiffersFromTheDefaults)
{
    load({{QStringLiteral("Width"), 11325.0f}, {QStringLiteral("Height"), 3000.0f}});
    ControlStore store;
    splitter_->writeProperties(store);
    // The computed split of 3745 and the unset XY are defaults, so the size alone is written.
    EXPECT_EQ(store.names(), (QStringList{QStringLiteral("Height"), QStringLiteral("Width")}));

    splitter_->setFirstSplitSize(5000);
    splitter_->writeProperties(store);
    // The store finds a name whatever its case. The same store is written twice, the second time
    // with the split added.
    EXPECT_FLOAT_EQ(store.read(QStringLiteral("firstsplitsize"), 0).toFloat(), 5000);

    LumenoSpt loaded;
    loaded.readProperties(store);
    EXPECT_EQ(loaded.size(), splitter_->size());
    EXPECT_FLOAT_EQ(loaded.FirstSplitSize(), 5000);
    EXPECT_FALSE(loaded.XY());
}

TEST_F(SplitterTest, MembersAnswerByTheirIds)
{
    load({{QStringLiteral("Width"), 9000.0f}, {QStringLiteral("Height"), 3000.0f}});
    // The argument list is passed by reference and doubles as output, so it has to be a variable
    // here. The 100 handed in is raised to the minimum, 1500.
    QVariantList args{100.0f};
    QVariant result;
    EXPECT_TRUE(splitter_->invokeMember(MethodIdBase + 9, args, result));
    EXPECT_FALSE(result.isValid());
    EXPECT_FLOAT_EQ(args.front().toFloat(), 1500); // the clamped size comes back
    // The property reads the same stored split that the method has just set.
    EXPECT_FLOAT_EQ(hosted::getProperty(splitter_, PropertyIdBase + 1).toFloat(), 1500);
    EXPECT_TRUE(hosted::setProperty(splitter_, PropertyIdBase + 0, true));
    EXPECT_TRUE(splitter_->XY());
    // The signal is looked up by number but compared by name, so the spelling must match the
    // declared signal exactly.
    EXPECT_EQ(QString::fromLatin1(hosted::eventSignal(splitter_, 1).name()), QStringLiteral("SplitCnange"));
    // Without its argument the first method is refused with an empty result, whereas the other one
    // answers when called with none.
    EXPECT_FALSE(hosted::invoke(splitter_, MethodIdBase + 9).has_value());
    EXPECT_TRUE(hosted::invoke(splitter_, MethodIdBase + 3).has_value());
}

} // namespace
