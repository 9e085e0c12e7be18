#pragma once
#include "windowkit/gui/window_shell.h"
#include "windowkit/window_services.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// Defines the delivery windows by their design names, child windows of the workspace: the route
// waybill card "RouteNaklCard", which loads the waybill it is opened on afresh on every
// show and sends its printed forms to the report run `reports`, and the route waybill list
// "RouteNaklList", the route card "RouteCard", the route list "route_list" and the car list
// "car_list".
void defineDeliveryWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell, ReportLauncher& reports);

} // namespace orv
