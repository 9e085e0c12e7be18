/*
 * Draws the pages of a finished report on a scrolling desk and works out where each one lies. The
 * current page, grid and zoom decide the picture: visiblePages lists the pages shown, cellTwips
 * takes the largest of them, and scale turns twips into pixels. A change to any of these must be
 * followed by relayout, which resizes the canvas to the block and repaints it. Painting then asks
 * pageRect for the places, so the two must count desk, gaps and cells alike.
 */
#include "platform/report/gui/report_page_view.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/report/page_paint.h"
#include "platform/report/report_units.h"

namespace orv::report {

namespace {
constexpr int kDesk = 16;   // pixels of desk around the page
}

// The pages on their desk.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportPageView& view) : QWidget(&view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const ReportDocument* doc = m_view.document();
        if (!doc)
            return;
        for (const int index : m_view.visiblePages()) {
            const QRect page = m_view.pageRect(index);
            // The shadow is painted before the page, 4 pixels right and down; the canvas size
            // allows for it with its extra 4.
            p.fillRect(page.translated(4, 4), QColor(64, 64, 64));
            p.fillRect(page, Qt::white);
            p.save();
            p.translate(page.topLeft());
            // Clipping comes after the translation, so the rectangle is in the page's own pixels;
            // save and restore undo both before the next page.
            p.setClipRect(QRect(QPoint(0, 0), page.size()));
            paintPage(p, *doc, index, m_view.scale());
            p.restore();
        }
    }

private:
    ReportPageView& m_view;
};

ReportPageView::ReportPageView(QWidget* parent) : QScrollArea(parent), m_canvas(new PageCanvas(*this))
{
    setObjectName(QStringLiteral("ReportPageView"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(m_canvas);
    relayout();
}

ReportPageView::~ReportPageView() = default;

void ReportPageView::setDocument(std::shared_ptr<const ReportDocument> document)
{
    m_document = std::move(document);
    m_page = 0;
    relayout();
    emit currentPageChanged(m_page);
}

int ReportPageView::pageCount() const
{
    return m_document ? int(m_document->pages.size()) : 0;
}

void ReportPageView::setCurrentPage(int page)
{
    // With no pages the upper bound is held at 0, since clamp needs it no lower than the lower
    // bound.
    const int clamped = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (clamped == m_page)
        return;
    m_page = clamped;
    relayout();
    verticalScrollBar()->setValue(0);
    emit currentPageChanged(m_page);
}

void ReportPageView::showTocEntry(int entry)
{
    if (!m_document || entry < 0 || entry >= m_document->toc.size())
        return;
    const TocEntry& e = m_document->toc.at(entry);
    setCurrentPage(e.page);
    // This comes after setCurrentPage, which scrolls to the top when the page changes.
    verticalScrollBar()->setValue(int(e.y * scale()));
}

void ReportPageView::setZoom(double percent)
{
    const double z = std::clamp(percent, 10.0, 800.0);
    if (qFuzzyCompare(z, m_zoom))
        return;
    m_zoom = z;
    relayout();
    emit zoomChanged(m_zoom);
}

double ReportPageView::scale() const
{
    // At 100 percent on a 96 dpi screen a twip is 96 / 1440 of a pixel, so 1440 twips take 96
    // pixels.
    return m_zoom / 100.0 * logicalDpiX() / kTwipsPerInch;
}

// The block's pages across and down (fewer than asked for at the end of the report).
QSize ReportPageView::blockPages() const
{
    // Three pages shown in 2 columns give 2 across and (3 + 2 - 1) / 2 = 2 down.
    const int shown = int(visiblePages().size());
    return QSize(std::max(1, std::min(m_columns, shown)), std::max(1, (shown + m_columns - 1) / m_columns));
}

// Both fits measure the view without its scroll bars, which come and go with the zoom: the
// width fitted pages fill leaves room for the vertical bar only when they are taller than the
// view, so no horizontal bar appears. The desk between the pages keeps its pixels.
void ReportPageView::fitWidth()
{
    if (!m_document || m_document->pages.isEmpty())
        return;
    const QSizeF cell = cellTwips();
    const QSize block = blockPages();
    const double perTwip = logicalDpiX() / kTwipsPerInch;
    const QSize room = maximumViewportSize();
    // The 4 is the page shadow; two pages across need 32 + 4 + 16 = 52 pixels that do not zoom.
    const int deskAcross = 2 * kDesk + 4 + (block.width() - 1) * kDesk;
    const int deskDown = 2 * kDesk + 4 + (block.height() - 1) * kDesk;
    double available = room.width() - deskAcross;
    const double scaleByWidth = available / (block.width() * cell.width() * perTwip);
    if (block.height() * cell.height() * perTwip * scaleByWidth + deskDown > room.height())
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    setZoom(available / (block.width() * cell.width() * perTwip) * 100);
}

void ReportPageView::fitPage()
{
    if (!m_document || m_document->pages.isEmpty())
        return;
    const QSizeF cell = cellTwips();
    const QSize block = blockPages();
    const double perTwip = logicalDpiX() / kTwipsPerInch;
    const QSize room = maximumViewportSize();
    const double byWidth = (room.width() - 2 * kDesk - 4 - (block.width() - 1) * kDesk) / (block.width() * cell.width() * perTwip);
    const double byHeight = (room.height() - 2 * kDesk - 4 - (block.height() - 1) * kDesk) / (block.height() * cell.height() * perTwip);
    // The smaller scale wins so that the whole block fits both ways; setZoom still holds it
    // between 10 and 800.
    setZoom(std::min(byWidth, byHeight) * 100);
}

void ReportPageView::setPageGrid(int rows, int columns)
{
    const int r = std::clamp(rows, 1, 4);
    const int c = std::clamp(columns, 1, 4);
    if (r == m_rows && c == m_columns)
        return;
    m_rows = r;
    m_columns = c;
    relayout();
}

QList<int> ReportPageView::visiblePages() const
{
    QList<int> pages;
    // With 6 pages and a 2 by 2 grid, page 4 gives 4 and 5.
    for (int i = 0; i < m_rows * m_columns && m_page + i < pageCount(); ++i)
        pages << m_page + i;
    return pages;
}

QSizeF ReportPageView::cellTwips() const
{
    QSizeF cell;
    // expandedTo takes width and height apart, so a portrait and a landscape page of the same
    // paper share a square cell of the longer side.
    for (const int index : visiblePages())
        cell = cell.expandedTo(m_document->pages.at(index).size);
    return cell;
}

QRect ReportPageView::pageRect(int page) const
{
    const int i = page - m_page;
    if (!m_document || i < 0 || i >= m_rows * m_columns || page >= pageCount())
        return {};
    const QSizeF cell = cellTwips() * scale();
    const QSizeF size = m_document->pages.at(page).size * scale();
    // Cells are cut to whole pixels before they are multiplied, as in relayout, so the places
    // match the canvas size.
    const int left = kDesk + (i % m_columns) * (int(cell.width()) + kDesk);
    const int top = kDesk + (i / m_columns) * (int(cell.height()) + kDesk);
    return QRect(left, top, int(size.width()), int(size.height()));
}

void ReportPageView::relayout()
{
    QSize needed(0, 0);
    if (m_document && !m_document->pages.isEmpty()) {
        const QSizeF cell = cellTwips() * scale();
        const QSize block = blockPages();
        needed = QSize(block.width() * int(cell.width()) + (block.width() - 1) * kDesk, block.height() * int(cell.height()) + (block.height() - 1) * kDesk);
    }
    m_canvas->resize(needed.width() + 2 * kDesk + 4, needed.height() + 2 * kDesk + 4);
    m_canvas->update();
}

} // namespace orv::report
