// The route card and the route list over the delivery fixture, offscreen: points typed, moved
// and deleted in the card, routes deleted from the list.
#include "clients/gui/card_list.h"
#include "delivery/gui/route_card.h"
#include "delivery/gui/route_list.h"

#include "db/query_runner.h"
#include "delivery/delivery_fixture.h"
#include "lang/message_ids.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

class RouteWindowsTest : public DeliveryTest {
protected:
    std::unique_ptr<RouteCard> openCard(int route)
    {
        ctx().state().ActiveRouteNumber = route;
        auto card = std::make_unique<RouteCard>(ctx(), CatalogMenus{});
        card->resize(900, 500);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        QCoreApplication::processEvents();
        return card;
    }
    // Types the text into a cell of the row as a user does, and leaves the row.
    static void type(DataGrid& grid, int row, const char* field, const QString& text)
    {
        grid.setRow(row);
        grid.setCol(grid.columnByField(QLatin1String(field))->index());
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
    // The points the grid shows as "delivery point:sort number", in its order.
    static QStringList shown(const DataGrid& grid)
    {
        QStringList out;
        for (int r = 0; r < grid.recordRowCount(); ++r)
            out << QStringLiteral("%1:%2").arg(grid.fieldValue(r, QStringLiteral("delive_point_number")).toInt())
                       .arg(grid.fieldValue(r, QStringLiteral("sort_number")).toInt());
        return out;
    }
    QString p(int stop, int sort) { return QStringLiteral("%1:%2").arg(stops[stop]).arg(sort); }
};

// Opening for a new route makes the route at once; a point typed into the bottom line goes
// after the others with its receiver shown; Apply stores the comment and closes the card.
TEST_P(RouteWindowsTest, ANewRouteIsMadeAtOnceAndTakesTypedPoints)
{
    const int before = count(QStringLiteral("route"));
    auto card = openCard(0);
    ASSERT_EQ(count(QStringLiteral("route")), before + 1);
    const int route = card->routeNumber();
    EXPECT_EQ(ctx().state().ActiveRouteNumber, route);
    EXPECT_EQ(card->findChild<QLineEdit*>(QStringLiteral("route_number"))->text(), QString::number(route));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select distance from route where route_number=?"), {route}).toDouble(), 0);
    DataGrid& grid = *card->grid();
    EXPECT_EQ(grid.recordRowCount(), 0);

    type(grid, grid.recordRowCount(), "delive_point_number", QString::number(stops[3]));
    // The second is chosen in the drop-down, as by a click on its row.
    grid.setRow(grid.recordRowCount());
    grid.setCol(grid.columnByField(QStringLiteral("delive_point_number"))->index());
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor.data(), nullptr);
    DataDropDown* drop = card->pointDrop();
    drop->dropFor(editor);
    const int choice = drop->rowOf(QStringLiteral("delive_point_number"), stops[1]);
    ASSERT_GE(choice, 0);
    drop->choose(choice);
    QCoreApplication::processEvents();
    if (editor)
        QTest::keyClick(editor, Qt::Key_Enter);
    grid.setRow(0);
    grid.commitRow();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(grid), (QStringList{p(3, 1), p(1, 2)}));
    EXPECT_EQ(count(QStringLiteral("route_point"), QStringLiteral("route_number=?"), {route}), 2);
    EXPECT_EQ(grid.cellText(0, 3), QStringLiteral("Client"));
    EXPECT_EQ(grid.cellText(0, grid.columnByField(QStringLiteral("delive_point_number"))->index()), QStringLiteral("Street 3"));
    type(grid, 0, "return_distance", QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select return_distance from route_point where delive_point_number=? and route_number=?"), {stops[3], route})
                         .toDouble(),
                     0);

    card->findChild<QLineEdit*>(QStringLiteral("comment"))->setText(QStringLiteral("East"));
    card->button(QStringLiteral("btnApply"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(scalar(QStringLiteral("select comment from route where route_number=?"), {route}).toString(), QStringLiteral("East"));
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(messageNumbers().isEmpty());
}

// Point Down and Point Up move the current point and keep it current; the Delete key removes
// the selected points after 187, the others keeping their numbers; Close keeps the comment.
TEST_P(RouteWindowsTest, PointsMoveAndAreDeletedInTheCard)
{
    auto card = openCard(north);
    DataGrid& grid = *card->grid();
    ASSERT_EQ(shown(grid), (QStringList{p(0, 1), p(1, 2)}));
    grid.setRow(0);
    card->button(QStringLiteral("PointDownBtn"))->click();
    EXPECT_EQ(shown(grid), (QStringList{p(1, 1), p(0, 2)}));
    EXPECT_EQ(grid.fieldValue(grid.row(), QStringLiteral("delive_point_number")).toInt(), stops[0]);
    card->button(QStringLiteral("PointDownBtn"))->click();
    EXPECT_EQ(shown(grid), (QStringList{p(1, 1), p(0, 2)}));
    card->button(QStringLiteral("PointUpBtn"))->click();
    EXPECT_EQ(shown(grid), (QStringList{p(0, 1), p(1, 2)}));

    // Nothing selected: the key does nothing.
    grid.clearSelBookmarks();
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_TRUE(messageNumbers().isEmpty());
    grid.addSelBookmark(*grid.rowBookmark(0));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::DeleteRoutePointsQuestion});
    EXPECT_EQ(shown(grid), QStringList{p(1, 2)});

    card->findChild<QLineEdit*>(QStringLiteral("comment"))->setText(QStringLiteral("Changed"));
    card->button(QStringLiteral("btnClose"))->click();
    EXPECT_EQ(scalar(QStringLiteral("select comment from route where route_number=?"), {north}).toString(), QStringLiteral("North"));
}

// The list publishes its current route; Delete takes the selected routes that nothing names with
// their points and says which one a waybill names; Get Coordinates is not there yet.
TEST_P(RouteWindowsTest, TheListDeletesTheRoutesNothingNames)
{
    std::unique_ptr<CardList> list(makeRouteList(ctx(), CatalogMenus{}));
    list->resize(700, 400);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    QCoreApplication::processEvents();
    DataGrid& grid = *list->grid();
    ASSERT_EQ(grid.recordRowCount(), 3);
    auto rowOf = [&](int route) {
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("route_number")).toInt() == route)
                return r;
        return -1;
    };
    grid.setRow(rowOf(south));
    QCoreApplication::processEvents();
    EXPECT_EQ(ctx().state().ActiveRouteNumber, south);

    grid.clearSelBookmarks();
    for (const int route : {north, empty})
        grid.addSelBookmark(*grid.rowBookmark(rowOf(route)));
    list->btnDelete_Click();
    EXPECT_EQ(messageNumbers(), (QList<int>{Msg::DeleteRecordsQuestion, Msg::RouteUsedByWaybills}));
    EXPECT_EQ(rowOf(empty), -1);
    EXPECT_GE(rowOf(north), 0);
    EXPECT_EQ(count(QStringLiteral("route_point"), QStringLiteral("route_number=?"), {north}), 2);

    ui().clear();
    list->buttonNamed(QStringLiteral("btnGetCoordinates"))->click();
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::NotAvailableYet});
}

ORV_ON_BOTH_ENGINES(RouteWindowsTest);

} // namespace
} // namespace orv::test
