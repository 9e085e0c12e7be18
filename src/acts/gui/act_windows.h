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

// The act's context tab for an act type: "Editor" under the context "Acts", with the approval
// group, the act's tools, the terminal tools of a correction, the discount and markup tools of
// a revaluation and the automation group.
ribbon::RibbonTab* buildActEditorTab(Context& ctx, ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType);

// The act window's parts: the act lines with their batch sort, and the act's own tab.
class ActWindowParts final : public WaybillWindowParts {
public:
    explicit ActWindowParts(Context& ctx) : m_ctx(ctx) {}
    WaybillLinesPane makeLines(WaybillFrame& frame, QWidget* parent) override;
    bool hasOwnTab() const override { return true; }
    ribbon::RibbonTab* contextTab(ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType) override;

private:
    Context& m_ctx;
};

// Defines the act window (akt_per) in the registry: the waybill windows' frame over the act's
// family and lines, made on its first show as a child of the workspace and then kept; closing it
// writes back what was edited of an act that is not approved and hides it. `services` are the
// waybill windows' own; the act adds its lines pane and its tab.
void defineActWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services);

} // namespace orv
