/*
 * Connects the cash order, the settlement card and the settlements list to the program's window
 * registry. The wrapper classes inherit small ability interfaces and pass each call on to the
 * widget they hold, so commands can work on a window through its abilities without knowing its
 * class. The order and the card are made for a record number passed to their creator; the list is
 * not. Questions about the current document or client are answered with 0 while there is no
 * widget, whereas the commands go straight to the widget and need one.
 */
#include "cash/gui/cash_windows.h"

#include "cash/gui/cash_order_window.h"
#include "cash/gui/settlement_card.h"
#include "cash/gui/settlements_list.h"
#include "windowkit/window_steps.h"
#include "documents/clipboard/clipboard_windows.h"
#include "documents/document_windows.h"
#include "platform/grid/data_grid.h"
#include "windowkit/command_window_members.h"
#include "windowkit/gui/workspace_window.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "db/error.h"
#include "ui/gui/grid_document_selection.h"
#include "ui/gui/renewed_workspace_window.h"
#include "workstation/context.h"

#include <QMdiArea>
#include <QTabWidget>

namespace orv {

namespace {

// A window is for one document: the next opening makes a new one at once.
class CashOrderProgramWindow : public RenewedRecordWindow,
                               public RefreshesData,
                               public SavesPendingEdits,
                               public ShowsDocument,
                               public DropsDeletedDocument,
                               public HoldsNewRecord {
public:
    // The creator receives the document number at each opening. It keeps ctx and shell by
    // reference, so both must outlive this wrapper.
    CashOrderProgramWindow(Context& ctx, QMdiArea* workspace, WindowShell& shell)
        : RenewedRecordWindow(CashOrderWindow::kName, [&ctx, &shell](int doc) { return new CashOrderWindow(ctx, shell, doc); }, workspace)
    {
    }

    CashOrderWindow& window() const { return widgetOf<CashOrderWindow>(*this); }
    void DataRefresh() override { window().DataRefresh(); }
    void savePendingEdits() override { window().savePendingEdits(); }
    void recordIsNew(int naklNumber) override { window().documentIsNew(naklNumber); }
    void dropDeletedDocument() override
    {
        // The cast gives null when no widget exists or it is of another class, so a deletion
        // announced while the order is not open does nothing here.
        if (auto* w = qobject_cast<CashOrderWindow*>(widget()))
            w->dropDeletedDocument();
    }
    int headerNaklNumber() const override
    {
        auto* w = qobject_cast<CashOrderWindow*>(widget());
        // Two cases give 0: no order window, or an order window without a document. The type below
        // depends on the window alone.
        return w && w->hasDocument() ? w->documentNumber() : 0;
    }
    int headerNaklType() const override
    {
        auto* w = qobject_cast<CashOrderWindow*>(widget());
        return w ? w->documentType() : 0;
    }

protected:
    void entered() override { window().Form_Activate(); }
    void left() override { window().Form_Deactivate(); }
};

// The card's abilities whose members share names with others' are each answered by a part.
class CardPart {
public:
    virtual ~CardPart() = default;
    virtual SettlementCard& card() const = 0;
};

// CardPart is a virtual base, so the single card() override in the window class below also serves
// this part, and a further part added in the same way would share it instead of bringing a second
// CardPart.
class CardPeriod : public virtual CardPart, public ShowsPeriod {
public:
    QDateTime startDate() const override { return card().startDate(); }
    QDateTime endDate() const override { return card().endDate(); }
    void setStartDate(const QDateTime& date) override { card().setStartDate(date); }
    void setEndDate(const QDateTime& date) override { card().setEndDate(date); }
};

// A card is for one client: the next opening makes a new one at once.
class SettlementCardProgramWindow : public RenewedRecordWindow,
                                    public Requeries,
                                    public Reactivates,
                                    public DeletesSelected,
                                    public HasPeriod,
                                    public HasPages,
                                    public ShowsDocument,
                                    public CreatesFromReserve,
                                    public GridDocumentSelection,
                                    public CardPeriod,
                                    public ShowsCurrentItems,
                                    public CopiesToClipboard {
public:
    // The services are captured by value: each wrapper has its own copy, with the openDocument
    // function that was set when the card was defined.
    SettlementCardProgramWindow(Context& ctx, QMdiArea* workspace, const CashWindowServices& services)
        : RenewedRecordWindow(SettlementCard::kName, [&ctx, services](int client) { return new SettlementCard(ctx, services, client); }, workspace)
    {
    }

    SettlementCard& card() const override { return widgetOf<SettlementCard>(*this); }
    // The bases declare this command in two spellings, and each needs its own override. Both lead
    // to tabChanged(), so they must be kept alike.
    void Requery() override { card().tabChanged(); }
    void requery() override { card().tabChanged(); }
    void Form_Activate() override { card().Form_Activate(); }
    void deleteSelected() override { card().btnDelete_Click(); }
    QDate periodEnd() const override { return card().endDate().date(); }
    // The period end is a bare date here but a date and time in the card. Setting the 31st passes
    // the 31st at 00:00, and reading it back drops the time again, so a time set through
    // setEndDate is not visible through periodEnd.
    void setPeriodEnd(const QDate& date) override { card().setEndDate(QDateTime(date, QTime(0, 0))); }
    int selectedPage() const override { return card().tabs()->currentIndex(); }
    int headerNaklNumber() const override
    {
        auto* w = qobject_cast<SettlementCard*>(widget());
        return w ? w->currentDocument() : 0;
    }
    // The card names its current document by number alone; the type stays 0 whatever is selected.
    int headerNaklType() const override { return 0; }
    // The card is made for one client for its whole life: its commands act on that client,
    // whichever client another window showed since.
    CurrentItems currentItems() const override
    {
        // The local variable hides the card() method on purpose of the null check: without a
        // widget the client is 0. The other fields of CurrentItems keep their defaults.
        auto* card = qobject_cast<SettlementCard*>(widget());
        return {.client = card ? card->client() : 0};
    }
    void CreateNaklFromRezerv() override { card().CreateNaklFromRezerv(); }
    std::optional<QString> clipboardCopyText() override { return card().clipboardCopyText(); }

protected:
    DataGrid& selectionGrid() const override { return *card().documents(); }
    void entered() override { card().Form_Activate(); }
    void left() override { card().Form_Deactivate(); }
};

class SettlementsListProgramWindow : public WidgetWindow, public Requeries, public ShowsCurrentItems {
public:
    using WidgetWindow::WidgetWindow;
    void Requery() override { widgetOf<SettlementsList>(*this).DoMySelect(); }
    CurrentItems currentItems() const override
    {
        auto* list = qobject_cast<SettlementsList*>(widget());
        return {.client = list ? list->currentClient() : 0};
    }
};

} // namespace

void defineCashWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, CashWindowServices services)
{
    // The shell pointer is dereferenced at once, so a caller that replaces the default must not
    // pass null. The factories keep the reference, so the shell must also outlive them.
    WindowShell& shell = *services.shell;
    windows.define(CashOrderWindow::kName, [&ctx, workspace, &shell] { return std::make_unique<CashOrderProgramWindow>(ctx, workspace, shell); });
    // This must be set before the card is defined, because the next lambda copies services as they
    // are at that moment; set later, the card would not get this function. It replaces whatever
    // the caller put there, and it holds the registry by reference.
    services.openDocument = [&ctx, &windows](const QString& window, int doc) { MenuCompiler::openDocument(ctx, windows, window, doc); };
    windows.define(SettlementCard::kName,
                   [&ctx, workspace, services] { return std::make_unique<SettlementCardProgramWindow>(ctx, workspace, services); });
    windows.define(SettlementsList::kName, [&ctx, workspace, &shell] {
        return std::make_unique<SettlementsListProgramWindow>(
            SettlementsList::kName, [&ctx, &shell] { return new SettlementsList(ctx, shell); }, workspace);
    });
}

} // namespace orv
