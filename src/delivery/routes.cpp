/*
 * Keeps the delivery routes and their ordered points. A point's place in its route is its
 * sort_number: prepareRoutePoint puts a new point at the end, and moveRoutePoint exchanges the
 * numbers of two neighbours. Storing a comment and deleting points or a route first pass
 * mayEditRoutes, which tells the user about a refusal itself. Steps that write several rows run in
 * one transaction, and messages are shown outside it.
 */
#include "delivery/routes.h"

#include "common/lookup.h"
#include "common/row_insert.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/users.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

namespace {

// Shows the refusal itself, so a caller only has to stop on false.
bool mayEditRoutes(Context& ctx)
{
    if (RouteListIsAccess(ctx, ctx.activeUser()))
        return true;
    ShowMessage(ctx, Msg::NoRightRoutes);
    return false;
}

// A figure as a route point keeps it: empty, unreadable or below 0 is 0.
double distanceOf(const QVariant& typed)
{
    // Stays false for Null and for text that is no number, and both then give 0. "12.5" gives
    // 12.5, while "-3" can be read but gives 0.
    bool ok = false;
    const double value = typed.isNull() ? 0 : typed.toDouble(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

// Adds an empty route at once and answers its new number, so points can refer to it before a
// comment is entered.
int createRoute(Context& ctx)
{
    return inProcedure("createRoute", [&] {
        return insertRow(ctx.mainConnection(), QStringLiteral("route"), QStringLiteral("route_number"),
                         {{QStringLiteral("comment"), QString()}, {QStringLiteral("distance"), 0.0}});
    });
}

// The inner default covers a route that does not exist, the outer one a comment that is Null; both
// give an empty text.
QString routeComment(Context& ctx, int route)
{
    return NzValue(lookup::firstValue(ctx, QStringLiteral("select comment from route where route_number = ?"), {route}, QStringLiteral("comment"),
                                      QString()),
                   QString())
        .toString();
}

bool storeRouteComment(Context& ctx, int route, const QString& comment)
{
    return inProcedure("btnApply_Click", [&] {
        if (!mayEditRoutes(ctx))
            return false;
        ctx.mainConnection().execute(QStringLiteral("update route set comment = ? where route_number = ?"), {comment, route});
        return true;
    });
}

int MaxSortNumber(Context& ctx, int route)
{
    return inProcedure("MaxSortNumber", [&] {
        // For a route without points max() still returns one row, holding Null. NzValue turns it
        // into 0, so the first point gets number 1.
        return NzValue(lookup::firstValue(ctx, QStringLiteral("select max(sort_number) as max_number from route_point where route_number = ?"), {route},
                                          QStringLiteral("max_number"), 0),
                       0)
            .toInt();
    });
}

// Completes a point's record before it is stored: sets its route, tidies the two distances and
// gives it a place. It changes only the fields of the record; storing is left to the caller.
void prepareRoutePoint(Context& ctx, int route, Recordset& point)
{
    point.setValue(QStringLiteral("route_number"), route);
    for (const QString& field : {QStringLiteral("up_point_distance"), QStringLiteral("return_distance")})
        point.setValue(field, distanceOf(point.value(field)));
    bool ok = false;
    const QVariant sort = point.value(QStringLiteral("sort_number"));
    const int typed = sort.isNull() ? 0 : sort.toInt(&ok);
    // A number above 0 is kept as typed. Otherwise the point goes last: after stored points
    // numbered 1, 2 and 5 it gets 6.
    if (!ok || typed <= 0)
        point.setValue(QStringLiteral("sort_number"), MaxSortNumber(ctx, route) + 1);
}

// Moves a point one place up for a negative step and one place down for any other; the size of the
// step does not count.
bool moveRoutePoint(Context& ctx, int point, int step)
{
    return inProcedure(step < 0 ? "MoveUpSort" : "MoveDownSort", [&] {
        Connection& db = ctx.mainConnection();
        Transaction unit(db);
        const int route = NzValue(lookup::firstValue(ctx, QStringLiteral("select route_number from route_point where route_point_number = ?"), {point},
                                                     QStringLiteral("route_number"), 0),
                                  0)
                              .toInt();
        if (route <= 0)
            return false;
        RecordsetPtr rows = lookup::open(ctx,
                                         QStringLiteral("select route_point_number, sort_number from route_point where route_number = ?"
                                                        " order by sort_number, route_point_number"),
                                         {route});
        QList<QPair<int, int>> order;
        // The position in this list, not the sort number, decides who the neighbour is, so gaps in
        // the numbering do no harm.
        for (; !rows->eof(); rows->moveNext())
            order.append({rows->value(0).toInt(), NzValue(rows->value(1), 0).toInt()});
        int at = -1;
        for (int i = 0; i < order.size(); ++i)
            if (order[i].first == point)
                at = i;
        const int other = at + (step < 0 ? -1 : 1);
        // An unknown point, the first one moved up and the last one moved down all end here with
        // nothing written.
        if (at < 0 || other < 0 || other >= order.size())
            return false;
        const QString set = QStringLiteral("update route_point set sort_number = ? where route_point_number = ?");
        // The two points exchange their numbers. With points 11, 12 and 13 numbered 1, 2 and 5,
        // moving 13 up gives it 2 and gives 12 the 5. Both values were read beforehand, so the
        // first update does not disturb the second.
        db.execute(set, {order[other].second, order[at].first});
        db.execute(set, {order[at].second, order[other].first});
        unit.commit();
        return true;
    });
}

bool deleteRoutePoints(Context& ctx, int route, const QList<int>& points)
{
    return inProcedure("RoutePointList_KeyUp", [&] {
        // An empty selection ends silently, before the right is checked, so no message appears.
        if (points.isEmpty() || !mayEditRoutes(ctx))
            return false;
        if (ShowMessage(ctx, Msg::DeleteRoutePointsQuestion, {}, vbOKCancel) == vbCancel)
            return false;
        Transaction unit(ctx.mainConnection());
        // The route is part of the condition, so a point of another route is not deleted. The
        // remaining points keep their numbers, gaps included.
        for (const int p : points)
            ctx.mainConnection().execute(QStringLiteral("delete from route_point where route_point_number = ? and route_number = ?"), {p, route});
        unit.commit();
        return true;
    });
}

// Refuses as long as an agent or a waybill names the route; agents are looked up first, so only
// they are reported when both do.
bool deleteRoute(Context& ctx, int route)
{
    return inProcedure("btnDelete_Click", [&] {
        if (!mayEditRoutes(ctx))
            return false;
        Connection& db = ctx.mainConnection();
        std::optional<MessageId> refusal;
        {
            // Checked inside the transaction that deletes, so nothing comes to name it between.
            Transaction unit(db);
            if (lookup::anyRow(ctx, QStringLiteral("select route_agent_number from route_agent where route_number = ? limit 1"), {route}))
                refusal = Msg::RouteUsedByAgents;
            else if (lookup::anyRow(ctx, QStringLiteral("select route_list_number from route_list where route_number = ? limit 1"), {route}))
                refusal = Msg::RouteUsedByWaybills;
            if (!refusal) {
                // The points go before the route they refer to, and the one commit covers both
                // deletions.
                db.execute(QStringLiteral("delete from route_point where route_number = ?"), {route});
                db.execute(QStringLiteral("delete from route where route_number = ?"), {route});
                unit.commit();
                return true;
            }
        }
        // Reached only with a refusal set, since a successful deletion has already returned. The
        // transaction has ended by now, so the message does not hold it open.
        ShowMessage(ctx, *refusal, {route});
        return false;
    });
}

} // namespace orv
