/*
 * Drives the log window over a journal table filled before each test and checks the rows, cell
 * styles, stored sort, error report and grid size that result. The fixture gives the rows around
 * one day a known number in nakl_number; tests load the window, choose a period and read the
 * numbers back from the grid through marks(). Reads finish after the call that starts them, so
 * settle() has to run between a change and the checks on its result. Status texts, progress, busy
 * state and messages are read from ui(), which the tests clear when only later reports should
 * count.
 */
#include "ui/gui/log_viewer.h"

#include "db/transaction.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "schema/local_tables.h"
#include "session/business_date.h"
#include "support/lookup_fixture.h"
#include "ui/color_work.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/palette_colors.h"
#include "workstation/local_params.h"

#include <QDateEdit>
#include <QTest>

namespace orv::test {
namespace {

constexpr int kBulkRows = 3000;

// A journal of a few thousand rows: the bulk spread over the weeks before a chosen day, and a
// handful around that day with the operation names the list tells apart.
class LogViewerTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it must
        // be asked about here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ensureTables(db(), localTables(LocalDatabase::Journal));
        day = ActiveDate(ctx()).addDays(-10);
        const QDateTime midnight(day, QTime(0, 0));
        // One transaction holds all the inserts; other connections see the rows only after the
        // commit below.
        Transaction t(db());
        const QString insert = QStringLiteral("insert into sys_jrn (name_oper, date_oper_base, nakl_number) values (?, ?, ?)");
        // The rows lie 1,000 seconds apart from 40 days before the day. The last comes 2,999,000
        // seconds later, under 35 days, so the bulk ends more than five days before the day and
        // never mixes with the marked rows. All of them carry the mark 0.
        for (int i = 0; i < kBulkRows; ++i)
            db().execute(insert, {QStringLiteral("Registration"), midnight.addDays(-40).addSecs(qint64(i) * 1000), 0});
        // The marks 1 to 8 follow the order in time. Rows 1 and 8 lie one second outside the two
        // midnights and rows 2 and 7 exactly on them, so a bound that is off by a second or
        // wrongly exclusive changes the list. Row 6 has a Null name.
        const struct {
            QVariant name;
            QDateTime at;
            int mark;
        } around[] = {
            {QStringLiteral("Document Approved"), midnight.addSecs(-1), 1},     // the evening before
            {QStringLiteral("Document Approved"), midnight, 2},                 // the midnight that starts the day
            {QStringLiteral("document approved"), midnight.addSecs(3600), 3},
            {QStringLiteral("Document RollBacked"), midnight.addSecs(7200), 4},
            {QStringLiteral("DOCUMENT ROLLBACKED"), midnight.addSecs(9000), 5},
            {QVariant(QMetaType(QMetaType::QString)), midnight.addSecs(10000), 6},
            {QStringLiteral("Registration"), midnight.addDays(1), 7},           // the midnight that ends it
            {QStringLiteral("Document Approved"), midnight.addDays(1).addSecs(1), 8},
        };
        for (const auto& r : around)
            db().execute(insert, {r.name, r.at, r.mark});
        t.commit();
    }
    // The caller owns the window. The exposure check is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    std::unique_ptr<LogViewer> makeViewer()
    {
        auto viewer = std::make_unique<LogViewer>(ctx(), nullptr, database().connectionString());
        viewer->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        return viewer;
    }
    // Waits until the newest read has been taken into the window.
    void settle(LogViewer& viewer)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // checks still run after a timeout of 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.isFetching(); }, 20000));
        viewer.waitForFetches();
        QCoreApplication::processEvents();
    }
    // Sets both ends and waits once, after the second. Both days belong to the period, so the same
    // date twice asks for a single day.
    void choosePeriod(LogViewer& viewer, const QDate& from, const QDate& to)
    {
        viewer.startDate()->setDate(from);
        viewer.endDate()->setDate(to);
        settle(viewer);
    }
    // Builds the expected status line from the same translated words the window looks up, so the
    // comparison does not depend on the language in use.
    QString progressText(int fetched, int all)
    {
        return TranslateWord(ctx(), QStringLiteral("Records Affected:"), QStringLiteral("LogViewer"), QStringLiteral("LogList")) +
               QStringLiteral(" %1 ").arg(fetched) +
               TranslateWord(ctx(), QStringLiteral("All Records:"), QStringLiteral("LogViewer"), QStringLiteral("LogList")) +
               QStringLiteral(" %1").arg(all);
    }
    // The numbers are sorted, so a comparison tells which rows are listed and says nothing about
    // their order in the grid.
    QList<int> marks(LogViewer& viewer)
    {
        QList<int> out;
        DataGrid* grid = viewer.logList();
        for (int r = 0; r < grid->recordRowCount(); ++r)
            out << grid->fieldValue(r, QStringLiteral("nakl_number")).toInt();
        std::sort(out.begin(), out.end());
        return out;
    }

    QDate day;
};

TEST_P(LogViewerTest, ADayListsItsRowsUpToTheMidnightThatEndsIt)
{
    auto viewer = makeViewer();
    EXPECT_EQ(viewer->logList()->columnCount(), 151);
    EXPECT_EQ(viewer->logList()->columnByField(QStringLiteral("name_oper"))->caption(), QStringLiteral("Operation Name"));
    viewer->LoadData();
    settle(*viewer);
    // The default period takes in the whole journal: the oldest row lies 50 days before the active
    // date, the newest just under nine.
    EXPECT_EQ(viewer->logList()->recordRowCount(), kBulkRows + 8);

    // The start changes first, then the end: only the second read reaches the grid.
    ui().statusTexts.clear();
    choosePeriod(*viewer, day, day);
    // Both midnights count: row 2 at the start and row 7 at the end are listed, rows 1 and 8 are
    // not.
    EXPECT_EQ(marks(*viewer), (QList<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ui().statusTexts.last(), progressText(6, 6));
    EXPECT_EQ(ui().progressValue, 100);
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_FALSE(ui().busy);
    EXPECT_TRUE(ui().messages.isEmpty());

    // A period without rows binds an empty list.
    choosePeriod(*viewer, day.addDays(3), day.addDays(4));
    EXPECT_EQ(viewer->logList()->recordRowCount(), 0);
    EXPECT_EQ(ui().statusTexts.last(), progressText(0, 0));
}

TEST_P(LogViewerTest, OnlyApprovalsAndRollBacksInTheirExactNamesAreBoldBlue)
{
    auto viewer = makeViewer();
    viewer->LoadData();
    settle(*viewer);
    choosePeriod(*viewer, day.addDays(-1), day.addDays(1));
    DataGrid* grid = viewer->logList();
    const QColor blue = toQColor(LikeBlue(PaletteColors(grid->palette())));
    const int shown = grid->indexOf(grid->columnByField(QStringLiteral("name_oper")));
    // Without this check an empty grid would pass, as the loop below would have nothing to
    // compare.
    ASSERT_EQ(grid->recordRowCount(), 8);
    for (int r = 0; r < grid->recordRowCount(); ++r) {
        const int mark = grid->fieldValue(r, QStringLiteral("nakl_number")).toInt();
        // Rows 3 and 5 hold the same names in other letter case and must stay plain, like the Null
        // name of row 6 and the registration of row 7.
        const bool posting = mark == 1 || mark == 2 || mark == 4 || mark == 8;
        const CellStyle style = grid->cellStyle(r, shown);
        EXPECT_EQ(style.font.bold(), posting) << mark;
        // Comparing with posting checks both directions: the four rows must be blue and the other
        // four must not.
        EXPECT_EQ(style.foreColor == blue, posting) << mark;
    }
}

TEST_P(LogViewerTest, ClosingHidesAndTheNextShowStartsFromTheDefaultPeriod)
{
    QDate defaultFrom;
    QDate defaultTo;
    {
        auto viewer = makeViewer();
        viewer->LoadData();
        settle(*viewer);
        defaultFrom = viewer->startDate()->date();
        defaultTo = viewer->endDate()->date();
        choosePeriod(*viewer, day, day);
        // The first click on the column sorts it ascending, the second turns it to descending,
        // which is the state expected in the stored parameters below.
        emit viewer->logList()->headClick(1);
        emit viewer->logList()->headClick(1);

        // close() returns false because the window does not accept the close event; it hides and
        // lets go of its rows, but the object lives on and can be shown again.
        EXPECT_FALSE(viewer->close());
        EXPECT_TRUE(viewer->isHidden());
        EXPECT_EQ(viewer->logList()->dataSource(), nullptr);
        EXPECT_EQ(viewer->rows(), nullptr);

        viewer->show();
        viewer->LoadData();
        settle(*viewer);
        EXPECT_EQ(viewer->startDate()->date(), defaultFrom);
        EXPECT_EQ(viewer->endDate()->date(), defaultTo);
        EXPECT_EQ(viewer->logList()->recordRowCount(), kBulkRows + 8);
        // Unloaded with the program: the sort is stored.
    }
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("LogViewer!LogList.SortingColumn"), 0).toInt(), 1);
    EXPECT_TRUE(GetLocalParam(ctx(), QStringLiteral("LogViewer!LogList.SortingReverse"), false).toBool());
    // ... and read back when the window is loaded again.
    auto viewer = makeViewer();
    EXPECT_EQ(viewer->navigator()->sortingColumn(), 1);
    EXPECT_TRUE(viewer->navigator()->sortingReverse());
    viewer->LoadData();
    settle(*viewer);
    EXPECT_EQ(viewer->rows()->sort(), QStringLiteral("name_oper Desc"));
}

TEST_P(LogViewerTest, AFailedReadIsReportedOnceAndTheListStaysAsItWas)
{
    auto viewer = makeViewer();
    viewer->LoadData();
    settle(*viewer);
    choosePeriod(*viewer, day, day);
    ui().clear();
    // Renaming the table makes the next read fail while the window still holds the six rows of the
    // day.
    db().execute(QStringLiteral("alter table sys_jrn rename to sys_jrn_away"));
    viewer->Requery();
    settle(*viewer);
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(marks(*viewer), (QList<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_FALSE(ui().busy);

    db().execute(QStringLiteral("alter table sys_jrn_away rename to sys_jrn"));
    // The next good read replaces the kept rows: row 7 stands on the midnight that starts this
    // day, row 8 one second after it. The message count stays at 1, so success adds no report.
    choosePeriod(*viewer, day.addDays(1), day.addDays(1));
    EXPECT_EQ(marks(*viewer), (QList<int>{7, 8}));
    EXPECT_EQ(ui().messages.size(), 1);
}

TEST_P(LogViewerTest, TheFirstResizeAfterLoadMovesNothingAndLaterOnesMoveTheGrid)
{
    LogViewer viewer(ctx(), nullptr, database().connectionString());
    DataGrid* grid = viewer.logList();
    // The designed sizes are taken before the window is resized or shown, as all expected sizes
    // below are counted from them.
    const QRect designed = grid->geometry();
    const QSize designedWindow = viewer.size();
    // The window was left a little larger than designed; it opens so.
    const QSize left = designedWindow + QSize(100, 60);
    // The stored size is in twips while Qt works in pixels, hence the conversion.
    SetLocalParam(ctx(), QStringLiteral("LogViewer.Width"), toTwips(&viewer, left.width()));
    SetLocalParam(ctx(), QStringLiteral("LogViewer.Height"), toTwips(&viewer, left.height()));
    viewer.resize(left);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_EQ(grid->geometry(), designed);

    // One pixel of difference is allowed for rounding between twips and pixels.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    const struct {
        const char* what;
        QSize window;
        QSize grid;   // the grid's size afterwards
    } steps[] = {
        {"grown", designedWindow + QSize(200, 100), designed.size() + QSize(200, 100)},
        {"below the least width", QSize(toPixels(&viewer, 7000), designedWindow.height()), designed.size() + QSize(200, 100)},
        {"below the least height", QSize(designedWindow.width(), toPixels(&viewer, 3800)), designed.size() + QSize(200, 100)},
        {"back to the design", designedWindow, designed.size()},
    };
    for (const auto& s : steps) {
        viewer.resize(s.window);
        QCoreApplication::processEvents();
        EXPECT_TRUE(near(grid->width(), s.grid.width())) << s.what << " " << grid->width();
        EXPECT_TRUE(near(grid->height(), s.grid.height())) << s.what << " " << grid->height();
        EXPECT_EQ(grid->pos(), designed.topLeft()) << s.what;
        // The bar has to touch the lower edge of the grid after each step, also where the grid did
        // not move.
        EXPECT_EQ(viewer.barFrame()->y(), grid->y() + grid->height()) << s.what;
    }
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the tests above
// depend on this line.
ORV_ON_BOTH_ENGINES(LogViewerTest);

} // namespace
} // namespace orv::test
