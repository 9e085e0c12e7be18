/*
 * Makes new documents out of existing ones: copies into another kind, and one act united from
 * several. A command id is turned into a target type and goods filter, the two options are added,
 * and DocumentRoutines writes the copy; the target type then decides which editor shows it. The
 * handlers share one CreateFromOptions object through a shared pointer, so a toggle takes effect
 * at the next copy and shows through the returned pointer too. The handlers keep references to the
 * context, registry and routines, which must therefore outlive them.
 */
#include "commands/create_from_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/dispatcher.h"
#include "windowkit/document_routines.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "documents/document_copy.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <QMap>

namespace orv {

namespace {

struct Target {
    DocType type;
    CopyGoodsFilter filter;
};

// An id without an entry, such as 176, gives a sales invoice with all lines. 196 and 197 share the
// transfer query and differ only in the goods filter.
Target targetOf(int id)
{
    static const QMap<int, Target> targets{
        {171, {DocType::PurchaseInvoice, CopyGoodsFilter::AllLines}},  {172, {DocType::TransferIssue, CopyGoodsFilter::AllLines}},
        {173, {DocType::SalesInvoice, CopyGoodsFilter::AllLines}},     {174, {DocType::Revaluation, CopyGoodsFilter::AllLines}},
        {175, {DocType::Correction, CopyGoodsFilter::AllLines}},       {177, {DocType::PayInSlip, CopyGoodsFilter::AllLines}},
        {178, {DocType::CashTransferIssue, CopyGoodsFilter::AllLines}}, {179, {DocType::PaymentOrder, CopyGoodsFilter::AllLines}},
        {188, {DocType::ClientDebtCorrection, CopyGoodsFilter::AllLines}}, {192, {DocType::ProductionAct, CopyGoodsFilter::AllLines}},
        {193, {DocType::ClientOrder, CopyGoodsFilter::AllLines}},      {194, {DocType::PurchaseOrder, CopyGoodsFilter::AllLines}},
        {196, {DocType::TransferQuery, CopyGoodsFilter::AllLines}},    {197, {DocType::TransferQuery, CopyGoodsFilter::ProductsOnly}},
    };
    return targets.value(id, {DocType::SalesInvoice, CopyGoodsFilter::AllLines});
}

// Gives an empty name for a type that has no editor here. Each type in the targetOf table has a
// case, so a new entry there needs one here too; otherwise the caller asks the registry about an
// empty window name.
QString editorOf(DocType type)
{
    switch (type) {
    case DocType::PurchaseInvoice:
    case DocType::ReturnReport:
        return DocWindows::IncomingWaybill;
    case DocType::SalesInvoice:
    case DocType::TransferIssue:
        return DocWindows::OutgoingWaybill;
    case DocType::Revaluation:
    case DocType::Correction:
        return DocWindows::Act;
    case DocType::PayInSlip:
    case DocType::PaymentOrder:
    case DocType::CashTransferIssue:
    case DocType::ClientDebtCorrection:
        return DocWindows::CashOrder;
    case DocType::ClientOrder:
    case DocType::PurchaseOrder:
    case DocType::TransferQuery:
        return DocWindows::Order;
    case DocType::ProductionAct:
        return DocWindows::ProductionAct;
    default:
        return {};
    }
}

void MakeNaklFromNakl(Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, const CreateFromOptions& options, int id)
{
    const Target target = targetOf(id);
    CopyOptions copyOptions;
    copyOptions.reverseDirection = options.reverseDirection;
    copyOptions.onlyExisting = options.onlyExisting;
    // The enum's numeric value is what the copy routine receives: 197 sends 1, the other ids send
    // 100. Renumbering CopyGoodsFilter would change what is copied.
    copyOptions.goodsType = int(target.filter);
    auto copy = [&](int source) { return routines.createDocumentCopy(source, code(target.type), copyOptions); };
    if (MenuCompiler::isActive(ctx.ui, DocWindows::Journal)) {
        // The journal has to offer both its selection and a requery. Both are looked up before the
        // first copy, so no document is written into a list that could not be refreshed
        // afterwards.
        auto* selection = ActiveWindow::as<DocumentSelection>(ctx, windows, DocWindows::Journal);
        auto* list = selection ? ActiveWindow::as<Requeries>(ctx, windows, DocWindows::Journal) : nullptr;
        if (!list)
            return;
        // The number a copy returns is not looked at here, so a source that yields 0 does not stop
        // the batch: of three chosen documents the third is still tried when the second gives
        // none.
        for (const int doc : selection->chosenDocuments().documents)
            copy(doc);
        list->Requery();
        return;
    }
    const int source = ActiveWindow::document(ctx.ui, windows);
    if (source <= 0)
        return;
    // The copy opens in its editor: without one, nothing is made.
    const QString editor = editorOf(target.type);
    // This test must stay ahead of the copy, because the copy writes a document. The journal
    // branch above needs no such test, as it opens no editor.
    if (!windows.isDefined(editor)) {
        MenuCompiler::sayNotAvailableYet(ctx, editor);
        return;
    }
    const int made = copy(source);
    if (made > 0)
        MenuCompiler::openDocument(ctx, windows, editor, made);
}

} // namespace

std::shared_ptr<const CreateFromOptions> addCreateFromCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows,
                                                         DocumentRoutines& routines)
{
    auto options = std::make_shared<CreateFromOptions>();
    // The options are read when the command runs, not when it is registered. Ends is returned
    // after the guarded call, whatever number the copy gave.
    dispatcher.add(CommandStage::SecondHalf, CommandIds::range(Cmd::FirstCreateFrom, Cmd::LastCreateFrom), [&ctx, &windows, &routines, options](CommandCall& call) {
        guarded(ctx, QStringLiteral("MakeNaklFromNakl"), [&] { MakeNaklFromNakl(ctx, windows, routines, *options, call.id); });
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::OnlyExist, [options](CommandCall&) {
        options->onlyExisting = !options->onlyExisting;
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::ReverseDirectionOfDocument, [options](CommandCall&) {
        options->reverseDirection = !options->reverseDirection;
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::UniteCorrectionActs, [&ctx, &windows, &routines](CommandCall&) {
        // The acts are chosen in the journal; elsewhere nothing happens.
        if (!MenuCompiler::isActive(ctx.ui, DocWindows::Journal))
            return Finish::Ends;
        // The united act opens in the act window: without one, nothing is made.
        if (!windows.isDefined(DocWindows::Act))
            return MenuCompiler::notAvailableYet(ctx, DocWindows::Act);
        // Zero or less means that no united act was made, and then no window opens.
        if (const int act = routines.uniteCorrectionActs(); act > 0)
            MenuCompiler::openDocument(ctx, windows, DocWindows::Act, act);
        return Finish::Ends;
    });
    return options;
}

} // namespace orv
