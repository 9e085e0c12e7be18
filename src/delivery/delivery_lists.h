#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include "db/recordset.h"
#include "db/statement.h"

namespace orv {

class Context;

// The lists the delivery windows choose from and show. Every list is read on the main
// connection; a failure raises.

// One choice of a combo: the number it stands for and what it shows (its other columns, those
// not empty, joined by " | ").
struct DeliveryChoice {
    int number = 0;
    QString shown;
};
// The route waybill card's choices: routes by comment, expeditors (the persons, not the
// departments) by name, cars by registration number with their model.
QList<DeliveryChoice> routeChoices(Context& ctx);
QList<DeliveryChoice> expeditorChoices(Context& ctx);
QList<DeliveryChoice> carChoices(Context& ctx);

// The sales documents approved from `start` to `end`, both whole, that a waybill may take, from
// the named query "SIAddCombo_query". Raises when the named query is missing.
QList<DeliveryChoice> documentsToAdd(Context& ctx, const QDate& start, const QDate& end);

// The routes by number with their comments (the agent's route drop-down).
RecordsetPtr openRoutesByNumber(Context& ctx);
// The days of a route visit, Monday (1) to Saturday, then Sunday (0).
RecordsetPtr openRouteDays(Context& ctx);
// The firm's departments by name (the agent's department drop-down).
RecordsetPtr openAgentDepartments(Context& ctx);
// The language codes the coordinates lookup knows.
RecordsetPtr openGeocodingLanguages(Context& ctx);

// The delivery points a route may take, from the named query "DelivePointDropQuery". Raises
// when the named query is missing.
RecordsetPtr openDeliveryPointChoices(Context& ctx);

// The car list and the route list, as the list windows read them.
QString carListSql();
SqlStatement routeListQuery();
// The points of a route in their order, from the named query "RoutePointQuery".
SqlStatement routePointsQuery(Context& ctx, int route);
// The route waybills dated from `start` to `end`, both whole, from the named query
// "RouteNakl_list_query". Raises when the named query is missing.
SqlStatement routeWaybillListQuery(Context& ctx, const QDate& start, const QDate& end);
// The documents bound to a waybill (none for a waybill not stored, number 0 or below), from the
// named query "route_nakl_query". Raises when the named query is missing.
SqlStatement routeWaybillDocumentsQuery(Context& ctx, int waybill);

} // namespace orv
