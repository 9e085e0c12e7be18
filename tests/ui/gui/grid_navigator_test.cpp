/*
 * Drives the navigator of a grid through its bar, its record-number and find boxes, heading clicks
 * and mouse clicks, and checks where the recordset and the grid end up. A test calls makeGrid,
 * which builds grid, frame and navigator, and then bind, which opens a recordset for the grid and
 * hands a clone of it to the navigator. Current record and grid row are read separately, since one
 * can move without the other. The navigator stores its settings for the next opening, so some
 * tests destroy it and build a second one on the same window.
 */
#include "ui/gui/grid_navigator.h"

#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/color_work.h"
#include "ui/gui/palette_colors.h"
#include "support/db_fixture.h"
#include "workstation/local_params.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv::test {
namespace {

// Some expectations spell the number out, such as the box text "20" and the search for "ab 20", so
// a change here has to be carried over to them.
constexpr int kRows = 20;

// A window with a grid over twenty goods lines and the frame the navigator's bar goes into.
// Every fourth name holds "ab", the seventh an apostrophe; prices step by 0.5 from 1.
class GridNavigatorTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The name compares without regard to letter case on both engines; the find test types
        // "o'brien" for "O'Brien's tea".
        db().execute(isPostgres() ? QStringLiteral("create table goods (num integer primary key, name citext, kol integer, "
                                                   "price double precision, articul citext)")
                                  : QStringLiteral("create table goods (num integer primary key, name text collate nocase, kol integer, "
                                                   "price real, articul text)"));
        // Row 4, for example, is "item ab 4" with kol 28 % 5 = 3, price 2.5 and article "ART-104".
        // The keys run from 1 without gaps, so in key order a row's index is its key minus one.
        for (int i = 1; i <= kRows; ++i)
            db().execute(QStringLiteral("insert into goods values (?, ?, ?, ?, ?)"),
                         {i, i % 4 == 0 ? QStringLiteral("item ab %1").arg(i) : QStringLiteral("item a %1").arg(i), (i * 7) % 5,
                          1 + (i - 1) * 0.5, QStringLiteral("ART-%1").arg(100 + i)});
        // Key 7 is not a multiple of 4, so this replaces an "item a" name and leaves the five "ab"
        // rows as they are.
        db().execute(QStringLiteral("update goods set name=? where num=7"), {QStringLiteral("O'Brien's tea")});
        window.setObjectName(QStringLiteral("goods_window"));
        window.resize(700, 400);
        // Installs an empty layout on the window; makeGrid adds the grid and the frame to it.
        new QVBoxLayout(&window);
    }
    void TearDown() override
    {
        // The navigator works on the grid and the recordsets, so it goes first. Then the grid lets
        // go of its source, and only after that are the recordsets destroyed. The grid itself
        // belongs to the window.
        navigator.reset();
        if (grid)
            grid->setDataSource(nullptr);
        clone.reset();
        rs.reset();
        DbTest::TearDown();
    }
    // A grid named `name` on the window; an editor grid edits in place.
    void makeGrid(const QString& name, bool editor)
    {
        // Each call makes a new grid and points the members at it. An earlier grid remains a child
        // of the window unless the test deletes it.
        grid = new DataGrid(&window);
        grid->setObjectName(name);
        if (editor)
            grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        // Four columns, 0 to 3. The article is in the table and in the recordset but has no column
        // here.
        for (const char* f : {"num", "name", "kol", "price"})
            grid->addColumn(QString::fromLatin1(f), QString::fromLatin1(f));
        grid->setRowHeight(18);
        frame = new QWidget(&window);
        window.layout()->addWidget(grid);
        window.layout()->addWidget(frame);
        navigator = std::make_unique<GridNavigator>(ctx());
        // Called once the grid has its name, its style and its columns: the stored filter-bar
        // parameter contains the grid's name, and an editor grid gets its selector column after
        // these four.
        navigator->NavigatorCreate(grid, frame);
        window.show();
        window.activateWindow();
        // Focus and typed keys need an active window. A failure here returns from makeGrid only,
        // not from the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void bind(const QString& sql = QStringLiteral("select * from goods order by num"))
    {
        // The next line destroys the recordset the grid may still point to, so the grid is
        // detached first.
        grid->setDataSource(nullptr);
        rs = std::make_unique<Recordset>();
        rs->open(db(), sql);
        grid->setDataSource(rs.get());
        // The grid shows rs and the navigator gets the clone; the filter test checks that both end
        // up with the same filter.
        clone = rs->clone();
        navigator->NavigatorRequery(clone.get());
    }
    // The key at the recordset's position, or -1 when it stands before the first or after the last
    // record.
    int currentKey() const { return rs->eof() || rs->bof() ? -1 : rs->value(QStringLiteral("num")).toInt(); }
    // The key in the grid's current row, or -1 without one. It differs from currentKey when the
    // grid has not followed the recordset.
    int gridKey() const { return grid->row() < 0 ? -1 : grid->cellValue(grid->row(), 0).toInt(); }
    QList<int> keysInOrder() const
    {
        QList<int> keys;
        for (int r = 0; r < grid->recordRowCount(); ++r)
            keys << grid->cellValue(r, 0).toInt();
        return keys;
    }
    QList<int> selectedKeys() const
    {
        QList<int> keys;
        // Steps through the bookmarks on a clone of its own, so reading the selection does not
        // move the current record.
        auto c = rs->clone();
        for (const auto b : grid->selBookmarks()) {
            c->setBookmark(b);
            keys << c->value(QStringLiteral("num")).toInt();
        }
        return keys;
    }
    void typeRecordNumber(const QString& text)
    {
        QLineEdit* box = navigator->recordNumberBox();
        box->setFocus();
        // The first key typed replaces the old text. Every further key is a change of its own, so
        // "12" passes through "1".
        box->selectAll();
        // keyClicks with an empty text sends nothing, so emptying the box takes a real Delete.
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    void click(NavigatorCommand command) { navigator->action(command)->trigger(); }
    // In viewport coordinates, as the mouse events need them; the row has to be scrolled into
    // view.
    QPoint cellCentre(int row, int column) const
    {
        return {grid->columnViewportPosition(column) + grid->columnWidth(column) / 2, grid->rowViewportPosition(row) + grid->rowHeight() / 2};
    }

    QWidget window;
    DataGrid* grid = nullptr;
    QWidget* frame = nullptr;
    std::unique_ptr<GridNavigator> navigator;
    RecordsetPtr rs;
    RecordsetPtr clone;
};

TEST_P(GridNavigatorTest, BarCommandsAndTheRecordNumberBoxMoveOnlyOnceARecordsetIsTaken)
{
    makeGrid(QStringLiteral("list_goods"), false);
    // Bound to the grid, but not yet given to the navigator.
    rs = std::make_unique<Recordset>();
    rs->open(db(), QStringLiteral("select * from goods order by num"));
    grid->setDataSource(rs.get());
    // Record 5 is neither first nor last, so any of the four commands would show if it moved.
    rs->setAbsolutePosition(5);
    // Moves the grid's current row to the record the recordset now stands on.
    grid->followRecordset();
    for (auto command : {NavigatorCommand::MoveFirst, NavigatorCommand::MoveLast, NavigatorCommand::MoveNext, NavigatorCommand::MovePrevious})
        click(command);
    typeRecordNumber(QStringLiteral("12"));
    EXPECT_EQ(currentKey(), 5);

    clone = rs->clone();
    // From here on the same commands must work; this call is what makes the difference.
    navigator->NavigatorRequery(clone.get());
    // Each step starts where the one before it ended, so the order counts: "previous" gives 19
    // because the list stood on 20. A number too large goes to the last record and corrects the
    // box to "20", while "0" and "ab" move nothing and stay as typed.
    const struct {
        const char* what;
        // Without a command the step types into the record-number box.
        std::optional<NavigatorCommand> command;
        QString typed;
        int key;        // the current record afterwards
        QString shown;  // the record-number box afterwards
    } steps[] = {
        {"first", NavigatorCommand::MoveFirst, {}, 1, "1"},
        {"previous on the first", NavigatorCommand::MovePrevious, {}, 1, "1"},
        {"next", NavigatorCommand::MoveNext, {}, 2, "2"},
        {"last", NavigatorCommand::MoveLast, {}, kRows, "20"},
        {"next on the last", NavigatorCommand::MoveNext, {}, kRows, "20"},
        {"previous", NavigatorCommand::MovePrevious, {}, kRows - 1, "19"},
        {"digits then letters", std::nullopt, QStringLiteral("12ab"), 12, "12ab"},
        {"beyond the count", std::nullopt, QStringLiteral("99"), kRows, "20"},
        {"zero", std::nullopt, QStringLiteral("0"), kRows, "0"},
        {"letters", std::nullopt, QStringLiteral("ab"), kRows, "ab"},
        {"empty", std::nullopt, QString(), kRows, ""},
        {"a plain number", std::nullopt, QStringLiteral("3"), 3, "3"},
    };
    for (const auto& s : steps) {
        if (s.command)
            click(*s.command);
        else
            typeRecordNumber(s.typed);
        EXPECT_EQ(currentKey(), s.key) << s.what;
        EXPECT_EQ(gridKey(), s.key) << s.what;
        EXPECT_EQ(navigator->recordNumberBox()->text(), s.shown) << s.what;
    }

    // One change the editor asks to pass over is passed over, and only one.
    navigator->dontRecordNumberUpdate = true;
    // One digit typed over the selected text is one change, so the "8" uses the flag up and the
    // "9" moves again. With two digits the second would already move.
    typeRecordNumber(QStringLiteral("8"));
    EXPECT_EQ(currentKey(), 3);
    typeRecordNumber(QStringLiteral("9"));
    EXPECT_EQ(currentKey(), 9);
}

TEST_P(GridNavigatorTest, AnEmptyListAddsNothingAndDisablesTheRecordNumber)
{
    makeGrid(QStringLiteral("list_goods"), false);
    grid->setAllowAddNew(true);
    bind(QStringLiteral("select * from goods where num < 0"));
    // The button is enabled because the grid allows adding, yet the click on an empty list must
    // neither add a record nor leave one being edited.
    EXPECT_TRUE(navigator->action(NavigatorCommand::NewRecord)->isEnabled());
    click(NavigatorCommand::NewRecord);
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_EQ(rs->editMode(), EditMode::None);
    // The next row change tells the box there is nothing to number.
    bind();
    click(NavigatorCommand::MoveLast);
    EXPECT_TRUE(navigator->recordNumberBox()->isEnabled());
    EXPECT_EQ(navigator->recordNumberBox()->text(), QStringLiteral("20"));
    bind(QStringLiteral("select * from goods where num < 0"));
    // An empty grid has no row to move to, so the signal is raised by hand, with -1 for no row and
    // no column.
    emit grid->rowColChange(-1, -1);
    EXPECT_FALSE(navigator->recordNumberBox()->isEnabled());
}

TEST_P(GridNavigatorTest, HeadingClicksSortUpThenDownKeepingTheCurrentRecord)
{
    makeGrid(QStringLiteral("list_goods"), false);
    bind();
    const auto kolInOrder = [&] {
        QList<int> kol;
        for (int r = 0; r < grid->recordRowCount(); ++r)
            kol << grid->cellValue(r, 2).toInt();
        return kol;
    };
    // Worked out from the formula in SetUp: 7 * i % 5 gives each of 0 to 4 four times over 20
    // rows. Rows with equal kol may come in any order, which is why values are compared and not
    // keys.
    QList<int> ascending;
    for (int i = 1; i <= kRows; ++i)
        ascending << (i * 7) % 5;
    std::sort(ascending.begin(), ascending.end());
    QList<int> descending(ascending.rbegin(), ascending.rend());

    // Without sorting switched on a click changes nothing, nor does a requery.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->columnViewportPosition(2) + 5, grid->horizontalHeader()->height() / 2));
    navigator->NavigatorRequery(clone.get());
    // Neither the mouse click on the kol heading nor the requery has sorted anything, as
    // sortEnable is still off.
    EXPECT_EQ(rs->sort(), QString());

    navigator->sortEnable = true;
    // Record 6 is the one that has to stay current through every sort that follows.
    rs->setAbsolutePosition(6);
    grid->followRecordset();
    // A second click on the same heading turns the order round, and another column starts upwards
    // again. The text for upwards ends in a blank, which the comparison includes.
    const struct {
        int column;
        QString sort;
    } clicks[] = {
        {2, QStringLiteral("kol ")},
        {2, QStringLiteral("kol Desc")},
        {1, QStringLiteral("name ")},
        {2, QStringLiteral("kol ")},
    };
    for (const auto& c : clicks) {
        emit grid->headClick(c.column);
        EXPECT_EQ(rs->sort(), c.sort) << c.column;
        EXPECT_EQ(gridKey(), 6) << c.sort.toStdString();
        EXPECT_TRUE(grid->column(c.column)->headingBold());
    }
    EXPECT_EQ(kolInOrder(), ascending);
    // The last click of the table left kol sorted upwards, so this one turns it downwards.
    emit grid->headClick(2);
    EXPECT_EQ(kolInOrder(), descending);

    // The sort outlives a requery, with further keys after it.
    navigator->sortingExtension = QStringLiteral("name");
    // Opens a new recordset, which has no sort of its own; the order and the further key after the
    // comma come from the navigator.
    bind();
    EXPECT_EQ(rs->sort(), QStringLiteral("kol Desc, name"));
    navigator->setSortingReverse(false);
    navigator->Sort();
    // Only the direction has changed; the blank left by the empty direction now stands before the
    // comma.
    EXPECT_EQ(rs->sort(), QStringLiteral("kol , name"));
}

TEST_P(GridNavigatorTest, TheFilterBarIsStoredForListGridsOnlyAndFiltersBothRecordsets)
{
    makeGrid(QStringLiteral("list_goods"), false);
    bind();
    // Made of the window's name, ">", the grid's name and "!FilterBar", so grids of other names
    // keep separate settings.
    const QString param = navigator->filterBarParamName();
    EXPECT_EQ(param, QStringLiteral("goods_window>list_goods!FilterBar"));
    QAction* filter = navigator->action(NavigatorCommand::Filter);
    ASSERT_TRUE(filter->isVisible());
    EXPECT_FALSE(filter->isChecked());

    click(NavigatorCommand::Filter);
    EXPECT_TRUE(grid->filterBar());
    EXPECT_TRUE(filter->isChecked());
    grid->setFilterText(1, QStringLiteral("O'Brien"));   // the change itself raises the filter change
    // The apostrophe must be taken as part of the text: just the renamed row 7 is left.
    EXPECT_EQ(keysInOrder(), QList<int>{7});
    EXPECT_EQ(clone->filter(), rs->filter());
    EXPECT_EQ(clone->recordCount(), 1);
    // Hiding takes the filter off both, showing applies the text still there.
    click(NavigatorCommand::Filter);
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_EQ(clone->recordCount(), kRows);
    click(NavigatorCommand::Filter);
    // The filter text was kept while the bar was hidden, so the one matching row is back without
    // typing.
    EXPECT_EQ(rs->recordCount(), 1);

    // Closed with the bar shown, the list opens with it shown again.
    navigator.reset();
    EXPECT_TRUE(GetLocalParam(ctx(), param, false).toBool());
    // Deleting both also takes them out of the window's layout. The new grid has the same name and
    // therefore finds the same stored parameter.
    delete grid;
    delete frame;
    makeGrid(QStringLiteral("list_goods"), false);
    // No bind() before this: the bar is already shown when makeGrid is done.
    EXPECT_TRUE(grid->filterBar());
    EXPECT_TRUE(navigator->action(NavigatorCommand::Filter)->isChecked());

    // An editor grid has no Filter button and never stores the bar.
    makeGrid(QStringLiteral("perech"), true);
    EXPECT_FALSE(navigator->action(NavigatorCommand::Filter)->isVisible());
    // The name is asked for first, because the navigator is gone when the parameter is read.
    const QString editorParam = navigator->filterBarParamName();
    navigator.reset();
    // Getting the default back means nothing was stored under this name, not even a false.
    EXPECT_EQ(GetLocalParam(ctx(), editorParam, QStringLiteral("none")).toString(), QStringLiteral("none"));
}

TEST_P(GridNavigatorTest, TheFindBoxSearchesTheCurrentColumnAsTheUserTypes)
{
    makeGrid(QStringLiteral("lines"), true);
    bind();
    QLineEdit* box = navigator->findBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), navigator->findPrompt());
    // A place in the middle, so a move caused by the focus alone would be noticed.
    rs->setAbsolutePosition(10);
    grid->followRecordset();
    // The search looks in the grid's current column; 1 is the name.
    grid->setCol(1);
    // Entering and leaving the box swaps the prompt and never moves.
    box->setFocus();
    EXPECT_EQ(box->text(), QString());
    grid->setFocus();
    EXPECT_EQ(box->text(), navigator->findPrompt());
    EXPECT_EQ(currentKey(), 10);

    // The cases run on from one another. "zzz" finds nothing and stays on 7 from the case before
    // it, and "x" stays on 1. "2,5" in the price column means 2.5 = 1 + 3 * 0.5, which is row 4;
    // in kol it searches for 2, first met in row 1 (7 % 5).
    const struct {
        int column;
        const char* typed;    // typed into the emptied box, key after key
        bool next;            // then "Find Next"
        int key;
    } cases[] = {
        {1, "a", false, 1},            // every keystroke searches from the top
        {1, "ab", false, 4},
        {1, "ab", true, 8},
        {1, "o'brien", false, 7},      // an apostrophe searches for itself
        {1, "zzz", false, 7},          // no match: the row where the search began
        {3, "2,5", false, 4},          // a double field takes the comma as the decimal point
        {2, "2,5", false, 1},          // any other number field searches for the leading number
        {0, "x", false, 1},            // letters in a number field find nothing
    };
    for (const auto& c : cases) {
        grid->setCol(c.column);
        box->setFocus();
        // Entering the box removes only the prompt. From the second case on it still has the focus
        // and the last text, which has to be cleared here.
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        if (c.next)
            click(NavigatorCommand::FindNext);
        EXPECT_EQ(currentKey(), c.key) << c.typed;
        EXPECT_EQ(gridKey(), c.key) << c.typed;
        // The row found becomes the only one selected, even though the case before selected
        // another.
        EXPECT_EQ(selectedKeys(), QList<int>{c.key}) << c.typed;
        // The search moves the grid's row while the user types; focus and cursor must stay at the
        // end of the text, or the next key would go astray.
        EXPECT_TRUE(box->hasFocus()) << c.typed;
        EXPECT_EQ(box->cursorPosition(), box->text().size()) << c.typed;
    }

    // "Find Next" on the last match wraps to the first; with one match it stays.
    grid->setCol(1);
    box->clear();
    // Row 20 is the only name that contains this, so Find Next has nowhere else to go.
    QTest::keyClicks(box, QStringLiteral("ab 20"));
    EXPECT_EQ(currentKey(), 20);
    click(NavigatorCommand::FindNext);
    EXPECT_EQ(currentKey(), 20);
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ab"));
    // Typing "ab" has already found row 4, so the five clicks pass 8, 12, 16 and 20 and come round
    // to 4.
    for (int key : {8, 12, 16, 20, 4}) {
        click(NavigatorCommand::FindNext);
        EXPECT_EQ(currentKey(), key);
    }
}

TEST_P(GridNavigatorTest, OnlyTheLineGridNamedExactlySoSearchesTheArticleInItsGoodsColumn)
{
    // The names differ only in the case of the first letter, which is enough to lose the article
    // search.
    for (const QString& name : {QStringLiteral("perech"), QStringLiteral("Perech")}) {
        makeGrid(name, true);
        bind();
        grid->setCol(2);
        QLineEdit* box = navigator->findBox();
        box->setFocus();
        // The article of row 17, as 100 + 17 = 117. It is found through the recordset, since the
        // grid has no column for it.
        QTest::keyClicks(box, QStringLiteral("ART-117"));
        // The goods column shows the quantity; only "perech" looks at the article.
        // (A text without a leading number searches the quantity for 0, first met on line 5.)
        EXPECT_EQ(currentKey(), name == QLatin1String("perech") ? 17 : 5) << name.toStdString();
        // The navigator goes before the grid it was created on, and the grid is detached before it
        // is deleted.
        navigator.reset();
        grid->setDataSource(nullptr);
        delete grid;
        delete frame;
        // TearDown tests this pointer, and after the last round no new grid takes the place of the
        // deleted one.
        grid = nullptr;
    }
}

TEST_P(GridNavigatorTest, TheSelectorColumnSwitchesAnEditorGridBetweenEditingAndSelecting)
{
    makeGrid(QStringLiteral("lines"), true);
    bind();
    GridColumn* selector = navigator->selectorColumn();
    ASSERT_NE(selector, nullptr);
    // The selector is added by the navigator after the four columns of makeGrid, hence index 4. It
    // has no data field, so its clicks can only choose rows.
    const int sel = grid->indexOf(selector);
    EXPECT_EQ(sel, 4);
    EXPECT_TRUE(selector->dataField().isEmpty());
    EXPECT_FALSE(selector->canFocus());

    // The selector's heading selects every row and leaves the recordset past the last.
    emit grid->headClick(sel);
    EXPECT_EQ(grid->selBookmarks().size(), kRows);
    EXPECT_TRUE(rs->eof());
    // Selecting has also taken the grid out of editing: whole rows are highlighted and several may
    // be chosen.
    EXPECT_EQ(grid->marqueeStyle(), MarqueeStyle::HighlightRow);
    EXPECT_EQ(grid->multiSelect(), MultiSelect::Extended);

    // A right click changes nothing.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(2, 1));
    // All 20 rows are still selected, although the click landed on a cell of an ordinary column.
    EXPECT_EQ(grid->selBookmarks().size(), kRows);

    // Run in order, because each click starts from the mode the last one left. The rows are in key
    // order, so a click on row index 2 selects key 3. The cell of another column clears the
    // selection and brings the editor back.
    const struct {
        const char* what;
        int row;
        int column;
        MarqueeStyle marquee;
        QList<int> selected;
    } clicks[] = {
        {"a selector cell", 2, sel, MarqueeStyle::HighlightRow, {3}},
        {"another selector cell", 5, sel, MarqueeStyle::HighlightRow, {6}},
        {"a cell of another column", 4, 1, MarqueeStyle::FloatingEditor, {}},
        {"back to selecting", 1, sel, MarqueeStyle::HighlightRow, {2}},
    };
    for (const auto& c : clicks) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(c.row, c.column));
        EXPECT_EQ(grid->marqueeStyle(), c.marquee) << c.what;
        EXPECT_EQ(selectedKeys(), c.selected) << c.what;
        EXPECT_EQ(gridKey(), c.row + 1) << c.what;
    }
    // Moving with a selection extends it.
    grid->setRow(2);
    // The last click chose row index 1, which is key 2; going on to index 2 adds key 3 and does
    // not replace the first.
    EXPECT_EQ(selectedKeys(), (QList<int>{2, 3}));
}

TEST_P(GridNavigatorTest, TheCurrentHeadingIsHighlightedOnlyWithTheSchemesPicture)
{
    const QString folder = tempPath();
    // Writes a small picture of one colour and returns its path. Each picture has its own colour,
    // so a single pixel tells which of them a heading shows.
    const auto picture = [&](const char* name, Qt::GlobalColor colour) {
        QPixmap p(8, 8);
        p.fill(colour);
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        p.save(path);
        return path;
    };
    // A reference into the context, so the paths set here are what the navigators made later from
    // the same context find.
    GridPictures& s = ctx().gridPictures();
    s.HeaderPicturePath = picture("head.png", Qt::gray);
    s.FooterPicturePath = picture("foot.png", Qt::darkGray);
    const QString active = picture("active.png", Qt::yellow);
    // A missing picture gives an invalid colour, which equals none of the expected ones.
    const auto colourOf = [](const QPixmap& p) { return p.isNull() ? QColor() : p.toImage().pixelColor(0, 0); };

    // Without an active heading picture a column move changes no picture.
    makeGrid(QStringLiteral("lines"), true);
    bind();
    // Two moves, so that a column is left as well as entered.
    grid->setCol(1);
    grid->setCol(2);
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(grid->column(c)->headingBackground().isNull()) << c;

    s.HeaderActivePicturePath = active;
    s.FooterActivePicturePath = active;
    // Navigator, grid and frame are built anew after the two active pictures have been set,
    // navigator first as in TearDown.
    navigator.reset();
    delete grid;
    delete frame;
    makeGrid(QStringLiteral("lines"), true);
    bind();
    // Columns 0 and 1 are entered and left again and must be back to the plain pictures; column 2
    // is skipped and must show them too. Only column 3, where the moves end, has the active ones.
    grid->setCol(0);
    grid->setCol(1);
    grid->setCol(3);
    EXPECT_EQ(colourOf(grid->column(3)->headingBackground()), QColor(Qt::yellow));
    EXPECT_EQ(colourOf(grid->column(3)->footerBackground()), QColor(Qt::yellow));
    for (int c : {0, 1, 2}) {
        EXPECT_EQ(colourOf(grid->column(c)->headingBackground()), QColor(Qt::gray)) << c;
        EXPECT_EQ(colourOf(grid->column(c)->footerBackground()), QColor(Qt::darkGray)) << c;
    }
}

TEST_P(GridNavigatorTest, TheSliderSetsTheEvenRowsOrTheHeadingHeight)
{
    makeGrid(QStringLiteral("list_goods"), false);
    bind();
    QComboBox* settings = navigator->settingsCombo();
    QSlider* slider = navigator->slider();
    // Set before the setting is chosen, because choosing it is what loads the slider with the
    // grid's present value.
    grid->setHeadLines(1);
    settings->setCurrentIndex(int(NavigatorSetting::HeadLines));
    // The slider counts tenths of a line: 1 line stands at 10, 25 gives 2.5 lines, and the end at
    // 40 is 4 lines.
    EXPECT_EQ(slider->maximum(), 40);
    EXPECT_EQ(slider->value(), 10);
    slider->setValue(25);
    EXPECT_DOUBLE_EQ(grid->headLines(), 2.5);

    settings->setCurrentIndex(int(NavigatorSetting::EvenRowBrightness));
    EXPECT_EQ(slider->maximum(), 255);
    // Changing the setting gives the same slider a new range and the brightness of the present
    // even-row colour.
    EXPECT_EQ(slider->value(), GetLuminance(toWinColor(grid->evenRowColor())));
    slider->setValue(200);
    // The expected colour is worked out from the grid's palette and the slider's 200, so it holds
    // for whatever palette the test runs under.
    EXPECT_EQ(toWinColor(grid->evenRowColor()), EvenRowColor(PaletteColors(grid->palette()), 200));

    // Row dividers switch between light grey lines and none, the button ticked with the lines.
    grid->setRowDividerStyle(DividerStyle::CustomColor);
    // The grid starts with a third style, which the first click replaces with the grey lines;
    // after that the clicks alternate.
    for (DividerStyle expected : {DividerStyle::LightGrayLine, DividerStyle::None, DividerStyle::LightGrayLine}) {
        click(NavigatorCommand::RowDividers);
        EXPECT_EQ(grid->rowDividerStyle(), expected);
        EXPECT_EQ(navigator->action(NavigatorCommand::RowDividers)->isChecked(), expected == DividerStyle::LightGrayLine);
    }
}

// In a list that chooses rows, a click on one row and a right-click on another leave the row
// right-clicked as the only one chosen: its menu and the Delete after it act on that row alone.
TEST_P(GridNavigatorTest, ARightClickOnAnotherRowChoosesItAlone)
{
    makeGrid(QStringLiteral("list"), false);
    // No editing and several rows selectable: a list in which clicks choose rows.
    grid->setAllowUpdate(false);
    grid->setMultiSelect(MultiSelect::Extended);
    bind();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
    ASSERT_EQ(selectedKeys(), QList<int>{1});
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cellCentre(2, 1));
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, cellCentre(2, 1));
    // The right click has moved the current row too, to index 2, which is key 3, so row and choice
    // agree.
    EXPECT_EQ(gridKey(), 3);
    EXPECT_EQ(selectedKeys(), QList<int>{3});
    // A right-click on a chosen row keeps the choice.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(4, 1));
    // Ctrl adds the row at index 4 to the one already chosen, making two.
    ASSERT_EQ(selectedKeys().size(), 2);
    // Row index 2 is one of the two chosen, so this right click must not narrow the choice to it.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(2, 1));
    EXPECT_EQ(selectedKeys().size(), 2);
}

// Needed for the TEST_P bodies above to be run at all, here as in the other suites.
ORV_ON_BOTH_ENGINES(GridNavigatorTest);

} // namespace
} // namespace orv::test
