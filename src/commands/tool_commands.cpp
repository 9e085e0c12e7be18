#include "commands/tool_commands.h"

#include "commands/active_window.h"
#include "commands/command_registry.h"
#include "commands/command_window_members.h"
#include "commands/dispatcher.h"
#include "commands/slot_census.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
#include "common/documents/doc_types.h"
#include "workstation/context.h"

namespace orv {

namespace {

// A slot that is not wired yet says so and ends the command.
template <class Slot>
bool missing(Context& ctx, const Slot& slot, const QString& what)
{
    if (slot)
        return false;
    MenuCompiler::sayNotAvailableYet(ctx, what);
    return true;
}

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
        auto* picker = doc ? ActiveWindow::as<PicksGoods>(ctx, windows, name) : nullptr;
        if (picker && !naklApproved(ctx, doc->headerNaklNumber()))
            picker->pickGoods();
    }
}

void roundingStep(CommandId id, const ToolServices& services)
{
    for (CommandId step : {Cmd::RoundToHundredth, Cmd::RoundToTenth, Cmd::RoundToOne, Cmd::RoundToTen, Cmd::RoundToHundred})
        services.setChecked(step, step == id ? !services.isChecked(step) : false);
}

void transferQuery(Context& ctx, WindowRegistry& windows, const ToolServices& services, bool componentsOnly)
{
    const int source = ActiveWindow::document(ctx.ui, windows);
    if (source <= 0)
        return;
    // The new query opens in the order window: without one, nothing is made.
    if (!windows.isDefined(DocWindows::Order)) {
        MenuCompiler::sayNotAvailableYet(ctx, DocWindows::Order);
        return;
    }
    const int made = services.transferQuery(source, componentsOnly);
    if (made > 0)
        MenuCompiler::openDocument(ctx, windows, DocWindows::Order, made);
}

} // namespace

ToolServices withRoundingSteps(CommandRegistry& commands, ToolServices services)
{
    services.isChecked = [&commands](CommandId id) { return commands.command(id).isChecked(); };
    services.setChecked = [&commands](CommandId id, bool on) { commands.command(id).setChecked(on); };
    return services;
}

void addToolCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ToolServices services)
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
        dispatcher.add(CommandStage::SecondHalf, pc.id, [&ctx, services, column = pc.column](CommandCall&) {
            if (!missing(ctx, services.updatePriceListFromReestr, QStringLiteral("UpdatePriceListFromReestr")))
                services.updatePriceListFromReestr(column);
            return Finish::Ends;
        });
    }
    dispatcher.add(CommandStage::SecondHalf, CommandIds::range(Cmd::FirstRoundingStep, Cmd::LastRoundingStep), [&ctx, services](CommandCall& call) {
        if (!missing(ctx, services.setChecked, QStringLiteral("Rounding")) && !missing(ctx, services.isChecked, QStringLiteral("Rounding")))
            roundingStep(call.id, services);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::AddLinkedTare, [&ctx, &windows, services](CommandCall&) {
        if (missing(ctx, services.addLinkedTareToDocument, QStringLiteral("AddLinkedTareToDocument")))
            return Finish::Ends;
        if (const int doc = ActiveWindow::document(ctx.ui, windows); doc > 0)
            services.addLinkedTareToDocument(doc, false);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::AddLinkedTareFromList, [&ctx, services](CommandCall&) {
        if (!missing(ctx, services.addLinkedTareFromList, QStringLiteral("AddLinkedTareFromList")))
            services.addLinkedTareFromList();
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::AutoFillGtn, [&ctx, &windows, services](CommandCall&) {
        if (!missing(ctx, services.fillGtn, QStringLiteral("FillGTN")))
            services.fillGtn(ActiveWindow::document(ctx.ui, windows));
        return Finish::Ends;
    });
    const struct {
        CommandId id;
        std::function<void()> ToolServices::*slot;
        const char* what;
    } plain[] = {{Cmd::GridPreview, &ToolServices::gridPreviewShow, "GridPreviewShow"},
                 {Cmd::Copy, &ToolServices::copyOrvInfo, "CopyORVInfo"},
                 {Cmd::Paste, &ToolServices::pasteOrvInfo, "PasteORVInfo"}};
    for (const auto& p : plain) {
        dispatcher.add(CommandStage::SecondHalf, p.id, [&ctx, run = services.*(p.slot), what = QString::fromLatin1(p.what)](CommandCall&) {
            if (!missing(ctx, run, what))
                run();
            return Finish::Ends;
        });
    }
    dispatcher.add(CommandStage::SecondHalf, CommandIds({Cmd::TransferQuery, Cmd::ProductionRequirement}), [&ctx, &windows, services](CommandCall& call) {
        if (!missing(ctx, services.transferQuery, QStringLiteral("TransferQuery")))
            transferQuery(ctx, windows, services, call.id == Cmd::ProductionRequirement);
        return Finish::Ends;
    });
}

QStringList emptySlots(const ToolServices& services)
{
    return emptySlotsOf(QStringLiteral("ToolServices"), services,
                        slotOf("updatePriceListFromReestr", &ToolServices::updatePriceListFromReestr),
                        slotOf("isChecked", &ToolServices::isChecked),
                        slotOf("setChecked", &ToolServices::setChecked),
                        slotOf("addLinkedTareToDocument", &ToolServices::addLinkedTareToDocument),
                        slotOf("addLinkedTareFromList", &ToolServices::addLinkedTareFromList),
                        slotOf("fillGtn", &ToolServices::fillGtn),
                        slotOf("gridPreviewShow", &ToolServices::gridPreviewShow),
                        slotOf("copyOrvInfo", &ToolServices::copyOrvInfo),
                        slotOf("pasteOrvInfo", &ToolServices::pasteOrvInfo),
                        slotOf("transferQuery", &ToolServices::transferQuery));
}

} // namespace orv
