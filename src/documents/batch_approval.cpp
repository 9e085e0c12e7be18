#include "documents/batch_approval.h"

#include <functional>

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "documents/document_windows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/acts/correction_act.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/record_values.h"
#include "posting/orders/orders.h"
#include "posting/production/production.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/shipment.h"
#include "posting/waybills/transfer.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kFullProgress = 100;

using Posting = std::function<bool()>;

// The posting of a document type, with its name; none (an empty function) for a type that is
// not posted here, `missing` naming a posting that is not built yet.
struct TypePosting {
    QString procedure;
    Posting post;
    QString missing;
};

TypePosting postingOf(Context& ctx, int type, int doc, bool asFiscal, bool interactive)
{
    const int user = ctx.activeUser();
    const auto is_ = [type](std::initializer_list<DocType> types) {
        for (DocType t : types) {
            if (is(type, t))
                return true;
        }
        return false;
    };
    if (is_({DocType::PurchaseInvoice, DocType::ReturnReport}))
        return {QStringLiteral("NaklPrihodUtv"), [&ctx, doc, user, asFiscal, interactive] {
                    return NaklPrihodUtv(ctx, ApprovalRequest{doc, user, interactive, asFiscal});
                }, {}};
    if (is_({DocType::SalesInvoice, DocType::ReturnToVendor}))
        return {QStringLiteral("NaklRashodUtv"), [&ctx, doc, user, asFiscal, interactive] {
                    return NaklRashodUtv(ctx, ApprovalRequest{doc, user, interactive, asFiscal});
                }, {}};
    if (is_({DocType::TransferIssue}))
        return {QStringLiteral("NaklPeredUtv"), [&ctx, doc, user, asFiscal, interactive] {
                    return NaklPeredUtv(ctx, ApprovalRequest{doc, user, interactive, asFiscal});
                }, {}};
    if (is_({DocType::Revaluation}))
        return {QStringLiteral("AktPerUtv"), [&ctx, doc, user, interactive] { return AktPerUtv(ctx, doc, user, interactive); }, {}};
    if (is_({DocType::Correction}))
        return {QStringLiteral("AktCorrUtv"), [&ctx, doc, user, interactive] { return AktCorrUtv(ctx, doc, user, interactive); }, {}};
    if (is_({DocType::PayInSlip, DocType::PaymentOrder, DocType::CashTransferIssue, DocType::ClientDebtCorrection}))
        return {QStringLiteral("CashOrderUtv"), [&ctx, doc, user] { return CashOrderUtv(ctx, doc, user); }, {}};
    if (is_({DocType::ClientOrder, DocType::PurchaseOrder, DocType::TransferQuery}))
        return {QStringLiteral("OrderUtv"), [&ctx, doc, user] { return OrderUtv(ctx, doc, user); }, {}};
    if (is_({DocType::ProductionAct}))
        return {QStringLiteral("MainProdUtv"), [&ctx, doc, user, interactive] { return MainProdUtv(ctx, doc, user, interactive); }, {}};
    if (is_({DocType::ReverseProductionAct}))
        return {QStringLiteral("MainProdReverseUtv"), [&ctx, doc, user, interactive] { return MainProdReverseUtv(ctx, doc, user, interactive); }, {}};
    return {};
}

// Posts one document in its own transaction; a type without a posting here is refused with
// its message. True when the document was posted.
bool approveOne(Context& ctx, int doc, int type, bool asFiscal, bool interactive)
{
    const TypePosting p = postingOf(ctx, type, doc, asFiscal, interactive);
    if (!p.post) {
        if (!p.missing.isEmpty())
            ShowMessage(ctx, Msg::NotAvailableYet, {p.missing});
        else
            ShowMessage(ctx, Msg::TypeNotApprovedInBatch,
                        {lookup::firstValue(ctx, QStringLiteral("select doc_number from nakl where nakl_number=?"), {doc}, QStringLiteral("doc_number"), doc),
                         TranslateWord(ctx, TypeDocumentName(type))});
        return false;
    }
    return RunPostingTransaction(ctx, p.procedure, p.post);
}

void approveSelection(Context& ctx, DocumentSelection& grid, bool asFiscal)
{
    if (ShowMessage(ctx, Msg::ApproveSelectedDocumentsQuestion, {}, vbOKCancel) == vbCancel)
        return;
    const QList<int> rows = grid.selectedRows();
    if (rows.isEmpty()) {
        ShowMessage(ctx, Msg::NoDocumentChosen);
        return;
    }
    const int n = int(rows.size());
    ctx.ui.setProgressValue(0);
    for (int i = 0; i < n; ++i) {
        const int doc = grid.documentAt(rows[i]);
        if (!naklApproved(ctx, doc) && !approveOne(ctx, doc, TypeDocument(ctx, doc, 0), asFiscal, false)) {
            // The grid shows the batch as the user left it: the same rows chosen, not scrolled,
            // the first chosen row current; the documents after the failed one stay untouched.
            const int firstVisible = grid.firstVisibleRow();
            grid.setSelectedRows(rows);
            grid.scrollTo(firstVisible);
            grid.setCurrentRow(rows.front());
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
    const QString window = DocumentWindowNames::Act;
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
    const QString window = DocumentWindowNames::CashDocument;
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
        if (activeIs(DocumentWindowNames::Journal) || activeIs(DocumentWindowNames::Settlements)) {
            if (DocumentSelection* grid = windows.activeSelection())
                approveSelection(ctx, *grid, asFiscal);
        } else if (activeIs(DocumentWindowNames::Incoming) || activeIs(DocumentWindowNames::Outgoing) || activeIs(DocumentWindowNames::Order) ||
                   activeIs(DocumentWindowNames::ProductionAct)) {
            windows.approveInWindow(active, asFiscal);
        } else if (activeIs(DocumentWindowNames::Act)) {
            approveAct(ctx, windows, doc);
        } else if (activeIs(DocumentWindowNames::CashDocument)) {
            approveCashDocument(ctx, windows, doc);
        }
        return true;
    });
}

} // namespace orv
