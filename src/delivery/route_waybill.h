#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace orv {

class Context;

// One route waybill: a car and an expeditor delivering the approved sales invoices bound to it
// (nakl.route_list_number) along one route. Its header is a route_list row; a new waybill has
// number 0 until its header is first stored.
struct RouteWaybill {
    int number = 0;
    int route = 0;
    int car = 0;
    int expeditor = 0;
    QDate date;
    QString osn;
    bool approved = false;   // a Null flag is not approved
    double sumRozn = 0;
    double sumDol = 0;
    double weight = 0;
    double volume = 0;
    double distance = 0;

    bool stored() const { return number > 0; }
    bool complete() const { return route > 0 && car > 0 && expeditor > 0; }
};

// The stored waybill, or a new one dated on the business date when `number` is 0 or less or
// names no waybill. A failed read raises.
RouteWaybill loadRouteWaybill(Context& ctx, int number);
// Whether the waybill's two prints go out, as stored now: refused only for a waybill stored as
// open (flag 0); one whose flag was never written prints like an approved one.
bool routeWaybillPrintable(Context& ctx, int number);

// Stores the header. Route, car and expeditor must all be chosen (message 190, nothing stored);
// an approved waybill is not changed (message 4902). A new header gets its number here, its
// working period (the view period ending on its date) once. False when nothing was stored.
bool storeRouteWaybillHeader(Context& ctx, RouteWaybill& waybill);

// Binds one sales invoice to the stored, open waybill. Refused with a message when the invoice
// does not exist (76), is not a sale or return to vendor (87), is not approved (300), has no
// delivery point (301) or names a missing one (302), or is on another waybill (4901); the
// waybill approved (4902). The totals are stored afresh after a binding. False when refused.
bool addToRouteWaybill(Context& ctx, int waybill, int naklNumber);

// Asks (299) and releases the given invoices of the open waybill in one transaction, then
// stores its totals. An approved waybill changes nothing and says nothing. False on Cancel or
// when approved.
bool removeFromRouteWaybill(Context& ctx, int waybill, const QList<int>& naklNumbers);

// Recomputes the five totals over the waybill's approved invoices and stores them.
void storeRouteWaybillTotals(Context& ctx, int waybill);

// Fills the stored, open waybill with the approved sales and returns to vendor of its route's
// delivery points dated within [start, end] (whole days) that no other waybill holds, after the
// question 194. A route without points refuses with 195 before anything changes; release and
// binding happen in one transaction; the totals are stored afresh. False when nothing changed.
bool fillRouteWaybill(Context& ctx, int waybill, const QDate& start, const QDate& end);

// Deletes the given waybills for the active user: the right to delete (313), the question (3 for
// one, 4 for more), then each open waybill's invoices released and its header deleted in one
// transaction; an approved waybill stays (419 for each). Answers how many were deleted.
int deleteRouteWaybills(Context& ctx, const QList<int>& numbers);

} // namespace orv
