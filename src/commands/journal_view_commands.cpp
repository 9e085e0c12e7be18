#include "commands/journal_view_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "lang/message_ids.h"
#include "schema/right_actions.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

CommandIds journalViews()
{
    return {Cmd::FullDocumentList, Cmd::PurchaseInvoices, Cmd::TransferList, Cmd::SalesInvoices, Cmd::ActList, Cmd::CashList,
            Cmd::ProductionList, Cmd::OrderList, Cmd::InventoryJournal};
}

bool settlementsAllowed(Context& ctx)
{
    if (SettlementsIsAccess(ctx, ctx.activeUser()))
        return true;
    MenuCompiler::refuse(ctx, Msg::NoRightSettlements, {GetUserName(ctx, ctx.activeUser())});
    return false;
}

} // namespace

void addJournalViewCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows)
{
    // An open stock register is brought to the front as it is, not reloaded.
    dispatcher.add(CommandStage::Chain, Cmd::InventoryReestr, [&ctx, &windows](CommandCall& call) {
        if (ProgramWindow* open = windows.loaded(WindowNames::StockRegister)) {
            open->showWindow();
            call.result = true;
        } else {
            call.result = MenuCompiler::FormShowRefresh(ctx, windows, WindowNames::StockRegister);
        }
        return Finish::Ends;
    });
    // The user card gives the route waybills a view right of their own; the list shows every
    // waybill with its car, expeditor and bound invoices, so a user without that right is not
    // shown it.
    dispatcher.add(CommandStage::Chain, Cmd::SiRouteList, [&ctx, &windows](CommandCall& call) {
        if (!GetRouteListRight(ctx, ctx.activeUser(), rightActionWord(RightAction::View)))
            return MenuCompiler::refuse(ctx, Msg::NoRightViewRouteWaybills);
        call.result = MenuCompiler::FormShowRefresh(ctx, windows, DocWindows::RouteWaybillList);
        return Finish::Ends;
    });
    // Each view starts a fresh journal, opened on the view, with the default period.
    dispatcher.add(CommandStage::Chain, journalViews(), [&ctx, &windows](CommandCall& call) {
        call.result = MenuCompiler::reopenOnRecord(ctx, windows, DocWindows::Journal, call.id);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::Chain, Cmd::Settlements, [&ctx, &windows](CommandCall& call) {
        if (!settlementsAllowed(ctx))
            return Finish::Ends;
        call.result = MenuCompiler::FormShowRefresh(ctx, windows, DocWindows::SettlementsList);
        return Finish::Ends;
    });
    // The settlements of the client the active window shows, loaded afresh even when another
    // client's were open.
    dispatcher.add(CommandStage::Chain, Cmd::ClientSettlements, [&ctx, &windows](CommandCall& call) {
        if (!settlementsAllowed(ctx))
            return Finish::Ends;
        const int client = ActiveWindow::items(ctx.ui, windows).client;
        call.result = MenuCompiler::reopenOnRecord(ctx, windows, DocWindows::Settlements, client);
        if (call.result)
            MenuCompiler::journal(ctx, QStringLiteral("Settlement Card"), ctx.activePointNumber(), client);
        return Finish::Ends;
    });
}

} // namespace orv
