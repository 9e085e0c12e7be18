/*
 * Registers the second-half handlers for payment, goods picking, price columns, rounding, linked
 * tare, transfer notes and queries, grid preview and the clipboard. The handlers hold little
 * logic: they find the active window or its document, then pass the work to that window's
 * interface, to DocumentTools or to the grid. Each one ends the command, even when it found
 * nothing to act on. Only the rounding steps keep state here, as the checked flags of their
 * registry commands.
 */
#include "commands/tool_commands.h"

#include "windowkit/active_grid_view.h"
#include "windowkit/active_window.h"
#include "windowkit/command_registry.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/document_tools.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_types.h"
#include "workstation/context.h"

namespace orv {

namespace {

// Each window name is tried in turn, and one that gives no PaysDocument is passed over.
void pay(Context& ctx, WindowRegistry& windows)
{
    for (const QString& name : {DocWindows::OutgoingWaybill, DocWindows::IncomingWaybill, DocWindows::Order})
        if (auto* w = ActiveWindow::as<PaysDocument>(ctx, windows, name))
            w->btnPay_Click();
}

void pickGoods(Context& ctx, WindowRegistry& windows)
{
    for (const QString& name : {DocWindows::OutgoingWaybill, DocWindows::Act, DocWindows::IncomingWaybill, DocWindows::Order, DocWindows::ProductionAct}) {
        auto* doc = ActiveWindow::as<ShowsDocument>(ctx, windows, name);
        // The window must offer both interfaces: ShowsDocument gives the number for the approval
        // check, PicksGoods does the picking. The second is asked for only when the first was
        // found, so doc is not null wherever picker is set.
        auto* picker = doc ? ActiveWindow::as<PicksGoods>(ctx, windows, name) : nullptr;
        // Approval is read at the moment of the command, so goods are not picked into a document
        // already approved by then.
        if (picker && !naklApproved(ctx, doc->headerNaklNumber()))
            picker->pickGoods();
    }
}

void roundingStep(CommandId id, CommandRegistry& steps)
{
    // At most one step stays checked: the chosen one flips and the others are cleared. With
    // RoundToTenth checked, choosing RoundToOne moves the check there, and choosing RoundToOne
    // again leaves none checked.
    for (CommandId step : {Cmd::RoundToHundredth, Cmd::RoundToTenth, Cmd::RoundToOne, Cmd::RoundToTen, Cmd::RoundToHundred})
        steps.command(step).setChecked(step == id ? !steps.command(step).isChecked() : false);
}

void transferQuery(Context& ctx, WindowRegistry& windows, DocumentTools& tools, bool componentsOnly)
{
    const int source = ActiveWindow::document(ctx.ui, windows);
    if (source <= 0)
        return;
    // The new query opens in the order window: without one, nothing is made.
    if (!windows.isDefined(DocWindows::Order)) {
        MenuCompiler::sayNotAvailableYet(ctx, DocWindows::Order);
        return;
    }
    // An empty answer means no query was made, so no window is opened.
    if (const auto made = tools.makeTransferQuery(source, componentsOnly))
        MenuCompiler::openDocument(ctx, windows, DocWindows::Order, *made);
}

} // namespace

// The handlers keep references to the arguments, so ctx, windows, roundingSteps, tools and grid
// must outlive the dispatcher's use of them.
void addToolCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, CommandRegistry& roundingSteps, DocumentTools& tools,
                     ActiveGridView& grid)
{
    dispatcher.add(CommandStage::SecondHalf, Cmd::Payment, [&ctx, &windows](CommandCall&) {
        if (!ActiveWindow::noneBuilt(ctx, windows, {DocWindows::OutgoingWaybill, DocWindows::IncomingWaybill, DocWindows::Order}))
            pay(ctx, windows);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::GoodSelect, [&ctx, &windows](CommandCall&) {
        if (!ActiveWindow::noneBuilt(ctx, windows, {DocWindows::OutgoingWaybill, DocWindows::Act, DocWindows::IncomingWaybill, DocWindows::Order,
                                                    DocWindows::ProductionAct}))
            pickGoods(ctx, windows);
        return Finish::Ends;
    });
    // The price columns follow the column names, not the identifiers.
    const struct {
        CommandId id;
        int column;
    } priceColumns[] = {{Cmd::PriceFromReference, 1}, {Cmd::PriceLevel2, 2}, {Cmd::PriceLevel3, 3}, {Cmd::PriceLevel4, 4}, {Cmd::PriceLevel5, 5}};
    for (const auto& pc : priceColumns) {
        // The column is captured by value because pc and the table are gone by the time the
        // handler runs. PriceLevel3, for example, calls copyRegisterPrices(3).
        dispatcher.add(CommandStage::SecondHalf, pc.id, [&tools, column = pc.column](CommandCall&) {
            tools.copyRegisterPrices(column);
            return Finish::Ends;
        });
    }
    // One handler serves the whole range, and call.id tells it which step was chosen.
    dispatcher.add(CommandStage::SecondHalf, CommandIds::range(Cmd::FirstRoundingStep, Cmd::LastRoundingStep), [&roundingSteps](CommandCall& call) {
        roundingStep(call.id, roundingSteps);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::AddLinkedTare, [&ctx, &windows, &tools](CommandCall&) {
        // Without a current document the number is not above 0 and no tare is added, yet the
        // command still ends.
        if (const int doc = ActiveWindow::document(ctx.ui, windows); doc > 0)
            tools.addLinkedTare(doc, false);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::AddLinkedTareFromList, [&tools](CommandCall&) {
        tools.addLinkedTareFromList();
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::AutoFillGtn, [&ctx, &windows, &tools](CommandCall&) {
        // The fill has to come before the requery, or the window would read the lines as they
        // were.
        tools.fillTransferNote(ActiveWindow::document(ctx.ui, windows));
        // The note's old lines are gone: the window shows the filled-in ones, not the deleted.
        if (auto* w = ActiveWindow::as<RequeriesLines>(ctx, windows, DocWindows::OutgoingWaybill))
            w->requeryLines();
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::GridPreview, [&grid](CommandCall&) {
        grid.preview();
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::Copy, [&tools](CommandCall&) {
        tools.copyToClipboard();
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::Paste, [&tools](CommandCall&) {
        tools.pasteFromClipboard();
        return Finish::Ends;
    });
    // Both commands share one path: ProductionRequirement passes true for componentsOnly and
    // TransferQuery passes false.
    dispatcher.add(CommandStage::SecondHalf, CommandIds({Cmd::TransferQuery, Cmd::ProductionRequirement}), [&ctx, &windows, &tools](CommandCall& call) {
        transferQuery(ctx, windows, tools, call.id == Cmd::ProductionRequirement);
        return Finish::Ends;
    });
}

} // namespace orv
