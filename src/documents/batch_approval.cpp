#include "documents/batch_approval.h"

#include "common/documents/doc_types.h"
#include "documents/document_windows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/entry/document_posting.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

constexpr int kFullProgress = 100;

// Posts one document through the postings' entry, its questions asked after its transaction
// and its refusal told (a type without a posting here among them). True when it was posted.
bool approveOne(Context& ctx, int doc, int type, bool asFiscal, bool interactive)
{
    PostingRequest request{doc, type, PostingDirection::Approve, {}};
    request.options.interactive = interactive;
    request.options.fiscal = asFiscal;
    return PostDocument(ctx, request);
}

void approveSelection(Context& ctx, DocumentSelection& grid, bool asFiscal)
{
    // The documents are those chosen when the command came, whatever the list shows meanwhile.
    const ChosenDocuments chosen = grid.chosenDocuments();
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
        if (!naklApproved(ctx, doc) && !approveOne(ctx, doc, TypeDocument(ctx, doc, 0), asFiscal, false)) {
            // The grid shows the batch as the user left it: the same rows chosen, not scrolled,
            // the first chosen row current; the documents after the failed one stay untouched.
            grid.restoreChoice(chosen);
            return;
        }
        ctx.ui.setProgressValue(i * kFullProgress / n);
    }
    grid.requery();
}

// After a success the window closes when the workstation says so, else it shows the document anew.
void afterApproval(Context& ctx, DocumentWindows& windows, const QString& window, bool posted, MessageId doneMessage)
{
    if (posted) {
        ShowMessage(ctx, doneMessage);
        if (closeAfterApproval(ctx)) {
            windows.unload(window);
            return;
        }
    }
    windows.refresh(window);
}

void approveAct(Context& ctx, DocumentWindows& windows, int doc)
{
    const QString window = WindowNames::Act;
    if (!naklApproved(ctx, doc))
        windows.savePendingEdits(window);
    if (naklApproved(ctx, doc)) {
        ShowMessage(ctx, Msg::ActApprovedAlready);
        return;
    }
    if (ShowMessage(ctx, Msg::ApproveActQuestion, {}, vbOKCancel) == vbCancel)
        return;
    // An act of a type not posted here (a purchase revaluation act) is refused with its message.
    afterApproval(ctx, windows, window, approveOne(ctx, doc, TypeDocument(ctx, doc, 0), false, true), Msg::ActApprovedDone);
}

void approveCashDocument(Context& ctx, DocumentWindows& windows, int doc)
{
    const QString window = WindowNames::CashOrder;
    if (!naklApproved(ctx, doc))
        windows.savePendingEdits(window);
    const int type = TypeDocument(ctx, doc, 0);
    if (!(is(type, DocType::PayInSlip) || is(type, DocType::PaymentOrder) || is(type, DocType::CashTransferIssue) ||
          is(type, DocType::ClientDebtCorrection)))
        return;
    if (naklApproved(ctx, doc)) {
        ShowMessage(ctx, Msg::CashDocumentAlreadyApproved);
        return;
    }
    if (ShowMessage(ctx, Msg::ApproveCashDocumentQuestion, {}, vbOKCancel) == vbCancel)
        return;
    afterApproval(ctx, windows, window, approveOne(ctx, doc, type, false, true), Msg::CashDocumentApprovedDone);
}

} // namespace

bool DocApproveFunction(Context& ctx, DocumentWindows& windows, bool asFiscal)
{
    return guarded(ctx, QStringLiteral("DocApproveFunction"), false, [&] {
        const int doc = windows.activeDocument();
        if (doc <= 0) {
            ShowMessage(ctx, Msg::NoDocumentChosen);
            return true;
        }
        const QString active = windows.activeWindowName();
        const auto activeIs = [&active](const QString& name) { return active.compare(name, Qt::CaseInsensitive) == 0; };
        if (activeIs(WindowNames::Journal) || activeIs(WindowNames::Settlements)) {
            if (DocumentSelection* grid = windows.activeSelection())
                approveSelection(ctx, *grid, asFiscal);
        } else if (activeIs(WindowNames::IncomingWaybill) || activeIs(WindowNames::OutgoingWaybill) || activeIs(WindowNames::Order) ||
                   activeIs(WindowNames::ProductionAct)) {
            windows.approveInWindow(active, asFiscal);
        } else if (activeIs(WindowNames::Act)) {
            approveAct(ctx, windows, doc);
        } else if (activeIs(WindowNames::CashOrder)) {
            approveCashDocument(ctx, windows, doc);
        }
        return true;
    });
}

} // namespace orv
