#include "commands/creation_commands.h"

#include "commands/command_window_members.h"
#include "commands/dispatcher.h"
#include "commands/service_slots.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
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

using Creator = std::function<int()> ServiceSlots::*;

const QString kEdit = QStringLiteral("Edit");

struct CreationCommand {
    CommandId id;
    DocType created;
    DocType rightOf;          // the type whose edit right is asked
    MessageId refusal;
    bool refusalNamesType;
    Creator creator;          // null: the production act creator
    QString editor;
};

const QList<CreationCommand>& creationCommands()
{
    static const QList<CreationCommand> commands{
        {Cmd::NewPurchaseInvoice, DocType::PurchaseInvoice, DocType::PurchaseInvoice, Msg::NoRightPurchaseInvoices, false, &ServiceSlots::CreatePrihNakl,
         DocWindows::IncomingWaybill},
        {Cmd::NewSalesInvoice, DocType::SalesInvoice, DocType::SalesInvoice, Msg::NoRightSalesDocuments, false, &ServiceSlots::CreateRashNakl,
         DocWindows::OutgoingWaybill},
        {Cmd::NewGoodsTransferNote, DocType::TransferIssue, DocType::TransferIssue, Msg::NoRightTransfers, false, &ServiceSlots::CreatePerNakl,
         DocWindows::OutgoingWaybill},
        {Cmd::NewRevaluation, DocType::Revaluation, DocType::Revaluation, Msg::NoRightActs, true, &ServiceSlots::CreateActPer, DocWindows::Act},
        {Cmd::NewCorrection, DocType::Correction, DocType::Correction, Msg::NoRightActs, true, &ServiceSlots::CreateActCorr, DocWindows::Act},
        {Cmd::NewProductionAct, DocType::ProductionAct, DocType::ProductionAct, Msg::NoRightActs, true, nullptr, DocWindows::ProductionAct},
        // The reverse act is allowed, and refused, by the production act's right.
        {Cmd::NewReverseProductionAct, DocType::ReverseProductionAct, DocType::ProductionAct, Msg::NoRightActs, true, nullptr, DocWindows::ProductionAct},
        {Cmd::NewClientOrder, DocType::ClientOrder, DocType::ClientOrder, Msg::NoRightClientOrders, false, &ServiceSlots::CreateClientOrder, DocWindows::Order},
        {Cmd::NewPurchaseOrder, DocType::PurchaseOrder, DocType::PurchaseOrder, Msg::NoRightOrders, false, &ServiceSlots::CreatePurchaseOrder, DocWindows::Order},
        {Cmd::NewTransferQuery, DocType::TransferQuery, DocType::TransferQuery, Msg::NoRightOrders, false, &ServiceSlots::CreateTransferQuery, DocWindows::Order},
    };
    return commands;
}

bool isProductionAct(DocType type)
{
    return type == DocType::ProductionAct || type == DocType::ReverseProductionAct;
}

Finish runCreation(Context& ctx, WindowRegistry& windows, const ServiceSlots& services, const CreationCommand& c)
{
    // Books of one department work in it; otherwise the user is told where one is chosen.
    if (ctx.activePointNumber() < 1)
        ctx.setActivePointNumber(soleFirmDepartment(ctx));
    const int point = ctx.activePointNumber();
    if (point < 1)
        return MenuCompiler::refuse(ctx, Msg::NoCurrentDepartment);
    if (!GetRight(ctx, ctx.activeUser(), point, code(c.rightOf), kEdit)) {
        QVariantList params{GetNameOfPoint(ctx, point)};
        if (c.refusalNamesType)
            params << TypeDocumentName(code(c.rightOf));
        return MenuCompiler::refuse(ctx, c.refusal, params);
    }
    const bool production = isProductionAct(c.created);
    const bool creatorBuilt = production ? bool(services.CreateProductionAct) : bool(services.*c.creator);
    if (!creatorBuilt)
        return MenuCompiler::notAvailableYet(ctx, QStringLiteral("New document"));
    if (!windows.isDefined(c.editor))
        return MenuCompiler::notAvailableYet(ctx, c.editor);

    int doc = 0;
    if (production) {
        showNewDocumentInJournal(ctx, windows, JournalKind::Production);
        doc = services.CreateProductionAct(point, code(c.created), 0, ctx.activeUser(), ActiveDate(ctx));
    } else {
        doc = (services.*c.creator)();
    }
    if (doc > 0 && MenuCompiler::openDocument(ctx, windows, c.editor, doc))
        if (auto* editor = MenuCompiler::loadedAs<HoldsNewRecord>(windows, c.editor))
            editor->recordIsNew(doc);
    return Finish::Continues;
}

} // namespace

void showNewDocumentInJournal(Context& ctx, WindowRegistry& windows, JournalKind kind)
{
    if (!MenuCompiler::isActive(ctx.ui, DocWindows::Journal))
        return;
    ProgramWindow* journal = MenuCompiler::activeWindow(ctx.ui, windows);
    if (auto* kinds = dynamic_cast<JournalKinds*>(journal); kinds && !kinds->kindShown(kind))
        kinds->setKindShown(kind, true);
    if (auto* period = dynamic_cast<HasPeriod*>(journal)) {
        const QDate today = ActiveDate(ctx);
        if (period->periodEnd() < today)
            period->setPeriodEnd(today);
    }
}

void addCreationCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, const ServiceSlots& services)
{
    for (const CreationCommand& c : creationCommands())
        dispatcher.add(CommandStage::Chain, c.id, [&ctx, &windows, &services, c](CommandCall&) { return runCreation(ctx, windows, services, c); });

    // The pay-in slip's creator asks the right and tells of a missing department itself.
    dispatcher.add(CommandStage::Chain, Cmd::NewPayInSlip, [&ctx, &windows, &services](CommandCall&) {
        if (!services.CreatePayIn)
            return MenuCompiler::notAvailableYet(ctx, QStringLiteral("New document"));
        if (!windows.isDefined(DocWindows::CashOrder))
            return MenuCompiler::notAvailableYet(ctx, DocWindows::CashOrder);
        if (const int doc = services.CreatePayIn(); doc > 0 && MenuCompiler::openDocument(ctx, windows, DocWindows::CashOrder, doc))
            if (auto* editor = MenuCompiler::loadedAs<HoldsNewRecord>(windows, DocWindows::CashOrder))
                editor->recordIsNew(doc);
        return Finish::Continues;
    });
}

} // namespace orv
