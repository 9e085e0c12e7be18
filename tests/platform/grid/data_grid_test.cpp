#include "platform/grid/data_grid.h"

#include "db/query_runner.h"
#include "support/db_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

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
        rs = OpenRecordset(db(), QStringLiteral("select line_number, name, kol from line order by line_number"), {}, LockType::Optimistic);
        grid = std::make_unique<DataGrid>();
        grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        grid->addColumn(QStringLiteral("line_number"), QStringLiteral("No."))->setCanFocus(false);
        grid->addColumn(QStringLiteral("name"), QStringLiteral("Name"));
        grid->addColumn(QStringLiteral("kol"), QStringLiteral("Quantity"));
        grid->setDataSource(rs.get());
        grid->setErrorHandler([this](const std::exception& e) { (void)e;
            events << QStringLiteral("error");
        });
        QObject::connect(grid.get(), &DataGrid::beforeColUpdate, [this](int column, const QVariant& old, bool& cancel) {
            events << QStringLiteral("beforeColUpdate %1 %2").arg(column).arg(old.toString());
            cancel = refuseColumn == column;
        });
        QObject::connect(grid.get(), &DataGrid::afterColUpdate, [this](int column) { events << QStringLiteral("afterColUpdate %1").arg(column); });
        QObject::connect(grid.get(), &DataGrid::beforeUpdate, [this](bool&) {
            events << QStringLiteral("beforeUpdate, stored %1").arg(storedName(1));
        });
        QObject::connect(grid.get(), &DataGrid::afterUpdate, [this] { events << QStringLiteral("afterUpdate, stored %1").arg(storedName(1)); });
        grid->resize(420, 200);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->activateWindow();
        grid->setFocus();
    }
    void TearDown() override
    {
        grid.reset();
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
            QTest::keyClicks(grid.get(), text.left(1));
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
    std::unique_ptr<DataGrid> grid;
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
    EXPECT_EQ(events, expected);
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
    EXPECT_EQ(events, QStringList{QStringLiteral("beforeColUpdate 1 milk")});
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

ORV_ON_BOTH_ENGINES(DataGridEdits);

} // namespace
} // namespace orv::test
