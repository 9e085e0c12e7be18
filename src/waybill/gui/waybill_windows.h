#pragma once
#include <functional>
#include <memory>

#include "windowkit/window_services.h"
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
void defineWaybillWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::shared_ptr<WaybillWindowParts> parts,
                         const WaybillWindowServices& services, const WaybillFamily& family);

void defineWaybillWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::shared_ptr<WaybillWindowParts> parts,
                          const WaybillWindowServices& services, const WaybillFamily& incoming, const WaybillFamily& outgoing);

// The waybill windows' parts: the incoming lines, or the outgoing ones with their money side
// and batch sort (by the window's name); the waybill tabs.
class WaybillLinesParts final : public WaybillWindowParts {
public:
    WaybillLinesPane makeLines(WaybillFrame& frame, QWidget* parent) override;
    bool hasOwnTab() const override { return false; }
    ribbon::RibbonTab* contextTab(ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType) override;
};

// The program's shop desk: the slip printed through `print`'s report run, the next sale opened
// by `newSalesInvoice` (the command as the ribbon runs it).
std::unique_ptr<ShopDesk> programShopDesk(ReportLauncher& reports, std::function<void()> newSalesInvoice);

} // namespace orv
