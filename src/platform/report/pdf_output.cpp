/*
 * Prints the finished pages of a report onto a paged device and wraps that for PDF files. writePdf
 * opens a QPdfWriter on the part file that replaceFileWhole hands it and passes it to
 * paintDocument, which sets the device's layout for each page and leaves the drawing to paintPage.
 * A false answer from paintDocument becomes a ReportOutputFailed error.
 */
#include "platform/report/pdf_output.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "lang/message_ids.h"
#include "platform/report/display_list.h"
#include "platform/report/page_paint.h"
#include "platform/report/report_error.h"
#include "platform/report/report_units.h"
#include "workstation/file_moves.h"

namespace orv::report {

namespace {

// QPageLayout swaps the sides itself for Landscape, so a wide page is given upright plus the
// orientation: 16838 by 11906 twips is passed as about 595 by 842 points, Landscape.
QPageLayout layoutOf(const QSizeF& twips)
{
    const QSizeF points = twips / kTwipsPerPoint;
    const bool landscape = points.width() > points.height();
    const QSizeF portrait = landscape ? points.transposed() : points;
    // ExactMatch keeps a size that is only close to a standard paper from being taken for it.
    const QPageSize size(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

bool paintDocument(const ReportDocument& document, QPagedPaintDevice& device)
{
    if (document.pages.isEmpty())
        return true;
    device.setPageLayout(layoutOf(document.pages.first().size));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            // A page takes the layout in force when it starts, so this comes before newPage, as
            // the first page's comes before begin.
            device.setPageLayout(layoutOf(document.pages.at(i).size));
            device.newPage();
        }
        paintPage(painter, document, i, device.logicalDpiX() / kTwipsPerInch);
    }
    return painter.end();
}

void writePdf(const ReportDocument& document, const QString& path)
{
    // Put in place whole and readable by its owner only, wherever the user saves it: a report
    // holds the books' figures, and the user shares it as they choose.
    try {
        replaceFileWhole(
            path,
            [&](const QString& part) {
                QPdfWriter writer(part);
                writer.setResolution(1200);
                writer.setTitle(document.title);
                writer.setCreator(QStringLiteral("orv3"));
                if (!paintDocument(document, writer))
                    throw engineError(Msg::ReportOutputFailed, {path, QStringLiteral("the file cannot be written")});
            },
            FileAccess::OwnerOnly);
    } catch (const Error& e) {
        // An error raised in the callback already names the path and passes unchanged; others are
        // wrapped so that callers meet one error number.
        if (e.number() == int(Msg::ReportOutputFailed))
            throw;
        throw engineError(Msg::ReportOutputFailed, {path, e.description()});
    }
}

} // namespace orv::report
