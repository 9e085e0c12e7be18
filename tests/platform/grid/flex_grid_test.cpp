/*
 * Drives a FlexGrid in a real exposed window and checks what it shows, how it sizes, merges and
 * edits, and which moves it allows. Most tests fill the grid through showSheet, which puts column
 * numbers in row 0 and row numbers in column 0, so sheet data begins at cell (1, 1); the others
 * set rows, columns and texts directly. The fixture listens to the move signals from SetUp on and
 * logs them in two lists, which the move test compares with the exact sequence it caused.
 */
#include "platform/grid/flex_grid.h"

#include "import/fixture_files.h"
#include "import/xls_sheet.h"
#include "platform/grid/flex_sheet.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<FlexGrid>();
        grid->resize(600, 300);
        grid->show();
        // A fatal failure here keeps the test body from running, so clicks and geometry checks are
        // not tried on a window that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        // The handler answers through the cancel reference and logs the target cell even when it
        // refuses it. Thus asked holds every offer, while moved holds the moves that went through.
        QObject::connect(grid.get(), &FlexGrid::beforeRowColChange, [this](int, int, int newRow, int newCol, bool& cancel) {
            cancel = newCol == refusedCol;
            asked << QStringLiteral("%1,%2").arg(newRow).arg(newCol);
        });
        QObject::connect(grid.get(), &FlexGrid::afterRowColChange,
                         [this](int, int, int newRow, int newCol) { moved << QStringLiteral("%1,%2").arg(newRow).arg(newCol); });
    }
    // Reads from row 0 and column 0, so expected tables must include the number row and number
    // column.
    QList<QStringList> texts() const
    {
        QList<QStringList> out;
        for (int r = 0; r < grid->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->cols(); ++c)
                row << grid->text(r, c);
            out << row;
        }
        return out;
    }
    // The point is in viewport coordinates, so clicks using it must be sent to grid->viewport()
    // and not to the grid itself.
    QPoint centre(int row, int col) const { return grid->visualRect(grid->flexModel()->index(row, col)).center(); }

    std::unique_ptr<FlexGrid> grid;
    // No column has index -1, so all moves are accepted until a test sets this.
    int refusedCol = -1;
    QStringList asked;
    QStringList moved;
};

// The numbered sheet of each fixture: column numbers over the sheet, row numbers before it.
TEST_F(FlexGridTest, ASheetShowsItsCellTextsUnderColumnNumbersBesideRowNumbers)
{
    // Row 6 is blank yet keeps its place and number, so "Last" stays at 7. Spaces around "padded"
    // survive, and "12,50" stays as typed while the 12.5 above it has a point.
    const QList<QStringList> cells = {
        {"", "1", "2", "3", "4"},
        {"1", "Merged header", "", "", "Заголовок"},
        {"2", "Text", "Число", "Дробь", "Дата"},
        {"3", "Молоко 1 л", "42", "12.5", "15.03.2024"},
        {"4", "  padded  ", "-7", "-3.25", "15.03.2024 14:30:05"},
        {"5", "12,50", "1234567", "0.3", "08:05:00"},
        {"6", "", "", "", ""},
        {"7", "Last", "0", "1e+20", "end"},
    };
    const QList<QStringList> prices = {
        {"", "1", "2", "3", "4", "5", "6", "7", "8"},
        {"1", "Прайс-лист ООО «Поставщик»", "", "", "", "", "", "", ""},
        {"2", "", "", "", "", "", "", "", ""},
        {"3", "Категория", "Наименование", "Ед. изм.", "Артикул", "Штрих-код", "Цена закупки", "Цена", "Кол-во"},
        {"4", "Молочные", "Молоко 1 л", "шт", "M-1", "4820000000011", "30", "40", "10"},
        {"5", "", "Кефир 0,5 л", "шт", "K-05", "4820000000035, 4820000000042", "25,50", "35", "6"},
        {"6", "Чай", "O'Hara tea", "пачка", "", "4820000000059", "80", "100", "5"},
        {"7", "", "Сыр", "кг", "S-1", "4820000000035", "300", "420", "2.5"},
        {"8", "", "", "", "", "", "", "", ""},
        {"9", "Хлеб", "Батон", "", "B-1", "", "n/a", "22", ""},
    };
    // Both sheets go into the same grid, so the second showing must also replace the size and
    // texts of the first: 8 by 5 cells become 10 by 9, numbers included.
    for (const auto& [file, expected] : QList<QPair<QString, QList<QStringList>>>{{"cells.xls", cells}, {"price_sheet.xls", prices}}) {
        SCOPED_TRACE(file.toStdString());
        showSheet(*grid, readXlsSheet(importFixture(file)).rows, {});
        EXPECT_EQ(texts(), expected);
    }
}

TEST_F(FlexGridTest, ShowingAndLayingOutAgainKeepsOneColumnOfRowNumbers)
{
    const QList<QStringList> sheet = {{"a", "b"}, {"c", "d"}};
    SheetLayout layout;
    // Repeating matters because a number column added on each pass would show up as growth: two
    // data columns plus one of numbers must still be 3 after the third pass.
    for (int pass = 0; pass < 3; ++pass) {
        showSheet(*grid, sheet, layout);
        layoutSheet(*grid, layout);
    }
    ASSERT_EQ(grid->cols(), 3);
    EXPECT_EQ(texts(), (QList<QStringList>{{"", "1", "2"}, {"1", "a", "b"}, {"2", "c", "d"}}));
    // A row inserted under the heading keeps the numbers with their rows; a new layout numbers
    // the grid's rows again.
    grid->insertRow(1);
    // Inserting at 1 pushes "a" and its number down to row 2, and the new row has an empty number
    // until layoutSheet runs.
    EXPECT_EQ(grid->text(2, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->text(1, 0), QString());
    layoutSheet(*grid, layout);
    EXPECT_EQ(grid->cols(), 3);
    EXPECT_EQ(grid->text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->text(3, 0), QStringLiteral("3"));
}

TEST_F(FlexGridTest, WidthRules)
{
    SheetLayout layout;
    layout.numberColumnWidth = 40;
    layout.autoSize = true;
    // 200 wide letters need far more than half the grid, so this column meets the upper limit
    // while "short" stays below it.
    const QString wide(200, QLatin1Char('W'));
    showSheet(*grid, {{"short", wide, "x"}}, layout);
    // The number column takes its width from the layout even though autoSize is on.
    EXPECT_EQ(grid->colWidth(0), 40);
    // Fitted to the text; never wider than half the grid.
    EXPECT_GE(grid->colWidth(1), grid->fontMetrics().horizontalAdvance(QStringLiteral("short")));
    EXPECT_LT(grid->colWidth(1), grid->width() / 2);
    EXPECT_EQ(grid->colWidth(2), grid->width() / 2);
    // Without fitting a column keeps its width, and is still held to half the grid.
    grid->setColWidth(3, grid->width());
    layout.autoSize = false;
    layoutSheet(*grid, layout);
    EXPECT_EQ(grid->colWidth(3), grid->width() / 2);
}

TEST_F(FlexGridTest, MovesAreOfferedFirstAndMayBeRefused)
{
    showSheet(*grid, {{"a", "b", "c"}, {"d", "e", "f"}}, {});
    // Done before refusedCol is set, so it succeeds and becomes the first entry in both lists.
    ASSERT_TRUE(grid->setCurrentCell(1, 1));
    refusedCol = 2;
    // By a call, a key and a click: the refused column is never reached.
    EXPECT_FALSE(grid->setCurrentCell(1, 2));
    QTest::keyClick(grid.get(), Qt::Key_Right);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 2));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 1);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(grid->row(), 2);
    // Going from column 1 to column 3 passes over the refused column; the handler judges the
    // destination alone, so the move is accepted.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(1, 3));
    EXPECT_EQ(grid->col(), 3);
    // The two "1,2" entries are the call and the right key, and "2,2" is the click. These three
    // were offered and refused, so they are missing from moved.
    EXPECT_EQ(asked, (QStringList{"1,1", "1,2", "1,2", "2,2", "2,1", "1,3"}));
    EXPECT_EQ(moved, (QStringList{"1,1", "2,1", "1,3"}));
    // Headings are never current: a key up from the first row stays there.
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid.get(), Qt::Key_Up);
    EXPECT_EQ(grid->row(), 1);
    // The handler still refuses just column 2, so it is not what turns down row 0 and column 0
    // here.
    EXPECT_FALSE(grid->setCurrentCell(0, 1));
    EXPECT_FALSE(grid->setCurrentCell(1, 0));
}

TEST_F(FlexGridTest, TheRowNumbersMayScrollAndBeCurrent)
{
    SheetLayout layout;
    // With no fixed columns, column 0 still carries the row numbers but behaves as an ordinary
    // column.
    layout.fixedCols = 0;
    showSheet(*grid, {{"a"}, {"b"}}, layout);
    EXPECT_TRUE(grid->setCurrentCell(2, 0));
    EXPECT_EQ(grid->col(), 0);
}

TEST_F(FlexGridTest, AfterScrollTellsTheFirstRowInView)
{
    QList<QStringList> many;
    // 200 rows are much taller than the 300 pixel window, which gives the vertical bar a range to
    // move in.
    for (int r = 0; r < 200; ++r)
        many << QStringList{QString::number(r)};
    showSheet(*grid, many, {});
    QList<int> tops;
    QObject::connect(grid.get(), &FlexGrid::afterScroll, [&](int, int, int newTop, int) { tops << newTop; });
    grid->verticalScrollBar()->setValue(grid->rowHeightOf(5) * 10);
    // Must be fatal, since last() may not be called on an empty list.
    ASSERT_FALSE(tops.isEmpty());
    // Row 1 is the first row below the heading, so any greater value shows that the view has
    // scrolled; the exact row is left open.
    EXPECT_GT(tops.last(), 1);
    EXPECT_EQ(tops.last(), grid->topRow());
}

TEST_F(FlexGridTest, ColoursMarksAndMerges)
{
    grid->setRows(4);
    grid->setCols(4);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setTexts({{"h", "h", "x", "x"}, {"n", "a", "a", "b"}, {"n", "", "", "b"}, {"m", "c", "c", "c"}});
    grid->setMergeRow(0, true);
    grid->setMergeRow(2, true);
    grid->setMergeRow(3, true);
    grid->setMergeCol(0, true);
    grid->setMergeCol(3, true);
    // The merge flags are set first and the runs are then worked out here from the texts present.
    grid->mergeNow();
    // Columns take their runs first; rows merge what is left; empty texts and the line between
    // headings and cells never merge.
    EXPECT_EQ(grid->spanOfCol(0, 0), 2);
    // spanOfCol counts the columns a cell covers and spanOfRow the rows. Row 3 reads m, c, c, c,
    // so the cell at column 1 covers 3 columns; row 1 has no merge flag, so its two "a" cells stay
    // apart.
    EXPECT_EQ(grid->spanOfCol(0, 2), 2);
    EXPECT_EQ(grid->spanOfRow(1, 0), 2);
    EXPECT_EQ(grid->spanOfRow(1, 3), 2);
    EXPECT_EQ(grid->spanOfCol(1, 1), 1);
    EXPECT_EQ(grid->spanOfCol(2, 1), 1);
    EXPECT_EQ(grid->spanOfCol(3, 1), 3);
    EXPECT_EQ(grid->spanOfRow(0, 0), 1);

    // Both corners belong to the range: (2, 2) turns yellow, while (3, 3) has no colour of its own
    // and returns an invalid QColor.
    grid->setRangeBackColor(1, 1, 2, 2, Qt::yellow);
    grid->setRangeMark(1, 1, 3, 3, FlexItalic, true);
    // Marks are kept per cell and independently of each other: clearing italic here leaves it on
    // (3, 3), and bold can be set on the same cell afterwards.
    grid->setMark(2, 2, FlexItalic, false);
    grid->setMark(2, 2, FlexBold, true);
    EXPECT_EQ(grid->cellBackColor(2, 2), QColor(Qt::yellow));
    EXPECT_FALSE(grid->cellBackColor(3, 3).isValid());
    EXPECT_TRUE(grid->hasMark(3, 3, FlexItalic));
    EXPECT_FALSE(grid->hasMark(2, 2, FlexItalic));
    EXPECT_TRUE(grid->hasMark(2, 2, FlexBold));
    // Outside the grid nothing is taken and nothing reads.
    grid->setText(9, 9, QStringLiteral("lost"));
    EXPECT_EQ(grid->text(9, 9), QString());
}

TEST_F(FlexGridTest, AnEditableCellEditsWithTheComboListAndTellsTheEnd)
{
    showSheet(*grid, {{"a", "b"}}, {});
    QList<QPair<int, int>> edits;
    QObject::connect(grid.get(), &FlexGrid::afterEdit, [&](int row, int col) { edits << qMakePair(row, col); });
    grid->setEditable(true);
    grid->setComboList({"Not Selected", "Category", "Goods Item"});
    grid->setCurrentCell(1, 2);
    // Making the cell current is enough to open the editor; no key or click is sent before the
    // combo box is looked up.
    auto* combo = grid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // test emits it to stand for the pick.
    emit combo->activated(2);
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("Goods Item"));
    EXPECT_EQ(edits, (QList<QPair<int, int>>{{1, 2}}));
}

} // namespace
} // namespace orv::test

namespace orv::test {
namespace {

// The heading row stays over its columns: after the columns are sized to what they hold, each
// heading cell is as wide as its column and stands where the column does, also scrolled.
TEST_F(FlexGridTest, TheHeadingRowFollowsTheColumnsWhenTheyAreSizedToTheirTexts)
{
    FlexGrid& g = *grid;
    g.setCols(6);
    g.setFixedCols(1);
    g.setRows(1);
    g.setFixedRows(1);
    for (int c = 1; c < 6; ++c)
        g.setText(0, c, QStringLiteral("H%1").arg(c));
    for (int r = 1; r < 40; ++r) {
        // The row must exist before its texts are set, because texts outside the grid are dropped.
        g.setRows(r + 1);
        // Lengths run from 17 letters in column 1 to 45 in column 5, so each column needs its own
        // width and together they exceed the window, leaving something to scroll.
        for (int c = 1; c < 6; ++c)
            g.setText(r, c, QString(10 + 7 * c, QLatin1Char('W')));
    }
    g.setMergeCol(1, true);
    g.mergeNow();
    g.autoSizeCols(0, g.cols() - 1);
    // Lets pending layout events run before geometry is compared.
    QCoreApplication::processEvents();
    const auto check = [&] {
        QTableView* top = nullptr;
        // The heading view is recognised by shape among the grid's direct child tables: visible,
        // under half the grid's height and over half its width.
        for (QTableView* v : g.findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly))
            if (v->isVisible() && v->geometry().height() < g.height() / 2 && v->geometry().width() > g.width() / 2)
                top = v;
        // Inside the lambda a fatal failure returns from check alone; the test itself goes on.
        ASSERT_NE(top, nullptr);
        for (int c = 1; c < g.cols(); ++c) {
            EXPECT_EQ(top->columnWidth(c), g.colWidth(c)) << c;
            EXPECT_EQ(top->columnViewportPosition(c), g.columnViewportPosition(c)) << c;
        }
    };
    check();
    // At the far end the column positions have shifted, so the second check fails if the heading
    // view does not scroll along with the cells.
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    check();
}

} // namespace
} // namespace orv::test
