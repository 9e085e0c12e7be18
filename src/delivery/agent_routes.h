#pragma once
#include <QList>

#include "db/recordset.h"

namespace orv {

class Context;

// The routes a sales agent serves (route_agent rows), by weekday (0 Sunday .. 6 Saturday) or,
// for an agent who works by dates, by date.
RecordsetPtr openAgentRoutes(Context& ctx, int agent);

// The first weekday, Monday to Saturday in this order, that no written row of the agent uses;
// Sunday (0) when all six are used.
int FreedayOfWeek(Context& ctx, int agent);

// Whether a written row of the agent already uses the weekday (an edit to it is then dropped,
// without a message).
bool weekdayTaken(Context& ctx, int agent, int day);

// What choosing a route in a row does: the row belongs to the agent and moves to its first free
// weekday (its own written weekday counting as used).
void routeChosen(Context& ctx, Recordset& row, int agent);

// Puts the current row into the shape it is stored in, for a user with the client right (223):
// it belongs to the agent, names a route (5044 with the number typed otherwise) and a weekday
// 0 to 6 (the first free one for none). False when it must not be written.
bool prepareAgentRoute(Context& ctx, Recordset& row, int agent);

// Asks 4 and deletes those route rows of the agent, for a user with the client right. False
// when nothing was asked for, refused or cancelled.
bool deleteAgentRoutes(Context& ctx, int agent, const QList<int>& rows);

// The points of the route in visiting order through the named query RoutePointAgentQuery: the
// point's address, its receiver and the distances. A missing named query raises.
RecordsetPtr openRouteContent(Context& ctx, int route);

// The long local names of the weekdays 0 (Sunday) to 6.
QStringList weekdayNames();

} // namespace orv
