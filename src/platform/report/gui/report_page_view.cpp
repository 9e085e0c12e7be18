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

// The page on its desk.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportPageView& view) : QWidget(&view), m_view(view) {}

    QSize pageSize() const
    {
        const ReportDocument* doc = m_view.document();
        if (!doc || doc->pages.isEmpty())
            return QSize(0, 0);
        const QSizeF twips = doc->pages.at(m_view.currentPage()).size;
        return QSize(int(twips.width() * m_view.scale()), int(twips.height() * m_view.scale()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const ReportDocument* doc = m_view.document();
        if (!doc || doc->pages.isEmpty())
            return;
        const QRect page(QPoint(kDesk, kDesk), pageSize());
        p.fillRect(page.translated(4, 4), QColor(64, 64, 64));
        p.fillRect(page, Qt::white);
        p.translate(page.topLeft());
        paintPage(p, *doc, m_view.currentPage(), m_view.scale());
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
    return m_zoom / 100.0 * logicalDpiX() / kTwipsPerInch;
}

// Both fits measure the view without its scroll bars, which come and go with the zoom: the
// width a fitted page fills leaves room for the vertical bar only when the page is taller
// than the view, so no horizontal bar appears.
void ReportPageView::fitWidth()
{
    if (!m_document || m_document->pages.isEmpty())
        return;
    const QSizeF twips = m_document->pages.at(m_page).size;
    const double perTwip = logicalDpiX() / kTwipsPerInch;
    const QSize room = maximumViewportSize();
    double available = room.width() - 2 * kDesk - 4;
    if (twips.height() * perTwip * (available / (twips.width() * perTwip)) + 2 * kDesk + 4 > room.height())
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    setZoom(available / (twips.width() * perTwip) * 100);
}

void ReportPageView::fitPage()
{
    if (!m_document || m_document->pages.isEmpty())
        return;
    const QSizeF twips = m_document->pages.at(m_page).size;
    const double perTwip = logicalDpiX() / kTwipsPerInch;
    const QSize room = maximumViewportSize();
    const double byWidth = (room.width() - 2 * kDesk - 4) / (twips.width() * perTwip);
    const double byHeight = (room.height() - 2 * kDesk - 4) / (twips.height() * perTwip);
    setZoom(std::min(byWidth, byHeight) * 100);
}

void ReportPageView::relayout()
{
    const QSize page = m_canvas->pageSize();
    m_canvas->resize(page.width() + 2 * kDesk + 4, page.height() + 2 * kDesk + 4);
    m_canvas->update();
}

} // namespace orv::report
