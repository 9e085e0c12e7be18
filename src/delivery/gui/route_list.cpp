#include "delivery/gui/route_list.h"

#include "delivery/delivery_lists.h"
#include "clients/gui/card_list.h"
#include "windowkit/window_registry.h"
#include "delivery/gui/coordinates_run.h"
#include "delivery/routes.h"

namespace orv {

CardList* makeRouteList(Context& ctx, WindowShell& shell, QWidget* parent)
{
    using C = CardList::Column;
    CardList::Design d;
    d.windowName = QStringLiteral("route_list");
    d.caption = QStringLiteral("Route List");
    d.gridName = QStringLiteral("list_route");
    d.keyField = QStringLiteral("route_number");
    d.query = [](Context&) { return routeListQuery(); };
    d.columns = {C{QStringLiteral("route_number"), QStringLiteral("route_number")}, C{QStringLiteral("distance"), QStringLiteral("Distance")},
                 C{QStringLiteral("comment"), QStringLiteral("Comment")}};
    d.defaultSortColumn = 0;
    // Only the column is kept: the list opens again ascending by it.
    d.keepsSortDirection = false;
    d.newCommand = Cmd::NewRoute;
    // A route made or changed in the route card shows as soon as the list is active again.
    d.requeryAlways = true;
    d.extraButtons = {{QStringLiteral("btnGetCoordinates"), QStringLiteral("Get Coordinates"), {},
                       [&ctx] { btnGetCoordinates_Click(ctx, nullptr); }}};
    d.deleteOne = [](Context& c, int key) { deleteRoute(c, key); };
    return new CardList(ctx, d, shell, parent);
}

} // namespace orv
