/*
 * Loads a 40-row table into a shown grid through GridReqv and checks which row is on top, which is
 * current and what the recordsets hold afterwards. reload() passes the same grid and rs each time,
 * so a later load can be compared with the place an earlier one left. placeAt() sets that place;
 * firstKey() and currentKey() read it back as point numbers. The last tests work on the loaded
 * rows with GetMyFilter and SelBksCorr.
 */
#include "ui/gui/grid_requery.h"

#include "db/query_runner.h"
#include "platform/grid/data_grid.h"
#include "support/db_fixture.h"

#include <QHeaderView>
#include <QTest>

namespace orv::test {
namespace {

// Has to stay even, since the filter tests expect kPoints / 2 rows for active = 1 and for active =
// 0, and above 30, since row index 30 gets selected.
constexpr int kPoints = 40;

// A list of 40 sale points in a list grid that shows about eight rows at a time.
class GridRequeryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(isPostgres() ? QStringLiteral("create table point (point_number integer primary key, name_point citext, "
                                                   "active smallint, price double precision, opened timestamp)")
                                  : QStringLiteral("create table point (point_number integer primary key, name_point text collate nocase, "
                                                   "active integer, price real, opened datetime)"));
        // Odd numbers get active = 1, which makes 20 of 40. Padding gives "point 01" to "point
        // 40", so the pattern "point 1*" matches 10 to 19 and not 1.
        for (int i = 1; i <= kPoints; ++i)
            db().execute(QStringLiteral("insert into point values (?, ?, ?, ?, ?)"),
                         {i, QStringLiteral("point %1").arg(i, 2, 10, QLatin1Char('0')), i % 2, i * 1.5,
                          QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
        db().execute(QStringLiteral("update point set name_point=? where point_number=7"), {QStringLiteral("O'Brien's")});
        grid.addColumn(QStringLiteral("point_number"), QStringLiteral("No."));
        grid.addColumn(QStringLiteral("name_point"), QStringLiteral("Name"));
        grid.addColumn(QStringLiteral("active"), QStringLiteral("Active"))->setCheckBox(true);
        grid.addColumn(QStringLiteral("price"), QStringLiteral("Price"));
        grid.addColumn(QStringLiteral("opened"), QStringLiteral("Opened"));
        grid.addColumn(QString(), QStringLiteral("Unbound"));
        grid.setRowHeight(20);
        grid.resize(400, 8 * 20 + grid.horizontalHeader()->height() + 20);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    void TearDown() override
    {
        // The grid lets go of its rows before the recordsets are released, and the base fixture
        // goes last. GoogleTest also calls TearDown after a skipped or failed SetUp, when both
        // recordsets are still null.
        grid.setDataSource(nullptr);
        view.reset();
        rs.reset();
        DbTest::TearDown();
    }
    void reload(const QString& sort, const QString& filter = QString())
    {
        view = GridReqv(db(), grid, rs, QStringLiteral("select * from point"), filter, sort);
    }
    int keyAt(std::optional<Recordset::Bookmark> b)
    {
        // Reads through a clone, because setBookmark on rs itself would move the position the
        // tests check. b must hold a bookmark, so there has to be a row to ask for.
        auto c = rs->clone();
        c->setBookmark(*b);
        return c->value(0).toInt();
    }
    int firstKey() { return keyAt(grid.firstRow()); }
    int currentKey() { return keyAt(grid.bookmark()); }
    // Scrolls the list so that `first` is the top row and makes `current` the current row.
    void placeAt(int first, int current)
    {
        // Both arguments are point numbers while rows count from 0: placeAt(21, 25) sets row 24
        // and takes the bookmark of row 20. This needs an ascending list with no number missing.
        // The top row is set second, so scrolling to the current row cannot undo it.
        grid.setRow(current - 1);
        grid.setFirstRow(*grid.rowBookmark(first - 1));
        ASSERT_EQ(firstKey(), first);
        ASSERT_EQ(currentKey(), current);
    }

    DataGrid grid;
    RecordsetPtr rs;
    RecordsetPtr view;
};

TEST_P(GridRequeryTest, TheSameSortKeepsThePlaceAfterARowAboveWasDeleted)
{
    reload(QStringLiteral("point_number"));   // the first load shows the top
    EXPECT_EQ(firstKey(), 1);
    EXPECT_EQ(currentKey(), 1);
    placeAt(21, 25);
    // With point 5 gone, point 25 moves from row 24 to row 23. Going back to row 24 would land on
    // 26, so the checks tell a place kept by record from one kept by row number.
    db().execute(QStringLiteral("delete from point where point_number=5"));
    reload(QStringLiteral("point_number"));
    EXPECT_EQ(rs->recordCount(), kPoints - 1);
    EXPECT_EQ(firstKey(), 21);
    EXPECT_EQ(currentKey(), 25);
    EXPECT_EQ(rs->value(0).toInt(), 25);
    // The answer is a read-only view of the same rows in the same order.
    ASSERT_TRUE(view);
    EXPECT_EQ(view->recordCount(), kPoints - 1);
    EXPECT_EQ(view->lockType(), LockType::ReadOnly);
    EXPECT_EQ(view->sort(), QStringLiteral("point_number"));
}

TEST_P(GridRequeryTest, ANewSortStartsAtTheTopAndAGoneCurrentRowLandsOnTheFirst)
{
    reload(QStringLiteral("point_number"));
    placeAt(21, 25);
    reload(QStringLiteral("point_number Desc"));
    EXPECT_EQ(firstKey(), kPoints);
    EXPECT_EQ(currentKey(), kPoints);

    reload(QStringLiteral("point_number"));
    placeAt(21, 25);
    // This time the current row itself goes. The grid falls back to row 0, not to a neighbour such
    // as 24 or 26.
    db().execute(QStringLiteral("delete from point where point_number=25"));
    reload(QStringLiteral("point_number"));
    EXPECT_EQ(currentKey(), 1);
    EXPECT_EQ(grid.row(), 0);
}

// "0" and "" are no filter; the editor grid gets rows it can write.
TEST_P(GridRequeryTest, FilterTextsAndTheEditorGridsRows)
{
    reload(QStringLiteral("point_number"), QStringLiteral("(active = 1)"));
    EXPECT_EQ(rs->recordCount(), kPoints / 2);
    EXPECT_EQ(rs->lockType(), LockType::ReadOnly);
    reload(QStringLiteral("point_number"), QStringLiteral("0"));
    EXPECT_EQ(rs->recordCount(), kPoints);
    reload(QStringLiteral("point_number"), QString());
    EXPECT_EQ(rs->recordCount(), kPoints);
    // Must be set before the reload: the lock type follows this style, read-only for the list
    // above and optimistic for a floating editor.
    grid.setMarqueeStyle(MarqueeStyle::FloatingEditor);
    reload(QString());
    EXPECT_EQ(rs->lockType(), LockType::Optimistic);
}

// Rows that cannot be read fail by name; the grid keeps the rows it had.
TEST_P(GridRequeryTest, UnreadableRowsFailByNameAndTheGridKeepsItsRows)
{
    reload(QStringLiteral("point_number"));
    Recordset* before = rs.get();
    try {
        view = GridReqv(db(), grid, rs, QStringLiteral("select * from no_such_table"), QString(), QString());
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(e.procedure(), QStringLiteral("GridReqv"));
    }
    EXPECT_EQ(rs.get(), before);
    EXPECT_EQ(grid.dataSource(), before);
}

// The filter bar's texts per column kind; typed text never turns into filter syntax.
TEST_P(GridRequeryTest, FilterBarPerColumnKind)
{
    reload(QStringLiteral("point_number"));
    EXPECT_EQ(GetMyFilter(grid), QString());   // the bar is hidden
    grid.setFilterBar(true);
    // A whole-number column takes the leading digits, so "12abc" gives 12 and "abc" gives 0. The
    // check box column gives 1 for "Yes", 0 for "no" and "Yes or No". A name is wrapped in
    // asterisks unless it brings its own. The parts follow column order, not typing order.
    const struct {
        QList<std::pair<int, const char*>> typed;   // column, text
        const char* filter;
        int rows;
    } cases[] = {
        {{}, "", kPoints},
        {{{1, "ab"}, {0, "5"}}, "(point_number = 5) AND (name_point LIKE '*ab*')", 0},
        {{{1, "point 1*"}}, "(name_point LIKE 'point 1*')", 10},
        {{{0, "12abc"}}, "(point_number = 12)", 1},
        {{{0, "abc"}}, "(point_number = 0)", 0},
        {{{2, "Yes"}}, "(active = 1)", kPoints / 2},
        {{{2, "no"}}, "(active = 0)", kPoints / 2},
        {{{2, "Yes or No"}}, "(active = 0)", kPoints / 2},
        {{{3, "3"}, {4, "2024"}, {5, "x"}}, "", kPoints},   // decimal, date and unbound columns add nothing
        {{{1, "  "}}, "", kPoints},
        {{{1, "O'Brien"}}, "(name_point LIKE '*O''Brien*')", 1},
        {{{1, "' or 1=1 or name_point LIKE '"}}, "(name_point LIKE '*'' or 1=1 or name_point LIKE ''*')", 0},
    };
    for (const auto& c : cases) {
        // Texts stay in the bar between cases, so the columns are emptied first.
        for (int col = 0; col < grid.columnCount(); ++col)
            grid.setFilterText(col, QString());
        for (const auto& [col, text] : c.typed)
            grid.setFilterText(col, QString::fromUtf8(text));
        const QString filter = GetMyFilter(grid);
        EXPECT_EQ(filter, QString::fromUtf8(c.filter));
        auto rows = rs->clone();
        rows->setFilter(filter);
        // Running the filter proves more than comparing its text: if the quotes in the "or 1=1"
        // case ended the string, 40 rows would pass instead of 0.
        EXPECT_EQ(rows->recordCount(), c.rows) << c.filter;
    }
}

// The selected rows are selected again in their order, the last of them current.
TEST_P(GridRequeryTest, SelectedRowsAgainAndTheLastCurrent)
{
    reload(QStringLiteral("point_number"));
    grid.setMultiSelect(MultiSelect::Extended);
    grid.setRow(10);
    SelBksCorr(grid);
    EXPECT_EQ(grid.row(), 10);   // nothing selected: the current row stays
    const auto b = [&](int row) { return *grid.rowBookmark(row); };
    // The order 5, 2, 30, 3 is not the row order. Sorting would make 30 the last one, while the
    // current row must become 3.
    grid.addSelBookmark(b(5));
    grid.addSelBookmark(b(2));
    grid.addSelBookmark(b(30));
    grid.addSelBookmark(b(3));
    SelBksCorr(grid);
    EXPECT_EQ(grid.selBookmarks(), (QList<Recordset::Bookmark>{b(5), b(2), b(30), b(3)}));
    EXPECT_EQ(grid.row(), 3);
    for (int row : {2, 3, 5, 30})
        EXPECT_TRUE(grid.isSelected(row)) << row;
}

ORV_ON_BOTH_ENGINES(GridRequeryTest);

} // namespace
} // namespace orv::test
