#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;
class Recordset;

// Creates an empty route (no comment, distance 0) and answers the number the database gave it.
int createRoute(Context& ctx);

// The comment of the route; empty for a route that does not exist.
QString routeComment(Context& ctx, int route);

// Stores the route's comment for the active user, who needs the route right (225). False when
// refused.
bool storeRouteComment(Context& ctx, int route, const QString& comment);

// The highest sort number among the route's points, 0 for a route without points.
int MaxSortNumber(Context& ctx, int route);

// Puts the current row of a point recordset into the shape it is stored in: it belongs to the
// route; a distance that is empty or below 0 is 0; a sort number that is empty or not above 0
// is the route's highest stored one plus 1, so a new point goes after the others.
void prepareRoutePoint(Context& ctx, int route, Recordset& point);

// Moves the point one place up (step -1) or down (step +1) in its route's order (ascending sort
// number, then point number) by swapping the two points' sort numbers in one transaction; the
// numbers of all other points stay. False when the point is first (up), last (down) or gone.
bool moveRoutePoint(Context& ctx, int point, int step);

// Asks 187 and deletes the given points of the route for the active user, who needs the route
// right (225); the other points keep their sort numbers. False when nothing was asked for,
// refused or cancelled.
bool deleteRoutePoints(Context& ctx, int route, const QList<int>& points);

// Deletes one route with its points in one transaction, for the active user (route right, 225).
// A route that sales agents' routes (4904) or route waybills (4905) name is refused with its
// message and changes nothing. False when refused.
bool deleteRoute(Context& ctx, int route);

} // namespace orv
