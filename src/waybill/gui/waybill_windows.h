#pragma once
#include "waybill/gui/waybill_window.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// Defines the incoming (nakl_prihod) and outgoing (nakl_rashod) waybill windows in the registry:
// each is made on its first show as a child window of the workspace and then kept; closing it
// hides it. The commands reach them through their abilities (reload, refresh, activation, the
// document shown, approval, payment, the goods picker, expansion of rows, the lines' requery,
// the resize step). A family without its window part yet (the outgoing lines, header and
// approval) shows what it has.
// Defines one window of a family (the order window shares the waybill windows' frame).
void defineWaybillWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services,
                         const WaybillFamily& family);

void defineWaybillWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services,
                          const WaybillFamily& incoming, const WaybillFamily& outgoing);

} // namespace orv
