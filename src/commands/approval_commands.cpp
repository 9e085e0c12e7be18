#include "commands/approval_commands.h"

#include "commands/document_approval.h"
#include "windowkit/active_window.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/entry/document_posting.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

constexpr int kFullProgress = 100;

PostingRequest rollBackRequest(int doc, int storedType, bool interactive)
{
    PostingRequest request{doc, storedType, PostingDirection::RollBack, {}};
    request.options.interactive = interactive;
    return request;
}

// Rolls one document back through the postings' entry (its questions asked after its
// transaction, its refusal told); false when it was not rolled back.
bool rollBackOne(Context& ctx, const DocumentPostings& postings, const PostingRequest& request)
{
    return PostDocument(ctx, request, postings);
}

// ---- the batch from the journal or the settlements window

Finish batchRollBack(Context& ctx, const DocumentPostings& postings, ProgramWindow* window)
{
    auto* selection = dynamic_cast<DocumentSelection*>(window);
    // The documents are those chosen when the command came, whatever the list shows meanwhile.
    const ChosenDocuments chosen = selection ? selection->chosenDocuments() : ChosenDocuments{};
    if (ShowMessage(ctx, Msg::RollBackSelectedQuestion, {}, vbOKCancel) == vbCancel)
        return Finish::Ends;
    if (!selection)
        return MenuCompiler::notAvailableYet(ctx, window->windowName());
    if (chosen.isEmpty())
        return MenuCompiler::refuse(ctx, Msg::NoDocumentSelected);
    const int n = int(chosen.documents.size());
    ctx.ui.setProgressValue(0);
    for (int i = 0; i < n; ++i) {
        const int doc = chosen.documents[i];
        if (naklApproved(ctx, doc) && !rollBackOne(ctx, postings, rollBackRequest(doc, TypeDocument(ctx, doc, 0), false))) {
            // The documents before this one stay rolled back; the list shows the selection as
            // it was, with the first selected row current.
            selection->restoreChoice(chosen);
            return Finish::Ends;
        }
        ctx.ui.setProgressValue(int(double(i) / n * kFullProgress));
    }
    selection->requery();
    return Finish::Ends;
}

// ---- the one document of an editor

struct EditorRollBack {
    QString window;
    QList<DocType> types;
    MessageId notApproved;
    MessageId question;
    MessageId done;
    bool checksBeforeType;  // the approval test and the question before the type test
    // Whether the right may come from the document's second department: only the windows of
    // documents with two sides (a transfer, a cash transfer) let the other side's right count.
    bool rightAtSecondDepartment;
};

const QList<EditorRollBack>& editors()
{
    static const QList<EditorRollBack> list{
        {DocWindows::IncomingWaybill, {DocType::PurchaseInvoice, DocType::ReturnReport}, Msg::CashDocumentNotApproved,
         Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack, false, false},
        {DocWindows::ProductionAct, {DocType::ProductionAct, DocType::ReverseProductionAct}, Msg::CashDocumentNotApproved,
         Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack, true, false},
        {DocWindows::OutgoingWaybill, {DocType::SalesInvoice, DocType::ReturnToVendor, DocType::TransferIssue}, Msg::CashDocumentNotApproved,
         Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack, false, true},
        {DocWindows::Act, {DocType::Revaluation, DocType::Correction, DocType::CurrencyRevaluation}, Msg::ActToRollBackNotApproved,
         Msg::RollBackQuestion, Msg::RollBackDone, true, false},
        {DocWindows::CashOrder, {DocType::PayInSlip, DocType::PaymentOrder, DocType::CashTransferIssue, DocType::ClientDebtCorrection},
         Msg::CashDocumentNotApproved, Msg::RollBackQuestion, Msg::RollBackDone, false, true},
        {DocWindows::Order, {DocType::ClientOrder, DocType::PurchaseOrder, DocType::TransferQuery}, Msg::CashDocumentNotApproved,
         Msg::RollBackQuestion, Msg::RollBackDone, false, false},
    };
    return list;
}

void refresh(WindowRegistry& windows, const QString& name)
{
    if (auto* w = MenuCompiler::loadedAs<RefreshesData>(windows, name))
        w->DataRefresh();
}

Finish editorRollBack(Context& ctx, WindowRegistry& windows, const DocumentPostings& postings, const EditorRollBack& e, int doc)
{
    const int type = TypeDocument(ctx, doc, 0);
    PostingRequest request = rollBackRequest(doc, type, true);
    request.rightAtSecondDepartment = e.rightAtSecondDepartment;
    // The right comes first: a user who may not roll the document back is asked nothing and
    // told nothing of its approval, whatever its kind.
    if (const std::optional<Outcome> refused = rollBackRightRefused(ctx, request)) {
        ShowOutcome(ctx, *refused);
        return Finish::Ends;
    }
    const bool handled = e.types.contains(DocType(type));
    const auto askFirst = [&] {
        if (!naklApproved(ctx, doc)) {
            ShowMessage(ctx, e.notApproved);
            return false;
        }
        return ShowMessage(ctx, e.question, {}, vbOKCancel) != vbCancel;
    };
    if (e.checksBeforeType && !askFirst())
        return Finish::Ends;
    if (!handled)
        return Finish::Continues;
    if (!e.checksBeforeType && !askFirst())
        return Finish::Ends;

    // The currency revaluation's editor closes before the roll-back and stays closed.
    const bool closesFirst = DocType(type) == DocType::CurrencyRevaluation;
    if (closesFirst)
        MenuCompiler::unloadIfLoaded(windows, e.window);
    const bool done = rollBackOne(ctx, postings, request);
    const bool closeAfter = closeAfterApproval(ctx);
    if (e.window == DocWindows::CashOrder) {
        if (done)
            ShowMessage(ctx, e.done);
        if (done && closeAfter)
            MenuCompiler::unloadIfLoaded(windows, e.window);
        else
            refresh(windows, e.window);
        return Finish::Continues;
    }
    if (!done)
        return Finish::Continues;
    ShowMessage(ctx, e.done);
    if (closesFirst)
        return Finish::Continues;
    refresh(windows, e.window);
    if (closeAfter)
        MenuCompiler::unloadIfLoaded(windows, e.window);
    return Finish::Continues;
}

} // namespace

void addApprovalCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, const DocumentPostings& postings)
{
    dispatcher.add(CommandStage::Chain, Cmd::Approve, [&ctx, &windows, &postings](CommandCall&) {
        approveActiveDocument(ctx, windows, postings, false);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::Chain, Cmd::RollBack, [&ctx, &windows, &postings](CommandCall&) {
        const int doc = ActiveWindow::document(ctx.ui, windows);
        if (doc < 1)
            return MenuCompiler::refuse(ctx, Msg::NoDocumentSelected);
        ProgramWindow* active = MenuCompiler::activeWindow(ctx.ui, windows);
        if ((MenuCompiler::isActive(ctx.ui, DocWindows::Journal) || MenuCompiler::isActive(ctx.ui, DocWindows::Settlements)) && active)
            return batchRollBack(ctx, postings, active);
        for (const EditorRollBack& e : editors())
            if (MenuCompiler::isActive(ctx.ui, e.window))
                return editorRollBack(ctx, windows, postings, e, doc);
        return Finish::Continues;
    });
}

} // namespace orv
