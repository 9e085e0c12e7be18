#include "commands/approval_commands.h"

#include "commands/active_window.h"
#include "commands/dispatcher.h"
#include "commands/rollback_table.h"
#include "commands/service_slots.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "session/rights.h"
#include "waybill/outgoing_lines.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

constexpr int kFullProgress = 100;

const QString kRollBackAction = QStringLiteral("RollBack");

// What the user is told when a document may not be rolled back: its department and its kind.
void sayNoRollBackRight(Context& ctx, int point1, int type)
{
    ShowMessage(ctx, Msg::NoRightRollBack,
                {GetNameOfPoint(ctx, point1), TranslateWord(ctx, TypeDocumentName(type), ctx.ui.activeFormName(), QString())});
}

// Runs the roll-back of one document in its own posting transaction; false when it was not
// rolled back (the reason said). A kind without a roll-back is refused rather than passed as
// done, and a routine not built yet says so; neither opens a transaction.
bool rollBackOne(Context& ctx, const ServiceSlots& services, int doc, int storedType, bool interactive)
{
    const RollbackProcedure procedure = rollbackOf(services, storedType);
    if (!procedure.exists) {
        ShowMessage(ctx, Msg::NoRollBackForType, {doc, TypeDocumentName(storedType)});
        return false;
    }
    if (!procedure.run) {
        MenuCompiler::sayNotAvailableYet(ctx, procedure.name);
        return false;
    }
    if (!RunPostingTransaction(ctx, procedure.name, [&] { return procedure.run(doc, interactive); }))
        return false;
    // The stock is back in the batches: an issuing document's lines show what their batches keep
    // after them as things stand now, not as they stood at the approval.
    if (is(storedType, DocType::SalesInvoice) || is(storedType, DocType::ReturnToVendor) || is(storedType, DocType::TransferIssue))
        guarded(ctx, procedure.name, [&] { refreshLineRests(ctx, doc); });
    return true;
}

// ---- the batch from the journal or the settlements window

struct BatchWindow {
    DocumentListSelection* selection;
    bool journal;   // the journal reads the type and department from its row
};

void restoreSelection(DocumentListSelection& selection, const QList<QVariant>& rows, const QVariant& firstVisible)
{
    selection.clearSelection();
    for (const QVariant& row : rows)
        selection.addSelectedRow(row);
    selection.setFirstVisibleRow(firstVisible);
    if (!rows.isEmpty())
        selection.setCurrentRow(rows.first());
}

Finish batchRollBack(Context& ctx, const ServiceSlots& services, ProgramWindow* window, bool journal)
{
    if (ShowMessage(ctx, Msg::RollBackSelectedQuestion, {}, vbOKCancel) == vbCancel)
        return Finish::Ends;
    auto* selection = dynamic_cast<DocumentListSelection*>(window);
    if (!selection)
        return MenuCompiler::notAvailableYet(ctx, window->windowName());
    const QList<QVariant> rows = selection->selectedRows();
    if (rows.isEmpty())
        return MenuCompiler::refuse(ctx, Msg::NoDocumentSelected);
    const QVariant firstVisible = selection->firstVisibleRow();
    const int n = int(rows.size());
    ctx.ui.setProgressValue(0);
    for (int i = 0; i < n; ++i) {
        const DocumentRow row = selection->rowAt(rows[i]);
        const int doc = row.naklNumber;
        if (naklApproved(ctx, doc)) {
            const int storedType = TypeDocument(ctx, doc, 0);
            const int rightType = journal ? row.naklType : storedType;
            const int point1 = journal ? row.point1Number : GetPoint1Nakl(ctx, doc);
            bool done = false;
            if (!GetRight(ctx, ctx.activeUser(), GetPoint1Nakl(ctx, doc), rightType, kRollBackAction, GetPoint2Nakl(ctx, doc)))
                sayNoRollBackRight(ctx, point1, rightType);
            else
                done = rollBackOne(ctx, services, doc, storedType, false);
            if (!done) {
                // The documents before this one stay rolled back; the list shows the selection
                // as it was, with the first selected row current.
                restoreSelection(*selection, rows, firstVisible);
                return Finish::Ends;
            }
        }
        ctx.ui.setProgressValue(int(double(i) / n * kFullProgress));
    }
    if (journal) {
        if (auto* requery = dynamic_cast<Requeries*>(window))
            requery->Requery();
    } else if (auto* activate = dynamic_cast<Reactivates*>(window)) {
        activate->Form_Activate();
    }
    return Finish::Ends;
}

// ---- the one document of an editor

struct EditorRollBack {
    QString window;
    QList<DocType> types;
    bool secondPoint;       // the document's second department in the rights check
    MessageId notApproved;
    MessageId question;
    MessageId done;
    bool checksBeforeType;  // the approval test and the question before the type test
};

const QList<EditorRollBack>& editors()
{
    static const QList<EditorRollBack> list{
        {DocWindows::IncomingWaybill, {DocType::PurchaseInvoice, DocType::ReturnReport}, false, Msg::CashDocumentNotApproved,
         Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack, false},
        {DocWindows::ProductionAct, {DocType::ProductionAct, DocType::ReverseProductionAct}, false, Msg::CashDocumentNotApproved,
         Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack, true},
        {DocWindows::OutgoingWaybill, {DocType::SalesInvoice, DocType::ReturnToVendor, DocType::TransferIssue}, true, Msg::CashDocumentNotApproved,
         Msg::RollBackDocumentQuestion, Msg::DocumentRolledBack, false},
        {DocWindows::Act, {DocType::Revaluation, DocType::Correction, DocType::CurrencyRevaluation}, false, Msg::ActToRollBackNotApproved,
         Msg::RollBackQuestion, Msg::RollBackDone, true},
        {DocWindows::CashOrder, {DocType::PayInSlip, DocType::PaymentOrder, DocType::CashTransferIssue, DocType::ClientDebtCorrection}, true,
         Msg::CashDocumentNotApproved, Msg::RollBackQuestion, Msg::RollBackDone, false},
        {DocWindows::Order, {DocType::ClientOrder, DocType::PurchaseOrder, DocType::TransferQuery}, false, Msg::CashDocumentNotApproved,
         Msg::RollBackQuestion, Msg::RollBackDone, false},
    };
    return list;
}

void refresh(WindowRegistry& windows, const QString& name)
{
    if (auto* w = MenuCompiler::loadedAs<RefreshesData>(windows, name))
        w->DataRefresh();
}

Finish editorRollBack(Context& ctx, WindowRegistry& windows, const ServiceSlots& services, const EditorRollBack& e, int doc)
{
    const int type = TypeDocument(ctx, doc, 0);
    const int point1 = GetPoint1Nakl(ctx, doc);
    if (!GetRight(ctx, ctx.activeUser(), point1, type, kRollBackAction, e.secondPoint ? GetPoint2Nakl(ctx, doc) : 0)) {
        sayNoRollBackRight(ctx, point1, type);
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
    const RollbackProcedure procedure = rollbackOf(services, type);
    if (!procedure.run)
        return MenuCompiler::notAvailableYet(ctx, procedure.name);
    if (!e.checksBeforeType && !askFirst())
        return Finish::Ends;

    // The currency revaluation's editor closes before the roll-back and stays closed.
    const bool closesFirst = DocType(type) == DocType::CurrencyRevaluation;
    if (closesFirst)
        MenuCompiler::unloadIfLoaded(windows, e.window);
    const bool done = rollBackOne(ctx, services, doc, type, true);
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

void addApprovalCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, const ServiceSlots& services)
{
    dispatcher.add(CommandStage::Chain, Cmd::Approve, [&ctx, &services](CommandCall&) {
        if (!services.DocApproveFunction)
            return MenuCompiler::notAvailableYet(ctx, QStringLiteral("DocApproveFunction"));
        services.DocApproveFunction(false);
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::Chain, Cmd::RollBack, [&ctx, &windows, &services](CommandCall&) {
        const int doc = ActiveWindow::document(ctx.ui, windows);
        if (doc < 1)
            return MenuCompiler::refuse(ctx, Msg::NoDocumentSelected);
        ProgramWindow* active = MenuCompiler::activeWindow(ctx.ui, windows);
        if (MenuCompiler::isActive(ctx.ui, DocWindows::Journal) && active)
            return batchRollBack(ctx, services, active, true);
        if (MenuCompiler::isActive(ctx.ui, DocWindows::Settlements) && active)
            return batchRollBack(ctx, services, active, false);
        for (const EditorRollBack& e : editors())
            if (MenuCompiler::isActive(ctx.ui, e.window))
                return editorRollBack(ctx, windows, services, e, doc);
        return Finish::Continues;
    });
}

} // namespace orv
