/*
 * Builds the report window and keeps its parts in step. setReport stores the shown report, then
 * fills the page view, the page label, the table of contents and the variant grid from that one
 * copy, which printing and PDF export read too. Running a variant goes the other way: the grid row
 * picks an entry of m_variants, which is handed with the current style to the callback given to
 * setRerun. The side pane's width and hidden state are read in the constructor and written back as
 * the splitter moves. The ribbon must be set before the window is shown for its tab to follow
 * activation from that first show.
 */
#include "reports/gui/report_viewer.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/settings/report_view_settings.h"
#include "lang/translate.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/report/gui/report_printing.h"
#include "platform/report/pdf_output.h"
#include "reports/gui/report_viewer_ribbon.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/gui/file_pickers.h"
#include "reports/report_export.h"

namespace orv {

namespace {
const QString kForm = QStringLiteral("report_view");
// Part of the key of the hidden-pane setting: the constructor reads and storePane writes under it,
// so both must use the same name or the pane's state is not found again.
const QString kWindowName = QStringLiteral("report_view");
}

bool printShownReport(Context& ctx, const report::ReportDocument& document, const QString& printerName)
{
    try {
        report::printReport(document, printerName);
        return true;
    } catch (const Error& e) {
        // Only the missing printer becomes a message here; any other Error travels on to the
        // caller, which for printReport is the guarded call.
        if (e.number() != int(Msg::ReportPrinterMissing))
            throw;
        ShowMessage(ctx, Msg::ReportPrinterMissing, {printerName});
        return false;
    }
}

// The order in which widgets join m_split matters: the report side is index 0 and the variant pane
// index 1, and the stretch, collapse and size calls here as well as storePane go by these indexes.
ReportViewer::ReportViewer(Context& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_view(new report::ReportPageView(this)), m_page(new QLabel(this))
{
    setObjectName(kForm);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ViewerBar"));
    auto word = [&](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    bar->addAction(word("Print"), this, &ReportViewer::printReport)->setObjectName(QStringLiteral("actPrint"));
    bar->addAction(word("Save as PDF"), this, [this] {
        // Proposed under the report's caption in the documents folder.
        const QString path = SaveFileDialog(this, m_ctx.paths(), windowTitle(), exportFileName(windowTitle()) + QStringLiteral(".pdf"), QStringLiteral("PDF|*.pdf"));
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
    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setObjectName(QStringLiteral("DockingPane1"));
    // The table of contents beside the pages, in a splitter of their own so that the variant
    // pane keeps its place.
    auto* reportSplit = new QSplitter(Qt::Horizontal, m_split);
    reportSplit->setObjectName(QStringLiteral("ARViewer21"));
    m_toc = new QTreeWidget(reportSplit);
    m_toc->setObjectName(QStringLiteral("TOC"));
    m_toc->setHeaderLabel(word("Table of Contents"));
    m_toc->setVisible(false);
    reportSplit->addWidget(m_toc);
    reportSplit->addWidget(m_view);
    reportSplit->setStretchFactor(1, 1);
    reportSplit->setCollapsible(1, false);
    reportSplit->setSizes({200, 700});
    m_split->addWidget(reportSplit);
    // Mouse events over the pages arrive at the viewport, not at the view itself, so eventFilter
    // has to be installed there to see the right click.
    m_view->viewport()->installEventFilter(this);
    connect(m_toc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The page number was put in the item by fillToc and counts from 0. An entry pointing
        // outside the document is ignored.
        const int page = item->data(0, Qt::UserRole).toInt();
        if (page >= 0 && page < m_view->pageCount())
            m_view->setCurrentPage(page);
    });
    m_pane = new QWidget(m_split);
    m_pane->setObjectName(QStringLiteral("Picture1"));
    m_grid = new QTableWidget(0, 4, m_pane);
    m_grid->setObjectName(QStringLiteral("vid_rep"));
    m_grid->setHorizontalHeaderLabels({TranslateWord(m_ctx, QStringLiteral("Type of Report"), QStringLiteral("vid_rep"), kForm),
                                       word("User Report"), word("Default"), word("Path")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_finish = new QPushButton(word("Show Report"), m_pane);
    m_finish->setObjectName(QStringLiteral("btnFinish"));
    QFont bold = m_finish->font();
    bold.setBold(true);
    m_finish->setFont(bold);
    auto* paneLayout = new QVBoxLayout(m_pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(new QLabel(TranslateWord(m_ctx, QStringLiteral("Type of Report"), kForm, QStringLiteral("DockingPane1")), m_pane));
    paneLayout->addWidget(m_grid, 1);
    paneLayout->addWidget(m_finish);
    m_split->addWidget(m_pane);
    m_split->setStretchFactor(0, 1);
    // The report side cannot be dragged to nothing, while the variant pane can; a size of 0 for
    // the pane is what storePane takes as hidden.
    m_split->setCollapsible(0, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_split, 1);
    connect(m_view, &report::ReportPageView::currentPageChanged, this, [this] { updatePageLabel(); });
    connect(m_finish, &QPushButton::clicked, this, [this] { btnFinish_Click(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { btnFinish_Click(); });
    resize(900, 700);
    // The pane as it was left: its width, or hidden (collapsed to nothing).
    int width = setting::ReportViewPaneWidth.fallback;
    bool hidden = false;
    // Width is read before the hidden flag, so if the second read fails the stored width still
    // holds and the pane is simply shown.
    try {
        width = setting::read(m_ctx, setting::ReportViewPaneWidth);
        hidden = setting::read(m_ctx, setting::HidePane(kWindowName));
    } catch (const std::exception&) {
    }
    if (width <= 0)
        width = setting::ReportViewPaneWidth.fallback;
    // Kept on the widget because a collapsed pane measures 0: storePane then has a real width to
    // write.
    m_pane->setProperty("paneWidth", width);
    // The 900 is the window width set above. With a width of 250 the sizes are 650 and 250; with
    // 1200 the difference is negative and qMax leaves the report side 1, the splitter sharing out
    // the space in proportion. A hidden pane gets 0, which collapses it.
    m_split->setSizes({qMax(1, 900 - width), hidden ? 0 : width});
    // Until this is set storePane writes nothing, so laying out the window cannot overwrite the
    // stored state.
    m_paneRestored = true;
    connect(m_split, &QSplitter::splitterMoved, this, [this] { storePane(); });
    updatePageLabel();
}

// The pane's state is kept as the user leaves it, not when the window goes: a window may be
// deleted after the workstation it would write to.
ReportViewer::~ReportViewer() = default;

void ReportViewer::storePane()
{
    if (!m_paneRestored)
        return;
    // Each value on its own: a failure of one keeps the other.
    const QList<int> sizes = m_split->sizes();
    const bool hidden = sizes.value(1) == 0;
    const int width = hidden ? m_pane->property("paneWidth").toInt() : sizes.value(1);
    try {
        setting::write(m_ctx, setting::ReportViewPaneWidth, width);
    } catch (const std::exception&) {
    }
    try {
        setting::write(m_ctx, setting::HidePane(kWindowName), hidden);
    } catch (const std::exception&) {
    }
}

// Grid row and m_variants index are the same number throughout, which btnFinish_Click relies on;
// both are emptied first so that neither keeps rows of the previous report. A report number of 0
// or less leaves them empty.
void ReportViewer::vid_rep_fill()
{
    m_grid->setRowCount(0);
    m_variants.clear();
    if (m_shown.number <= 0)
        return;
    // A list that cannot be read stays empty; the report itself is on view all the same.
    QVariant defValue;
    try {
        if (const std::optional<ReportListEntry> entry = reportEntry(m_ctx, m_shown.number))
            defValue = entry->defValue;
        m_variants = reportVariants(m_ctx, m_shown.number);
    } catch (const std::exception&) {
    }
    const int byDefault = defaultVariantRow(m_variants, defValue);
    const QString yes = TranslateWord(m_ctx, QStringLiteral("Yes"), kForm);
    const QString no = TranslateWord(m_ctx, QStringLiteral("No"), kForm);
    m_grid->setRowCount(int(m_variants.size()));
    for (int row = 0; row < m_variants.size(); ++row) {
        const ReportVariant& v = m_variants.at(row);
        m_grid->setItem(row, 0, new QTableWidgetItem(TranslateWord(m_ctx, v.name, QStringLiteral("vid_rep"), kForm)));
        m_grid->setItem(row, 1, new QTableWidgetItem(v.userReport ? yes : no));
        // A stored default marks the variant with that vid: with 3, only rows of vid 3 say Yes.
        // Without one (Null) the variant of vid 0 counts as the default. If no vid matches, every
        // row says No.
        const bool isDefault = !defValue.isNull() ? v.vid == defValue.toInt() : v.vid == 0;
        m_grid->setItem(row, 2, new QTableWidgetItem(isDefault ? yes : no));
        m_grid->setItem(row, 3, new QTableWidgetItem(QDir::toNativeSeparators(v.path)));
    }
    selectVariantRow(byDefault);
}

// Gives -1 when the grid has no current row, as with an empty list, so callers need only test for
// a negative value.
int ReportViewer::selectedVariantRow() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_variants.size() ? row : -1;
}

// A row outside the grid is ignored and the selection stays as it was.
void ReportViewer::selectVariantRow(int row)
{
    if (row >= 0 && row < m_grid->rowCount())
        m_grid->setCurrentCell(row, 0);
}

void ReportViewer::btnFinish_Click()
{
    const int row = selectedVariantRow();
    if (row < 0 || !m_rerun)
        return;
    m_rerun(m_variants.at(row), m_style);
}

// The style is stored before the run, so it is kept even when no variant is selected and nothing
// runs; the next "Show Report" then uses it. A negative style changes nothing.
void ReportViewer::chooseStyle(int style)
{
    if (style < 0)
        return;
    m_style = style;
    btnFinish_Click();
}

// The printers function is called afresh at each activation and each context menu, so the list is
// as current as the function makes it. It may be empty; an empty ReportPrinters is passed then.
void ReportViewer::setRibbon(std::shared_ptr<ReportViewerRibbon> ribbon, std::function<ReportPrinters()> printers)
{
    m_ribbon = std::move(ribbon);
    m_printers = std::move(printers);
}

void ReportViewer::fillToc()
{
    m_toc->clear();
    if (!m_shown.document)
        return;
    // An entry deeper than the one before it hangs under it; a shallower one goes back up.
    QList<QTreeWidgetItem*> parents;
    for (const report::TocEntry& entry : m_shown.document->toc) {
        // parents holds the chain of open entries, one per level, and the bound stops a level from
        // skipping ahead of it. Levels 0, 1, 3, 1 give a top entry, its child, a grandchild (3 cut
        // to 2), then a second child of the top entry.
        const int level = qBound(0, entry.level, int(parents.size()));
        parents.resize(level);
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(m_toc) : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.text);
        item->setData(0, Qt::UserRole, entry.page);
        parents << item;
    }
    m_toc->expandAll();
}

// Runs on every show and resize, so a changed setting takes effect without reopening the window.
// When the read fails the table of contents is hidden.
void ReportViewer::applyTocSetting()
{
    bool shown = false;
    try {
        shown = TOCShow(m_ctx);
    } catch (const std::exception&) {
        // A setting that cannot be read leaves the pages alone.
    }
    m_toc->setVisible(shown);
}

void ReportViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchActivation();
    applyTocSetting();
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyTocSetting();
}

// Closing the viewer takes its tab off the ribbon as leaving it does.
void ReportViewer::closeEvent(QCloseEvent* event)
{
    if (m_ribbon)
        m_ribbon->deactivate();
    QWidget::closeEvent(event);
}

// The frame the viewer sits in is known only once it is shown; from then on the ribbon tab
// follows the workspace's active window.
void ReportViewer::watchActivation()
{
    // The flag keeps a second show from connecting again, which would activate the ribbon twice.
    // Without a ribbon or a workspace frame it stays false, so a later show tries again.
    if (m_watchingActivation || !m_ribbon)
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    m_watchingActivation = true;
    connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        // The signal carries null when no window is active; that also lands in the branch that
        // takes the tab off.
        if (active == sub)
            m_ribbon->activate(m_printers ? m_printers() : ReportPrinters{});
        else
            m_ribbon->deactivate();
    });
    // The window may already be active before the connection exists, and no signal would come for
    // that, so the tab is brought up here.
    if (area->activeSubWindow() == sub)
        m_ribbon->activate(m_printers ? m_printers() : ReportPrinters{});
}

void ReportViewer::showContextMenu(const QPoint& at)
{
    if (m_ribbon)
        m_ribbon->contextMenu(at, m_printers ? m_printers() : ReportPrinters{});
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            showContextMenu(mouse->globalPosition().toPoint());
            // The right-button release is consumed here and does not reach the page view; all
            // other events go on as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// m_shown is set first because fillToc and vid_rep_fill read it, and the document goes in before
// the page is chosen. The label is refreshed directly, so it does not depend on a page change
// being signalled.
void ReportViewer::setReport(const ReportShown& shown)
{
    m_shown = shown;
    setWindowTitle(TranslateWord(m_ctx, shown.caption, kForm, QStringLiteral("Caption")));
    m_view->setDocument(shown.document);
    m_view->setCurrentPage(0);
    updatePageLabel();
    fillToc();
    vid_rep_fill();
}

// The variant grid and m_variants are left as they are, so a variant can still be run from the
// pane after the document is gone.
void ReportViewer::clear()
{
    m_shown = {};
    m_view->setDocument(nullptr);
    m_toc->clear();
    updatePageLabel();
}

void ReportViewer::printReport()
{
    if (!m_shown.document)
        return;
    // The empty name selects the default printer. The result is not needed, since printShownReport
    // has already told the user about a missing printer.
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
    // The view counts pages from 0 and the label from 1: page 0 of 12 reads "1 / 12". Without
    // pages a dash is shown.
    m_page->setText(count > 0 ? QStringLiteral(" %1 / %2 ").arg(m_view->currentPage() + 1).arg(count) : QStringLiteral(" - "));
}

} // namespace orv
