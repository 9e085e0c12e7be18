/*
 * Connects the document routines and tools that commands call through abstract interfaces to the
 * functions that do the work. Each call is passed on with the context and, where the function
 * needs to know about windows, an adapter that asks the window registry at that moment. No window
 * state is cached, so an answer can change as soon as a window opens, closes or stops being the
 * active one. The objects hold references to the context, the registry and the dialogue, which
 * must outlive them; the two factories at the end hand ownership of the objects to the caller.
 */
#include "commands/document_slots.h"

#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "commands/card_commands.h"
#include "windowkit/document_routines.h"
#include "commands/clipboard_commands.h"
#include "windowkit/document_tools.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "documents/act_line_tools.h"
#include "documents/document_copy.h"
#include "documents/document_creators.h"
#include "documents/document_windows.h"
#include "documents/line_expansion.h"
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
#include "workstation/window_names.h"

#include <QMap>
#include <memory>
#include <stdexcept>
#include <string>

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
        // The name is tested before the cast, so another window that offers the same filter
        // interface is not taken for the journal. Callers must allow for null.
        if (!MenuCompiler::isActive(m_ctx.ui, DocWindows::Journal))
            return nullptr;
        return MenuCompiler::activeAs<DocumentJournalFilter>(m_ctx.ui, m_windows);
    }
    DocumentSelection* activeSelection() override
    {
        // Two windows can supply a selection. With any other window active the result is null,
        // even if that window offers DocumentSelection.
        if (!MenuCompiler::isActive(m_ctx.ui, DocWindows::Journal) && !MenuCompiler::isActive(m_ctx.ui, DocWindows::Settlements))
            return nullptr;
        return MenuCompiler::activeAs<DocumentSelection>(m_ctx.ui, m_windows);
    }
    int activeWindowClient() const override { return ActiveWindow::items(m_ctx.ui, m_windows).client; }
    void refresh(const QString& name) override
    {
        // A window that is not loaded, or that has no DataRefresh, is passed over silently, so
        // callers can name a window without testing it first.
        if (auto* w = MenuCompiler::loadedAs<RefreshesData>(m_windows, name))
            w->DataRefresh();
    }
    void linesChanged(const QString& name) override
    {
        auto* lines = MenuCompiler::loadedAs<RequeriesLines>(m_windows, name);
        // A window that cannot requery just its lines gets the full refresh instead, which in turn
        // does nothing when the window is not loaded.
        if (!lines) {
            refresh(name);
            return;
        }
        // The rows are read anew first, so that the after-update step works on the changed lines.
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
    // An empty list can mean that another window is active, that the register offers no selection
    // or that nothing is chosen. A caller that must tell these apart has to test the window
    // itself, as copyRegisterPrices does.
    return rows ? rows->selectedKeys() : QList<int>{};
}

class ProgramDocumentRoutines : public DocumentRoutines {
public:
    ProgramDocumentRoutines(Context& ctx, WindowRegistry& windows) : m_ctx(ctx), m_registry(windows), m_windows(ctx, windows) {}

    // Finds the creator by kind, so supporting a new kind takes one more row with a function of
    // the Creator signature. A kind without a row is an error and not a silent no-op:
    // ReturnReport, for example, yields the null default and ends in invalid_argument carrying its
    // code.
    int createDocument(DocType type) override
    {
        using Creator = int (*)(Context&, DocumentWindows&);
        // Built once, on the first call, and shared by all instances; it can be, because it holds
        // plain function pointers and nothing of a particular context.
        static const QMap<DocType, Creator> creators{
            {DocType::PurchaseInvoice, CreatePrihNakl}, {DocType::SalesInvoice, CreateRashNakl},
            {DocType::TransferIssue, CreatePerNakl},    {DocType::Revaluation, CreateActPer},
            {DocType::Correction, CreateActCorr},       {DocType::PayInSlip, CreatePayIn},
            {DocType::ClientOrder, CreateClientOrder},  {DocType::PurchaseOrder, CreatePurchaseOrder},
            {DocType::TransferQuery, CreateTransferQuery},
        };
        const Creator create = creators.value(type, nullptr);
        if (!create)
            throw std::invalid_argument("no empty document is created of kind " + std::to_string(code(type)));
        return create(m_ctx, m_windows);
    }
    int createProductionAct(int point, DocType type, int bundleDoc, int user, const QDate& date) override
    {
        // The act shown lets go first: its close remembers its article, the new act's default.
        m_windows.unload(WindowNames::ProductionAct);
        // The caller gives a day without a time, so the act gets midnight: 5 March becomes 5 March
        // 00:00.
        return CreateProductionAct(m_ctx, point, code(type), bundleDoc, user, QDateTime(date, QTime(0, 0)));
    }
    int createDocumentCopy(int sourceDoc, int targetType, const CopyOptions& options) override
    {
        return CreateDocumentCopy(m_ctx, sourceDoc, targetType, options);
    }
    int uniteCorrectionActs() override { return UniteCorrectionActs(m_ctx, m_windows); }
    bool addRegisterRows(DocType type, int& doc, const QList<int>& registerRows) override
    {
        // Correction alone goes to the act function. Every other kind, Revaluation included, is
        // treated as a waybill, so callers must pass just the kinds that fit one of the two.
        return type == DocType::Correction ? AddGoodsToActCorr(m_ctx, doc, registerRows) : AddGoodsToNakl(m_ctx, doc, registerRows);
    }
    int newGoodsItem(int tovar) override { return NewGoodCreate(m_ctx, tovar); }
    void openGoodsCard(int tovar) override { EditorGoodsCard(m_ctx, m_registry, tovar); }

private:
    Context& m_ctx;
    WindowRegistry& m_registry;
    // Held by value and lent by reference to the creators, so it lives exactly as long as this
    // object and must not be kept by them beyond that.
    RegistryDocumentWindows m_windows;
};

// The methods written on one line forward to a single function. The others turn the state of the
// active window, or a returned number, into a decision of their own.
class ProgramDocumentTools : public DocumentTools {
public:
    ProgramDocumentTools(Context& ctx, WindowRegistry& windows, UserDialogue& clipboard)
        : m_ctx(ctx), m_registry(windows), m_clipboard(clipboard), m_windows(ctx, windows)
    {
    }

    void copyRegisterPrices(int priceColumn) override
    {
        if (!MenuCompiler::isActive(m_ctx.ui, WindowNames::StockRegister))
            return;
        QList<int> rows = registerSelection(m_ctx, m_registry);
        // Chosen rows take precedence; the current record stands in when there are none. With no
        // choice and current record 42 the list becomes {42}; with neither, the empty list is
        // still passed on.
        if (rows.isEmpty())
            if (auto* reg = MenuCompiler::activeAs<CurrentRecord>(m_ctx.ui, m_registry))
                if (const auto current = reg->currentRecordKey())
                    rows << *current;
        UpdatePriceListFromReestr(m_ctx, rows, priceColumn);
    }
    void addLinkedTare(int naklNumber, bool onlyChecked) override { AddLinkedTareToDocument(m_ctx, m_windows, naklNumber, onlyChecked); }
    void addLinkedTareFromList() override { AddLinkedTareFromList(m_ctx, m_windows); }
    void fillTransferNote(int naklNumber) override { FillGTN(m_ctx, naklNumber); }
    std::optional<int> makeTransferQuery(int naklNumber, bool componentsOnly) override
    {
        const int made = TransferQuery(m_ctx, naklNumber, componentsOnly, transferQueryHeaderMaker(m_windows));
        // The number made is turned into an optional: 7 comes back as 7, while 0 or a negative
        // number becomes nullopt, so callers need not know that convention.
        return made > 0 ? std::optional<int>(made) : std::nullopt;
    }
    void copyToClipboard() override { CopyORVInfo(m_ctx, m_registry, m_clipboard); }
    void pasteFromClipboard() override { PasteORVInfo(m_ctx, m_registry, m_clipboard); }

    void setMinimumQuantity(const QList<int>& registerRows, double minimum) override { SetMinKol(m_ctx, registerRows, minimum); }
    void clearEqualLines(int naklNumber) override { ClearEqual(m_ctx, naklNumber); }
    void uniteRepeatedLines(int naklNumber, bool withDifferenceSum) override { SumRepeatRecord(m_ctx, naklNumber, withDifferenceSum); }
    void addAllRegisterRecords(int naklNumber) override { AddAllReestrRecords(m_ctx, naklNumber); }
    void correctInputRests(int naklNumber) override { CorrectInputRests(m_ctx, naklNumber); }
    void setPricesFromReceiver(int naklNumber) override { SetPricesFromPointReceiver(m_ctx, naklNumber); }
    void copyCurrentGoods() override
    {
        if (!MenuCompiler::isActive(m_ctx.ui, DocWindows::GoodsList))
            return;
        // Read before the copy is made and its card opened, since a newly opened card can change
        // which window is active and so what items() reports.
        const int source = ActiveWindow::items(m_ctx.ui, m_registry).goods;
        if (source <= 0)
            return;
        const int copy = CreateGoodsCopy(m_ctx, source);
        // The active goods number is set in both outcomes. With source 15 and copy 16 it becomes
        // 16 and the card opens on 16; with source 15 and copy 0 it is set to 15 and no card
        // opens.
        m_ctx.state().setActiveTovarNumber(copy >= 1 ? copy : source);
        if (copy >= 1)
            MenuCompiler::reopenOnRecord(m_ctx, m_registry, DocWindows::GoodsCard, copy);
    }

private:
    Context& m_ctx;
    WindowRegistry& m_registry;
    UserDialogue& m_clipboard;
    RegistryDocumentWindows m_windows;
};

} // namespace

std::unique_ptr<DocumentRoutines> programDocumentRoutines(Context& ctx, WindowRegistry& windows)
{
    return std::make_unique<ProgramDocumentRoutines>(ctx, windows);
}

std::unique_ptr<DocumentTools> programDocumentTools(Context& ctx, WindowRegistry& windows, UserDialogue& clipboard)
{
    return std::make_unique<ProgramDocumentTools>(ctx, windows, clipboard);
}

} // namespace orv
