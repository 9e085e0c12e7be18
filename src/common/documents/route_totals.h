#pragma once

namespace orv {

class Context;
class Session;

// Totals of a route list (a route waybill), over the approved documents bound to it
// (nakl.route_list_number), of any type. A failed read raises, naming the total.
double RouteNaklWeight(Session& session, int routeListNumber);   // sum of sum_weight
double RouteNaklVolume(Session& session, int routeListNumber);   // sum of sum_volume
double RouteNaklSumma(Session& session, int routeListNumber, bool secondCurrency);   // sum_dol or sum_rozn

// The trip of the route list: from the start along its route, leg by leg (up_point_distance),
// to the farthest point it delivers to (the named query LastDelivePointOnRouteQuery), and back
// from there (that point's return_distance); points beyond it are not driven. Empty distances
// count as 0; 0 when the route list delivers nowhere or its farthest point is not on the route.
// Without the named query the trip cannot be worked out: that raises, as a failed read does.
double RouteNaklDistance(Context& ctx, int routeListNumber);

// Works out the five totals above and stores them in the route list's header row (sum_rozn,
// sum_dol, weight, volume, distance), whether it is approved or not.
void StoreRouteNaklTotals(Context& ctx, int routeListNumber);

} // namespace orv
