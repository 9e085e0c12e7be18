#include "commands/reservation_commands.h"

#include "commands/active_window.h"
#include "commands/dispatcher.h"
#include "commands/service_slots.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

const QString kPurchasePlanning = QStringLiteral("OrderPurchasePlanning");

struct ReserveStep {
    QString procedure;
    MessageId question;
    MessageId done;
};

// The reservation or its release, asked first and run in a posting transaction of its own, so
// that no error leaves it open.
Finish reserveStep(Context& ctx, WindowRegistry& windows, const ReserveStep& step, const std::function<bool(int)>& routine)
{
    const int doc = ActiveWindow::document(ctx.ui, windows);
    if (doc < 1)
        return MenuCompiler::refuse(ctx, Msg::NoDocumentChosen);
    if (!MenuCompiler::isActive(ctx.ui, DocWindows::Order))
        return Finish::Continues;
    if (!routine)
        return MenuCompiler::notAvailableYet(ctx, step.procedure);
    if (ShowMessage(ctx, step.question, {}, vbOKCancel) == vbCancel)
        return Finish::Ends;
    if (RunPostingTransaction(ctx, step.procedure, [&] { return routine(doc); }))
        ShowMessage(ctx, step.done);
    return Finish::Continues;
}

} // namespace

void addReservationCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, const ServiceSlots& services)
{
    dispatcher.add(CommandStage::Chain, Cmd::SetToReserve, [&ctx, &windows, &services](CommandCall&) {
        std::function<bool(int)> routine;
        if (services.OrderRezerv)
            routine = [&services](int doc) { return services.OrderRezerv(doc, true); };
        return reserveStep(ctx, windows, {QStringLiteral("OrderRezerv"), Msg::ReserveQuestion, Msg::ReserveDone}, routine);
    });
    dispatcher.add(CommandStage::Chain, Cmd::ReserveRollBack, [&ctx, &windows, &services](CommandCall&) {
        return reserveStep(ctx, windows, {QStringLiteral("OrderRezervOtk"), Msg::ReserveRollBackQuestion, Msg::ReserveRollBackDone}, services.OrderRezervOtk);
    });
    dispatcher.add(CommandStage::Chain, Cmd::ForecastingCalculation, [&ctx, &windows](CommandCall&) {
        if (ActiveWindow::document(ctx.ui, windows) < 1)
            return MenuCompiler::refuse(ctx, Msg::NoDocumentChosen);
        if (MenuCompiler::isActive(ctx.ui, DocWindows::Order)) {
            ctx.ui.setBusy(false);
            MenuCompiler::FormShowModal(ctx, windows, kPurchasePlanning);
        }
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::ApproveAsFiscal, [&ctx, &services](CommandCall&) {
        if (!services.DocApproveFunction)
            return MenuCompiler::notAvailableYet(ctx, QStringLiteral("DocApproveFunction"));
        services.DocApproveFunction(true);
        return Finish::Ends;
    });
}

} // namespace orv
