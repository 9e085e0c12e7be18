/*
 * Works out what a route list carries and how far it travels. Weight, volume and money share one
 * summing query that differs only in its column, while the distance comes from a named query plus
 * the route's points. The storing function reuses the distance function but repeats the sums as
 * subqueries inside its update, so a change to which documents count must be made in both places.
 */
#include "common/documents/route_totals.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/value.h"
#include "session/named_sql.h"
#include "workstation/context.h"

namespace orv {

namespace {

double approvedSum(Session& session, const char* procedure, int routeList, const QString& column)
{
    return inProcedure(procedure, [&] {
        // The column name is spliced into the text because a name cannot be a bound parameter;
        // pass only fixed names here, as the callers below do.
        return lookup::firstValue(session, QStringLiteral("select sum(%1) as total from nakl where route_list_number = ? and utv <> 0").arg(column),
                                  {routeList}, QStringLiteral("total"), 0.0)
            .toDouble();
    });
}

} // namespace

double RouteNaklWeight(Session& session, int routeListNumber)
{
    return approvedSum(session, "RouteNaklWeight", routeListNumber, QStringLiteral("sum_weight"));
}

double RouteNaklVolume(Session& session, int routeListNumber)
{
    return approvedSum(session, "RouteNaklVolume", routeListNumber, QStringLiteral("sum_volume"));
}

double RouteNaklSumma(Session& session, int routeListNumber, bool secondCurrency)
{
    return approvedSum(session, "RouteNaklSumma", routeListNumber, secondCurrency ? QStringLiteral("sum_dol") : QStringLiteral("sum_rozn"));
}

double RouteNaklDistance(Context& ctx, int routeListNumber)
{
    return inProcedure("RouteNaklDistance", [&]() -> double {
        const QString farthest = GetSql(ctx, QStringLiteral("LastDelivePointOnRouteQuery"));
        if (farthest.isEmpty())
            throw errors::itemNotFound(QStringLiteral("LastDelivePointOnRouteQuery"));
        // The condition is appended to the stored text, so the named query must end where a having
        // clause may follow.
        RecordsetPtr last = lookup::open(ctx, farthest + QStringLiteral(" having route_list.route_list_number = ?"), {routeListNumber});
        if (last->eof())
            return 0;
        const QVariant route = NzValue(last->value(QStringLiteral("route_number")), 0);
        const QVariant sort = NzValue(last->value(QStringLiteral("max-sort_number")), 0);
        // The legs up to and including the farthest point, and the way back from it, in one read.
        RecordsetPtr trip = lookup::open(
            ctx, QStringLiteral("select sum(coalesce(up_point_distance, 0)) as legs,"
                                " (select coalesce(p.return_distance, 0) from route_point p where p.route_number = ? and p.sort_number = ?"
                                " order by p.route_point_number limit 1) as back,"
                                " count(case when sort_number = ? then 1 end) as hits"
                                " from route_point where route_number = ? and sort_number <= ?"),
            {route, sort, sort, route, sort});
        // An aggregate without grouping yields a row even when nothing matches, so hits tells
        // whether the farthest point is on the route; without it, the legs of lower-numbered
        // points would count as a trip.
        if (trip->eof() || NzValue(trip->value(QStringLiteral("hits")), 0).toInt() == 0)
            return 0;
        // With legs of 10, 5 and 8 and the second point farthest, legs is 15; a return distance of
        // 12 makes the trip 27.
        return NzValue(trip->value(QStringLiteral("back")), 0).toDouble() + NzValue(trip->value(QStringLiteral("legs")), 0).toDouble();
    });
}

void StoreRouteNaklTotals(Context& ctx, int routeListNumber)
{
    inProcedure("StoreRouteNaklTotals", [&] {
        // Worked out before the update, so a failure here leaves the stored totals as they were.
        const double distance = RouteNaklDistance(ctx, routeListNumber);
        // The four sums in one statement over the approved documents bound to the list.
        const QString approved = QStringLiteral("(select coalesce(sum(%1), 0) from nakl where route_list_number = ? and utv <> 0)");
        // The parameters follow the placeholders in the text: one list number per subquery, then
        // the distance, then the row's key.
        ctx.mainConnection().execute(QStringLiteral("update route_list set sum_rozn = %1, sum_dol = %2, weight = %3, volume = %4, distance = ?"
                                                    " where route_list_number = ?")
                                         .arg(approved.arg(QStringLiteral("sum_rozn")), approved.arg(QStringLiteral("sum_dol")),
                                              approved.arg(QStringLiteral("sum_weight")), approved.arg(QStringLiteral("sum_volume"))),
                                     {routeListNumber, routeListNumber, routeListNumber, routeListNumber, distance, routeListNumber});
    });
}

} // namespace orv
