/*
 * Runs a DataGrid over a real two-row table to pin down how a column with no field behind it and
 * the editor of a single cell behave. The fixture feeds that column from a callback and writes the
 * grid's signals into one list of strings, so a test can check what was told and in which order.
 * Tests steer the callbacks through fixture fields they change midway, and the keyboard steps
 * depend on the grid or its editor holding the focus.
 */
#include "platform/grid/data_grid.h"

#include "db/query_runner.h"
#include "support/db_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace orv::test {
namespace {

// Two lines in an editor grid with a computed column (a line's double quantity) that the user
// may type a code into, and a name column whose editor carries the "..." button.
class DataGridComputed : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base only ends the base's own SetUp, so without this
        // check the body would go on to use the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("create table line (line_number integer primary key, name varchar(20), kol double precision)"));
        db().execute(QStringLiteral("insert into line values (1, 'milk', 1), (2, 'bread', 2)"));
        rs = OpenRecordset(db(), QStringLiteral("select line_number, name, kol from line order by line_number"), {}, LockType::Optimistic);
        grid = std::make_unique<DataGrid>();
        grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        grid->setAllowAddNew(true);
        grid->addColumn(QStringLiteral("name"), QStringLiteral("Name"))->setEditorButton(true);
        grid->addColumn(QStringLiteral("kol"), QStringLiteral("Quantity"));
        // The empty field name ties the column to no field of the recordset; its index, 2, is what
        // the callbacks below test for.
        GridColumn* doubled = grid->addColumn(QString(), QStringLiteral("Doubled"));
        doubled->setTypedInput(true);
        // Row 1 holds quantity 2, so a factor of 2 gives 4; other columns get a null value.
        grid->setUnboundFetch([this](int row, int column) {
            ++fetches;
            return column == 2 ? QVariant(factor * grid->fieldValue(row, QStringLiteral("kol")).toDouble()) : QVariant();
        });
        grid->setDataSource(rs.get());
        QObject::connect(grid.get(), &DataGrid::beforeColEdit, [this](int column, int key, bool& cancel) {
            events << QStringLiteral("beforeColEdit %1 %2").arg(column).arg(key);
            cancel = refuseEdit;
        });
        // The typed text has no field to land in, so the handler places it itself: it starts the
        // row edit, then fills the name and the key. Key 3 is free because the table starts with 1
        // and 2.
        QObject::connect(grid.get(), &DataGrid::beforeColUpdate, [this](int column, const QVariant&, bool& cancel) {
            events << QStringLiteral("beforeColUpdate %1 %2").arg(column).arg(grid->typedValue().toString());
            if (column == 2 && grid->beginRowEdit()) {
                grid->dataSource()->setValue(QStringLiteral("line_number"), 3);
                grid->dataSource()->setValue(QStringLiteral("name"), grid->typedValue());
            }
            cancel = false;
        });
        QObject::connect(grid.get(), &DataGrid::editorButtonClicked, [this](int column) { events << QStringLiteral("button %1").arg(column); });
        grid->resize(500, 200);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->activateWindow();
        grid->setFocus();
    }
    void TearDown() override
    {
        // The grid was given a bare pointer to the recordset, so it goes first, and both go before
        // the base tears down.
        grid.reset();
        rs.reset();
        DbTest::TearDown();
    }
    // Null when the focus is not in a line edit, so callers assert on it before use.
    QLineEdit* editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    RecordsetPtr rs;
    std::unique_ptr<DataGrid> grid;
    QStringList events;
    bool refuseEdit = false;
    double factor = 2;
    int fetches = 0;
};

TEST_P(DataGridComputed, AComputedColumnKeepsItsValuesUntilRefetched)
{
    EXPECT_DOUBLE_EQ(grid->cellValue(1, 2).toDouble(), 4);
    factor = 3;
    // The new factor would give 3 x 2 = 6; still reading 4 shows that the callback was not asked
    // again.
    EXPECT_DOUBLE_EQ(grid->cellValue(1, 2).toDouble(), 4);
    grid->refetchColumn(2);
    EXPECT_DOUBLE_EQ(grid->cellValue(1, 2).toDouble(), 6);
    EXPECT_TRUE(grid->cellValue(grid->recordRowCount(), 2).isNull());   // nothing on the add-new row
}

TEST_P(DataGridComputed, AnEditStartTellsTheTypedKeyAndMayBeRefused)
{
    grid->setRow(0);
    grid->setCol(1);
    refuseEdit = true;
    // The key arrives as its character code, 55 for "7"; F2 below opens the cell without a
    // character and is told as 0.
    QTest::keyClicks(grid.get(), QStringLiteral("7"));
    EXPECT_EQ(events, QStringList{QStringLiteral("beforeColEdit 1 55")});
    EXPECT_FALSE(grid->editActive());
    refuseEdit = false;
    events.clear();
    QTest::keyClick(grid.get(), Qt::Key_F2);
    EXPECT_EQ(events, QStringList{QStringLiteral("beforeColEdit 1 0")});
    EXPECT_TRUE(grid->editActive());
}

TEST_P(DataGridComputed, ATypedComputedCellGoesToItsHandlerWhichMayStartANewRow)
{
    // Record rows count from 0, so their count is the index of the add-new row.
    grid->setRow(grid->recordRowCount());
    grid->setCol(2);
    QTest::keyClicks(grid.get(), QStringLiteral("s"));
    ASSERT_TRUE(editor());
    // The first key is what opened the editor; selecting its text makes the typing replace it
    // instead of adding to it.
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("salt"));
    QTest::keyClick(editor(), Qt::Key_Enter);
    QCoreApplication::processEvents();   // the editor commits once control returns to the loop
    EXPECT_TRUE(events.contains(QStringLiteral("beforeColUpdate 2 salt")));
    ASSERT_TRUE(grid->commitRow());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from line where name = 'salt'")).toInt(), 1);
}

TEST_P(DataGridComputed, TheEditorButtonSitsOverTheEditorsRightEdgeWhileItIsWideEnough)
{
    grid->setRow(0);
    grid->setCol(0);
    grid->column(0)->setWidth(200);
    grid->setEditActive(true);
    QLineEdit* e = editor();
    ASSERT_TRUE(e);
    auto* button = e->findChild<QToolButton*>();
    ASSERT_TRUE(button);
    QCoreApplication::processEvents();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->height(), e->height());
    EXPECT_EQ(button->x() + button->width(), e->width());
    // The right margin equals the button's width, which keeps the text from running under it.
    EXPECT_EQ(e->textMargins().right(), button->width());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(events.contains(QStringLiteral("button 0")));
    // The limit is exclusive: an editor exactly as wide as the button already hides it, and the
    // margin returns to 0.
    for (const int width : {button->width(), button->width() - 5}) {
        e->resize(width, e->height());
        QCoreApplication::processEvents();
        EXPECT_FALSE(button->isVisible()) << width;
        EXPECT_EQ(e->textMargins().right(), 0) << width;
    }
    // The quantity column never had an editor button set, so its editor must hold none, even right
    // after one that did.
    grid->setEditActive(false);
    grid->setCol(1);
    grid->setEditActive(true);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->findChild<QToolButton*>(), nullptr);
}

ORV_ON_BOTH_ENGINES(DataGridComputed);

} // namespace
} // namespace orv::test
