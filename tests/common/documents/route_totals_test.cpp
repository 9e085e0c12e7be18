/*
 * Checks the totals of a route list: weight, volume and sums of the documents bound to it, and the
 * length of the trip. The fixture lays out a route of five stops and one route list on it; tests
 * then bind documents to stops and compare results. Sums take approved documents only, while the
 * distance depends on the farthest stop that has a document, approved or not. That stop is found
 * through a named query kept in a local database, which the last test rewrites and then deletes.
 */
#include "common/documents/route_totals.h"

#include "db/value.h"
#include "support/calcs_fixture.h"
#include "support/raises.h"

namespace orv::test {
namespace {

class RouteTotalsTest : public CalcsTest {
protected:
    void SetUp() override
    {
        CalcsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        route = insert(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), QStringLiteral("North")}});
        // Distance from the previous stop, for stops 1 to 5. The matching return distances come
        // from 5 * (i + 3): 15, 20, 25, 30 and 35.
        const double legs[] = {10, 20, 30, 40, 50};
        for (int i = 0; i < 5; ++i) {
            stops[i] = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                              {{QStringLiteral("delive_address"), QStringLiteral("Stop %1").arg(i + 1)}});
            points[i] = insert(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
                               {{QStringLiteral("route_number"), route},
                                {QStringLiteral("delive_point_number"), stops[i]},
                                {QStringLiteral("sort_number"), i + 1},
                                {QStringLiteral("up_point_distance"), legs[i]},
                                {QStringLiteral("return_distance"), 5.0 * (i + 3)}});
        }
        db().execute(QStringLiteral("update route_point set return_distance = 25 where route_point_number = ?"), {points[2]});
        list = insert(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("route_number"), route}});
    }

    // Binds a new document to the route list and a stop. The totals default to zero for tests that
    // care only about where the trip goes.
    void bound(int stop, bool approved, double weight = 0, double volume = 0, double sum = 0, double dol = 0)
    {
        addDoc({{QStringLiteral("route_list_number"), list},
                {QStringLiteral("delive_point_number"), stop},
                {QStringLiteral("utv"), approved ? 1 : 0},
                {QStringLiteral("sum_weight"), weight},
                {QStringLiteral("sum_volume"), volume},
                {QStringLiteral("sum_rozn"), sum},
                {QStringLiteral("sum_dol"), dol}});
    }

    int route = 0, list = 0;
    int stops[5] = {};
    int points[5] = {};
};

TEST_P(RouteTotalsTest, SumsCountTheApprovedDocumentsOnly)
{
    EXPECT_DOUBLE_EQ(RouteNaklWeight(ctx(), list), 0);
    EXPECT_DOUBLE_EQ(RouteNaklSumma(ctx(), list, false), 0);
    bound(stops[0], true, 100, 2, 500, 50);
    bound(stops[1], true, 50, 1, 250, 25);
    // Large figures on an unapproved document: if it were counted, the weight would be 1150
    // instead of 150.
    bound(stops[4], false, 1000, 10, 9000, 900);
    EXPECT_DOUBLE_EQ(RouteNaklWeight(ctx(), list), 150);
    EXPECT_DOUBLE_EQ(RouteNaklVolume(ctx(), list), 3);
    EXPECT_DOUBLE_EQ(RouteNaklSumma(ctx(), list, false), 750);
    EXPECT_DOUBLE_EQ(RouteNaklSumma(ctx(), list, true), 75);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(RouteTotalsTest, TheTripGoesToTheFarthestPointServedAndBack)
{
    EXPECT_DOUBLE_EQ(RouteNaklDistance(ctx(), list), 0);   // delivers nowhere
    bound(stops[0], true);
    bound(stops[2], true);
    // Stop 3 is the farthest, so the trip is its return distance of 25 plus legs 3, 2 and 1, which
    // makes 85. Stop 2 has no document, but its leg is still part of the way.
    EXPECT_DOUBLE_EQ(RouteNaklDistance(ctx(), list), 25 + 30 + 20 + 10);
    // Empty distances count as nothing.
    db().execute(QStringLiteral("update route_point set up_point_distance = null where route_point_number = ?"), {points[1]});
    EXPECT_DOUBLE_EQ(RouteNaklDistance(ctx(), list), 25 + 30 + 10);
    db().execute(QStringLiteral("update route_point set return_distance = null where route_point_number = ?"), {points[2]});
    // With the return distance of stop 3 empty as well, only legs 3 and 1 are left: 40.
    EXPECT_DOUBLE_EQ(RouteNaklDistance(ctx(), list), 30 + 10);
    // The last point of the route: every leg.
    bound(stops[4], false);
    // The unapproved document still moves the farthest stop to 5. The trip is 35 back plus 10, 30,
    // 40 and 50, which makes 165; leg 2 is still null, and the null return distance of stop 3 no
    // longer matters.
    EXPECT_DOUBLE_EQ(RouteNaklDistance(ctx(), list), 35 + 10 + 30 + 40 + 50);
}

TEST_P(RouteTotalsTest, AFarthestPointThatIsNotOnTheRouteGivesZero)
{
    bound(stops[3], true);
    // A stored text of the named query that names a point the route does not have.
    ctx().local(LocalDatabase::Lp).execute(QStringLiteral("update QueryList set query_text = ? where query_name = 'LastDelivePointOnRouteQuery'"),
                                 {QStringLiteral("SELECT route_list.route_list_number, route_list.route_number, 9 AS [max-sort_number]"
                                                 " FROM route_list GROUP BY route_list.route_list_number, route_list.route_number")});
    // The stops are sorted 1 to 5, so position 9 finds none. The result is zero without a message,
    // although a document is bound to stop 4.
    EXPECT_DOUBLE_EQ(RouteNaklDistance(ctx(), list), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    // Without the named query the trip cannot be worked out.
    ctx().local(LocalDatabase::Lp).execute(QStringLiteral("delete from QueryList where query_name = 'LastDelivePointOnRouteQuery'"));
    EXPECT_TRUE(raisesIn(QStringLiteral("RouteNaklDistance"), [&] { RouteNaklDistance(ctx(), list); }));
}

ORV_ON_BOTH_ENGINES(RouteTotalsTest);

} // namespace
} // namespace orv::test
