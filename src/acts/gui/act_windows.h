#pragma once
#include <functional>
#include <memory>

#include "waybill/gui/waybill_window.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;
namespace ribbon {
class RibbonBar;
class RibbonTab;
} // namespace ribbon

// The parts of a window of the act families (the revaluation and correction acts, production):
// its lines view and a context tab of its own in place of the waybill tabs, each from its maker.
class OwnTabWindowParts final : public WaybillWindowParts {
public:
    using MakeLines = std::function<WaybillLinesPane(WaybillFrame& frame, QWidget* parent)>;
    using BuildTab = std::function<ribbon::RibbonTab*(ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType)>;
    OwnTabWindowParts(MakeLines lines, BuildTab tab) : m_lines(std::move(lines)), m_tab(std::move(tab)) {}
    WaybillLinesPane makeLines(WaybillFrame& frame, QWidget* parent) override { return m_lines(frame, parent); }
    bool hasOwnTab() const override { return true; }
    ribbon::RibbonTab* contextTab(ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType) override
    {
        return m_tab(bar, builders, naklType);
    }

private:
    MakeLines m_lines;
    BuildTab m_tab;
};

// ---- the revaluation and correction acts ----

// The act's context tab for an act type: "Editor" under the context "Acts", with the approval
// group, the act's tools, the terminal tools of a correction, the discount and markup tools of
// a revaluation and the automation group.
ribbon::RibbonTab* buildActEditorTab(Context& ctx, ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType);

// The act window's parts: the act lines with their batch sort, and the act's own tab.
std::unique_ptr<OwnTabWindowParts> actWindowParts(Context& ctx);

// Defines the act window (akt_per) in the registry: the waybill windows' frame over the act's
// family and lines, made on its first show as a child of the workspace and then kept; closing it
// writes back what was edited of an act that is not approved and hides it. `services` are the
// waybill windows' own; the act adds its lines pane and its tab.
void defineActWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services);

// ---- the production acts ----

// The production act's context tab: "Production Act" under the context "Document Works", with
// the approval group and the production tools of the act's type.
ribbon::RibbonTab* buildProductionActTab(Context& ctx, ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType);

// The production act window's parts: the production lines and the act's own tab.
std::unique_ptr<OwnTabWindowParts> productionWindowParts(Context& ctx);

// Defines the production act window (ProdAct) in the registry: the waybill windows' frame over
// the production act's family and lines, made on its first show as a child of the workspace and
// then kept; closing it writes back what was edited of an act that is not approved, remembers
// its article for the next act of its type, and hides it.
void defineProductionActWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services);

} // namespace orv
