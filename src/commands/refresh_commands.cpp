/*
 * Serves second-half commands for the window the user is in: reloading it, flagging its chosen
 * documents, or switching the table of contents of reports. A reload walks a fixed sequence of
 * window tests, and the first match does its work and ends the search. Windows are reached through
 * interfaces they may or may not offer, so one that lacks the interface is left as it is.
 * requeriedLists() feeds both that sequence and refreshedWindows(), which is tested before a
 * reload starts.
 */
#include "commands/refresh_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_templates.h"
#include "common/settings/report_view_settings.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

const QString kStockRegister = WindowNames::StockRegister;
const QString kCashBottomLine = QStringLiteral("CashBottomLine");
const QString kArticleList = WindowNames::Articles;
const QString kUnitList = WindowNames::Units;

// The lists that reload by their own query.
const QStringList& requeriedLists()
{
    // A window added here is served by the loop in refreshActive and joins refreshedWindows() by
    // itself. One that gets its own branch in refreshActive must also be named in
    // refreshedWindows(), or Refresh may stop before reaching it.
    static const QStringList names{DocWindows::PointList, DocWindows::UserList, DocWindows::ClientList, kArticleList,
                                   kUnitList,             DocWindows::GoodsList,  DocWindows::SettlementsList,
                                   WindowNames::AccountPlan, WindowNames::TransactionSchemes, WindowNames::DepartmentAccounts};
    return names;
}

void refreshActive(Context& ctx, WindowRegistry& windows)
{
    if (auto* reg = ActiveWindow::as<RegisterTree>(ctx, windows, kStockRegister)) {
        // With no node selected there is no key to reload by: nothing is read, and the search
        // still ends here.
        if (const auto key = reg->selectedNodeKey())
            reg->DataRequery(*key);
        return;
    }
    if (ActiveWindow::ifActive(ctx.ui, windows, DocWindows::Journal)) {
        // Each interface is fetched only if the one before it was found, so a non-null list proves
        // that tree and grid are usable too. Either all three steps run or none does.
        auto* tree = ActiveWindow::as<RebuildsPointTree>(ctx, windows, DocWindows::Journal);
        auto* grid = tree ? ActiveWindow::as<RebuildsFilterGrid>(ctx, windows, DocWindows::Journal) : nullptr;
        auto* list = grid ? ActiveWindow::as<Requeries>(ctx, windows, DocWindows::Journal) : nullptr;
        if (list) {
            tree->FillPointTree();
            grid->CreatePG();
            list->Requery();
        }
        return;
    }
    for (const QString& editor : {DocWindows::IncomingWaybill, DocWindows::OutgoingWaybill}) {
        if (auto* w = ActiveWindow::as<RefreshesData>(ctx, windows, editor)) {
            w->DataRefresh();
            return;
        }
    }
    if (auto* card = ActiveWindow::as<RefreshesCard>(ctx, windows, DocWindows::StockRecordCard)) {
        // Set before RefreshAlg, so that the working state already holds the flag while the card
        // reloads.
        ctx.state().setDoFullRefresh(true);
        card->RefreshAlg(true);
        return;
    }
    for (const QString& list : requeriedLists()) {
        if (auto* w = ActiveWindow::as<Requeries>(ctx, windows, list)) {
            w->Requery();
            return;
        }
    }
    if (auto* totals = ActiveWindow::as<LoadsData>(ctx, windows, kCashBottomLine))
        totals->LoadData();
}

// Flags the selected documents of a list window, then lists anew (also with none selected).
void flagSelected(Context& ctx, WindowRegistry& windows, const QString& name, int flag)
{
    auto* selection = ActiveWindow::as<DocumentSelection>(ctx, windows, name);
    auto* list = selection ? ActiveWindow::as<Requeries>(ctx, windows, name) : nullptr;
    if (!list)
        return;
    for (const int doc : selection->chosenDocuments().documents) {
        // The guard sits inside the loop: if the second of three documents fails, the first and
        // third still get the flag, and the list is read once at the end.
        guarded(ctx, QStringLiteral("SetDocFlag"), [&] { SetDocFlag(ctx, doc, flag); });
    }
    list->Requery();
}

} // namespace

const QStringList& refreshedWindows()
{
    static const QStringList names = [] {
        QStringList served{kStockRegister, DocWindows::Journal, DocWindows::IncomingWaybill, DocWindows::OutgoingWaybill,
                           DocWindows::StockRecordCard, kCashBottomLine};
        return served << requeriedLists();
    }();
    return names;
}

void addRefreshCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows)
{
    dispatcher.add(CommandStage::SecondHalf, Cmd::Refresh, [&ctx, &windows](CommandCall&) {
        ActiveDate(ctx);
        if (!ActiveWindow::noneBuilt(ctx, windows, refreshedWindows()))
            refreshActive(ctx, windows);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, CommandIds::range(Cmd::NoFlag, Cmd::RedFlag), [&ctx, &windows](CommandCall& call) {
        if (ActiveWindow::noneBuilt(ctx, windows, {DocWindows::Journal, DocWindows::Settlements}))
            return Finish::Ends;
        // The ids run in step with the flags: 107 - 105 = 2, yellow.
        const int flag = call.id - Cmd::NoFlag;
        for (const QString& name : {DocWindows::Journal, DocWindows::Settlements})
            if (MenuCompiler::isActive(ctx.ui, name))
                flagSelected(ctx, windows, name, flag);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::TableOfContentInReports, [&ctx, &windows](CommandCall&) {
        // The opposite of the present setting is stored before the resize, so a layout that
        // consults it meets the new value.
        setting::write(ctx, setting::TocVisible, !TOCShow(ctx));
        if (auto* w = dynamic_cast<LaysOut*>(windows.loaded(ctx.ui.activeFormName())))
            w->Form_Resize();
        return Finish::Ends;
    });
}

} // namespace orv
