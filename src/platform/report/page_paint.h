#pragma once

class QPainter;

namespace orv::report {

struct ReportDocument;

// Paints one page of a finished report with the painter, whatever its device (the screen, a
// PDF writer, a printer, an image): `scale` is the device's pixels per twip (its resolution
// over 1440, times a zoom). The page's top left corner is the painter's origin; the page is
// not filled first.
void paintPage(QPainter& painter, const ReportDocument& document, int page, double scale);

} // namespace orv::report
