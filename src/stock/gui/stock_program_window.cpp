/*
 * Adapts the stock windows to the program's window registry: each adapter class wraps one widget
 * and forwards the abilities commands ask for, so a command needs no knowledge of the widget's
 * class. defineStockWindows stores a factory under each window name, and no window is built until
 * its factory's adapter is told to show it. The picker and the totals are held here by guarded
 * pointers, and on opening they look up another window through the registry: the picker the active
 * form, the totals the register.
 */
#include "stock/gui/stock_program_window.h"

#include "stock/gui/rests_point_compare.h"

#include "windowkit/command_window_members.h"
#include "ui/gui/renewed_workspace_window.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "platform/ribbon/command_bars.h"
#include "catalog/selector_apply.h"
#include "db/error.h"
#include "stock/gui/inventory_bottom_line.h"
#include "stock/gui/reestr_selector.h"
#include "stock/gui/rests_point_compare.h"
#include "stock/gui/stock_card_window.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QMdiArea>
#include <QPointer>

namespace orv {

namespace {

// Most abilities go straight through window() and so need the widget to exist; currentItems is the
// one that tests for it first and can be asked at any time.
class StockRegisterProgramWindow : public WorkspaceWindow,
                                   public RegisterTree,
                                   public ShowsStockNode,
                                   public CategoryTreeWindow,
                                   public SelectedKeys,
                                   public Reactivates,
                                   public ShowsCurrentItems {
public:
    // The lambda holds ctx by reference, so the context must outlive this object; services is
    // copied into it, so the caller's value may go.
    StockRegisterProgramWindow(Context& ctx, QMdiArea* workspace, const StockRegisterServices& services)
        : WorkspaceWindow(StockRegisterWindow::kName, [&ctx, services] { return new StockRegisterWindow(ctx, services); }, workspace)
    {
    }

    StockRegisterWindow& window() const { return widgetOf<StockRegisterWindow>(*this); }

    void LoadData() override { window().LoadData(); }
    std::optional<QString> selectedNodeKey() const override { return window().selectedNodeKey(); }
    void DataRequery(const QString& key) override { window().DataRequery(key); }
    void showBatchNode(int reestrNumber) override { window().showBatchNode(reestrNumber); }
    int selectedCategory() const override { return window().selectedCategory(); }
    void addCategoryUnderSelected() override { window().addCategoryUnderSelected(); }
    void editSelectedLabel() override { window().editSelectedLabel(); }
    QList<int> selectedKeys() const override { return window().selectedBatches(); }
    CurrentItems currentItems() const override
    {
        // qobject_cast passes a null widget through as null, so a register that is not made yet
        // answers with empty items.
        auto* w = qobject_cast<StockRegisterWindow*>(widget());
        return w ? CurrentItems{.goods = w->currentGoods(), .batch = w->currentBatch()} : CurrentItems{};
    }
    void Form_Activate() override { window().Form_Activate(); }

protected:
    void entered() override { window().Form_Activate(); }
    void left() override { window().Form_Deactivate(); }
};

// The picker is made anew for every opening, for the active child window that opened it, and
// goes when it closes.
class ReestrSelectorProgramWindow : public ProgramWindow {
public:
    ReestrSelectorProgramWindow(Context& ctx, WindowRegistry& windows, WindowShell& shell, QMdiArea* workspace)
        : m_ctx(ctx), m_windows(windows), m_shell(shell), m_workspace(workspace)
    {
    }
    // The dialog may already have gone with its parent window; the guarded pointer is then null
    // and the delete does nothing.
    ~ReestrSelectorProgramWindow() override { delete m_dialog.data(); }

    QString windowName() const override { return ReestrSelector::kName; }
    bool isLoaded() const override { return !m_dialog.isNull(); }
    // A plain show blocks as well: the picker has no modeless form.
    void showWindow() override { showModal(); }
    void showModal() override
    {
        // A picker left from an earlier opening goes first, because its target was handed to it
        // when it was made. Deleting the object also clears the guarded pointer, so isLoaded
        // answers false again once the dialog has closed.
        delete m_dialog.data();
        // The target is worked out before the dialog runs, while the opener is still the active
        // form.
        m_dialog = new ReestrSelector(m_ctx, target(), m_shell, m_workspace ? m_workspace->window() : nullptr);
        m_dialog->exec();
        delete m_dialog.data();
    }
    void unloadWindow() override
    {
        // reject only ends the loop inside exec; showModal then deletes the dialog. Deleting it
        // here would destroy it beneath its own running loop.
        if (m_dialog)
            m_dialog->reject();
    }

private:
    GoodsSelectorTarget* target() const
    {
        // dynamic_cast passes null through, so a form that is not loaded and a form that opens no
        // goods selector both end in a null target.
        auto* opener = dynamic_cast<OpensGoodsSelector*>(m_windows.loaded(m_ctx.ui.activeFormName()));
        return opener ? opener->goodsSelectorTarget() : nullptr;
    }

    Context& m_ctx;
    WindowRegistry& m_windows;
    WindowShell& m_shell;
    QPointer<QMdiArea> m_workspace;
    QPointer<ReestrSelector> m_dialog;
};

// The inventory totals: made for the register's rows at every opening, never without the
// register (the opening then ends quietly); a window of its own beside the workspace.
class InventoryTotalsProgramWindow : public ProgramWindow {
public:
    InventoryTotalsProgramWindow(Context& ctx, WindowRegistry& windows, QMdiArea* workspace)
        : m_ctx(ctx), m_windows(windows), m_workspace(workspace)
    {
    }
    ~InventoryTotalsProgramWindow() override { delete m_window.data(); }

    QString windowName() const override { return InventoryBottomLine::kName; }
    bool isLoaded() const override { return !m_window.isNull(); }
    void showWindow() override
    {
        // A totals window that still exists is reused and brought to the front; the register is
        // looked up only when a new one has to be built.
        if (!m_window) {
            auto* stock = dynamic_cast<StockRegisterProgramWindow*>(m_windows.loaded(StockRegisterWindow::kName));
            if (!stock)
                return;
            m_window = new InventoryBottomLine(m_ctx, stock->window(), m_workspace ? m_workspace->window() : nullptr);
        }
        m_window->show();
        m_window->raise();
    }
    void unloadWindow() override
    {
        if (m_window) {
            // Closing comes first so that the window's close handling runs. Should the close
            // itself destroy the window, the guarded pointer is null and the delete has no effect.
            m_window->close();
            delete m_window.data();
        }
    }

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
    QPointer<QMdiArea> m_workspace;
    QPointer<InventoryBottomLine> m_window;
};

// A card is for one batch: the next opening makes a new one at once.
class StockCardProgramWindow : public RenewedRecordWindow,
                               public RefreshesCard,
                               public HasPages,
                               public ShowsPeriod,
                               public CurrentRecord,
                               public ShowsDocument,
                               public ShowsCurrentItems {
public:
    // The factory receives the batch named by the opening, and the card keeps it; services is
    // copied because the factory is run after this constructor's argument may have gone.
    StockCardProgramWindow(Context& ctx, QMdiArea* workspace, const StockCardWindow::Services& services)
        : RenewedRecordWindow(StockCardWindow::kName, [&ctx, services](int batch) { return new StockCardWindow(ctx, services, batch); }, workspace)
    {
    }

    StockCardWindow& card() const { return widgetOf<StockCardWindow>(*this); }
    void RefreshAlg(bool full) override { card().RefreshAlg(full); }
    int selectedPage() const override { return card().selectedPage(); }
    QDateTime startDate() const override { return card().startDate(); }
    QDateTime endDate() const override { return card().endDate(); }
    void setStartDate(const QDateTime& date) override { card().setStartDate(date); }
    void setEndDate(const QDateTime& date) override { card().setEndDate(date); }
    // This follows the current row of the movement list and is empty when that list is; the card's
    // own batch is given by currentItems.
    std::optional<int> currentRecordKey() const override { return card().currentMovementBatch(); }
    // Edit opens the document of the current receipt, movement or reservation.
    int headerNaklNumber() const override { return isLoaded() ? card().currentDocument() : 0; }
    int headerNaklType() const override { return 0; }
    // The card's batch; its goods item is read when a command asks for it.
    CurrentItems currentItems() const override
    {
        auto* w = qobject_cast<StockCardWindow*>(widget());
        return w ? CurrentItems{.batch = w->batch()} : CurrentItems{};
    }

protected:
    void entered() override { card().Form_Activate(); }
    void left() override { card().Form_Deactivate(); }
};

// The comparison as its tab's Print and Export to Microsoft Excel reach it.
class RestsComparisonProgramWindow : public WidgetWindow, public PrintsGrid {
public:
    using WidgetWindow::WidgetWindow;

    void FlexPrint() override { widgetOf<RestsPointCompare>(*this).FlexPrint(); }
    void FlexToXLS() override { widgetOf<RestsPointCompare>(*this).FlexToXLS(); }
};

} // namespace

// ctx and windows are captured by reference and must outlive the definitions, while services is
// copied into the factories. services.shell must not be null, since it is dereferenced here,
// before a window is made.
void defineStockWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, StockRegisterServices services)
{
    windows.define(StockRegisterWindow::kName,
                   [&ctx, workspace, services] { return std::make_unique<StockRegisterProgramWindow>(ctx, workspace, services); });
    // The card shares the register's shell and gets a way to open a goods card by number, which
    // goes through the registry like other commands.
    const StockCardWindow::Services card{services.shell,
                                         [&ctx, &windows](int tovar) { MenuCompiler::showOnRecord(ctx, windows, DocWindows::GoodsCard, tovar); }};
    windows.define(StockCardWindow::kName, [&ctx, workspace, card] { return std::make_unique<StockCardProgramWindow>(ctx, workspace, card); });
    windows.define(InventoryBottomLine::kName,
                   [&ctx, &windows, workspace] { return std::make_unique<InventoryTotalsProgramWindow>(ctx, windows, workspace); });
    WindowShell& shell = *services.shell;
    windows.define(ReestrSelector::kName,
                   [&ctx, &windows, &shell, workspace] { return std::make_unique<ReestrSelectorProgramWindow>(ctx, windows, shell, workspace); });
    // The comparison of rests between departments is the window report 20 is shown in; its tab
    // stands on the main ribbon.
    windows.define(RestsPointCompare::kName, [&ctx, workspace, &shell] {
        return std::make_unique<RestsComparisonProgramWindow>(RestsPointCompare::kName, [&ctx, &shell] { return new RestsPointCompare(ctx, shell); },
                                                              workspace);
    });
}

} // namespace orv
