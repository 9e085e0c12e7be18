#include "platform/grid/data_grid.h"

#include "db/query_runner.h"
#include "support/db_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <string_view>

namespace orv::test {
namespace {

// Three goods lines in an editor grid, shown so that the keyboard reaches it; every event the
// windows hear is written down in order.
class DataGridEdits : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(isPostgres() ? QStringLiteral("create table line (line_number integer primary key, name varchar(20) not null, "
                                                   "kol double precision check (kol >= 0))")
                                  : QStringLiteral("create table line (line_number integer primary key, name text not null, "
                                                   "kol real check (kol >= 0))"));
        db().execute(QStringLiteral("insert into line values (1, 'milk', 1), (2, 'bread', 2), (3, 'salt', 3)"));
        build();
    }
    // The grid inside a window of its own, shown with the keyboard in the grid.
    void build()
    {
        events.clear();
        window.reset();
        rs = OpenRecordset(db(), QStringLiteral("select line_number, name, kol from line order by line_number"), {}, LockType::Optimistic);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new DataGrid(window.get());
        layout->addWidget(grid);
        grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        grid->addColumn(QStringLiteral("line_number"), QStringLiteral("No."))->setCanFocus(false);
        grid->addColumn(QStringLiteral("name"), QStringLiteral("Name"));
        grid->addColumn(QStringLiteral("kol"), QStringLiteral("Quantity"));
        grid->setDataSource(rs.get());
        grid->setErrorHandler([this](const std::exception& e) { (void)e;
            events << QStringLiteral("error");
        });
        QObject::connect(grid.data(), &DataGrid::beforeColUpdate, [this](int column, const QVariant& old, bool& cancel) {
            events << QStringLiteral("beforeColUpdate %1 %2").arg(column).arg(old.toString());
            cancel = refuseColumn == column;
        });
        QObject::connect(grid.data(), &DataGrid::afterColUpdate, [this](int column) { events << QStringLiteral("afterColUpdate %1").arg(column); });
        QObject::connect(grid.data(), &DataGrid::beforeUpdate, [this](bool&) {
            events << QStringLiteral("beforeUpdate, stored %1").arg(storedName(1));
        });
        QObject::connect(grid.data(), &DataGrid::afterUpdate, [this] { events << QStringLiteral("afterUpdate, stored %1").arg(storedName(1)); });
        QObject::connect(grid.data(), &DataGrid::rowColChange, [this](int lastRow, int) {
            events << QStringLiteral("rowColChange from %1 to %2").arg(lastRow).arg(grid->row());
        });
        QObject::connect(grid.data(), &DataGrid::mouseDown, [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&) {
            events << QStringLiteral("mouseDown on row %1").arg(grid->row());
        });
        window->resize(420, 200);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        grid->setFocus();
    }
    void TearDown() override
    {
        window.reset();
        rs.reset();
        DbTest::TearDown();
    }
    QString storedName(int line) { return db().scalar(QStringLiteral("select name from line where line_number=?"), {line}).toString(); }
    // Types into the current cell as a user does: into the open editor (all of its text
    // replaced), else the first key opens one.
    void type(const QString& text)
    {
        QString rest = text;
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            QTest::keyClicks(grid.data(), text.left(1));
            rest = text.mid(1);
        } else {
            qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
        }
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, rest);
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    RecordsetPtr rs;
    std::unique_ptr<QWidget> window;
    QPointer<DataGrid> grid;
    QStringList events;
    int refuseColumn = -1;
};

// Leaving a changed cell raises the column events around keeping the value in the row; only
// leaving the row writes it.
TEST_P(DataGridEdits, ColumnEventsThenTheRowIsWrittenWhenLeft)
{
    grid->setCurrentIndex(grid->model()->index(0, 1));
    type(QStringLiteral("cream"));
    press(Qt::Key_Tab);   // to the quantity of the same row
    EXPECT_EQ(storedName(1), QStringLiteral("milk"));
    type(QStringLiteral("5"));
    press(Qt::Key_Down);   // the next row
    const QStringList expected = {
        QStringLiteral("beforeColUpdate 1 milk"),
        QStringLiteral("afterColUpdate 1"),
        QStringLiteral("beforeColUpdate 2 1"),
        QStringLiteral("afterColUpdate 2"),
        QStringLiteral("beforeUpdate, stored milk"),
        QStringLiteral("afterUpdate, stored cream"),
    };
    EXPECT_EQ(events.filter(QStringLiteral("Update")), expected);
    EXPECT_EQ(db().scalar(QStringLiteral("select kol from line where line_number=1")).toDouble(), 5.0);
    EXPECT_EQ(grid->row(), 1);
}

// A value the window refuses never reaches the row; the cell shows what the row holds.
TEST_P(DataGridEdits, ARefusedColumnValueStaysOutOfTheRow)
{
    refuseColumn = 1;
    grid->setCurrentIndex(grid->model()->index(0, 1));
    type(QStringLiteral("cream"));
    press(Qt::Key_Tab);
    EXPECT_EQ(events.filter(QStringLiteral("Update")), QStringList{QStringLiteral("beforeColUpdate 1 milk")});
    EXPECT_FALSE(grid->rowChanged());
    EXPECT_EQ(grid->cellText(0, 1), QStringLiteral("milk"));
}

// A write the database refuses (a rejected value, or a row another workstation changed in the
// meantime) is reported once and the row shows its stored values again.
TEST_P(DataGridEdits, ARefusedWriteIsReportedAndTheRowShowsItsStoredValues)
{
    const struct {
        const char* what;
        int column;
        const char* typed;
        const char* otherWriter;   // run between the edit and the write
        const char* shownName;
        const char* shownKol;
    } cases[] = {
        {"rejected value", 2, "-4", nullptr, "milk", "1"},
        {"conflict", 1, "cream", "update line set name='butter' where line_number=1", "butter", "1"},
    };
    for (const auto& c : cases) {
        events.clear();
        grid->setCurrentIndex(grid->model()->index(0, c.column));
        type(QString::fromLatin1(c.typed));
        press(Qt::Key_Tab);
        if (c.otherWriter)
            secondWorkstation()->ctx->mainConnection().execute(QString::fromLatin1(c.otherWriter));
        press(Qt::Key_Down);
        EXPECT_EQ(events.filter(QStringLiteral("error")).size(), 1) << c.what << ": " << events.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(events.filter(QStringLiteral("afterUpdate")).size(), 0) << c.what;
        EXPECT_FALSE(grid->rowChanged()) << c.what;
        EXPECT_EQ(grid->cellText(0, 1), QString::fromLatin1(c.shownName)) << c.what;
        EXPECT_EQ(grid->cellValue(0, 2).toDouble(), QByteArray(c.shownKol).toDouble()) << c.what;
        EXPECT_EQ(storedName(1), QString::fromLatin1(c.shownName)) << c.what;
    }
}

// Rows selected in the list grid are kept as bookmarks in the order they were picked.
TEST_P(DataGridEdits, SelectedRowsInTheOrderTheyWereSelected)
{
    grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    grid->setMultiSelect(MultiSelect::Extended);
    const auto at = [&](int row) { return *grid->rowBookmark(row); };
    grid->addSelBookmark(at(2));
    grid->addSelBookmark(at(0));
    EXPECT_EQ(grid->selBookmarks(), (QList<DataGrid::Bookmark>{at(2), at(0)}));
    EXPECT_TRUE(grid->isSelected(0));
    EXPECT_FALSE(grid->isSelected(1));
    grid->removeSelBookmark(at(2));
    EXPECT_EQ(grid->selBookmarks(), QList<DataGrid::Bookmark>{at(0)});
}

// A window that goes without saving takes nothing of the row being typed with it, whichever
// way it goes, and tells no row change on its way out (a handler of the row change would write
// to the books).
TEST_P(DataGridEdits, ARowBeingTypedIsDroppedWhenItsWindowGoesWithoutSaving)
{
    const struct {
        const char* how;
        std::function<void()> go;
    } ways[] = {
        {"rows let go", [&] { grid->setDataSource(nullptr); }},
        {"window closed and deleted", [&] {
             window->setAttribute(Qt::WA_DeleteOnClose);
             window->close();
             window.release();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"window hidden, then its rows let go", [&] {
             window->hide();
             grid->setDataSource(nullptr);
         }},
        {"window deleted while typing", [&] { window.reset(); }},
    };
    for (const auto& way : ways) {
        build();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        type(QStringLiteral("cream"));
        press(Qt::Key_Tab);
        type(QStringLiteral("7"));   // the editor still open
        events.clear();
        way.go();
        EXPECT_EQ(storedName(1), QStringLiteral("milk")) << way.how;
        EXPECT_EQ(db().scalar(QStringLiteral("select kol from line where line_number=1")).toDouble(), 1.0) << way.how;
        EXPECT_TRUE(events.filter(QStringLiteral("Update")).isEmpty() && events.filter(QStringLiteral("rowColChange")).isEmpty())
            << way.how << ": " << events.join(QStringLiteral("; ")).toStdString();
    }
}

// A grid that goes while its cell editor has the keyboard (a pane of the window deleted, not the
// window) tells nobody of its teardown: no event reaches a helper watching its parts once the grid
// is no longer whole, and no column or row event comes from it.
TEST_P(DataGridEdits, AGridGoingWithItsEditorOpenTellsNobody)
{
    struct Watcher : QObject {
        QPointer<DataGrid> grid;
        QStringList late;
        bool eventFilter(QObject* part, QEvent* event) override
        {
            // The grid no longer whole: its class is gone while its widget part still goes.
            if (!qobject_cast<DataGrid*>(grid.data()))
                late << QStringLiteral("%1 to %2").arg(int(event->type())).arg(QString::fromLatin1(part->metaObject()->className()));
            return false;
        }
    } watcher;
    watcher.grid = grid;
    grid->setCurrentIndex(grid->model()->index(0, 1));
    type(QStringLiteral("cream"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    grid->watchPart(grid->viewport(), &watcher);
    grid->watchPart(editor, &watcher);
    events.clear();
    delete grid.data();
    EXPECT_TRUE(grid.isNull());
    EXPECT_TRUE(watcher.late.isEmpty()) << watcher.late.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(events.isEmpty()) << events.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(storedName(1), QStringLiteral("milk"));
}

// A cell editor closed (Escape, a move to another row) is heard by the helpers watching it
// as it hides, and no more once it goes on the next turn of the event loop: its own teardown
// reaches nobody who would read it no longer whole.
TEST_P(DataGridEdits, AClosedEditorIsHeardNoMoreAsItGoes)
{
    struct Watcher : QObject {
        QPointer<QObject> editor;
        bool hidden = false;
        QStringList late;
        bool eventFilter(QObject* part, QEvent* event) override
        {
            if (part == editor.data() && event->type() == QEvent::Hide)
                hidden = true;
            // The editor no longer whole: its class is gone while its widget part still goes.
            if (part == editor.data() && !qobject_cast<QLineEdit*>(part))
                late << QString::number(int(event->type()));
            return false;
        }
    };
    for (const char* closing : {"Escape", "another row"}) {
        SCOPED_TRACE(closing);
        Watcher watcher;
        grid->setCurrentIndex(grid->model()->index(0, 1));
        type(QStringLiteral("cream"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        watcher.editor = editor;
        grid->watchPart(editor, &watcher);
        if (std::string_view(closing) == "Escape")
            press(Qt::Key_Escape);
        else
            grid->setCurrentIndex(grid->model()->index(1, 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(watcher.editor.isNull()) << "the editor is still there";
        EXPECT_TRUE(watcher.hidden) << "its hiding was not heard";
        EXPECT_TRUE(watcher.late.isEmpty()) << watcher.late.join(QStringLiteral(", ")).toStdString();
        press(Qt::Key_Escape);
    }
}

// A grid hidden while a row is typed (another tab of its window shown) keeps the typed values
// in the row, unwritten; leaving the row writes them.
TEST_P(DataGridEdits, AHiddenGridKeepsTheRowBeingTypedUntilTheRowIsLeft)
{
    grid->setCurrentIndex(grid->model()->index(0, 1));
    type(QStringLiteral("cream"));
    grid->hide();
    EXPECT_EQ(storedName(1), QStringLiteral("milk")) << events.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(grid->rowChanged());
    grid->show();
    grid->setFocus();
    EXPECT_EQ(grid->cellText(0, 1), QStringLiteral("cream"));
    press(Qt::Key_Down);
    EXPECT_EQ(storedName(1), QStringLiteral("cream"));
}

// Escape puts the row back to what its record holds, and the grid shows it: after Tab (the
// typed value already in the row) with no cell open, or with the next cell's editor open but
// not typed into. Escape in a cell typed into puts back that cell first; a second one the row.
TEST_P(DataGridEdits, EscapeShowsTheRowAsItsRecordHoldsIt)
{
    const struct {
        const char* how;
        std::function<void()> afterTab;
        int escapes;
    } cases[] = {
        {"no cell open", [] {}, 1},
        {"the next cell open, untouched", [&] { grid->setEditActive(true); }, 1},
        {"the next cell typed into", [&] { type(QStringLiteral("9")); }, 2},
    };
    for (const auto& c : cases) {
        build();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        type(QStringLiteral("cream"));
        press(Qt::Key_Tab);
        c.afterTab();
        for (int i = 1; i < c.escapes; ++i) {
            press(Qt::Key_Escape);
            EXPECT_TRUE(grid->rowChanged()) << c.how;
            EXPECT_EQ(grid->cellText(0, 1), QStringLiteral("cream")) << c.how;
            EXPECT_EQ(grid->cellValue(0, 2).toDouble(), 1.0) << c.how;
        }
        press(Qt::Key_Escape);
        EXPECT_FALSE(grid->rowChanged()) << c.how;
        EXPECT_EQ(grid->cellText(0, 1), QStringLiteral("milk")) << c.how;
        EXPECT_EQ(grid->cellValue(0, 2).toDouble(), 1.0) << c.how;
        press(Qt::Key_Down);
        EXPECT_EQ(storedName(1), QStringLiteral("milk")) << c.how;
    }
}

// A right-click on another row makes that row the current one before the click is told (a menu
// opened for the click reads its row), writing the row left as leaving it does.
TEST_P(DataGridEdits, ARightClickMakesItsRowCurrentBeforeItIsTold)
{
    for (const MarqueeStyle style : {MarqueeStyle::FloatingEditor, MarqueeStyle::HighlightRow}) {
        build();
        grid->setMarqueeStyle(style);
        grid->setCurrentIndex(grid->model()->index(0, 1));
        if (style == MarqueeStyle::FloatingEditor)
            type(QStringLiteral("cream"));
        events.clear();
        const QPoint at(grid->columnViewportPosition(2) + 5, grid->rowViewportPosition(2) + grid->rowHeight() / 2);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
        EXPECT_EQ(events.filter(QStringLiteral("mouseDown")), QStringList{QStringLiteral("mouseDown on row 2")}) << int(style);
        EXPECT_EQ(grid->row(), 2);
        if (style == MarqueeStyle::FloatingEditor) {
            EXPECT_EQ(storedName(1), QStringLiteral("cream"));
        }
    }
}

// A right-click on a row among the chosen ones keeps the choice and the current row: the menu
// that opens acts on the rows the user chose.
TEST_P(DataGridEdits, ARightClickOnAChosenRowKeepsTheChoiceAndTheCurrentRow)
{
    build();
    grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    grid->setCurrentIndex(grid->model()->index(0, 1));
    for (const int r : {0, 2})
        grid->addSelBookmark(*grid->rowBookmark(r));
    const QPoint at(grid->columnViewportPosition(2) + 5, grid->rowViewportPosition(2) + grid->rowHeight() / 2);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(grid->selBookmarks().size(), 2);
}

// A right-click on a row outside the choice of a list that chooses rows makes that row the
// choice, alone, as a left click would: the menu that opens, and the Delete after it, act on the
// row the user right-clicked, never also on the row clicked before.
TEST_P(DataGridEdits, ARightClickOutsideTheChoiceChoosesThatRowAlone)
{
    build();
    grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    grid->setAllowUpdate(false);
    grid->setMultiSelect(MultiSelect::Extended);
    int told = 0;
    QObject::connect(grid.data(), &DataGrid::selChange, [&] { ++told; });
    const auto rowCentre = [&](int r) { return QPoint(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(r) + grid->rowHeight() / 2); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    ASSERT_EQ(grid->selBookmarks(), QList<DataGrid::Bookmark>{*grid->rowBookmark(0)});
    told = 0;
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, rowCentre(2));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->selBookmarks(), QList<DataGrid::Bookmark>{*grid->rowBookmark(2)});
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    EXPECT_GT(told, 0);
}

ORV_ON_BOTH_ENGINES(DataGridEdits);

} // namespace
} // namespace orv::test
