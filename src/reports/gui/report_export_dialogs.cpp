#include "reports/gui/report_export_dialogs.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/report/display_list.h"
#include "reports/gui/report_viewer.h"
#include "reports/report_export.h"
#include "reports/report_tiff.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

struct ExportKind {
    const char* procedure;
    const char* title;
    const char* filter;
    const char* suffix;
    // Writes the report to the chosen file, all or nothing.
    void (*write)(const report::ReportDocument& document, const QString& path, const QString& caption);
};

ReportViewer* shownViewer(WindowRegistry& windows)
{
    auto* window = dynamic_cast<WidgetWindow*>(windows.loaded(WindowNames::ReportViewer));
    auto* viewer = window ? qobject_cast<ReportViewer*>(window->widget()) : nullptr;
    if (!viewer || !viewer->shown().document || viewer->shown().document->pages.isEmpty())
        return nullptr;
    return viewer;
}

// The file the user chose for the export, proposed in the data folder under the caption; none on
// Cancel.
QString chosenFile(Context& ctx, QWidget* parent, const ExportKind& kind, const QString& caption)
{
    const QString proposed = QDir(ctx.DefaultPath()).filePath(exportFileName(caption) + QLatin1String(kind.suffix));
    return SaveFileDialog(parent, ctx.paths(), TranslateWord(ctx, QLatin1String(kind.title), QStringLiteral("orv"), QStringLiteral("FileDialog")), proposed,
                          QLatin1String(kind.filter));
}

void exportShown(Context& ctx, WindowRegistry& windows, QWidget* parent, const ExportKind& kind)
{
    ReportViewer* viewer = shownViewer(windows);
    if (!viewer)
        return;
    const QString caption = viewer->windowTitle();
    const QString path = chosenFile(ctx, parent, kind, caption);
    if (path.isEmpty())
        return;
    guarded(ctx, QLatin1String(kind.procedure), [&] { kind.write(*viewer->shown().document, path, caption); });
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    writeExportFile(path, bytes);
}

// The workbook is an .xlsx file: a name chosen with another ending (the older ".xls" among
// them) is offered as the same name with ".xlsx" (in place of ".xls"), and the report is saved
// there when the user agrees. Then the user is asked whether to open it with the desktop's
// spreadsheet program (the opener registered for files, xdg-open on a Linux desktop).
void exportShownWorkbook(Context& ctx, WindowRegistry& windows, QWidget* parent, const ExportKind& kind)
{
    ReportViewer* viewer = shownViewer(windows);
    if (!viewer)
        return;
    const QString caption = viewer->windowTitle();
    QString path = chosenFile(ctx, parent, kind, caption);
    if (path.trimmed().isEmpty())
        return;
    path = path.trimmed();
    const QString workbook = workbookFileName(path);
    if (workbook != path) {
        if (ShowMessage(ctx, Msg::SaveReportAsWorkbook, {QDir::toNativeSeparators(workbook)}, vbOKCancel | vbQuestion) != vbOK)
            return;
        path = workbook;
    }
    const bool written = guarded(ctx, QLatin1String(kind.procedure), false, [&] {
        writeReportXlsx(*viewer->shown().document, path, caption, QDateTime::currentDateTime());
        return true;
    });
    // The desktop's program for the file type opens it; with none set the user is told, the file
    // stays written.
    if (written && ShowMessage(ctx, Msg::OpenExportedReport, {}, vbOKCancel) == vbOK)
        guarded(ctx, QLatin1String(kind.procedure), [&] {
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
                throw Error(ErrorNumber::Unspecified,
                            QStringLiteral("The file \"%1\" is written but no program on this computer opens it.").arg(QDir::toNativeSeparators(path)));
        });
}

// The TIFF copy goes without a dialog to the workstation's TIFF folder (the data folder unless
// set) under the caption and the time of day; its path, or "" when it could not be written.
QString exportTiff(Context& ctx, WindowRegistry& windows)
{
    ReportViewer* viewer = shownViewer(windows);
    if (!viewer)
        return {};
    return guarded(ctx, QStringLiteral("ReportToTIFF"), QString(), [&] {
        const QString folder = setting::read(ctx, setting::PathToTiff);
        const QString path = timedExportPath(folder, viewer->windowTitle(), QDateTime::currentDateTime(), QStringLiteral(".tiff"));
        writeReportTiff(*viewer->shown().document, path);
        return QDir::toNativeSeparators(path);
    });
}

const ExportKind kRtf{"ReportToRTF", "Save Report as Microsoft Word File", "Microsoft Word|*.rtf", ".rtf",
                     [](const report::ReportDocument& d, const QString& path, const QString&) { writeBytes(path, reportToRtf(d)); }};
const ExportKind kCsv{"ReportToCSV", "Save Report as Text File", "Text Files|*.csv", ".csv",
                     [](const report::ReportDocument& d, const QString& path, const QString&) { writeBytes(path, reportToCsv(d)); }};
const ExportKind kHtml{"ReportToHTML", "Save Report as HTML File", "HTML|*.html", ".html",
                      [](const report::ReportDocument& d, const QString& path, const QString& caption) { writeBytes(path, reportToHtml(d, caption)); }};
const ExportKind kWorkbook{"ReportToXLS", "Save Report as Microsoft Excel File", "Microsoft Excel|*.xlsx", ".xlsx", nullptr};

} // namespace

QString ReportExportDialogs::writeTiff()
{
    return exportTiff(m_ctx, m_windows);
}

void ReportExportDialogs::exportWorkbook()
{
    exportShownWorkbook(m_ctx, m_windows, m_parent, kWorkbook);
}

void ReportExportDialogs::exportHtml()
{
    exportShown(m_ctx, m_windows, m_parent, kHtml);
}

void ReportExportDialogs::exportRtf()
{
    exportShown(m_ctx, m_windows, m_parent, kRtf);
}

void ReportExportDialogs::exportCsv()
{
    exportShown(m_ctx, m_windows, m_parent, kCsv);
}

} // namespace orv
