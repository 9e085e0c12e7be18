/*
 * Approves the document or documents of the active window by sending posting requests through
 * PostDocument or the waybill editors' own routines. approveActiveDocument picks the path: a batch
 * for the journal and settlements windows, a table of routines for windows with a waybill editor,
 * and separate functions for acts and cash documents. Those last two share the same frame: save
 * edits, check the state, ask, post, then close or refresh. The approved state is read through
 * naklApproved each time it is needed, not kept here.
 */
#include "commands/document_approval.h"

#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "orders/order_approval.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "waybill/outgoing_approval.h"
#include "waybill/waybill_approval.h"
#include "waybill/waybill_family.h"
#include "windowkit/active_window.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"
#include "workstation/window_names.h"

namespace orv {

namespace {

constexpr int kFullProgress = 100;

// Batch requests are not interactive, while the act and cash windows send interactive ones. Only
// the batch passes on the caller's fiscal flag; the act and cash paths send false.
PostingRequest approvalRequest(int doc, int type, bool asFiscal, bool interactive)
{
    PostingRequest request{doc, type, PostingDirection::Approve, {}};
    request.options.interactive = interactive;
    request.options.fiscal = asFiscal;
    return request;
}

// ---- the batch from the journal or the settlements window

void approveSelection(Context& ctx, const DocumentPostings& postings, DocumentSelection& grid, bool asFiscal)
{
    // The documents are those chosen when the command came, whatever the list shows meanwhile.
    const ChosenDocuments chosen = grid.chosenDocuments();
    // The question comes before the test for an empty choice, so Cancel ends the command without
    // the message that nothing is chosen.
    if (ShowMessage(ctx, Msg::ApproveSelectedDocumentsQuestion, {}, vbOKCancel) == vbCancel)
        return;
    if (chosen.isEmpty()) {
        ShowMessage(ctx, Msg::NoDocumentChosen);
        return;
    }
    const int n = int(chosen.documents.size());
    ctx.ui.setProgressValue(0);
    for (int i = 0; i < n; ++i) {
        const int doc = chosen.documents[i];
        // The && keeps an approved document from being posted again: its first half is false, so
        // the loop goes on to the next. Only an unapproved document whose posting returns false
        // stops the batch.
        if (!naklApproved(ctx, doc) && !PostDocument(ctx, approvalRequest(doc, TypeDocument(ctx, doc, 0), asFiscal, false), postings)) {
            // The grid shows the batch as the user left it: the same rows chosen, not scrolled,
            // the first chosen row current; the documents after the failed one stay untouched.
            grid.restoreChoice(chosen);
            return;
        }
        // The index starts at 0, so four documents show 0, 25, 50 and 75. Approved documents that
        // were passed over count as progress too. The product is taken before the division because
        // integer division of i by n would give 0 each time.
        ctx.ui.setProgressValue(i * kFullProgress / n);
    }
    grid.requery();
}

// ---- the act and cash document windows

void savePendingEdits(WindowRegistry& windows, const QString& window)
{
    // A window that is not loaded, or has no pending edits to offer, is passed over without a
    // message.
    if (auto* w = MenuCompiler::loadedAs<SavesPendingEdits>(windows, window))
        w->savePendingEdits();
}

// After a success the window closes when the workstation says so, else it shows the document anew.
void afterApproval(Context& ctx, WindowRegistry& windows, const QString& window, bool posted, MessageId doneMessage)
{
    // A failed posting gets no message here and does not close the window, which is only
    // refreshed. After an unload the function returns at once, so the closed window is not looked
    // up again.
    if (posted) {
        ShowMessage(ctx, doneMessage);
        if (closeAfterApproval(ctx)) {
            MenuCompiler::unloadIfLoaded(windows, window);
            return;
        }
    }
    if (auto* w = MenuCompiler::loadedAs<RefreshesData>(windows, window))
        w->DataRefresh();
}

void approveAct(Context& ctx, WindowRegistry& windows, const DocumentPostings& postings, int doc)
{
    const QString window = WindowNames::Act;
    // Edits are saved before the posting so that it works on what the user typed. An approved act
    // is not saved into. The state is then asked anew, so the decision below rests on how things
    // stand after the save.
    if (!naklApproved(ctx, doc))
        savePendingEdits(windows, window);
    if (naklApproved(ctx, doc)) {
        ShowMessage(ctx, Msg::ActApprovedAlready);
        return;
    }
    if (ShowMessage(ctx, Msg::ApproveActQuestion, {}, vbOKCancel) == vbCancel)
        return;
    // An act of a type not posted here (a purchase revaluation act) is refused with its message.
    const bool posted = PostDocument(ctx, approvalRequest(doc, TypeDocument(ctx, doc, 0), false, true), postings);
    afterApproval(ctx, windows, window, posted, Msg::ActApprovedDone);
}

void approveCashDocument(Context& ctx, WindowRegistry& windows, const DocumentPostings& postings, int doc)
{
    const QString window = WindowNames::CashOrder;
    if (!naklApproved(ctx, doc))
        savePendingEdits(windows, window);
    // The type is read after the save and used for both the test and the request. A document of
    // any other type ends the command silently, before the approved state or the question comes
    // up.
    const int type = TypeDocument(ctx, doc, 0);
    if (!(is(type, DocType::PayInSlip) || is(type, DocType::PaymentOrder) || is(type, DocType::CashTransferIssue) ||
          is(type, DocType::ClientDebtCorrection)))
        return;
    if (naklApproved(ctx, doc)) {
        ShowMessage(ctx, Msg::ThisDocumentAlreadyApproved);
        return;
    }
    if (ShowMessage(ctx, Msg::ApproveCashDocumentQuestion, {}, vbOKCancel) == vbCancel)
        return;
    // The posting is an argument, so it has finished before afterApproval begins and its result
    // decides between closing and refreshing.
    afterApproval(ctx, windows, window, PostDocument(ctx, approvalRequest(doc, type, false, true), postings), Msg::CashDocumentApprovedDone);
}

// ---- the windows that edit in a waybill window: each kind's steps around the posting

using WaybillApproval = void (*)(Context&, WaybillEditWindow&, const DocumentPostings&, bool asFiscal);

// Pairs a window name with a plain function pointer, so the lambdas in the table must capture
// nothing.
struct EditorApproval {
    QString window;
    WaybillApproval approve;
};

// The lambdas bring routines with different parameters to one signature. Orders and production
// acts have no use for the fiscal flag and drop it; the two waybill windows pass it on.
const QList<EditorApproval>& waybillEditors()
{
    static const QList<EditorApproval> list{
        {DocWindows::IncomingWaybill,
         [](Context& c, WaybillEditWindow& w, const DocumentPostings& p, bool fiscal) { ApproveIncomingWaybill(c, w, fiscal, p); }},
        {DocWindows::OutgoingWaybill,
         [](Context& c, WaybillEditWindow& w, const DocumentPostings& p, bool fiscal) { approveInOutgoingWindow(c, w, fiscal, p); }},
        {DocWindows::Order, [](Context& c, WaybillEditWindow& w, const DocumentPostings& p, bool) { ApproveOrder(c, w, p); }},
        {DocWindows::ProductionAct,
         [](Context& c, WaybillEditWindow& w, const DocumentPostings& p, bool) { ApproveInWindow(c, w, DocWindows::ProductionAct, false, p); }},
    };
    return list;
}

} // namespace

void approveActiveDocument(Context& ctx, WindowRegistry& windows, const DocumentPostings& postings, bool asFiscal)
{
    guarded(ctx, QStringLiteral("DocApproveFunction"), [&] {
        // This test covers the batch as well: the journal and the settlements window also need a
        // current document before their selection is looked at.
        const int doc = ActiveWindow::document(ctx.ui, windows);
        if (doc <= 0) {
            ShowMessage(ctx, Msg::NoDocumentChosen);
            return;
        }
        if (MenuCompiler::isActive(ctx.ui, DocWindows::Journal) || MenuCompiler::isActive(ctx.ui, DocWindows::Settlements)) {
            if (auto* grid = MenuCompiler::activeAs<DocumentSelection>(ctx.ui, windows))
                approveSelection(ctx, postings, *grid, asFiscal);
            return;
        }
        // The first active window in the table settles the matter: the function returns even when
        // that window gives no editor, and nothing is approved then.
        for (const EditorApproval& e : waybillEditors())
            if (MenuCompiler::isActive(ctx.ui, e.window)) {
                auto* holder = MenuCompiler::activeAs<EditsInWaybillWindow>(ctx.ui, windows);
                if (WaybillEditWindow* editor = holder ? holder->waybillEditor() : nullptr)
                    e.approve(ctx, *editor, postings, asFiscal);
                return;
            }
        // These two take the document number found above, while the table's routines get the
        // editor instead. With any other window active the command does nothing.
        if (MenuCompiler::isActive(ctx.ui, DocWindows::Act))
            approveAct(ctx, windows, postings, doc);
        else if (MenuCompiler::isActive(ctx.ui, DocWindows::CashOrder))
            approveCashDocument(ctx, windows, postings, doc);
    });
}

} // namespace orv
