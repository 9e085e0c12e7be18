#pragma once
#include <QScrollArea>
#include <memory>

#include "platform/report/display_list.h"

namespace orv::report {

class PageCanvas;

// The bare page view of a finished report on a grey desk, zoomed, with the page turned by code
// (the viewer window puts its buttons, page box and table of contents around it). It shows one
// page, or a block of pages in rows and columns that starts at the current page (two side by
// side, four in two rows). Zoom is in percent of the page's real size on the screen.
class ReportPageView : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    ~ReportPageView() override;

    void setDocument(std::shared_ptr<const ReportDocument> document);
    const ReportDocument* document() const { return m_document.get(); }
    int pageCount() const;

    // The page shown, from 0.
    int currentPage() const { return m_page; }
    void setCurrentPage(int page);
    void nextPage() { setCurrentPage(m_page + 1); }
    void previousPage() { setCurrentPage(m_page - 1); }
    // The block of pages shown from the current page on: 1 by 1 is one page at a time.
    void setPageGrid(int rows, int columns);
    int pageRows() const { return m_rows; }
    int pageColumns() const { return m_columns; }
    // The pages on the desk now: the current one and those after it that the block holds.
    QList<int> visiblePages() const;
    // Where a shown page lies on the desk, in pixels; an empty rectangle for a page not shown.
    QRect pageRect(int page) const;

    // Shows the page of a table of contents entry, scrolled to where it points.
    void showTocEntry(int entry);

    double zoom() const { return m_zoom; }
    // Between 10 and 800 percent.
    void setZoom(double percent);
    void zoomIn() { setZoom(m_zoom * 1.25); }
    void zoomOut() { setZoom(m_zoom / 1.25); }
    // The zoom at which the width of the pages shown (or the whole block) fills the view.
    void fitWidth();
    void fitPage();

    // Screen pixels per twip at the current zoom.
    double scale() const;

signals:
    void currentPageChanged(int page);
    void zoomChanged(double percent);

private:
    void relayout();
    // The size of one cell of the block, in twips: the largest page it shows.
    QSizeF cellTwips() const;
    QSize blockPages() const;

    std::shared_ptr<const ReportDocument> m_document;
    PageCanvas* m_canvas;
    int m_page = 0;
    int m_rows = 1;
    int m_columns = 1;
    double m_zoom = 100;
};

} // namespace orv::report
