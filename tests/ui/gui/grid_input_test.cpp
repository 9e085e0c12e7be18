/*
 * Checks three helpers for grids and combos: GridChange, which corrects the decimal separator
 * while a cell is typed into, TovarRowStyle, which gives a goods row its own font and colours, and
 * GridRequery, which reads a combo's rows again. The typing test sends real key events to the cell
 * editor of a shown grid, so the fixture has to show, activate and focus the grid first. The other
 * two tests use the fixture's database but build their own tables and controls.
 */
#include "ui/gui/grid_input.h"

#include "db/query_runner.h"
#include "platform/grid/data_combo.h"
#include "platform/grid/data_grid.h"
#include "ui/gui/grid_requery.h"
#include "support/db_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace orv::test {
namespace {

// A goods line in an editor grid whose Change event runs GridChange, as the line grids of the
// waybills do.
class GridInputTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The quantity is a floating-point column and the name a text column; the typing test
        // relies on that difference between column 1 and column 0.
        db().execute(isPostgres() ? QStringLiteral("create table line (line_number integer primary key, name varchar(40), kol double precision)")
                                  : QStringLiteral("create table line (line_number integer primary key, name text, kol real)"));
        db().execute(QStringLiteral("insert into line values (1, 'milk', 1)"));
        rs = OpenRecordset(db(), QStringLiteral("select * from line"), {}, LockType::Optimistic);
        grid = std::make_unique<DataGrid>();
        grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        grid->addColumn(QStringLiteral("name"));
        grid->addColumn(QStringLiteral("kol"));
        grid->setDataSource(rs.get());
        // lastAccepted belongs to the fixture, so it lasts across the keystrokes of one edit;
        // typed() clears it before the next.
        QObject::connect(grid.get(), &DataGrid::change, [this] { GridChange(ctx(), *grid, lastAccepted); });
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        // The editor is later found as the application's focus widget, and there is none unless
        // the window is active.
        grid->activateWindow();
        grid->setFocus();
    }
    void TearDown() override
    {
        // The grid holds a bare pointer to the recordset, so it goes first.
        grid.reset();
        rs.reset();
        DbTest::TearDown();
    }
    // The cell's text after typing, key by key, into a fresh editor of the column.
    QString typed(int column, const QString& keys)
    {
        lastAccepted.clear();
        grid->setCurrentIndex(grid->model()->index(0, column));
        QTest::keyClick(grid.get(), Qt::Key_F2);
        // The editor opened by F2 is not handed out by the grid, but it takes the focus. The cast
        // gives null when something else, or nothing, has it.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // A text no case expects, so a missing editor shows up as a readable mismatch and not as a
        // null pointer in use.
        if (!editor)
            return QStringLiteral("<no editor>");
        // The editor opens with the stored text; it is emptied so that the keys alone make up the
        // result.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, keys);
        // Read before Escape, which closes the editor and drops the edit. The stored row stays as
        // it was, so every case starts from the same cell.
        const QString shown = editor->text();
        QTest::keyClick(editor, Qt::Key_Escape);
        return shown;
    }

    RecordsetPtr rs;
    std::unique_ptr<DataGrid> grid;
    QString lastAccepted;
};

// Typing into a number cell under either system separator; a text cell keeps what is typed.
TEST_P(GridInputTest, TheNumberCellFollowsTheSystemSeparatorWhileTyped)
{
    // With "1.2.3" under ru_RU the text grows "1", "1.", which becomes "1,", then "1,2." becomes
    // "1,2," and the end is "1,2,3". The text column keeps "1.5" under the same locale.
    const struct {
        const char* locale;
        int column;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"ru_RU", 1, "1.5", "1,5"},
        {"en_US", 1, "1,5", "1.5"},
        {"ru_RU", 1, "1.2.3", "1,2,3"},   // each keystroke: its first other separator
        {"ru_RU", 1, "-", "-"},
        {"en_US", 1, "x", "x"},                // never a number: as typed, for the cell to refuse
        {"en_US", 1, "12kg", "12kg"},
        {"ru_RU", 0, "1.5", "1.5"},
    };
    for (const auto& c : cases) {
        // Changed while the grid stays open: the separator must follow the system locale in force
        // at the keystroke.
        ctx().setSystemLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(typed(c.column, QString::fromLatin1(c.keys)), QString::fromLatin1(c.shown)) << c.locale << " " << c.keys;
    }
}

// A goods name in the item's own font and colours; both colours 0 keep the grid's, a selected
// row keeps the selection's.
TEST_P(GridInputTest, GoodsNamesInTheItemsOwnStyle)
{
    db().execute(isPostgres() ? QStringLiteral("create table goods (tovar_number integer primary key, tovar_name varchar(40), tovar_font_name varchar(40), "
                                               "tovar_font_bold smallint, tovar_font_italic smallint, tovar_font_size double precision, "
                                               "tovar_forecolor integer, tovar_backcolor integer)")
                              : QStringLiteral("create table goods (tovar_number integer primary key, tovar_name text, tovar_font_name text, "
                                               "tovar_font_bold integer, tovar_font_italic integer, tovar_font_size real, "
                                               "tovar_forecolor integer, tovar_backcolor integer)"));
    // Row 1 has a font of its own and both colours 0, row 2 only a text colour, and row 3 a font
    // and both colours but is selected below.
    db().execute(QStringLiteral("insert into goods values (1, 'plain', 'Courier', 1, 0, 14, 0, 0), (2, 'red', null, null, null, null, 255, null), "
                                "(3, 'picked', 'Courier', 0, 1, null, 255, 65280)"));
    auto goods = OpenRecordset(db(), QStringLiteral("select * from goods order by tovar_number"));
    DataGrid list;
    list.setMultiSelect(MultiSelect::Extended);
    list.addColumn(QStringLiteral("tovar_name"))->setFetchStyle(true);
    list.setDataSource(goods.get());
    // Index 2 is the third row, "picked". Its font still applies, but its stored colours must give
    // way to those of the selection.
    list.addSelBookmark(*list.rowBookmark(2));
    const QFont base = list.font();
    const struct {
        int row;
        // Null means the item names no font, so the grid's own family is expected.
        const char* family;
        bool bold;
        bool italic;
        // A default QColor is invalid and stands for "no colour set". The stored 255 is expected
        // as QColor(255, 0, 0), so red sits in the lowest byte.
        QColor fore;
        QColor back;
    } cases[] = {
        {0, "Courier", true, false, QColor(), QColor()},
        {1, nullptr, base.bold(), base.italic(), QColor(255, 0, 0), QColor()},
        {2, "Courier", false, true, QColor(), QColor()},
    };
    for (const auto& c : cases) {
        // Starts each row from the grid's font and no colours, so whatever differs afterwards was
        // set by this one call.
        CellStyle style{base, {}, {}};
        TovarRowStyle(list, c.row, style);
        EXPECT_EQ(style.font.family(), c.family ? QString::fromLatin1(c.family) : base.family()) << c.row;
        EXPECT_EQ(style.font.bold(), c.bold) << c.row;
        EXPECT_EQ(style.font.italic(), c.italic) << c.row;
        EXPECT_EQ(style.foreColor, c.fore) << c.row;
        EXPECT_EQ(style.backColor, c.back) << c.row;
    }
    CellStyle sized{base, {}, {}};
    TovarRowStyle(list, 0, sized);
    EXPECT_EQ(sized.font.pointSizeF(), 14.0);
    // Detaches the grid from the recordset before the two leave scope.
    list.setDataSource(nullptr);
}

// A combo's rows read again keep the chosen row.
TEST_P(GridInputTest, ACombosRowsReadAgainKeepItsChoice)
{
    db().execute(QStringLiteral("create table unit (unit_number integer primary key, unit_name varchar(20))"));
    db().execute(QStringLiteral("insert into unit values (1, 'piece'), (2, 'kg')"));
    // The parameter has to be passed again to GridRequery below, which runs the same query.
    RecordsetPtr units = OpenRecordset(db(), QStringLiteral("select * from unit where unit_number >= ? order by unit_name"), {1});
    DataCombo combo;
    combo.setListField(QStringLiteral("unit_name"));
    combo.setBoundColumn(QStringLiteral("unit_number"));
    combo.setRowSource(units.get());
    combo.setBoundText(QStringLiteral("2"));
    // In name order the rows change from kg, piece to box, kg, piece. The chosen "kg" moves from
    // the first place to the second, so a choice kept by position would land on "box".
    db().execute(QStringLiteral("insert into unit values (3, 'box')"));
    RecordsetPtr clone = GridRequery(combo, units, {1});
    EXPECT_EQ(units->recordCount(), 3);
    // The combo must still be attached to units after the reading, and the returned clone must see
    // the new row as well.
    EXPECT_EQ(combo.rowSource(), units.get());
    EXPECT_EQ(combo.boundText(), QStringLiteral("2"));
    EXPECT_EQ(combo.text(), QStringLiteral("kg"));
    EXPECT_EQ(clone->recordCount(), 3);
    combo.setRowSource(nullptr);
}

ORV_ON_BOTH_ENGINES(GridInputTest);

} // namespace
} // namespace orv::test
