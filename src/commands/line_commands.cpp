/*
 * Registers second-half commands that put selected stock register rows on a document, expand rows
 * in the incoming waybill and ask for a discount card. The goods commands share one routine: a
 * small table pairs two command ids with a document type and an editor, and the id that arrives
 * decides between reusing an open document and making a new one. Control then runs from the
 * register's selection to the document, its rows and finally its editor. None of the handlers sets
 * the call's result.
 */
#include "commands/line_commands.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/document_routines.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/lookup.h"
#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "workstation/context.h"

namespace orv {

namespace {

struct GoodsTarget {
    CommandId reuseId;  // reuses the open document of the kind
    CommandId newId;    // always a new one
    DocType type;
    QString editor;
};

// The current department's first open (not approved) document of the kind; 0 when none.
int openDocumentOfKind(Session& session, DocType type)
{
    return lookup::firstValue(session, QStringLiteral("select nakl_number from nakl where point1_number = ? and utv = 0 and nakl_type = ?"),
                              {session.activePointNumber(), code(type)}, QStringLiteral("nakl_number"), 0)
        .toInt();
}

Finish addGoods(Context& ctx, WindowRegistry& windows, DocumentRoutines& routines, const GoodsTarget& target, bool reuse)
{
    // A document is only made for rows to go on it.
    if (!MenuCompiler::isActive(ctx.ui, WindowNames::StockRegister))
        return Finish::Ends;
    auto* reg = ActiveWindow::as<SelectedKeys>(ctx, windows, WindowNames::StockRegister);
    if (!reg)
        return Finish::Ends;
    const QList<int> rows = reg->selectedKeys();
    if (rows.isEmpty())
        return MenuCompiler::refuse(ctx, Msg::NoRegisterRowsSelected);
    // A lookup that finds nothing and a request for a new document meet in the same test below:
    // with reuse and document 57 open, 57 is kept; with 0, or without reuse, a document is
    // created.
    int doc = reuse ? openDocumentOfKind(ctx, target.type) : 0;
    if (doc <= 0)
        doc = routines.createDocument(target.type);
    // The editor loads the document afresh.
    if (doc > 0 && routines.addRegisterRows(target.type, doc, rows))
        MenuCompiler::openDocument(ctx, windows, target.editor, doc);
    return Finish::Ends;
}

} // namespace

void addLineCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines)
{
    const GoodsTarget targets[] = {
        {Cmd::AddGoodsToIssueNote, Cmd::AddGoodsToNewIssueNote, DocType::SalesInvoice, DocWindows::OutgoingWaybill},
        {Cmd::AddGoodsToTransferNote, Cmd::AddGoodsToNewTransferNote, DocType::TransferIssue, DocWindows::OutgoingWaybill},
        {Cmd::AddGoodsToCorrection, Cmd::AddGoodsToNewCorrection, DocType::Correction, DocWindows::Act},
    };
    for (const GoodsTarget& t : targets) {
        // The table row is captured by value because the array is local to this function and gone
        // when the handler runs; the services are captured by reference and must outlive the
        // handler.
        dispatcher.add(CommandStage::SecondHalf, CommandIds({t.reuseId, t.newId}), [&ctx, &windows, &routines, t](CommandCall& call) {
            return addGoods(ctx, windows, routines, t, call.id == t.reuseId);
        });
    }
    dispatcher.add(CommandStage::SecondHalf, Cmd::ExpandRowsByQuantity, [&ctx, &windows](CommandCall&) {
        if (ActiveWindow::noneBuilt(ctx, windows, {DocWindows::IncomingWaybill}))
            return Finish::Ends;
        if (auto* w = ActiveWindow::as<ExpandsRows>(ctx, windows, DocWindows::IncomingWaybill))
            w->ExpandRowByQuantity();
        return Finish::Ends;
    });
    dispatcher.add(CommandStage::SecondHalf, Cmd::DiscountCard, [&ctx, &windows](CommandCall&) {
        if (ActiveWindow::noneBuilt(ctx, windows, {DocWindows::OutgoingWaybill, DocWindows::Order}))
            return Finish::Ends;
        // Both windows are tried without stopping at the first, so when both are loaded the input
        // is started in each, the waybill first.
        for (const QString& name : {DocWindows::OutgoingWaybill, DocWindows::Order})
            if (auto* w = ActiveWindow::loadedAs<TakesDiscountCard>(ctx, windows, name))
                w->DiscountCardInput();
        return Finish::Ends;
    });
}

} // namespace orv
