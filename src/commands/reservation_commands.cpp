/*
 * Reserves an order's goods or releases them, opens purchase planning for an order, and passes
 * fiscal approval on to approveActiveDocument. Reserving and releasing share reserveStep and
 * differ only in the ReserveStep values given to it. These two and planning first need a document
 * number, then the order window as the active one. Finish::Continues lets the second half see the
 * command, while Finish::Ends stops it here.
 */
#include "commands/reservation_commands.h"

#include "commands/document_approval.h"
#include "windowkit/active_window.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "common/documents/doc_types.h"
#include "posting/entry/document_posting.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

const QString kPurchasePlanning = QStringLiteral("OrderPurchasePlanning");

// What sets the two operations apart: the direction given to the posting, the question put before
// it and the message shown after it succeeds.
struct ReserveStep {
    PostingDirection direction;
    MessageId question;
    MessageId done;
};

// The reservation or its release, asked first, then through the postings' one entry: its own
// posting transaction, its questions asked once that has ended, its refusal told.
Finish reserveStep(Context& ctx, WindowRegistry& windows, const DocumentPostings& postings, const ReserveStep& step)
{
    const int doc = ActiveWindow::document(ctx.ui, windows);
    if (doc < 1)
        return MenuCompiler::refuse(ctx, Msg::NoDocumentChosen);
    // A document shown in some other window is no error: nothing is asked or posted, and the
    // command goes on.
    if (!MenuCompiler::isActive(ctx.ui, DocWindows::Order))
        return Finish::Continues;
    if (ShowMessage(ctx, step.question, {}, vbOKCancel) == vbCancel)
        return Finish::Ends;
    PostingRequest request{doc, TypeDocument(ctx, doc, 0), step.direction, {}};
    request.options.interactive = true;
    // Only a successful posting brings the closing message, but the window is refreshed after a
    // refusal as well.
    if (PostDocument(ctx, request, postings))
        ShowMessage(ctx, step.done);
    // The window shows what the books now hold: the order reserved or not, and the quantities
    // its lines hold reserved.
    if (auto* order = ActiveWindow::as<RefreshesData>(ctx, windows, DocWindows::Order))
        order->DataRefresh();
    return Finish::Continues;
}

} // namespace

void addReservationCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows,
                            const DocumentPostings& postings)
{
    dispatcher.add(CommandStage::Chain, Cmd::SetToReserve, [&ctx, &windows, &postings](CommandCall&) {
        return reserveStep(ctx, windows, postings, {PostingDirection::Reserve, Msg::ReserveQuestion, Msg::ReserveDone});
    });
    dispatcher.add(CommandStage::Chain, Cmd::ReserveRollBack, [&ctx, &windows, &postings](CommandCall&) {
        return reserveStep(ctx, windows, postings, {PostingDirection::ReleaseReservation, Msg::ReserveRollBackQuestion, Msg::ReserveRollBackDone});
    });
    dispatcher.add(CommandStage::Chain, Cmd::ForecastingCalculation, [&ctx, &windows](CommandCall&) {
        if (ActiveWindow::document(ctx.ui, windows) < 1)
            return MenuCompiler::refuse(ctx, Msg::NoDocumentChosen);
        if (MenuCompiler::isActive(ctx.ui, DocWindows::Order)) {
            // Cleared first because the modal window waits for the user while this command is
            // still running.
            ctx.ui.setBusy(false);
            MenuCompiler::FormShowModal(ctx, windows, kPurchasePlanning);
        }
        return Finish::Continues;
    });
    dispatcher.add(CommandStage::Chain, Cmd::ApproveAsFiscal, [&ctx, &windows, &postings](CommandCall&) {
        approveActiveDocument(ctx, windows, postings, true);
        return Finish::Ends;
    });
}

} // namespace orv
