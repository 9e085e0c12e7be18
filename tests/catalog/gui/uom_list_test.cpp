#include "catalog/gui/uom_list.h"

#include "catalog/catalog_fixture.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/grid_navigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace orv::test {
namespace {

class UomListTest : public CatalogTest {
protected:
    std::unique_ptr<UomList> open()
    {
        auto list = std::make_unique<UomList>(ctx());
        list->resize(700, 400);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        // Keys reach only the active window: the list is made it before anything is typed.
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return list;
    }
    // Types the text into the name cell of the row as a user does, and leaves the row.
    void type(UomList& list, int row, const QString& text)
    {
        DataGrid& grid = *list.grid();
        const int name = grid.columnByField(QStringLiteral("izmer_name"))->index();
        grid.setRow(row);
        grid.setCol(name);
        grid.setFocus();
        QTest::keyClicks(&grid, text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Enter);
        QCoreApplication::processEvents();
        grid.setRow(0);
        grid.commitRow();
        QCoreApplication::processEvents();
    }
    int rowOf(UomList& list, const QString& name)
    {
        for (int r = 0; r < list.grid()->recordRowCount(); ++r)
            if (list.grid()->fieldValue(r, QStringLiteral("izmer_name")).toString() == name)
                return r;
        return -1;
    }
    int unit(const QString& name)
    {
        return scalar(QStringLiteral("select izmer_number from izmer where izmer_name = ?"), {name}).toInt();
    }
};

// Units are added in the bottom line and renamed in place; Delete stops at the first unit
// goods use, keeping the units deleted before it.
TEST_P(UomListTest, UnitsAreKeptInPlaceAndAUnitInUseStopsTheDeletion)
{
    insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{"izmer_name", "box"}});
    insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{"izmer_name", "m"}});
    auto list = open();
    EXPECT_EQ(list->grid()->recordRowCount(), 4);
    type(*list, list->grid()->recordRowCount(), QStringLiteral("litre"));
    EXPECT_GT(unit(QStringLiteral("litre")), 0);
    type(*list, rowOf(*list, QStringLiteral("box")), QStringLiteral("carton"));
    EXPECT_EQ(unit(QStringLiteral("box")), 0);
    EXPECT_GT(unit(QStringLiteral("carton")), 0);

    list->Requery();
    DataGrid& grid = *list->grid();
    grid.clearSelBookmarks();
    for (const QString& name : {QStringLiteral("m"), QStringLiteral("kg"), QStringLiteral("carton")})
        grid.addSelBookmark(*grid.rowBookmark(rowOf(*list, name)));
    ui().clear();
    list->DeleteRow();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteRecordsQuestion, Msg::UnitOfMeasureInUse}));
    EXPECT_EQ(ui().messages.last().params.value(0), QStringLiteral("kg"));
    EXPECT_EQ(unit(QStringLiteral("m")), 0);
    EXPECT_GT(unit(QStringLiteral("kg")), 0);
    EXPECT_GT(unit(QStringLiteral("carton")), 0);
    EXPECT_EQ(rowOf(*list, QStringLiteral("m")), -1);

    // Nothing selected: the current row, after the question for one row; Cancel keeps it.
    grid.clearSelBookmarks();
    grid.setRow(rowOf(*list, QStringLiteral("litre")));
    ui().clear();
    ui().answers.enqueue(vbCancel);
    list->DeleteRow();
    EXPECT_GT(unit(QStringLiteral("litre")), 0);
    grid.clearSelBookmarks();
    grid.setRow(rowOf(*list, QStringLiteral("litre")));
    list->DeleteRow();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteRecordQuestion, Msg::DeleteRecordQuestion}));
    EXPECT_EQ(unit(QStringLiteral("litre")), 0);
}

// The sort chosen by a heading click is there again at the next opening; without one the list
// is sorted by the name.
TEST_P(UomListTest, TheSortIsKeptForTheNextOpening)
{
    {
        auto list = open();
        EXPECT_EQ(list->navigator()->sortingColumn(), 1);
        EXPECT_EQ(list->grid()->fieldValue(0, QStringLiteral("izmer_name")).toString(), QStringLiteral("kg"));
        emit list->grid()->headClick(list->grid()->columnByField(QStringLiteral("izmer_number"))->index());
        emit list->grid()->headClick(list->grid()->columnByField(QStringLiteral("izmer_number"))->index());
        list->close();
    }
    auto again = open();
    EXPECT_EQ(again->navigator()->sortingColumn(), again->grid()->columnByField(QStringLiteral("izmer_number"))->index());
    EXPECT_TRUE(again->navigator()->sortingReverse());
    EXPECT_EQ(again->grid()->fieldValue(0, QStringLiteral("izmer_number")).toInt(), pcs);
}

ORV_ON_BOTH_ENGINES(UomListTest);

} // namespace
} // namespace orv::test
