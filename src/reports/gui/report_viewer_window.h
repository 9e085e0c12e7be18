#pragma once
#include "windowkit/command_window_members.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "documents/clipboard/clipboard_windows.h"
#include <memory>

namespace orv {

class Context;
class ReportEngine;
namespace report {
class Report;
}
class ReportViewer;
class ReportViewerRibbon;

// The report viewer as the commands reach it: the report on view, its pages, its printing (at
// once, or through the print dialog) and its printer, which is the layout's own printer and is
// kept in a user report's file. "Show Report" runs the report again as it was asked for. Copy
// puts the goods of the report's records on the clipboard. Its ribbon tab is the program's one
// (none: no tab).
class ReportViewerWindow : public WidgetWindow, public ReportViewerControl, public LaysOut, public CopiesToClipboard {
public:
    ReportViewerWindow(Context& ctx, ReportEngine& engine, QMdiArea* workspace, std::shared_ptr<ReportViewerRibbon> ribbon = {});

    // The table of contents follows the workstation's setting.
    void Form_Resize() override;

    bool hasReport() const override;
    int pageCount() const override;
    int currentPage() const override;
    void setCurrentPage(int page) override;
    void singlePageView(int page) override;
    void multiPageView(int first, int rows, int columns) override;
    void find(const QString& text) override;
    void printNow() override;
    void printWithDialog() override;
    int paperSize() const override;
    void setPaperSize(int code) override;
    QString printerDeviceName() const override;
    void setPaperDimensions(double width, double height) override;
    QStringList printerNames() const override;
    void setReportPrinter(const QString& deviceName) override;
    bool isUserReport() const override;
    void saveUserReportLayout() override;
    void rerun() override;
    // The records of the report on view as goods lines; nothing while it shows none (a
    // designer's preview has no records of its own).
    std::optional<QString> clipboardCopyText() override;
    bool offersCopy() const override;
    // The layout of the report on view (the last run's); null before a run.
    const report::Report* viewedLayout() const;
    // The user's layout file of the report on view; empty for a built-in report.
    QString viewedFileName() const;

private:
    ReportViewer* viewer() const;

    Context& m_ctx;
    ReportEngine& m_engine;
};

} // namespace orv
