#pragma once
#include <QScrollArea>
#include <memory>

#include "platform/report/display_list.h"

namespace orv::report {

class PageCanvas;

// The bare page view of a finished report: one page at a time on a grey desk, zoomed, with
// the page turned by code (the viewer window puts its buttons, page box and table of contents
// around it). Zoom is in percent of the page's real size on the screen.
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
    // Shows the page of a table of contents entry, scrolled to where it points.
    void showTocEntry(int entry);

    double zoom() const { return m_zoom; }
    // Between 10 and 800 percent.
    void setZoom(double percent);
    void zoomIn() { setZoom(m_zoom * 1.25); }
    void zoomOut() { setZoom(m_zoom / 1.25); }
    // The zoom at which the page's width (or the whole page) fills the view.
    void fitWidth();
    void fitPage();

    // Screen pixels per twip at the current zoom.
    double scale() const;

signals:
    void currentPageChanged(int page);
    void zoomChanged(double percent);

private:
    void relayout();

    std::shared_ptr<const ReportDocument> m_document;
    PageCanvas* m_canvas;
    int m_page = 0;
    double m_zoom = 100;
};

} // namespace orv::report
