// Routes and their points without the windows: sort numbers as the card keeps them, moving a
// point, deleting points and routes, over the delivery fixture.
#include "delivery/routes.h"

#include "db/query_runner.h"
#include "delivery/delivery_fixture.h"
#include "lang/message_ids.h"

namespace orv::test {
namespace {

class RoutesTest : public DeliveryTest {
protected:
    // The route's points as "delivery point:sort number", in visiting order.
    QStringList order(int route)
    {
        QStringList out;
        RecordsetPtr rs = OpenRecordset(db(), QStringLiteral("select delive_point_number, sort_number from route_point where route_number=?"
                                                             " order by sort_number, route_point_number"),
                                        {route});
        for (; !rs->eof(); rs->moveNext())
            out << QStringLiteral("%1:%2").arg(rs->value(0).toInt()).arg(rs->value(1).toInt());
        return out;
    }
    int pointOf(int route, int stop)
    {
        return scalar(QStringLiteral("select route_point_number from route_point where route_number=? and delive_point_number=?"), {route, stop}).toInt();
    }
    // A point written as the route card writes a typed row.
    void typePoint(int route, int stop, const QVariant& sort, const QVariant& up = QVariant(), const QVariant& back = QVariant())
    {
        RecordsetPtr rs = OpenRecordset(db(), QStringLiteral("select * from route_point where route_number=?"), {route}, LockType::Optimistic);
        rs->addNew();
        rs->setValue(QStringLiteral("delive_point_number"), stop);
        rs->setValue(QStringLiteral("sort_number"), sort);
        rs->setValue(QStringLiteral("up_point_distance"), up);
        rs->setValue(QStringLiteral("return_distance"), back);
        prepareRoutePoint(ctx(), route, *rs);
        rs->update();
    }
    QString p(int stop, int sort) { return QStringLiteral("%1:%2").arg(stops[stop]).arg(sort); }
};

// New points go after the highest number; a deletion leaves its gap; a number typed as 0, below
// 0 or empty is the highest plus 1; distances below 0 or empty are kept as 0.
TEST_P(RoutesTest, SortNumbersAndDistancesAsTheCardKeepsThem)
{
    EXPECT_EQ(MaxSortNumber(ctx(), empty), 0);
    typePoint(empty, stops[0], QVariant());
    typePoint(empty, stops[1], 0);
    typePoint(empty, stops[2], -4);
    EXPECT_EQ(order(empty), (QStringList{p(0, 1), p(1, 2), p(2, 3)}));
    ASSERT_TRUE(deleteRoutePoints(ctx(), empty, {pointOf(empty, stops[1])}));
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::DeleteRoutePointsQuestion});
    typePoint(empty, stops[3], QVariant());
    EXPECT_EQ(order(empty), (QStringList{p(0, 1), p(2, 3), p(3, 4)}));
    // A number typed above 0 is kept, even when another point has it.
    typePoint(empty, stops[1], 3);
    EXPECT_EQ(MaxSortNumber(ctx(), empty), 4);

    struct Case {
        QVariant typed;
        double stored;
    };
    for (const Case& c : {Case{-2.5, 0}, Case{QVariant(), 0}, Case{12.5, 12.5}}) {
        const int route = createRoute(ctx());
        typePoint(route, stops[0], QVariant(), c.typed, c.typed);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select up_point_distance from route_point where route_number=?"), {route}).toDouble(), c.stored);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select return_distance from route_point where route_number=?"), {route}).toDouble(), c.stored);
    }
}

// With points numbered 1, 3 and 7, a move swaps two numbers and no others; the first point does
// not go up nor the last down.
TEST_P(RoutesTest, AMoveSwapsTheSortNumbersOfTwoNeighbours)
{
    const int route = createRoute(ctx());
    typePoint(route, stops[0], 1);
    typePoint(route, stops[1], 3);
    typePoint(route, stops[2], 7);
    struct Case {
        int stop;
        int step;
        bool moved;
        QStringList after;
    };
    const Case cases[] = {
        {1, +1, true, {p(0, 1), p(2, 3), p(1, 7)}},
        {1, +1, false, {p(0, 1), p(2, 3), p(1, 7)}},   // now last
        {0, -1, false, {p(0, 1), p(2, 3), p(1, 7)}},   // first
        {1, -1, true, {p(0, 1), p(1, 3), p(2, 7)}},
        {0, +1, true, {p(1, 1), p(0, 3), p(2, 7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("stop %1 step %2").arg(c.stop).arg(c.step).toStdString());
        EXPECT_EQ(moveRoutePoint(ctx(), pointOf(route, stops[c.stop]), c.step), c.moved);
        EXPECT_EQ(order(route), c.after);
    }
    EXPECT_FALSE(moveRoutePoint(ctx(), 999999, -1));
}

// Deleting points asks 187; Cancel, nothing chosen or a user without the route right (225)
// keeps them.
TEST_P(RoutesTest, DeletingPointsAsksAndNeedsTheRouteRight)
{
    const QStringList before = order(north);
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(deleteRoutePoints(ctx(), north, {pointOf(north, stops[0])}));
    EXPECT_FALSE(deleteRoutePoints(ctx(), north, {}));
    ctx().setActiveUser(clerk);
    EXPECT_FALSE(deleteRoutePoints(ctx(), north, {pointOf(north, stops[0])}));
    EXPECT_FALSE(storeRouteComment(ctx(), north, QStringLiteral("West")));
    EXPECT_EQ(messageNumbers(), (QList<int>{Msg::DeleteRoutePointsQuestion, Msg::NoRightRoutes, Msg::NoRightRoutes}));
    EXPECT_EQ(order(north), before);
    EXPECT_EQ(routeComment(ctx(), north), QStringLiteral("North"));
}

// A route goes with its points; one that a waybill or an agent's route names is refused with
// its message and nothing changes.
TEST_P(RoutesTest, ARouteNamedElsewhereIsNotDeleted)
{
    const int agent = addPoint(QStringLiteral("Agent"));
    insert(QStringLiteral("route_agent"), QStringLiteral("route_agent_number"),
           {{QStringLiteral("route_number"), south}, {QStringLiteral("point_number"), agent}, {QStringLiteral("day_of_route"), 1}});
    const auto tables = QStringList{QStringLiteral("route"), QStringLiteral("route_point"), QStringLiteral("route_agent"), QStringLiteral("route_list")};
    struct Case {
        int route;
        int message;   // 0: deleted
    };
    for (const Case& c : {Case{north, Msg::RouteUsedByWaybills}, Case{south, Msg::RouteUsedByAgents}}) {
        const Snapshot before = snapshot(db(), tables);
        ui().clear();
        EXPECT_FALSE(deleteRoute(ctx(), c.route));
        EXPECT_EQ(messageNumbers(), QList<int>{c.message});
        EXPECT_EQ(ui().messages.last().params.value(0), QString::number(c.route));
        EXPECT_TRUE(snapshotDiff(before, snapshot(db(), tables)).isEmpty());
    }
    const int route = createRoute(ctx());
    typePoint(route, stops[3], QVariant());
    ui().clear();
    EXPECT_TRUE(deleteRoute(ctx(), route));
    EXPECT_TRUE(messageNumbers().isEmpty());
    EXPECT_EQ(count(QStringLiteral("route"), QStringLiteral("route_number=?"), {route}), 0);
    EXPECT_EQ(count(QStringLiteral("route_point"), QStringLiteral("route_number=?"), {route}), 0);
}

ORV_ON_BOTH_ENGINES(RoutesTest);

} // namespace
} // namespace orv::test
