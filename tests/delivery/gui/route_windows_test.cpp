// The route card and the route list over the delivery fixture, offscreen: points typed, moved
// and deleted in the card, routes deleted from the list.
#include "clients/gui/card_list.h"
#include "delivery/gui/route_card.h"
#include "delivery/gui/route_list.h"

#include "db/query_runner.h"
#include "delivery/delivery_fixture.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"

#include <QLineEdit>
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
        card->activateWindow();
        QCoreApplication::processEvents();
        return card;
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

// Opening for a new route makes the route at once; its points show their address and receiver;
// Apply stores the comment and closes the card.
TEST_P(RouteWindowsTest, ANewRouteIsMadeAtOnceAndShowsItsPoints)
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

    // A point of the route shows its address and the client it belongs to.
    insert(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
           {{QStringLiteral("route_number"), route}, {QStringLiteral("delive_point_number"), stops[3]}, {QStringLiteral("sort_number"), 1}});
    card->RoutePointRequery();
    ASSERT_EQ(shown(grid), QStringList{p(3, 1)});
    // The receiver stands just before the distances.
    EXPECT_EQ(grid.cellText(0, grid.indexOf(grid.columnByField(QStringLiteral("up_point_distance"))) - 1), QStringLiteral("Client"));
    EXPECT_EQ(grid.cellText(0, grid.indexOf(grid.columnByField(QStringLiteral("delive_point_number")))), QStringLiteral("Street 3"));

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
// their points and says which one a waybill names; Get Coordinates needs the maps service.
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
    // Without a maps service that is said once, and nothing is asked.
    list->buttonNamed(QStringLiteral("btnGetCoordinates"))->click();
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::WebServiceNotSet});
}

ORV_ON_BOTH_ENGINES(RouteWindowsTest);

} // namespace
} // namespace orv::test
