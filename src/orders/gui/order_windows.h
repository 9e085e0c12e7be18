#pragma once
#include "waybill/gui/waybill_window.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// Defines the order window ("Order") in the registry: the waybill windows' frame with the order
// family's header grid, approval, payment and caption, and the order's lines pane. Made on its
// first show as a child window of the workspace and then kept; closing it hides it. Beside it
// the purchase planning dialog ("OrderPurchasePlanning"), shown modally, that plans its lines.
void defineOrderWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WaybillWindowServices services);

} // namespace orv
