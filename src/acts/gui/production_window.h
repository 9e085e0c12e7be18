#pragma once
#include "waybill/gui/waybill_window.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;
namespace ribbon {
class RibbonBar;
class RibbonTab;
} // namespace ribbon

// The production act's context tab: "Production Act" under the context "Document Works", with
// the approval group and the production tools of the act's type.
ribbon::RibbonTab* buildProductionActTab(Context& ctx, ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType);

// The production act window's parts: the production lines and the act's own tab.
class ProductionWindowParts final : public WaybillWindowParts {
public:
    explicit ProductionWindowParts(Context& ctx) : m_ctx(ctx) {}
    WaybillLinesPane makeLines(WaybillFrame& frame, QWidget* parent) override;
    bool hasOwnTab() const override { return true; }
    ribbon::RibbonTab* contextTab(ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType) override;

private:
    Context& m_ctx;
};

// Defines the production act window (ProdAct) in the registry: the waybill windows' frame over
// the production act's family and lines, made on its first show as a child of the workspace and
// then kept; closing it writes back what was edited of an act that is not approved, remembers
// its article for the next act of its type, and hides it.
void defineProductionActWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services);

} // namespace orv
