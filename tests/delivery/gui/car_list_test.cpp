// The car list over the delivery fixture's three cars, offscreen: cars typed in place with
// their weights, deletions that stop at a car a route waybill names, the kept sort.
#include "delivery/gui/car_list.h"

#include "delivery/delivery_fixture.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/grid_navigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace orv::test {
namespace {

class CarListTest : public DeliveryTest {
protected:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const char* models[] = {"Gazelle", "Sprinter", "Transit"};
        for (int i = 0; i < 3; ++i)
            db().execute(QStringLiteral("update car set model=? where car_number=?"), {QLatin1String(models[i]), cars[i]});
        // Only an open waybill names the second car: it still may not go.
        db().execute(QStringLiteral("update route_list set car_number=?, utv=0 where route_list_number=?"), {cars[1], other});
    }
    std::unique_ptr<CarList> openList()
    {
        auto list = std::make_unique<CarList>(ctx());
        list->resize(800, 400);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        QCoreApplication::processEvents();
        return list;
    }
    // Types the text into a cell of the row as a user does (an empty text clears the cell),
    // and leaves the row.
    static void type(CarList& list, int row, const char* field, const QString& text)
    {
        DataGrid& grid = *list.grid();
        grid.setRow(row);
        grid.setCol(grid.columnByField(QLatin1String(field))->index());
        grid.setFocus();
        QTest::keyClicks(&grid, QStringLiteral("1"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Enter);
        QCoreApplication::processEvents();
        grid.setRow(0);
        grid.commitRow();
        QCoreApplication::processEvents();
    }
    static int rowOf(CarList& list, int car)
    {
        for (int r = 0; r < list.grid()->recordRowCount(); ++r)
            if (list.grid()->fieldValue(r, QStringLiteral("car_number")).toInt() == car)
                return r;
        return -1;
    }
    QVariant weight(int car, const char* field)
    {
        return scalar(QStringLiteral("select %1 from car where car_number=?").arg(QLatin1String(field)), {car});
    }
};

// A weight typed below 0 or cleared is kept as 0, a positive one as typed, in a changed row and
// in a new one.
TEST_P(CarListTest, WeightsBelowZeroOrEmptyAreStoredAsZero)
{
    auto list = openList();
    struct Case {
        const char* typed;
        double stored;
    };
    const Case cases[] = {{"-5", 0}, {"", 0}, {"0", 0}, {"3.5", 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const char* field : {"tara", "netto"}) {
            type(*list, rowOf(*list, cars[0]), field, QStringLiteral("7"));
            type(*list, rowOf(*list, cars[0]), field, QLatin1String(c.typed));
            EXPECT_DOUBLE_EQ(weight(cars[0], field).toDouble(), c.stored) << field;
        }
    }
    const int before = count(QStringLiteral("car"));
    type(*list, list->grid()->recordRowCount(), "tara", QStringLiteral("-2"));
    ASSERT_EQ(count(QStringLiteral("car")), before + 1);
    const int added = scalar(QStringLiteral("select max(car_number) from car")).toInt();
    EXPECT_DOUBLE_EQ(weight(added, "tara").toDouble(), 0);
    EXPECT_DOUBLE_EQ(weight(added, "netto").toDouble(), 0);
}

// Three cars selected, the second named by a waybill: the first goes, 498 names the second, and
// the second and third stay. With nothing selected the current car is asked for once (3), and
// Cancel keeps it.
TEST_P(CarListTest, DeletionStopsAtACarAWaybillNames)
{
    auto list = openList();
    DataGrid& grid = *list->grid();
    grid.clearSelBookmarks();
    for (const int car : cars)
        grid.addSelBookmark(*grid.rowBookmark(rowOf(*list, car)));
    ui().clear();
    list->DeleteRow();
    EXPECT_EQ(messageNumbers(), (QList<int>{Msg::DeleteRecordsQuestion, Msg::CarInUse}));
    EXPECT_EQ(ui().messages.last().params.value(0), QStringLiteral("Sprinter"));
    EXPECT_EQ(count(QStringLiteral("car"), QStringLiteral("car_number=?"), {cars[0]}), 0);
    EXPECT_EQ(count(QStringLiteral("car"), QStringLiteral("car_number=?"), {cars[1]}), 1);
    EXPECT_EQ(count(QStringLiteral("car"), QStringLiteral("car_number=?"), {cars[2]}), 1);
    EXPECT_EQ(rowOf(*list, cars[0]), -1);

    grid.clearSelBookmarks();
    grid.setRow(rowOf(*list, cars[2]));
    ui().clear();
    ui().answers.enqueue(vbCancel);
    list->DeleteRow();
    EXPECT_EQ(count(QStringLiteral("car"), QStringLiteral("car_number=?"), {cars[2]}), 1);
    grid.clearSelBookmarks();
    grid.setRow(rowOf(*list, cars[2]));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(messageNumbers(), (QList<int>{Msg::DeleteRecordQuestion, Msg::DeleteRecordQuestion}));
    EXPECT_EQ(count(QStringLiteral("car"), QStringLiteral("car_number=?"), {cars[2]}), 0);
}

// Without a saved sort the list is sorted by the registration number; the sort chosen by
// heading clicks is there again at the next opening.
TEST_P(CarListTest, TheSortIsKeptForTheNextOpening)
{
    db().execute(QStringLiteral("update car set reg_number='ZZ 9' where car_number=?"), {cars[0]});
    {
        auto list = openList();
        EXPECT_EQ(list->navigator()->sortingColumn(), 1);
        EXPECT_EQ(list->grid()->fieldValue(0, QStringLiteral("car_number")).toInt(), cars[1]);
        const int model = list->grid()->columnByField(QStringLiteral("model"))->index();
        emit list->grid()->headClick(model);
        emit list->grid()->headClick(model);
        list->close();
    }
    auto again = openList();
    EXPECT_EQ(again->navigator()->sortingColumn(), again->grid()->columnByField(QStringLiteral("model"))->index());
    EXPECT_TRUE(again->navigator()->sortingReverse());
    EXPECT_EQ(again->grid()->fieldValue(0, QStringLiteral("model")).toString(), QStringLiteral("Transit"));
}

ORV_ON_BOTH_ENGINES(CarListTest);

} // namespace
} // namespace orv::test
