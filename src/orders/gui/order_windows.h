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
// The order window's parts: the order lines; the order's tab is the window's own, named by the
// order's type.
class OrderWindowParts final : public WaybillWindowParts {
public:
    WaybillLinesPane makeLines(WaybillFrame& frame, QWidget* parent) override;
    bool hasOwnTab() const override { return false; }
    ribbon::RibbonTab* contextTab(ribbon::RibbonBar&, const MenuCompiler::BuilderHost&, int) override { return nullptr; }
};

void defineOrderWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services);

} // namespace orv
