/*
 * Fills the database with routes, stops, cars, waybills and documents for the delivery tests, and
 * keeps their numbers in members so that tests can name a row directly. SetUp runs after the base
 * fixture's and ends by making a user with the waybill rights the active one. The helpers below
 * add further rows or read back which waybill a document is bound to, the link being the
 * route_list_number column of nakl.
 */
#pragma once
#include "delivery/route_waybill.h"
#include "support/calcs_fixture.h"
#include "support/snapshot.h"

namespace orv::test {

// Two routes with points, one without, three cars, an expeditor, and sales invoices at the
// routes' delivery points in every state a waybill meets.
class DeliveryTest : public CalcsTest {
protected:
    void SetUp() override
    {
        CalcsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const int client = addPoint(QStringLiteral("Client"));
        expeditor = addPoint(QStringLiteral("Expeditor"));
        // All four stops belong to one client. The routes use only the first three, so stops[3]
        // lies on no route.
        for (int i = 0; i < 4; ++i)
            stops[i] = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                              {{QStringLiteral("point_number"), client}, {QStringLiteral("delive_address"), QStringLiteral("Street %1").arg(i)}});
        // The order of the list is the visiting order, since addRoute numbers the points as they
        // come.
        north = addRoute(QStringLiteral("North"), {stops[0], stops[1]});
        south = addRoute(QStringLiteral("South"), {stops[2]});
        empty = addRoute(QStringLiteral("Nowhere"), {});
        for (const char* reg : {"AA 1", "BB 2", "CC 3"})
            cars << insert(QStringLiteral("car"), QStringLiteral("car_number"), {{QStringLiteral("reg_number"), QLatin1String(reg)}});
        // A second waybill on the northern route, there only so that elsewhere can be bound to it
        // already.
        other = insert(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("route_number"), north}});

        // sale is the plain case, and the others depart from it in type, utv, date, stop or
        // binding. southern stops on the other route, pointless has no delivery point, and lost
        // names 9999, which is none of the stops made above.
        sale = doc(0, 1, stops[0], day(2026, 3, 10), 100, 10);
        returned = doc(23, 1, stops[1], day(2026, 3, 11, 18), 40, 4);
        open = doc(0, 0, stops[0], day(2026, 3, 10));
        elsewhere = doc(0, 1, stops[0], day(2026, 3, 10), 7, 1, other);
        receipt = doc(1, 1, stops[0], day(2026, 3, 10));
        early = doc(0, 1, stops[1], day(2026, 2, 1));
        southern = doc(0, 1, stops[2], day(2026, 3, 10));
        pointless = doc(0, 1, 0, day(2026, 3, 10));
        lost = doc(0, 1, 9999, day(2026, 3, 10));

        const int user = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                                {{QStringLiteral("user_name"), QStringLiteral("dispatcher")},
                                 {QStringLiteral("r_l_approve"), 1},
                                 {QStringLiteral("r_l_rollback"), 1},
                                 {QStringLiteral("r_l_delete"), 1},
                                 {QStringLiteral("route_sprav"), 1}});
        // This user is given a name and no rights, for the tests of refusals.
        clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("clerk")}});
        ctx().setActiveUser(user);
    }

    int addRoute(const QString& name, const QList<int>& points)
    {
        const int route = insert(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), name}});
        // A braced list is evaluated from left to right, so ++sort takes effect before 10.0 * sort
        // is worked out: the first point gets sort number 1 and distance 10, the second 2 and 20.
        int sort = 0;
        for (int p : points)
            insert(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
                   {{QStringLiteral("route_number"), route},
                    {QStringLiteral("delive_point_number"), p},
                    {QStringLiteral("sort_number"), ++sort},
                    {QStringLiteral("up_point_distance"), 10.0 * sort},
                    {QStringLiteral("return_distance"), 5.0}});
        return route;
    }
    // sum_dol is derived as a tenth of sum, so 100 gives 10. A bound of 0 leaves the document
    // without a waybill.
    int doc(int type, int utv, int point, const QDateTime& date, double sum = 0, double weight = 0, int bound = 0)
    {
        return addDoc({{QStringLiteral("nakl_type"), type},
                       {QStringLiteral("utv"), utv},
                       {QStringLiteral("delive_point_number"), point},
                       {QStringLiteral("date_utv"), date},
                       {QStringLiteral("sum_rozn"), sum},
                       {QStringLiteral("sum_dol"), sum / 10},
                       {QStringLiteral("sum_weight"), weight},
                       {QStringLiteral("route_list_number"), bound}});
    }
    // A stored, open waybill on the northern route.
    int stored()
    {
        // Loading number 0 gives a new waybill to fill in. Its number is read only after the
        // header is stored.
        RouteWaybill w = loadRouteWaybill(ctx(), 0);
        w.route = north;
        w.car = cars[0];
        w.expeditor = expeditor;
        EXPECT_TRUE(storeRouteWaybillHeader(ctx(), w));
        ui().clear();
        return w.number;
    }
    // coalesce turns a Null binding into 0, so both read as not bound.
    int boundTo(int nakl) { return scalar(QStringLiteral("select coalesce(route_list_number, 0) from nakl where nakl_number=?"), {nakl}).toInt(); }
    QList<int> boundDocs(int waybill)
    {
        QList<int> out;
        // Looks only at the fixture's own documents and returns them in this order, which an
        // expected list has to follow. Asked for waybill 0, it gives those that are not bound.
        for (int n : {sale, returned, open, elsewhere, receipt, early, southern, pointless, lost})
            if (boundTo(n) == waybill)
                out << n;
        return out;
    }
    // Takes both tables together, because binding a document changes nakl while the waybill itself
    // is a row of route_list.
    Snapshot rows() { return snapshot(db(), {QStringLiteral("route_list"), QStringLiteral("nakl")}); }

    int expeditor = 0, north = 0, south = 0, empty = 0, other = 0, clerk = 0;
    int stops[4] = {};
    QList<int> cars;
    int sale = 0, returned = 0, open = 0, elsewhere = 0, receipt = 0, early = 0, southern = 0, pointless = 0, lost = 0;
};

} // namespace orv::test
