/*
 * Puts together the act window and the production act window from the waybill windows' frame, a
 * lines view and a ribbon tab. Each define function makes the parts once and registers a factory
 * under the family's window name; the window made by it gets its lines pane and its tab from those
 * parts. Both tab builders accept a type of 0, put a default type in its place for the approval
 * group and keep the real one in actType. The commands of the act window reach its lines through
 * ActProgramWindow.
 */
#include "acts/gui/act_windows.h"

#include "acts/act_header.h"
#include "acts/gui/act_lines_view.h"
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
#include "session/guarded.h"
#include "waybill/gui/waybill_program_window.h"
#include "workstation/context.h"

namespace orv {

namespace {

// Beyond every tab of the main window, so they go last.
constexpr int kActEditorTab = 5111;
constexpr int kProductionTab = 5114;
constexpr int kApproveGroup = 5102;
// Every group except the approval one is added under this id, so the id alone does not tell the
// tools groups apart.
constexpr int kToolsGroup = 5103;
// Levels 1 to 5 get a name for the menu, although actPricesFromLevel takes levels 0 to 15.
constexpr int kPriceLevelsInMenu = 5;

QString tabWord(Context& ctx, const QString& word) { return TranslateWord(ctx, word, QStringLiteral("orv"), QStringLiteral("CommandBars")); }

// The act window as the commands see it: the waybill frame's abilities and the rebuild of its
// header grid.
class ActProgramWindow : public WaybillProgramWindow, public RebuildsFilterGrid, public ActPriceTools {
public:
    using WaybillProgramWindow::WaybillProgramWindow;
    void CreatePG() override { window().DataRefresh(); }
    void CenaRoznSelect(int priceLevel) override
    {
        guarded(m_ctx, QStringLiteral("CenaRoznSelect"), [&] { window().applyPriceLevel(priceLevel); });
    }
    void MakeRevDiscountMarkup(double percent, int roundTo) override
    {
        guarded(m_ctx, QStringLiteral("MakeRevDiscountMarkup"), [&] {
            // applyPercent belongs to ActLinesView and not to the pane's base, hence the cast;
            // with a pane of another class the command does nothing.
            if (auto* lines = dynamic_cast<ActLinesView*>(&window().lines()))
                lines->applyPercent(percent, roundTo);
        });
    }
    void NegativePartiesCorrection() override
    {
        guarded(m_ctx, QStringLiteral("NegativePartiesCorrection"), [&] {
            if (auto* lines = dynamic_cast<ActLinesView*>(&window().lines()))
                lines->negativePartiesCorrection();
        });
    }
};

} // namespace

ribbon::RibbonTab* buildActEditorTab(Context& ctx, ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType)
{
    using namespace MenuCompiler;
    BuildArgs args;
    // A type the act does not know gets the revaluation's approval group and no group of a type.
    args.naklType = naklType == 0 ? code(DocType::Revaluation) : naklType;
    // The type goes in here as it came: for 0 the builders see the revaluation's code in naklType
    // and 0 in actType. The tests for the type's own groups below also use the real type, so 0
    // matches neither.
    args.actType = naklType;
    args.caller = CallerWindow::ActEditor;
    // The list starts at level 1, so the name of level n stands at index n - 1. Level 1 is looked
    // up as "cena_rozn_sprav", the others as "cena_rozn2" to "cena_rozn5".
    for (int level = 1; level <= kPriceLevelsInMenu; ++level)
        args.priceLevelNames << TranslateWord(ctx, level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level));
    ribbon::RibbonTab* tab = bar.insertTab(kActEditorTab, tabWord(ctx, QStringLiteral("Editor")));
    tab->setContextColor(ribbon::ContextColor::Orange);
    tab->setContextCaption(tabWord(ctx, QStringLiteral("Acts")));
    const auto group = [&](const char* caption, int id, const Builder& builder) {
        build(builder, *tab->addGroup(tabWord(ctx, QLatin1String(caption)), id), args, builders);
    };
    group("Approve Tools", kApproveGroup, CreateNaklApproveGroup);
    group("Additional Tools", kToolsGroup, CreateAktPerAddToolsGroup);
    if (is(naklType, DocType::Correction))
        group("Terminal Data Collector", kToolsGroup, CreateTCDToolsGroup);
    if (is(naklType, DocType::Revaluation))
        group("Discount/MarkUp", kToolsGroup, CreateRevaluationToolsGroup);
    group("Automation", kToolsGroup, CreateAutomationGroup);
    // The tab is selected only after its groups have been built.
    bar.setSelectedTab(tab);
    return tab;
}

std::unique_ptr<OwnTabWindowParts> actWindowParts(Context& ctx)
{
    return std::make_unique<OwnTabWindowParts>(
        [](WaybillFrame& frame, QWidget* parent) -> WaybillLinesPane {
            auto* view = new ActLinesView(frame, parent);
            // The sort callback keeps a bare pointer to the view, which is created under `parent`,
            // so it must not be called once the view is gone.
            return {view, nullptr, [view](int column) { view->presetPartySort(column); }};
        },
        [&ctx](ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType) { return buildActEditorTab(ctx, bar, builders, naklType); });
}

void defineActWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services)
{
    // The parts are held by a shared pointer so that the factory below can be copied and still
    // lead to the same parts. They keep no state of a window, only the two makers.
    std::shared_ptr<WaybillWindowParts> parts = actWindowParts(ctx);
    const WaybillFamily family = actFamily();
    // The factory runs after this function has returned, so family, services and parts are
    // captured by value. The context is captured by reference and has to outlive the registry's
    // use of the factory.
    windows.define(family.windowName, [&ctx, workspace, parts, services, family] {
        return std::make_unique<ActProgramWindow>(ctx, workspace, family, parts, services);
    });
}

ribbon::RibbonTab* buildProductionActTab(Context& ctx, ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType)
{
    using namespace MenuCompiler;
    BuildArgs args;
    // Only the approval group sees this default; no caller and no price level names are set for a
    // production act.
    args.naklType = naklType == 0 ? code(DocType::ProductionAct) : naklType;
    args.actType = naklType;
    ribbon::RibbonTab* tab = bar.insertTab(kProductionTab, tabWord(ctx, QStringLiteral("Production Act")));
    tab->setContextColor(ribbon::ContextColor::Green);
    tab->setContextCaption(tabWord(ctx, QStringLiteral("Document Works")));
    build(CreateNaklApproveGroup, *tab->addGroup(tabWord(ctx, QStringLiteral("Approve Tools")), kApproveGroup), args, builders);
    // The tools of a Null type are those of no type.
    BuildArgs tools = args;
    // For a type of 0 the approval group is built with the production act's code and the tools
    // group with 0; for any other type both get the same arguments.
    tools.naklType = naklType;
    build(CreateProdActAddToolsGroup, *tab->addGroup(tabWord(ctx, QStringLiteral("Additional Tools")), kToolsGroup), tools, builders);
    bar.setSelectedTab(tab);
    return tab;
}

std::unique_ptr<OwnTabWindowParts> productionWindowParts(Context& ctx)
{
    return std::make_unique<OwnTabWindowParts>(
        [](WaybillFrame& frame, QWidget* parent) -> WaybillLinesPane {
            auto* view = new ProductionLinesView(frame, parent);
            // The view presets its sorts from the party column it is handed, where the act's view
            // presets the order of its party list alone.
            return {view, nullptr, [view](int partyColumn) { view->presetSorts(partyColumn); }};
        },
        [&ctx](ribbon::RibbonBar& bar, const MenuCompiler::BuilderHost& builders, int naklType) {
            return buildProductionActTab(ctx, bar, builders, naklType);
        });
}

void defineProductionActWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services)
{
    std::shared_ptr<WaybillWindowParts> parts = productionWindowParts(ctx);
    const WaybillFamily family = productionFamily();
    windows.define(family.windowName, [&ctx, workspace, parts, services, family] {
        // The plain program window is enough here, because the price tools and the negative
        // parties command that ActProgramWindow adds work on an ActLinesView.
        return std::make_unique<WaybillProgramWindow>(ctx, workspace, family, parts, services);
    });
}

} // namespace orv
