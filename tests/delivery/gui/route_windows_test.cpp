// The route card and the route list over the delivery fixture, offscreen: points typed, moved
// and deleted in the card, routes deleted from the list.
#include "clients/gui/card_list.h"
#include "delivery/gui/route_card.h"
#include "delivery/gui/route_list.h"

#include "db/query_runner.h"
#include "delivery/delivery_fixture.h"
#include "delivery/gui/grid_typing.h"
#include "exchange/web_server.h"
#include "session/global_params.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

class RouteWindowsTest : public DeliveryTest {
protected:
    std::unique_ptr<RouteCard> openCard(int route)
    {
        auto card = std::make_unique<RouteCard>(ctx(), route, detachedShell());
        card->resize(900, 500);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        card->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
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
    EXPECT_GT(route, 0);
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

// A point typed into the bottom line joins the route after its last point, with its receiver; a
// negative distance typed is stored as 0.
TEST_P(RouteWindowsTest, APointTypedIntoTheBottomLineJoinsTheRoute)
{
    auto card = openCard(south);
    DataGrid& grid = *card->grid();
    ASSERT_EQ(shown(grid), QStringList{p(2, 1)});
    const int last = grid.recordRowCount();
    typeIntoCell(grid, last, "delive_point_number", QString::number(stops[3]));
    typeIntoCell(grid, last, "up_point_distance", QStringLiteral("-4"));
    typeIntoCell(grid, last, "return_distance", QStringLiteral("12.5"));
    grid.commitRow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(messageNumbers().isEmpty());
    EXPECT_EQ(shown(grid), (QStringList{p(2, 1), p(3, 2)}));
    const QString stored = QStringLiteral("select %1 from route_point where route_number=? and delive_point_number=?");
    EXPECT_DOUBLE_EQ(scalar(stored.arg(QLatin1String("up_point_distance")), {south, stops[3]}).toDouble(), 0);
    EXPECT_DOUBLE_EQ(scalar(stored.arg(QLatin1String("return_distance")), {south, stops[3]}).toDouble(), 12.5);
    const int row = grid.recordRowCount() - 1;
    EXPECT_EQ(grid.cellText(row, grid.indexOf(grid.columnByField(QStringLiteral("delive_point_number")))), QStringLiteral("Street 3"));
    EXPECT_EQ(grid.cellText(row, grid.indexOf(grid.columnByField(QStringLiteral("up_point_distance"))) - 1), QStringLiteral("Client"));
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

// The list's current row is the route its Edit opens; Delete takes the selected routes that nothing names with
// their points and says which one a waybill names; Get Coordinates needs the maps service.
TEST_P(RouteWindowsTest, TheListDeletesTheRoutesNothingNames)
{
    std::unique_ptr<CardList> list(makeRouteList(ctx(), detachedShell()));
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
    EXPECT_EQ(list->currentKey(), south);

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

// Get Coordinates against a maps service that fails: the failure is told once, the run goes on
// over every point and sums up; Cancel in the progress box ends the run after the point asked.
TEST_P(RouteWindowsTest, AFailingMapsServiceIsToldOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LoopbackWebServer server(dir.path());
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.answer(QStringLiteral("/REST/v1/Locations"), QStringLiteral("down"), 503);
    SetORVParam(ctx(), QStringLiteral("MapsServiceAddress"), ParamText, server.base());
    db().execute(QStringLiteral("update \"user\" set route_sprav=1 where user_number=?"), {ctx().activeUser()});
    db().execute(QStringLiteral("update delive_point set latitude=0"));
    const int points = count(QStringLiteral("delive_point"), QStringLiteral("delive_address is not null"));
    ASSERT_GE(points, 3);
    std::unique_ptr<CardList> list(makeRouteList(ctx(), detachedShell()));
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    ui().clear();
    list->buttonNamed(QStringLiteral("btnGetCoordinates"))->click();
    EXPECT_EQ(messageNumbers(), (QList<int>{Msg::WebRequestFailed, Msg::CoordinatesFilled}));
    EXPECT_EQ(server.requests().size(), points);
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_EQ(ui().messages[1].params.value(1).toInt(), points);

    // Cancel pressed while the first point is being asked.
    ui().clear();
    QTimer::singleShot(0, list.get(), [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->objectName() == QLatin1String("CoordinatesProgress"))
                box->cancel();
    });
    list->buttonNamed(QStringLiteral("btnGetCoordinates"))->click();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(messageNumbers(), (QList<int>{Msg::WebRequestFailed, Msg::CoordinatesFilled}));
}

ORV_ON_BOTH_ENGINES(RouteWindowsTest);

} // namespace
} // namespace orv::test
