/*
 * Carries out the commands on the report viewer with two sources: the ReportViewer widget, which
 * holds the shown report and its pages, and the engine's current report, which holds the paper
 * settings and printer name. While the needed one is missing, questions get a neutral answer such
 * as 0 or an empty string, and orders do nothing. The constructor hands the base class a maker
 * that builds the widget and connects it to the ribbon and to rerunVariant, which stores a chosen
 * variant before running the report again.
 */
#include "reports/gui/report_viewer_window.h"

#include "documents/clipboard/clipboard_text.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/report/gui/report_printing.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_viewer_ribbon.h"
#include "reports/gui/report_wizard.h"
#include "reports/report_on_air.h"
#include "reports/report_variants.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/guarded.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The viewer's "Show Report": the right is checked as the wizard checks it, the variant becomes
// the report's default (the currency and paper stay as stored) and takes the viewer's style, and
// the report runs again over the same period and condition.
// A report wizard open in the viewer's workspace shows the variant the viewer made the default,
// so that its next run is that one too.
void tellWizard(QWidget& viewer, int report, int vid)
{
    // A viewer that is not the content of an MDI subwindow has no workspace to search, so no
    // wizard is told.
    auto* frame = qobject_cast<QMdiSubWindow*>(viewer.parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* wizard = qobject_cast<ReportWizard*>(sub->widget()))
            wizard->defaultStored(report, vid);
}

void rerunVariant(Context& ctx, ReportEngine& engine, QWidget& viewer, const ReportShown& shown, const ReportVariant& variant, int style)
{
    if (shown.number <= 0)
        return;
    if (!ReportIsAccess(ctx, ctx.activeUser())) {
        ShowMessage(ctx, Msg::NoReportRight);
        return;
    }
    // A return inside the lambda leaves only the lambda, so this flag carries the outcome out. It
    // turns true after both writes; when the report is not in the list or a write is cut short,
    // the wizard is not told and nothing runs.
    bool stored = false;
    guarded(ctx, QStringLiteral("btnFinish_Click"), [&] {
        const std::optional<ReportListEntry> entry = reportEntry(ctx, shown.number);
        if (!entry) {
            ShowMessage(ctx, Msg::ReportNotInList, {shown.number});
            return;
        }
        // The currency and paper just read from the list entry are handed back with the new
        // variant, because this call writes all three together.
        SaveDefaultReport(ctx, shown.number, variant.vid, currencyRow(entry->vidMoney), paperRow(entry->paperSize));
        storeVariantStyle(ctx, variant.callNumber, style);
        stored = true;
    });
    if (!stored)
        return;
    tellWizard(viewer, shown.number, variant.vid);
    // Only the variant differs from the run on view; the period and the condition come along in
    // the copied parameters.
    ReportParams p = shown.params;
    p.variant = variant.vid;
    engine.ReportOnAir(p);
}

} // namespace

// The maker shares ownership of the ribbon but refers to ctx and engine, so both must outlive the
// window. The printer callback reads m_engine through this, so it may be called only once the
// window is fully constructed.
ReportViewerWindow::ReportViewerWindow(Context& ctx, ReportEngine& engine, QMdiArea* workspace, std::shared_ptr<ReportViewerRibbon> ribbon)
    : WidgetWindow(
          WindowNames::ReportViewer,
          [this, &ctx, &engine, ribbon] {
              auto* viewer = new ReportViewer(ctx);
              if (ribbon)
                  viewer->setRibbon(ribbon, [this] { return ReportPrinters{printerNames(), printerDeviceName()}; });
              viewer->setRerun([&ctx, &engine, viewer](const ReportVariant& variant, int style) {
                  // A copy: the run replaces what the viewer shows.
                  const ReportShown shown = viewer->shown();
                  rerunVariant(ctx, engine, *viewer, shown, variant, style);
              });
              return viewer;
          },
          workspace),
      m_ctx(ctx), m_engine(engine)
{
}

void ReportViewerWindow::Form_Resize()
{
    if (ReportViewer* v = viewer())
        v->applyTocSetting();
}

ReportViewer* ReportViewerWindow::viewer() const
{
    return qobject_cast<ReportViewer*>(widget());
}

const report::Report* ReportViewerWindow::viewedLayout() const
{
    // The layout belongs to the engine, not to the widget; the viewer is tested only so that no
    // layout is reported without one.
    return viewer() ? m_engine.currentReport() : nullptr;
}

QString ReportViewerWindow::viewedFileName() const
{
    ReportViewer* v = viewer();
    return v && v->shown().isUserReport ? v->shown().reportFileName : QString();
}

bool ReportViewerWindow::hasReport() const
{
    const ReportViewer* v = viewer();
    return v && v->shown().document;
}

int ReportViewerWindow::pageCount() const
{
    const ReportViewer* v = viewer();
    return v ? v->pageView().pageCount() : 0;
}

int ReportViewerWindow::currentPage() const
{
    const ReportViewer* v = viewer();
    return v ? v->pageView().currentPage() : 0;
}

void ReportViewerWindow::setCurrentPage(int page)
{
    if (ReportViewer* v = viewer())
        v->pageView().setCurrentPage(page);
}

void ReportViewerWindow::singlePageView(int page)
{
    // A block of one row and one column also undoes a larger grid set earlier.
    multiPageView(page, 1, 1);
}

// The pages from `first` on in a block of rows and columns, fitted whole.
void ReportViewerWindow::multiPageView(int first, int rows, int columns)
{
    if (ReportViewer* v = viewer()) {
        v->pageView().setPageGrid(rows, columns);
        v->pageView().setCurrentPage(first);
        // The fit is asked for last, when the new grid and first page are already set.
        v->pageView().fitPage();
    }
}

// Moves to the next page from the current one (round to the first) that has the text in one
// of its texts, letter case ignored; stays where it is when no page has it.
void ReportViewerWindow::find(const QString& text)
{
    ReportViewer* v = viewer();
    if (!v || !v->shown().document || text.isEmpty())
        return;
    const QList<report::ReportPage>& pages = v->shown().document->pages;
    const int n = int(pages.size());
    for (int step = 1; step <= n; ++step) {
        // Pages count from 0. With 5 pages and page 3 current, the steps visit 4, 0, 1, 2 and last
        // 3 itself, so a match on the current page counts only when no other page has one. Without
        // pages the loop does not start, so n is never 0 here.
        const int page = (currentPage() + step) % n;
        for (const QString& t : pages.at(page).texts()) {
            // Each text is searched by itself, so a phrase split over two texts of a page is not
            // found.
            if (t.contains(text, Qt::CaseInsensitive)) {
                setCurrentPage(page);
                return;
            }
        }
    }
}

void ReportViewerWindow::printNow()
{
    if (hasReport())
        printShownReport(m_ctx, *viewer()->shown().document, printerDeviceName());
}

void ReportViewerWindow::printWithDialog()
{
    if (!hasReport())
        return;
    QPrinter printer;
    // An empty name is not set, which leaves the dialog starting on the system's default printer.
    if (!printerDeviceName().isEmpty())
        printer.setPrinterName(printerDeviceName());
    QPrintDialog dialog(&printer, viewer());
    // The chosen printer is passed to this print and is not set on the layout here.
    if (dialog.exec() == QDialog::Accepted)
        printShownReport(m_ctx, *viewer()->shown().document, printer.printerName());
}

int ReportViewerWindow::paperSize() const
{
    const report::Report* r = m_engine.currentReport();
    // Before a run there is no layout to ask, and A4 is the answer.
    return r ? r->pageSettings()->paperSize() : report::kPaperA4;
}

void ReportViewerWindow::setPaperSize(int code)
{
    if (report::Report* r = m_engine.currentReport())
        r->pageSettings()->setPaperSize(code);
}

QString ReportViewerWindow::printerDeviceName() const
{
    const report::Report* r = m_engine.currentReport();
    return r ? r->printerName() : QString();
}

void ReportViewerWindow::setPaperDimensions(double width, double height)
{
    if (report::Report* r = m_engine.currentReport()) {
        r->pageSettings()->setPaperWidth(width);
        r->pageSettings()->setPaperHeight(height);
    }
}

QStringList ReportViewerWindow::printerNames() const
{
    return report::reportPrinterNames();
}

void ReportViewerWindow::setReportPrinter(const QString& deviceName)
{
    if (report::Report* r = m_engine.currentReport())
        r->setPrinterName(deviceName);
}

bool ReportViewerWindow::isUserReport() const
{
    const ReportViewer* v = viewer();
    return v && v->shown().isUserReport;
}

void ReportViewerWindow::saveUserReportLayout()
{
    const ReportViewer* v = viewer();
    const report::Report* r = m_engine.currentReport();
    // The engine's layout, with paper and printer changes made through the setters above, goes to
    // the file of the shown report. A built-in report or an empty file name writes nothing.
    if (v && r && v->shown().isUserReport && !v->shown().reportFileName.isEmpty())
        report::saveLayout(*r, v->shown().reportFileName);
}

void ReportViewerWindow::rerun()
{
    // A report on view without a positive number cannot be asked for again and is left alone.
    if (const ReportViewer* v = viewer(); v && v->shown().number > 0)
        m_engine.ReportOnAir(v->shown().params);
}

bool ReportViewerWindow::offersCopy() const
{
    const ReportViewer* v = viewer();
    // A document alone is not enough: the copy is made from the rows, which a report on view may
    // lack.
    return v && v->shown().document && v->shown().rows;
}

std::optional<QString> ReportViewerWindow::clipboardCopyText()
{
    // This test also guards the dereference of viewer() and rows below.
    if (!offersCopy())
        return std::nullopt;
    return ReportCopyText(m_ctx, *viewer()->shown().rows);
}

} // namespace orv
