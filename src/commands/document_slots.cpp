#include "commands/document_slots.h"

#include "commands/active_window.h"
#include "commands/command_window_members.h"
#include "commands/create_from_commands.h"
#include "commands/grid_commands.h"
#include "commands/line_commands.h"
#include "commands/service_slots.h"
#include "commands/tool_commands.h"
#include "commands/window_interfaces.h"
#include "commands/window_steps.h"
#include "documents/act_line_tools.h"
#include "documents/batch_approval.h"
#include "documents/document_copy.h"
#include "documents/document_creators.h"
#include "documents/document_windows.h"
#include "documents/linked_tare.h"
#include "documents/united_correction_act.h"
#include "posting/production/production_act_creation.h"
#include "documents/min_stock.h"
#include "documents/new_goods.h"
#include "documents/price_list_from_stock.h"
#include "documents/quick_input.h"
#include "common/documents/transfer_query.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <memory>

namespace orv {

namespace {

// The program's windows as the document routines ask for them.
class RegistryDocumentWindows : public DocumentWindows {
public:
    RegistryDocumentWindows(Context& ctx, WindowRegistry& windows) : m_ctx(ctx), m_windows(windows) {}

    QString activeWindowName() const override { return m_ctx.ui.activeFormName(); }
    int activeDocument() const override { return ActiveWindow::document(m_ctx.ui, m_windows); }
    bool isLoaded(const QString& name) const override { return m_windows.loaded(name) != nullptr; }
    void unload(const QString& name) override { MenuCompiler::unloadIfLoaded(m_windows, name); }
    DocumentJournalFilter* activeJournalFilter() override
    {
        if (!MenuCompiler::isActive(m_ctx.ui, DocWindows::Journal))
            return nullptr;
        return MenuCompiler::activeAs<DocumentJournalFilter>(m_ctx.ui, m_windows);
    }
    DocumentSelection* activeSelection() override
    {
        if (!MenuCompiler::isActive(m_ctx.ui, DocWindows::Journal) && !MenuCompiler::isActive(m_ctx.ui, DocWindows::Settlements))
            return nullptr;
        return MenuCompiler::activeAs<DocumentSelection>(m_ctx.ui, m_windows);
    }
    int activeWindowClient() const override { return ActiveWindow::items(m_ctx.ui, m_windows).client; }
    bool approveInWindow(const QString& name, bool asFiscal) override
    {
        auto* w = MenuCompiler::loadedAs<ApprovesOwnDocument>(m_windows, name);
        if (!w)
            return false;
        w->Approve(asFiscal);
        return true;
    }
    void savePendingEdits(const QString& name) override
    {
        if (auto* w = MenuCompiler::loadedAs<ApprovesOwnDocument>(m_windows, name))
            w->savePendingEdits();
    }
    void refresh(const QString& name) override
    {
        if (auto* w = MenuCompiler::loadedAs<RefreshesData>(m_windows, name))
            w->DataRefresh();
    }
    void linesChanged(const QString& name) override
    {
        auto* lines = MenuCompiler::loadedAs<RequeriesLines>(m_windows, name);
        if (!lines) {
            refresh(name);
            return;
        }
        lines->requeryLines();
        lines->linesAfterUpdate();
    }

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
};

// The rows chosen in the stock register window, when it is the active one.
QList<int> registerSelection(Context& ctx, WindowRegistry& windows)
{
    if (!MenuCompiler::isActive(ctx.ui, WindowNames::StockRegister))
        return {};
    auto* rows = MenuCompiler::activeAs<SelectedKeys>(ctx.ui, windows);
    return rows ? rows->selectedKeys() : QList<int>{};
}

} // namespace

void connectDocumentSlots(ServiceSlots& services, Context& ctx, WindowRegistry& windows)
{
    auto docWindows = std::make_shared<RegistryDocumentWindows>(ctx, windows);
    const auto creator = [&ctx, docWindows](int (*create)(Context&, DocumentWindows&)) {
        return [&ctx, docWindows, create] { return create(ctx, *docWindows); };
    };
    services.CreatePrihNakl = creator(CreatePrihNakl);
    services.CreateRashNakl = creator(CreateRashNakl);
    services.CreatePerNakl = creator(CreatePerNakl);
    services.CreateActPer = creator(CreateActPer);
    services.CreateActCorr = creator(CreateActCorr);
    services.CreatePayIn = creator(CreatePayIn);
    services.CreateClientOrder = creator(CreateClientOrder);
    services.CreatePurchaseOrder = creator(CreatePurchaseOrder);
    services.CreateTransferQuery = creator(CreateTransferQuery);
    services.CreateProductionAct = [&ctx](int point, int type, int bundleDoc, int user, const QDate& date) {
        return CreateProductionAct(ctx, point, type, bundleDoc, user, QDateTime(date, QTime(0, 0)));
    };
    services.DocApproveFunction = [&ctx, docWindows](bool fiscal) { DocApproveFunction(ctx, *docWindows, fiscal); };
    services.CreateDocumentCopy = [&ctx](int source, int targetType, bool reverse, bool onlyExisting, int goodsType) {
        CopyOptions options;
        options.reverseDirection = reverse;
        options.onlyExisting = onlyExisting;
        options.goodsType = goodsType;
        return CreateDocumentCopy(ctx, source, targetType, options);
    };
    services.ClearEqual = [&ctx](int doc) { ClearEqual(ctx, doc); };
    services.NewGoodCreate = [&ctx](int tovar) { return NewGoodCreate(ctx, tovar); };
}

LineServices documentLineServices(Context& ctx, WindowRegistry& windows, const ServiceSlots& services)
{
    LineServices line;
    line.createSalesInvoice = [&services] { return services.CreateRashNakl ? services.CreateRashNakl() : 0; };
    line.createTransferNote = [&services] { return services.CreatePerNakl ? services.CreatePerNakl() : 0; };
    line.createCorrectionAct = [&services] { return services.CreateActCorr ? services.CreateActCorr() : 0; };
    line.addGoodsToNakl = [&ctx, &windows](int& doc) { return AddGoodsToNakl(ctx, doc, registerSelection(ctx, windows)); };
    line.addGoodsToActCorr = [&ctx, &windows](int& doc) { return AddGoodsToActCorr(ctx, doc, registerSelection(ctx, windows)); };
    return line;
}

GridServices withDocumentGridTools(Context& ctx, WindowRegistry& windows, GridServices base)
{
    base.setMinKol = [&ctx](const QList<int>& batches, double minimum) { SetMinKol(ctx, batches, minimum); };
    base.clearEqual = [&ctx](int doc) { ClearEqual(ctx, doc); };
    base.sumRepeatRecord = [&ctx](int doc, bool withDifferenceSum) { SumRepeatRecord(ctx, doc, withDifferenceSum); };
    base.addAllReestrRecords = [&ctx](int doc) { AddAllReestrRecords(ctx, doc); };
    base.correctInputRests = [&ctx](int doc) { CorrectInputRests(ctx, doc); };
    base.createCopy = [&ctx, &windows] {
        if (!MenuCompiler::isActive(ctx.ui, DocWindows::GoodsList))
            return;
        const int source = ActiveWindow::items(ctx.ui, windows).goods;
        if (source <= 0)
            return;
        const int copy = CreateGoodsCopy(ctx, source);
        ctx.state().setActiveTovarNumber(copy >= 1 ? copy : source);
        if (copy >= 1)
            MenuCompiler::reopenOnRecord(ctx, windows, DocWindows::GoodsCard, copy);
    };
    return base;
}

CreateFromServices documentCopyServices(Context& ctx, WindowRegistry& windows, const ServiceSlots& services)
{
    CreateFromServices createFrom;
    createFrom.createDocumentCopy = [&services](int source, int targetType, const CreateFromOptions& options, CopyGoodsFilter filter) {
        return services.CreateDocumentCopy ? services.CreateDocumentCopy(source, targetType, options.reverseDirection, options.onlyExisting, int(filter))
                                           : 0;
    };
    auto docWindows = std::make_shared<RegistryDocumentWindows>(ctx, windows);
    createFrom.uniteCorrectionActs = [&ctx, docWindows] { return UniteCorrectionActs(ctx, *docWindows); };
    return createFrom;
}

ToolServices withDocumentTools(Context& ctx, WindowRegistry& windows, ToolServices base)
{
    auto docWindows = std::make_shared<RegistryDocumentWindows>(ctx, windows);
    base.addLinkedTareToDocument = [&ctx, docWindows](int doc, bool onlyChecked) { AddLinkedTareToDocument(ctx, *docWindows, doc, onlyChecked); };
    base.addLinkedTareFromList = [&ctx, docWindows] { AddLinkedTareFromList(ctx, *docWindows); };
    base.transferQuery = [&ctx, docWindows](int doc, bool componentsOnly) {
        return TransferQuery(ctx, doc, componentsOnly, transferQueryHeaderMaker(*docWindows));
    };
    base.updatePriceListFromReestr = [&ctx, &windows](int level) {
        if (!MenuCompiler::isActive(ctx.ui, WindowNames::StockRegister))
            return;
        QList<int> rows = registerSelection(ctx, windows);
        if (rows.isEmpty())
            if (auto* reg = MenuCompiler::activeAs<CurrentRecord>(ctx.ui, windows))
                if (const auto current = reg->currentRecordKey())
                    rows << *current;
        UpdatePriceListFromReestr(ctx, rows, level);
    };
    base.fillGtn = [&ctx](int doc) { FillGTN(ctx, doc); };
    return base;
}

} // namespace orv
