#pragma once
#include "windowkit/gui/window_shell.h"

class QWidget;

namespace orv {

class CardList;
class Context;

// The route list "route_list": every route with its distance and comment, read again at every
// activation. New and Edit send their commands (the route card for a new route, for the
// current one); Delete removes the selected
// routes with their points, each refused one said; Get Coordinates looks up the delivery points
// without coordinates at the maps service, with a Cancel.
CardList* makeRouteList(Context& ctx, WindowShell& shell, QWidget* parent = nullptr);

} // namespace orv
