/*
 * Registers the report designer as a window and opens it on a new or a viewed report. The factory
 * connects a new designer to its surroundings: previews go to the report viewer's window, query
 * editing to a dialog with a connection of its own. The functions that load a report show the
 * designer first, ask mayReplace() and only then change its content.
 */
#include "reports/designer/gui/designer_windows.h"

#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "db/connection.h"
#include "reports/designer/gui/report_designer.h"
#include "reports/designer/gui/sql_designer.h"
#include "reports/designer/query_check.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_viewer_window.h"
#include "reports/report_on_air.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The window is shown before its widget is asked for, since the widget comes from the factory
// below. Null when the window is not there or holds something else.
ReportDesigner* shownDesigner(WindowRegistry& windows)
{
    auto* window = dynamic_cast<WidgetWindow*>(windows.window(kReportDesignerWindow));
    if (!window)
        return nullptr;
    window->showWindow();
    return qobject_cast<ReportDesigner*>(window->widget());
}

} // namespace

// The factories keep references to the registry, the context and the shell and run after this call
// has returned, so all three must outlive them.
void defineDesignerWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell)
{
    windows.define(kReportDesignerWindow, [&windows, &ctx, workspace, &shell] {
        return std::make_unique<WidgetWindow>(
            kReportDesignerWindow,
            [&windows, &ctx, &shell] {
                auto* designer = new ReportDesigner(ctx, [&windows](const ReportShown& shown) {
                    auto* viewer = dynamic_cast<WidgetWindow*>(windows.window(WindowNames::ReportViewer));
                    if (!viewer)
                        return;
                    // A preview starts the viewer afresh.
                    if (viewer->isLoaded())
                        viewer->unloadWindow();
                    viewer->showWindow();
                    if (auto* v = qobject_cast<ReportViewer*>(viewer->widget()))
                        v->setReport(shown);
                });
                designer->setShell(shell);
                designer->setQueryEditor([&ctx, designer](const QString& stored) -> std::optional<QString> {
                    std::unique_ptr<Connection> connection;
                    // Without a connection no dialog opens, and the designer gets nullopt instead
                    // of a query.
                    if (!guarded(ctx, QStringLiteral("SQLDesigner"), [&] { connection = openDesignerConnection(ctx); }))
                        return std::nullopt;
                    SQLDesigner dialog(ctx, std::move(connection), stored, true, designer);
                    dialog.exec();
                    return dialog.handedBack();
                });
                return designer;
            },
            workspace);
    });
}

namespace {

// Looks the designer up on each call and keeps no pointer to it, as its window may be closed in
// between. With no designer loaded, both calls do nothing.
class DesignerRoute final : public MenuCompiler::DesignerOnRibbon {
public:
    explicit DesignerRoute(WindowRegistry& windows) : m_windows(windows) {}

    void menuExecute(ribbon::RibbonControl* control) override
    {
        if (ReportDesigner* d = designer())
            d->MenuExecute(control);
    }
    void fillPaperSizes(ribbon::CommandBar& bar) override
    {
        if (ReportDesigner* d = designer())
            d->CreatePrinerPagesDrop(bar);
    }

private:
    ReportDesigner* designer() const
    {
        // Asks for the loaded window only, so a ribbon command does not open the designer.
        auto* window = dynamic_cast<WidgetWindow*>(m_windows.loaded(kReportDesignerWindow));
        return window ? qobject_cast<ReportDesigner*>(window->widget()) : nullptr;
    }

    WindowRegistry& m_windows;
};

} // namespace

std::unique_ptr<MenuCompiler::DesignerOnRibbon> reportDesignerRoute(WindowRegistry& windows)
{
    return std::make_unique<DesignerRoute>(windows);
}

// The designer is returned even when mayReplace() refuses and the old report stays, so a non-null
// result does not mean that the new report was started.
ReportDesigner* openNewUserReport(WindowRegistry& windows, const QString& reportName)
{
    ReportDesigner* designer = shownDesigner(windows);
    if (designer && designer->mayReplace())
        designer->newReport(reportName);
    return designer;
}

void openDesignerOnViewedReport(WindowRegistry& windows)
{
    auto* viewer = dynamic_cast<ReportViewerWindow*>(windows.loaded(WindowNames::ReportViewer));
    if (!viewer || !viewer->hasReport())
        return;
    const QString file = viewer->viewedFileName();
    const report::Report* layout = viewer->viewedLayout();
    ReportDesigner* designer = shownDesigner(windows);
    if (!designer || !designer->mayReplace())
        return;
    // A report with a file is opened from that file; one without is handed over as a copy of its
    // layout, under an empty name.
    if (!file.isEmpty())
        designer->openFile(file);
    else if (layout)
        designer->openCopy(*layout, QString());
}

} // namespace orv
