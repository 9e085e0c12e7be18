#include "reports/gui/report_windows.h"

#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/gui/popup_menus.h"
#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "db/error.h"
#include "documents/clipboard/clipboard_windows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/report/gui/report_printing.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/designer/gui/designer_windows.h"
#include "reports/designer/gui/user_report_dialogs.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_viewer_window.h"
#include "reports/gui/report_wizard.h"
#include "reports/report_plugins.h"
#include "session/guarded.h"
#include "stock/gui/rests_point_compare.h"
#include "stock/rests_comparison.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"

#include <QScopeGuard>

namespace orv {

namespace {

template <class T>
T* widgetOf(WindowRegistry& windows, const QString& name, bool load)
{
    ProgramWindow* w = load ? windows.window(name) : windows.loaded(name);
    auto* ww = dynamic_cast<WidgetWindow*>(w);
    if (!ww)
        return nullptr;
    if (load && !ww->isLoaded())
        ww->showWindow();
    return qobject_cast<T*>(ww->widget());
}

// The program's side of a report run: the viewer shows it, the printer prints it.
class ReportDesk : public ReportOutput {
public:
    ReportDesk(Context& ctx, WindowRegistry& windows, ReportPrinter printer)
        : m_ctx(ctx), m_windows(windows), m_printer(std::move(printer)), m_engine(ctx, *this)
    {
    }

    ReportEngine& engine() { return m_engine; }

    void show(const ReportShown& shown) override
    {
        if (ReportViewer* viewer = widgetOf<ReportViewer>(m_windows, WindowNames::ReportViewer, true)) {
            viewer->setReport(shown);
            m_windows.window(WindowNames::ReportViewer)->showWindow();
        }
    }
    bool print(const report::ReportDocument& document, const QString& printerName) override
    {
        if (ReportViewer* viewer = widgetOf<ReportViewer>(m_windows, WindowNames::ReportViewer, false))
            viewer->clear();
        return m_printer ? m_printer(document, printerName) : printShownReport(m_ctx, document, printerName);
    }
    std::optional<QSizeF> printerPaper(const QString& printerName) override { return report::printerPaperSize(printerName); }
    std::optional<QString> installedPrinter(const QString& printerName) override { return report::installedPrinterName(printerName); }
    void compareRests(const SqlStatement& query, int variant) override
    {
        // The window is built once: a run while it is open gives it the new rows and brings it
        // forward over the window the run came from, without building it again.
        if (RestsPointCompare* open = widgetOf<RestsPointCompare>(m_windows, RestsPointCompare::kName, false)) {
            open->replaceSource(comparisonSourceOf(query.sql, query.params));
            m_windows.window(RestsPointCompare::kName)->showWindow();
            return;
        }
        if (RestsPointCompare* compare = widgetOf<RestsPointCompare>(m_windows, RestsPointCompare::kName, true))
            compare->LoadData(comparisonSourceOf(query.sql, query.params), variant);
        else
            MenuCompiler::notAvailableYet(m_ctx, RestsPointCompare::kName);
    }

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
    ReportPrinter m_printer;
    ReportEngine m_engine;
};

// A launch from another window starts with a fresh wizard: a loaded one is unloaded (it keeps
// its state in its unload). When the workstation keeps the wizard open after a launch
// ("CloseReportWizard" off), the wizard is shown on the launched report and its period before
// the run, so the report shows over it; otherwise it stays closed.
void prepareWizardForLaunch(Context& ctx, WindowRegistry& windows, int number, const QDateTime& start, const QDateTime& end)
{
    if (ProgramWindow* loaded = windows.loaded(WindowNames::ReportWizard))
        loaded->unloadWindow();
    // A report the launch will refuse leaves no wizard behind its message.
    if (number <= 0 || setting::read(ctx, setting::CloseReportWizard) || reportLaunchable(ctx, number) != ReportLaunchable::Ready)
        return;
    if (auto* wizard = widgetOf<ReportWizard>(windows, WindowNames::ReportWizard, true)) {
        windows.window(WindowNames::ReportWizard)->showWindow();
        wizard->setPeriod(start.date(), end.date());
        wizard->selectReport(number);
    }
}

// A picker window opened fresh and modally for the filter grid.
void showFilterPicker(Context& ctx, WindowRegistry& windows, const QString& picker)
{
    ctx.ui.setBusy(true);
    const auto normalPointer = qScopeGuard([&ctx] { ctx.ui.setBusy(false); });
    MenuCompiler::unloadIfLoaded(windows, picker);
    MenuCompiler::FormShowModal(ctx, windows, picker);
}

// The wizard as the variant menu's commands, the goods and client pickers and the paste of goods
// names reach it.
class ReportWizardWindow : public WidgetWindow,
                           public ReportWizardActions,
                           public OpensGoodsSelector,
                           public OpensClientSelector,
                           public TakesFilterGoods {
public:
    ReportWizardWindow(Context& ctx, WindowRegistry& windows, Maker make, QMdiArea* workspace)
        : WidgetWindow(WindowNames::ReportWizard, std::move(make), workspace), m_ctx(ctx), m_windows(windows)
    {
    }

    GoodsSelectorTarget* goodsSelectorTarget() override
    {
        ReportFilterPanel* filter = filterPanel();
        return filter ? filter->goodsTarget() : nullptr;
    }
    ClientFilterTarget* clientFilterTarget() override
    {
        ReportFilterPanel* filter = filterPanel();
        return filter ? filter->clientTarget() : nullptr;
    }
    void addGoodsFilterRow(const QString& tovarName) override
    {
        if (ReportFilterPanel* filter = filterPanel())
            filter->addFilterRow(FilterKind::GoodsItem, tovarName);
    }

    void SaveDefaultReport() override
    {
        if (auto* wizard = qobject_cast<ReportWizard*>(widget()))
            wizard->SaveDefaultReport();
    }
    void AddReport() override
    {
        variantCommand(QStringLiteral("AddReport"), false, [this](ReportWizard& w, const std::optional<ReportVariant>&) {
            UserReportDialogs dialogs(m_ctx, &w);
            return AddUserReport(m_ctx, w.selectedReport(), dialogs).has_value();
        });
    }
    void ChangeReportName() override
    {
        variantCommand(QStringLiteral("ChangeReportName"), true, [this](ReportWizard& w, const std::optional<ReportVariant>& v) {
            UserReportDialogs dialogs(m_ctx, &w);
            return ChangeUserReportName(m_ctx, *v, dialogs);
        });
    }
    void DeleteReport() override
    {
        variantCommand(QStringLiteral("DeleteReport"), true, [this](ReportWizard&, const std::optional<ReportVariant>& v) { return DeleteUserReport(m_ctx, *v); });
    }
    // The layout names the report by its stored name, not the translated one the list shows.
    void CreateNewReport() override
    {
        auto* wizard = qobject_cast<ReportWizard*>(widget());
        if (wizard && wizard->selectedReport() > 0 && wizard->currentEntry())
            openNewUserReport(m_windows, wizard->currentEntry()->name);
    }

    bool showHiddenAgain() override
    {
        auto* wizard = qobject_cast<ReportWizard*>(widget());
        QWidget* frame = wizard && wizard->parentWidget() ? wizard->parentWidget() : wizard;
        if (!frame || !frame->isHidden())
            return false;
        showWindow();
        wizard->resetPeriod();
        return true;
    }

private:
    ReportFilterPanel* filterPanel() const
    {
        auto* wizard = qobject_cast<ReportWizard*>(widget());
        return wizard ? wizard->filterPanel() : nullptr;
    }

    // A variant command on the selected report (and the shown variant when it needs one); the
    // variant list is filled again after a change.
    template <class Body>
    void variantCommand(const QString& name, bool needsVariant, Body body)
    {
        auto* wizard = qobject_cast<ReportWizard*>(widget());
        if (!wizard || wizard->selectedReport() <= 0)
            return;
        const std::optional<ReportVariant> variant = wizard->currentVariant();
        if (needsVariant && !variant)
            return;
        guarded(m_ctx, name, [&] {
            if (body(*wizard, variant))
                wizard->vid_rep_fill();
        });
    }

    Context& m_ctx;
    WindowRegistry& m_windows;
};

// The program's report run: by number or by listed name, over the report desk. The wizard is
// prepared for the report first, as a convenience: when it cannot be, the report runs all the same.
class DeskLauncher : public ReportLauncher {
public:
    DeskLauncher(Context& ctx, WindowRegistry& windows, std::shared_ptr<ReportDesk> desk) : m_ctx(ctx), m_windows(windows), m_desk(std::move(desk)) {}

    bool launch(const ReportRequest& request) override
    {
        ReportParams p;
        p.number = request.number;
        p.start = request.start;
        p.end = request.end;
        p.addSql = request.filter;
        p.directPrint = request.directPrint;
        // The wizard is a convenience: when it cannot be prepared the report runs all the same.
        guarded(m_ctx, QStringLiteral("ReportFast"), [&] {
            prepareWizardForLaunch(m_ctx, m_windows, request.name.isEmpty() ? request.number : listedReportNumber(m_ctx, request.name), p.start,
                                   p.end);
        });
        if (request.name.isEmpty())
            return ReportFast(m_ctx, m_desk->engine(), p);
        return ReportFastByName(m_ctx, m_desk->engine(), request.name, p);
    }

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
    std::shared_ptr<ReportDesk> m_desk;
};

// The wizard's filter opens the program's goods and client pickers, and its grid menu goes
// through the main window's command bars (Paste and the grid's columns).
class WizardFilterHost : public ReportFilterHost {
public:
    WizardFilterHost(Context& ctx, WindowRegistry& windows, WindowShell& shell) : m_ctx(ctx), m_windows(windows), m_shell(shell) {}

    void pickGoods() override { showFilterPicker(m_ctx, m_windows, QStringLiteral("TovarSelector")); }
    void pickClients() override { showFilterPicker(m_ctx, m_windows, QStringLiteral("ClientSelector")); }
    QMenu* filterMenu(DataGrid& grid, const QPoint& at) override
    {
        ribbon::CommandBars* bars = m_shell.commandBars();
        if (!bars)
            return nullptr;
        MenuCompiler::BuildArgs args;
        args.grid = &grid;
        return popupBuiltMenu(m_ctx, *bars, m_shell.builders(), QStringLiteral("ReportWizardFilterContext"),
                              MenuCompiler::CreateReportWizardFilterContext, args, false, at);
    }

private:
    Context& m_ctx;
    WindowRegistry& m_windows;
    WindowShell& m_shell;
};

} // namespace

std::unique_ptr<ReportLauncher> defineReportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::function<void()>& findReportPlugIns,
                                                    std::function<void(CommandId)> command, ReportViewerMenus viewerMenus, ReportPrinter printer)
{
    auto desk = std::make_shared<ReportDesk>(ctx, windows, std::move(printer));
    WindowShell& shell = *viewerMenus.shell;
    // One tab for the program run, whichever viewer window shows it.
    auto ribbon = std::make_shared<ReportViewerRibbon>(ctx, std::move(viewerMenus));
    windows.define(WindowNames::ReportViewer,
                   [&ctx, workspace, desk, ribbon] { return std::make_unique<ReportViewerWindow>(ctx, desk->engine(), workspace, ribbon); });
    auto filterHost = std::make_shared<WizardFilterHost>(ctx, windows, shell);
    windows.define(WindowNames::ReportWizard, [&ctx, &windows, workspace, desk, command, filterHost] {
        return std::make_unique<ReportWizardWindow>(
            ctx, windows,
            [&ctx, desk, command, filterHost] {
                return new ReportWizard(ctx, [desk](const ReportParams& p) { desk->engine().ReportOnAir(p); }, *filterHost, command);
            },
            workspace);
    });
    findReportPlugIns = [&ctx] {
        if (!ctx.shopServerMode())
            FindReportPlugIns(ctx);
    };
    return std::make_unique<DeskLauncher>(ctx, windows, desk);
}

namespace {

class ViewerRoute final : public MenuCompiler::ViewerOnRibbon {
public:
    explicit ViewerRoute(WindowRegistry& windows) : m_windows(windows) {}

    void setZoom(int zoom) override
    {
        if (ReportViewer* v = viewer()) {
            if (zoom == -2)
                v->pageView().fitPage();
            else if (zoom == -1)
                v->pageView().fitWidth();
            else if (zoom > 0)
                v->pageView().setZoom(zoom);
        }
    }
    int pageCount() override
    {
        ReportViewer* v = viewer();
        return v ? v->pageView().pageCount() : 0;
    }
    void showPage(int page) override
    {
        if (ReportViewer* v = viewer())
            v->pageView().setCurrentPage(page);
    }
    // The gallery's item is the style number; a click that picked none changes nothing.
    void chooseStyle(ribbon::RibbonControl& control) override
    {
        if (ReportViewer* v = viewer(); v && control.selectedItem() >= 0)
            v->chooseStyle(control.selectedItem());
    }

private:
    ReportViewer* viewer() const { return widgetOf<ReportViewer>(m_windows, WindowNames::ReportViewer, false); }

    WindowRegistry& m_windows;
};

} // namespace

std::unique_ptr<MenuCompiler::ViewerOnRibbon> reportViewerRoute(WindowRegistry& windows)
{
    return std::make_unique<ViewerRoute>(windows);
}

} // namespace orv
