#include "reports/gui/report_viewer.h"

#include <QFileDialog>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "lang/translate.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/report/gui/report_printing.h"
#include "platform/report/pdf_output.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

namespace {
const QString kForm = QStringLiteral("report_view");
}

void printShownReport(Context& ctx, const report::ReportDocument& document, const QString& printerName)
{
    try {
        report::printReport(document, printerName);
    } catch (const Error& e) {
        if (e.number() != int(Msg::ReportPrinterMissing))
            throw;
        ShowMessage(ctx, Msg::ReportPrinterMissing, {printerName});
    }
}

ReportViewer::ReportViewer(Context& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_view(new report::ReportPageView(this)), m_page(new QLabel(this))
{
    setObjectName(kForm);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ViewerBar"));
    auto word = [&](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    bar->addAction(word("Print"), this, &ReportViewer::printReport)->setObjectName(QStringLiteral("actPrint"));
    bar->addAction(word("Save as PDF"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, windowTitle(), QString(), QStringLiteral("PDF (*.pdf)"));
        if (!path.isEmpty())
            savePdf(path);
    })->setObjectName(QStringLiteral("actPdf"));
    bar->addSeparator();
    bar->addAction(word("Previous Page"), m_view, &report::ReportPageView::previousPage)->setObjectName(QStringLiteral("actPrevious"));
    bar->addWidget(m_page);
    bar->addAction(word("Next Page"), m_view, &report::ReportPageView::nextPage)->setObjectName(QStringLiteral("actNext"));
    bar->addSeparator();
    bar->addAction(word("Zoom In"), m_view, &report::ReportPageView::zoomIn)->setObjectName(QStringLiteral("actZoomIn"));
    bar->addAction(word("Zoom Out"), m_view, &report::ReportPageView::zoomOut)->setObjectName(QStringLiteral("actZoomOut"));
    bar->addAction(word("Page Width"), m_view, &report::ReportPageView::fitWidth)->setObjectName(QStringLiteral("actFitWidth"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    connect(m_view, &report::ReportPageView::currentPageChanged, this, [this] { updatePageLabel(); });
    resize(900, 700);
    updatePageLabel();
}

void ReportViewer::setReport(const ReportShown& shown)
{
    m_shown = shown;
    setWindowTitle(TranslateWord(m_ctx, shown.caption, kForm, QStringLiteral("Caption")));
    m_view->setDocument(shown.document);
    m_view->setCurrentPage(0);
    updatePageLabel();
}

void ReportViewer::clear()
{
    m_shown = {};
    m_view->setDocument(nullptr);
    updatePageLabel();
}

void ReportViewer::printReport()
{
    if (!m_shown.document)
        return;
    guarded(m_ctx, QStringLiteral("PrintReport"), [&] { printShownReport(m_ctx, *m_shown.document, QString()); });
}

void ReportViewer::savePdf(const QString& path)
{
    if (!m_shown.document)
        return;
    guarded(m_ctx, QStringLiteral("ExportReport"), [&] { report::writePdf(*m_shown.document, path); });
}

void ReportViewer::updatePageLabel()
{
    const int count = m_view->pageCount();
    m_page->setText(count > 0 ? QStringLiteral(" %1 / %2 ").arg(m_view->currentPage() + 1).arg(count) : QStringLiteral(" - "));
}

} // namespace orv
