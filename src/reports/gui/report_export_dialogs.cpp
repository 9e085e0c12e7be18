#include "reports/gui/report_export_dialogs.h"

#include <QDir>
#include <QFileDialog>

#include "commands/gui/widget_windows.h"
#include "commands/viewer_commands.h"
#include "commands/window_registry.h"
#include "lang/translate.h"
#include "platform/report/display_list.h"
#include "reports/gui/report_viewer.h"
#include "reports/report_export.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

namespace {

struct ExportKind {
    const char* procedure;
    const char* title;
    const char* filter;
    const char* suffix;
    QByteArray (*write)(const report::ReportDocument&);
};

void exportShown(Context& ctx, WindowRegistry& windows, QWidget* parent, const ExportKind& kind)
{
    auto* window = dynamic_cast<WidgetWindow*>(windows.loaded(WindowNames::ReportViewer));
    auto* viewer = window ? qobject_cast<ReportViewer*>(window->widget()) : nullptr;
    if (!viewer || !viewer->shown().document || viewer->shown().document->pages.isEmpty())
        return;
    const QString title = viewer->windowTitle();
    const QString proposed = QDir(ctx.DefaultPath()).filePath(exportFileName(title) + QLatin1String(kind.suffix));
    const QString path = QFileDialog::getSaveFileName(parent, TranslateWord(ctx, QLatin1String(kind.title), QStringLiteral("orv"), QStringLiteral("FileDialog")),
                                                      proposed, QLatin1String(kind.filter));
    if (path.isEmpty())
        return;
    guarded(ctx, QLatin1String(kind.procedure), [&] { writeExportFile(path, kind.write(*viewer->shown().document)); });
}

} // namespace

void addReportExports(ViewerServices& services, Context& ctx, WindowRegistry& windows, QWidget* parent)
{
    static const ExportKind rtf{"ReportToRTF", "Save Report as Microsoft Word File", "Microsoft Word (*.rtf)", ".rtf", &reportToRtf};
    static const ExportKind csv{"ReportToCSV", "Save Report as Text File", "Text Files (*.csv)", ".csv", &reportToCsv};
    services.reportToRtf = [&ctx, &windows, parent] { exportShown(ctx, windows, parent, rtf); };
    services.reportToCsv = [&ctx, &windows, parent] { exportShown(ctx, windows, parent, csv); };
}

} // namespace orv
