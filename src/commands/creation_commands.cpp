/*
 * Creates new, empty documents on command and opens them for editing. A table gives each command
 * its type, right, refusal message and editor, and one routine runs them all: department, right,
 * editor, creation, opening, marking as new. The pay-in slip has a handler of its own, because its
 * creator does part of that checking. The current department lives in the context, so one filled
 * in here stays set for later commands. The journal helper is also open to other code, and works
 * only on the active window.
 */
#include "commands/creation_commands.h"

#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/document_routines.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kEdit = QStringLiteral("Edit");

// One table row. The created type and the type whose right is asked are separate fields because
// the reverse production act borrows the production act's right.
struct CreationCommand {
    CommandId id;
    DocType created;
    DocType rightOf;          // the type whose edit right is asked
    MessageId refusal;
    // True for the rows that share the acts' refusal: the type name then follows the department
    // name as a second message parameter.
    bool refusalNamesType;
    QString editor;
};

const QList<CreationCommand>& creationCommands()
{
    static const QList<CreationCommand> commands{
        {Cmd::NewPurchaseInvoice, DocType::PurchaseInvoice, DocType::PurchaseInvoice, Msg::NoRightPurchaseInvoices, false, DocWindows::IncomingWaybill},
        {Cmd::NewSalesInvoice, DocType::SalesInvoice, DocType::SalesInvoice, Msg::NoRightSalesDocuments, false, DocWindows::OutgoingWaybill},
        {Cmd::NewGoodsTransferNote, DocType::TransferIssue, DocType::TransferIssue, Msg::NoRightTransfers, false, DocWindows::OutgoingWaybill},
        {Cmd::NewRevaluation, DocType::Revaluation, DocType::Revaluation, Msg::NoRightActs, true, DocWindows::Act},
        {Cmd::NewCorrection, DocType::Correction, DocType::Correction, Msg::NoRightActs, true, DocWindows::Act},
        {Cmd::NewProductionAct, DocType::ProductionAct, DocType::ProductionAct, Msg::NoRightActs, true, DocWindows::ProductionAct},
        // The reverse act is allowed, and refused, by the production act's right.
        {Cmd::NewReverseProductionAct, DocType::ReverseProductionAct, DocType::ProductionAct, Msg::NoRightActs, true, DocWindows::ProductionAct},
        {Cmd::NewClientOrder, DocType::ClientOrder, DocType::ClientOrder, Msg::NoRightClientOrders, false, DocWindows::Order},
        {Cmd::NewPurchaseOrder, DocType::PurchaseOrder, DocType::PurchaseOrder, Msg::NoRightOrders, false, DocWindows::Order},
        {Cmd::NewTransferQuery, DocType::TransferQuery, DocType::TransferQuery, Msg::NoRightOrders, false, DocWindows::Order},
    };
    return commands;
}

// These two types are written by createProductionAct, which takes department, user and date; the
// other table rows go through createDocument, which takes just the type.
bool isProductionAct(DocType type)
{
    return type == DocType::ProductionAct || type == DocType::ReverseProductionAct;
}

// Books of one department work in it; otherwise the user is told where one is chosen.
void takeSoleDepartment(Context& ctx)
{
    // A number below 1 counts as no department. One already chosen is kept; if the lookup finds no
    // usable one, the number stays below 1 and runCreation refuses.
    if (ctx.activePointNumber() < 1)
        ctx.setActivePointNumber(soleFirmDepartment(ctx));
}

// The checks stand before the creator because the creator writes the document: a refusal at any of
// them leaves nothing behind. The department comes first, since the right is asked for that
// department.
Finish runCreation(Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, const CreationCommand& c)
{
    takeSoleDepartment(ctx);
    const int point = ctx.activePointNumber();
    if (point < 1)
        return MenuCompiler::refuse(ctx, Msg::NoCurrentDepartment);
    if (!GetRight(ctx, ctx.activeUser(), point, code(c.rightOf), kEdit)) {
        QVariantList params{GetNameOfPoint(ctx, point)};
        // The name comes from rightOf, so a refused reverse production act is reported under the
        // production act's name.
        if (c.refusalNamesType)
            params << TypeDocumentName(code(c.rightOf));
        return MenuCompiler::refuse(ctx, c.refusal, params);
    }
    if (!windows.isDefined(c.editor))
        return MenuCompiler::notAvailableYet(ctx, c.editor);

    int doc = 0;
    if (isProductionAct(c.created)) {
        // The helper looks at the active window, so it has to run before the editor is opened
        // below.
        showNewDocumentInJournal(ctx, windows, JournalKind::Production);
        doc = routines.createProductionAct(point, c.created, 0, ctx.activeUser(), ActiveDate(ctx));
    } else {
        doc = routines.createDocument(c.created);
    }
    // The editor is told of the new record only when a document was made, its window opened and
    // that window offers HoldsNewRecord. A creator that returns 0 opens nothing, yet the command
    // still continues.
    if (doc > 0 && MenuCompiler::openDocument(ctx, windows, c.editor, doc))
        if (auto* editor = MenuCompiler::loadedAs<HoldsNewRecord>(windows, c.editor))
            editor->recordIsNew(doc);
    return Finish::Continues;
}

} // namespace

void showNewDocumentInJournal(Context& ctx, WindowRegistry& windows, JournalKind kind, const QDate& dated)
{
    if (!MenuCompiler::isActive(ctx.ui, DocWindows::Journal))
        return;
    // A dynamic_cast of a null pointer gives null, so a journal that is not found, or lacks one of
    // the interfaces, just skips that step.
    ProgramWindow* journal = MenuCompiler::activeWindow(ctx.ui, windows);
    if (auto* kinds = dynamic_cast<JournalKinds*>(journal); kinds && !kinds->kindShown(kind))
        kinds->setKindShown(kind, true);
    // The end moves only forward: with an end on the 10th, a document of the 12th moves it to the
    // 12th, while one of the 5th leaves it alone. The start of the period is not touched.
    if (auto* period = dynamic_cast<HasPeriod*>(journal)) {
        const QDate until = dated.isValid() ? dated : ActiveDate(ctx);
        if (period->periodEnd() < until)
            period->setPeriodEnd(until);
    }
}

void addCreationCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines)
{
    // The row is captured by value, so the handler does not depend on the loop's reference.
    for (const CreationCommand& c : creationCommands())
        dispatcher.add(CommandStage::Chain, c.id, [&ctx, &windows, &routines, c](CommandCall&) { return runCreation(ctx, windows, routines, c); });

    // The pay-in slip's creator asks the right and tells of a missing department itself.
    dispatcher.add(CommandStage::Chain, Cmd::NewPayInSlip, [&ctx, &windows, &routines](CommandCall&) {
        // Tested first, so without the editor neither the department is filled in nor a slip
        // written.
        if (!windows.isDefined(DocWindows::CashOrder))
            return MenuCompiler::notAvailableYet(ctx, DocWindows::CashOrder);
        takeSoleDepartment(ctx);
        if (const int doc = routines.createDocument(DocType::PayInSlip); doc > 0 && MenuCompiler::openDocument(ctx, windows, DocWindows::CashOrder, doc))
            if (auto* editor = MenuCompiler::loadedAs<HoldsNewRecord>(windows, DocWindows::CashOrder))
                editor->recordIsNew(doc);
        return Finish::Continues;
    });
}

} // namespace orv
