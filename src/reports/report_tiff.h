#pragma once
#include <QImage>
#include <QString>

namespace orv {

namespace report {
struct ReportDocument;
}

// The resolution of the TIFF copies of reports the viewer writes: sharp enough to read small
// print, small enough for a long report.
inline constexpr int kReportTiffDpi = 200;

// A page as an image at that resolution: the report painted on white, the page's own size.
QImage reportPageImage(const report::ReportDocument& document, int page, int dpi);

// Every page of the report in one multi-page TIFF file, a page a directory (RGB, LZW-compressed
// strips, the resolution recorded). Written beside `path` and put in place only when whole;
// raises naming the file when it cannot be written or the report has no pages, and leaves
// nothing behind.
void writeReportTiff(const report::ReportDocument& document, const QString& path, int dpi = kReportTiffDpi);

} // namespace orv
