#include "commands/line_commands.h"

#include "commands/active_window.h"
#include "commands/command_window_members.h"
#include "commands/dispatcher.h"
#include "commands/slot_census.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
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
    std::function<int()> LineServices::*create;
    std::function<bool(int&)> LineServices::*add;
    QString editor;
    QString what;   // named when the routines are not built yet
};

// The current department's first open (not approved) document of the kind; 0 when none.
int openDocumentOfKind(Session& session, DocType type)
{
    return lookup::firstValue(session, QStringLiteral("select nakl_number from nakl where point1_number = ? and utv = 0 and nakl_type = ?"),
                              {session.activePointNumber(), code(type)}, QStringLiteral("nakl_number"), 0)
        .toInt();
}

Finish addGoods(Context& ctx, WindowRegistry& windows, const LineServices& services, const GoodsTarget& target, bool reuse)
{
    const auto& create = services.*(target.create);
    const auto& add = services.*(target.add);
    if (!create || !add)
        return MenuCompiler::notAvailableYet(ctx, target.what);
    // A document is only made for rows to go on it.
    if (!MenuCompiler::isActive(ctx.ui, WindowNames::StockRegister))
        return Finish::Ends;
    auto* reg = ActiveWindow::as<SelectedKeys>(ctx, windows, WindowNames::StockRegister);
    if (!reg)
        return Finish::Ends;
    if (reg->selectedKeys().isEmpty())
        return MenuCompiler::refuse(ctx, Msg::NoRegisterRowsSelected);
    int doc = reuse ? openDocumentOfKind(ctx, target.type) : 0;
    if (doc <= 0)
        doc = create();
    // The editor loads the document afresh.
    if (doc > 0 && add(doc))
        MenuCompiler::openDocument(ctx, windows, target.editor, doc);
    return Finish::Ends;
}

} // namespace

void addLineCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, LineServices services)
{
    const GoodsTarget targets[] = {
        {Cmd::AddGoodsToIssueNote, Cmd::AddGoodsToNewIssueNote, DocType::SalesInvoice, &LineServices::createSalesInvoice, &LineServices::addGoodsToNakl, DocWindows::OutgoingWaybill,
         QStringLiteral("AddGoodsToNakl")},
        {Cmd::AddGoodsToTransferNote, Cmd::AddGoodsToNewTransferNote, DocType::TransferIssue, &LineServices::createTransferNote, &LineServices::addGoodsToNakl, DocWindows::OutgoingWaybill,
         QStringLiteral("AddGoodsToNakl")},
        {Cmd::AddGoodsToCorrection, Cmd::AddGoodsToNewCorrection, DocType::Correction, &LineServices::createCorrectionAct, &LineServices::addGoodsToActCorr, DocWindows::Act,
         QStringLiteral("AddGoodsToActCorr")},
    };
    for (const GoodsTarget& t : targets) {
        dispatcher.add(CommandStage::SecondHalf, CommandIds({t.reuseId, t.newId}), [&ctx, &windows, services, t](CommandCall& call) {
            return addGoods(ctx, windows, services, t, call.id == t.reuseId);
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
        for (const QString& name : {DocWindows::OutgoingWaybill, DocWindows::Order})
            if (auto* w = ActiveWindow::loadedAs<TakesDiscountCard>(ctx, windows, name))
                w->DiscountCardInput();
        return Finish::Ends;
    });
}

QStringList emptySlots(const LineServices& services)
{
    return emptySlotsOf(QStringLiteral("LineServices"), services,
                        slotOf("createSalesInvoice", &LineServices::createSalesInvoice),
                        slotOf("createTransferNote", &LineServices::createTransferNote),
                        slotOf("createCorrectionAct", &LineServices::createCorrectionAct),
                        slotOf("addGoodsToNakl", &LineServices::addGoodsToNakl),
                        slotOf("addGoodsToActCorr", &LineServices::addGoodsToActCorr));
}

} // namespace orv
