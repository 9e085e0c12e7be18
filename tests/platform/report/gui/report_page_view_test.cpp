/*
 * Shows a two-page sample document in a ReportPageView and checks zooming, page turning and
 * painting. The fixture lays the report out, hands the finished document to the view and shows it
 * before each test. Sizes are worked out from twips and the view's scale, and signals are counted
 * over the whole sequence of calls, so the order of steps in a test matters.
 */
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/report/gui/report_page_view.h"
#include "platform/report/report_units.h"
#include "platform/report/sample_reports.h"

namespace orv::report::test {
namespace {

class PageView : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto report = salesListSample();
        ReportRun run(*report, QLocale::c());
        // The document is shared with the view and outlives the report and the run, which end with
        // this method.
        auto doc = std::make_shared<ReportDocument>(run.execute());
        // An entry on level 0 that points at the second page (index 1), 1440 twips down.
        doc->toc.push_back({QStringLiteral("Second page"), 0, 1, 1440});
        m_view.resize(900, 700);
        m_view.setDocument(doc);
        m_view.show();
    }
    // The page as drawn, without the desk.
    QImage page()
    {
        const QImage shot = m_view.widget()->grab().toImage();
        const QSizeF twips = m_view.document()->pages.at(m_view.currentPage()).size;
        // The page starts 16 pixels in from the desk's corner. Its size is cut to whole pixels,
        // just as the expected widths are.
        return shot.copy(16, 16, int(twips.width() * m_view.scale()), int(twips.height() * m_view.scale()));
    }
    ReportPageView m_view;
};

TEST_F(PageView, ZoomSizesThePageAndPagesTurnWithinTheDocument)
{
    QSignalSpy zoomed(&m_view, &ReportPageView::zoomChanged);
    QSignalSpy turned(&m_view, &ReportPageView::currentPageChanged);
    // At 100 percent an inch of 1440 twips takes logicalDpiX pixels. With 96 dpi the page of 11906
    // twips is 793.7 pixels wide, taken as 793, and at 125 percent 992.
    const double perTwip = m_view.logicalDpiX() / kTwipsPerInch;
    EXPECT_NEAR(m_view.scale(), perTwip, 1e-9);
    EXPECT_EQ(page().width(), int(11906 * perTwip));

    m_view.zoomIn();
    EXPECT_DOUBLE_EQ(m_view.zoom(), 125);
    EXPECT_EQ(page().width(), int(11906 * perTwip * 1.25));
    // Far above the limit, so the zoom stops at 800.
    m_view.setZoom(5000);
    EXPECT_DOUBLE_EQ(m_view.zoom(), 800);
    m_view.fitWidth();
    EXPECT_LE(m_view.widget()->width(), m_view.viewport()->width());
    m_view.fitPage();
    EXPECT_LE(m_view.widget()->height(), m_view.viewport()->height());
    // From a whole page, fitting the width brings the vertical bar and no horizontal one.
    m_view.fitWidth();
    // Lets the pending layout events run before the scroll bars are looked at.
    QApplication::processEvents();
    EXPECT_TRUE(m_view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(m_view.horizontalScrollBar()->isVisible());
    // One signal for each call above: zoomIn, setZoom, fitWidth, fitPage and fitWidth again.
    EXPECT_EQ(zoomed.count(), 5);

    m_view.nextPage();
    m_view.nextPage();   // there is no third page
    EXPECT_EQ(m_view.currentPage(), 1);
    m_view.previousPage();
    m_view.previousPage();
    EXPECT_EQ(m_view.currentPage(), 0);
    m_view.showTocEntry(0);
    EXPECT_EQ(m_view.currentPage(), 1);
    // Forward, back and the jump to the entry. The turns past either end change nothing and send
    // no signal.
    EXPECT_EQ(turned.count(), 3);
}

TEST_F(PageView, ThePageIsPaintedWhiteWithItsTextOnTheGreyDesk)
{
    const QImage shot = m_view.widget()->grab().toImage();
    // This pixel lies in the 16-pixel margin around the page.
    EXPECT_EQ(QColor(shot.pixel(4, 4)), QColor(128, 128, 128));
    const QImage p = page();
    int white = 0;
    int dark = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const QColor c(p.pixel(x, y));
            // A comparison counts as 0 or 1, so these lines count pixels.
            white += c.lightness() > 250;
            dark += c.lightness() < 100;
        }
    EXPECT_GT(white, p.width() * p.height() / 2);
    EXPECT_GT(dark, 500);   // the list's texts and borders
}

} // namespace
} // namespace orv::report::test
