/*
 * Wires the production act into the general waybill window. The registry gets a factory that
 * builds a WaybillProgramWindow around ProductionWindowParts, and those parts supply the lines
 * pane and the context tab for an act's type.
 */
#include "acts/gui/production_window.h"

#include "acts/gui/production_lines_view.h"
#include "acts/production_header.h"
#include "acts/production_lines.h"
#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/window_registry.h"
#include "lang/translate.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "schema/document_type.h"
#include "waybill/gui/waybill_program_window.h"
#include "workstation/context.h"

namespace orv {

namespace {

// Beyond every tab of the main window, so it goes last.
constexpr int kProductionTab = 5114;
constexpr int kApproveGroup = 5102;
constexpr int kToolsGroup = 5103;

QString tabWord(Context& ctx, const QString& word) { return TranslateWord(ctx, word, QStringLiteral("orv"), QStringLiteral("CommandBars")); }

} // namespace

ribbon::RibbonTab* buildProductionActTab(Context& ctx, ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType)
{
    using namespace MenuCompiler;
    BuildArgs args;
    // For type 0 the approval group is built as for ProductionAct while actType keeps the 0; for
    // another type both are the same.
    args.naklType = naklType == 0 ? code(DocType::ProductionAct) : naklType;
    args.actType = naklType;
    ribbon::RibbonTab* tab = bar.insertTab(kProductionTab, tabWord(ctx, QStringLiteral("Production Act")));
    tab->setContextColor(ribbon::ContextColor::Green);
    tab->setContextCaption(tabWord(ctx, QStringLiteral("Document Works")));
    build(CreateNaklApproveGroup, *tab->addGroup(tabWord(ctx, QStringLiteral("Approve Tools")), kApproveGroup), args, builders);
    // The tools of a Null type are those of no type.
    BuildArgs tools = args;
    tools.naklType = naklType;
    build(CreateProdActAddToolsGroup, *tab->addGroup(tabWord(ctx, QStringLiteral("Additional Tools")), kToolsGroup), tools, builders);
    // Selected once both groups are in place.
    bar.setSelectedTab(tab);
    return tab;
}

WaybillLinesPane ProductionWindowParts::makeLines(WaybillFrame& frame, QWidget* parent)
{
    auto* view = new ProductionLinesView(frame, parent);
    // The callback holds a plain pointer, so it may be run only while the view exists.
    return {view, nullptr, [view](int partyColumn) { view->presetSorts(partyColumn); }};
}

ribbon::RibbonTab* ProductionWindowParts::contextTab(ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType)
{
    return buildProductionActTab(m_ctx, bar, builders, naklType);
}

void defineProductionActWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services)
{
    auto parts = std::make_shared<ProductionWindowParts>(ctx);
    const WaybillFamily family = productionFamily();
    // The factory copies the services and the family and shares one parts object among the windows
    // it makes, so no local of this function is needed later; ctx is held by reference and has to
    // outlive the factory.
    windows.define(family.windowName, [&ctx, workspace, parts, services, family] {
        return std::make_unique<WaybillProgramWindow>(ctx, workspace, family, parts, services);
    });
}

} // namespace orv
