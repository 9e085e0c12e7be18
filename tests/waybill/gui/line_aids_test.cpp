#include "waybill/gui/line_aids.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "db/query_runner.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "support/db_fixture.h"
#include "waybill/gui/line_drop_target.h"

namespace orv::test {
namespace {

// Two lines in an editor grid with a name, two sale prices and a quantity, and the aids of a
// waybill's line grid around it; the price drop-down offers two earlier prices and a level.
class LineAidsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(isPostgres() ? QStringLiteral("create table line (line_number integer primary key, name varchar(20), cena_rozn double precision, "
                                                   "cena_dol double precision, kol double precision)")
                                  : QStringLiteral("create table line (line_number integer primary key, name text, cena_rozn real, cena_dol real, kol real)"));
        db().execute(QStringLiteral("insert into line values (1, 'milk', 40, 1, 123), (2, 'bread', 80, 2, 5)"));
        rs = OpenRecordset(db(), QStringLiteral("select line_number, name, cena_rozn, cena_dol, kol from line order by line_number"), {}, LockType::Optimistic);
        grid = std::make_unique<DataGrid>();
        grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        for (const char* field : {"line_number", "name", "cena_rozn", "cena_dol", "kol"})
            grid->addColumn(QLatin1String(field), QLatin1String(field));
        grid->setDataSource(rs.get());
        LineAidsSetup setup;
        setup.priceFields = QStringList{QStringLiteral("cena_rozn"), QStringLiteral("cena_dol")};
        setup.caretFields = QStringList{QStringLiteral("cena_rozn"), QStringLiteral("cena_dol"), QStringLiteral("kol")};
        setup.historyCountInStatusBar = true;
        setup.fillPrices = [this](PriceCell cell, PriceChoices& into) {
            filledFor << cell;
            const bool second = cell == PriceCell::SaleSecond;
            into.rows = {{second ? QStringLiteral("1.3") : QStringLiteral("13"), QStringLiteral("05/04/2026")},
                         {second ? QStringLiteral("1.25") : QStringLiteral("12.5"), QStringLiteral("02/03/2026")}};
            into.historyRows = 2;
            if (failFill)
                throw Error(ErrorNumber::Unspecified, QStringLiteral("the history cannot be read"));
            into.rows.append({QStringLiteral("0"), QStringLiteral("Level 1")});
        };
        setup.drop = [this](const LineDrag& drag) {
            if (failDrop)
                throw Error(ErrorNumber::Unspecified, QStringLiteral("the drop cannot be written"));
            drops << drag;
        };
        aids = std::make_unique<LineAids>(ctx(), *grid, setup);
        grid->resize(500, 200);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->activateWindow();
        grid->setFocus();
    }
    void TearDown() override
    {
        aids.reset();
        grid.reset();
        rs.reset();
        DbTest::TearDown();
    }
    int column(const char* field) { return grid->columnByField(QLatin1String(field))->index(); }
    // Opens the editor of the cell as a user does (F2), with its text selected.
    QLineEdit* edit(int row, const char* field)
    {
        grid->setRow(row);
        grid->setCol(column(field));
        grid->setFocus();
        grid->setEditActive(true);
        auto* editor = aids->editor();
        if (editor)
            editor->selectAll();
        return editor;
    }
    QToolButton* button(QLineEdit* editor) { return editor ? editor->findChild<QToolButton*>(QStringLiteral("orv_editor_button")) : nullptr; }
    QVariant stored(int line, const char* field)
    {
        return db().scalar(QStringLiteral("select %1 from line where line_number=?").arg(QLatin1String(field)), {line});
    }

    RecordsetPtr rs;
    std::unique_ptr<DataGrid> grid;
    std::unique_ptr<LineAids> aids;
    QList<PriceCell> filledFor;
    QList<LineDrag> drops;
    bool failFill = false;
    bool failDrop = false;
};

// The "..." button of a price cell opens the list filled for that cell, the history count goes
// to the status bar, and the row picked goes into that cell's editor alone; written, it is the
// cell's value and the other price keeps its own.
TEST_P(LineAidsTest, ThePriceListOpensForTheCellAndItsPickGoesToThatEditor)
{
    struct Case {
        const char* what;
        const char* field;
        const char* other;
        PriceCell cell;
        int pick;
        double written;
    };
    const Case cases[] = {
        {"the sale price takes the older history price", "cena_rozn", "cena_dol", PriceCell::Sale, 1, 12.5},
        {"the second-currency price takes its newest", "cena_dol", "cena_rozn", PriceCell::SaleSecond, 0, 1.3},
        {"a level row", "cena_rozn", "cena_dol", PriceCell::Sale, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filledFor.clear();
        ui().clear();
        const QVariant otherBefore = stored(1, c.other);
        QLineEdit* editor = edit(0, c.field);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(button(editor));
        QTest::mouseClick(button(editor), Qt::LeftButton);
        EXPECT_EQ(filledFor, QList<PriceCell>{c.cell});
        ASSERT_TRUE(aids->priceDropDown().isVisible());
        EXPECT_EQ(aids->priceDropDown().list()->rowCount(), 3);
        EXPECT_EQ(ui().statusTexts, QList<QString>{QStringLiteral("2")});
        EXPECT_EQ(editor, aids->editor());   // the editor stayed open under the list

        aids->priceDropDown().choose(c.pick);
        EXPECT_FALSE(aids->priceDropDown().isVisible());
        EXPECT_EQ(editor->text(), aids->priceDropDown().choices().rows[c.pick].price);
        QTest::keyClick(editor, Qt::Key_Enter);
        QCoreApplication::processEvents();
        grid->commitRow();
        EXPECT_DOUBLE_EQ(stored(1, c.field).toDouble(), c.written);
        EXPECT_EQ(stored(1, c.other), otherBefore);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The keys of the editor: Alt+Down opens the list of a price cell, Down and Enter pick from it,
// Escape closes it leaving the editor as it was; a cell without prices opens nothing.
TEST_P(LineAidsTest, KeysOpenMoveInAndCloseTheList)
{
    QLineEdit* editor = edit(1, "cena_rozn");
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(aids->priceDropDown().isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(aids->priceDropDown().isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("80"));

    QTest::keyClick(editor, Qt::Key_F4);
    ASSERT_TRUE(aids->priceDropDown().isVisible());
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Enter);
    EXPECT_EQ(editor->text(), QStringLiteral("12.5"));

    filledFor.clear();
    QLineEdit* name = edit(1, "name");
    ASSERT_TRUE(name);
    QTest::keyClick(name, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(aids->priceDropDown().isVisible());
    EXPECT_FALSE(button(name));
    EXPECT_TRUE(filledFor.isEmpty());
}

// A failing fill is reported once under the drop-down's name and shows the rows read before it.
TEST_P(LineAidsTest, AFailingFillIsReportedAndKeepsItsRows)
{
    failFill = true;
    QLineEdit* editor = edit(0, "cena_rozn");
    ASSERT_TRUE(editor);
    aids->openPriceList();
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(aids->priceDropDown().list()->rowCount(), 2);
    ASSERT_FALSE(ui().statusTexts.isEmpty());
    EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("2"));
    EXPECT_FALSE(ui().busy);
}

// F2 in a price or quantity editor leaves its text and puts the caret at the start.
TEST_P(LineAidsTest, F2PutsTheCaretAtTheStart)
{
    for (const char* field : {"kol", "cena_dol"}) {
        SCOPED_TRACE(field);
        QLineEdit* editor = edit(0, field);
        ASSERT_TRUE(editor);
        const QString before = editor->text();
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_F2);
        EXPECT_EQ(editor->text(), before);
        EXPECT_EQ(editor->cursorPosition(), 0);
        EXPECT_FALSE(editor->hasSelectedText());
    }
}

// The "..." button covers the right end of a wide editor at its height, keeping the text clear
// of it, follows the editor when the grid scrolls, and hides over an editor narrower than it.
TEST_P(LineAidsTest, TheButtonSitsAtTheEditorsRightEdge)
{
    grid->column(column("cena_rozn"))->setWidth(120);
    grid->column(column("cena_dol"))->setWidth(12);
    QLineEdit* wide = edit(0, "cena_rozn");
    ASSERT_TRUE(wide && button(wide));
    const auto flushRight = [&](QLineEdit* editor) {
        const QRect b = button(editor)->geometry();
        EXPECT_TRUE(button(editor)->isVisible());
        EXPECT_EQ(b.right(), editor->width() - 1);
        EXPECT_EQ(b.top(), 0);
        EXPECT_EQ(b.height(), editor->height());
        EXPECT_EQ(editor->textMargins().right(), b.width());
        // The editor itself sits over its cell.
        EXPECT_EQ(editor->geometry().right(), grid->visualRect(grid->currentIndex()).right());
    };
    flushRight(wide);

    grid->resize(220, 200);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    ASSERT_EQ(aids->editor(), wide);
    flushRight(wide);

    QLineEdit* narrow = edit(0, "cena_dol");
    ASSERT_TRUE(narrow && button(narrow));
    EXPECT_FALSE(button(narrow)->isVisible());
    EXPECT_EQ(narrow->textMargins().right(), 0);
}

// Rows dragged from the goods list or the stock register: yellow while the drag hovers, the
// system colour again when it leaves or drops, the keys handed on in order; another format is
// not taken, and a failing drop is reported once.
TEST_P(LineAidsTest, DropsOfTheLineFormatAndTheDropColour)
{
    const QColor system = aids->dropTarget().dropColor();
    ASSERT_NE(system, LineDropTarget::hoverColor());
    QWidget* target = grid->viewport();
    const QPoint at(20, 30);
    const auto mime = [](const LineDrag& drag) {
        auto* data = new QMimeData;
        data->setData(QLatin1String(LineDrag::mimeType), drag.encode());
        return data;
    };
    std::unique_ptr<QMimeData> lines(mime({DragSources::StockRegister, {9, 4, 7}}));
    QDragEnterEvent enter(at, Qt::CopyAction, lines.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, lines.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    EXPECT_EQ(aids->dropTarget().dropColor(), LineDropTarget::hoverColor());
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
    EXPECT_EQ(aids->dropTarget().dropColor(), system);

    QApplication::sendEvent(target, &enter);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, lines.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(aids->dropTarget().dropColor(), system);
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0].sourceWindow, DragSources::StockRegister);
    EXPECT_EQ(drops[0].keys, (QList<int>{9, 4, 7}));

    QMimeData text;
    text.setText(QStringLiteral("9"));
    QDragEnterEvent foreign(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &foreign);
    EXPECT_FALSE(foreign.isAccepted());
    QDropEvent foreignDrop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &foreignDrop);
    EXPECT_EQ(drops.size(), 1);
    EXPECT_TRUE(ui().messages.isEmpty());

    failDrop = true;
    QApplication::sendEvent(target, &enter);
    QApplication::sendEvent(target, &move);
    QDropEvent failing(at, Qt::CopyAction, lines.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &failing);
    EXPECT_EQ(ui().messages.size(), 1);
}

ORV_ON_BOTH_ENGINES(LineAidsTest);

} // namespace
} // namespace orv::test
