/*
 * Renders report pages to RGB images and writes them through libtiff as the directories of one
 * file. writeReportTiff drives it: replaceFileWhole hands it a part file name, a TiffFile opens
 * that, and the pages are painted and written one at a time, so a single page image is in memory
 * at once. libtiff's error text travels through a QString that the handler fills and the writer
 * reads after closing, and a failure leaves as an exception naming the final path rather than the
 * part file.
 */
#include "reports/report_tiff.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <cstdarg>
#include <cstdio>

#include "db/error.h"
#include "platform/report/display_list.h"
#include "platform/report/page_paint.h"
#include "platform/report/report_units.h"
#include "workstation/file_moves.h"

#include <tiffio.h>

namespace orv {

namespace {

[[noreturn]] void raiseUnwritten(const QString& path, const QString& why)
{
    throw Error(ErrorNumber::Unspecified, QStringLiteral("The file \"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(path), why));
}

// libtiff's complaints are kept for the error raised, not printed on the console.
int keepTiffError(TIFF*, void* userData, const char* module, const char* format, va_list args)
{
    // vsnprintf cuts a longer message to 511 characters and always terminates it.
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    // This is the QString given to TiffFile's constructor; a later error overwrites an earlier
    // one, so the last message is the one reported.
    auto* last = static_cast<QString*>(userData);
    *last = module && *module ? QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(module), QString::fromLocal8Bit(text)) : QString::fromLocal8Bit(text);
    // A non-zero result tells libtiff the message is dealt with, so its global handler does not
    // print it as well.
    return 1;
}

// The open file and its options, closed however the writing ends.
class TiffFile {
public:
    // lastError is kept by address in the options and may be written to as late as the closing, so
    // it has to outlive this object.
    TiffFile(const QByteArray& name, QString& lastError) : m_options(TIFFOpenOptionsAlloc())
    {
        TIFFOpenOptionsSetErrorHandlerExtR(m_options, keepTiffError, &lastError);
        TIFFOpenOptionsSetWarningHandlerExtR(m_options, [](TIFF*, void*, const char*, const char*, va_list) { return 1; }, nullptr);
        m_tiff = TIFFOpenExt(name.constData(), "w", m_options);
    }
    ~TiffFile()
    {
        close();
        TIFFOpenOptionsFree(m_options);
    }
    // A copy would close the same handle and free the same options a second time.
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    TIFF* get() const { return m_tiff; }
    void close()
    {
        if (m_tiff)
            TIFFClose(m_tiff);
        // Clearing the pointer lets writeReportTiff close the file early and the destructor call
        // close() again without harm.
        m_tiff = nullptr;
    }

private:
    TIFFOpenOptions* m_options;
    TIFF* m_tiff = nullptr;
};

bool writePage(TIFF* tiff, const QImage& image, int page, int pages, int dpi, const QByteArray& title)
{
    const auto dots = static_cast<float>(dpi);
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // TIFFSetField is variadic and converts nothing, hence the explicit casts to the types libtiff
    // reads. Page numbers count from 0, so the first of three pages is stored as 0 of 3.
    TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(page), static_cast<uint16_t>(pages));
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The predictor tag belongs to the LZW codec, so it can be set only after the compression has
    // been chosen.
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, dots);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, dots);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // The default strip height is worked out from the bytes in a row, so the width, the samples
    // and the bits must already be set.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (!title.isEmpty())
        TIFFSetField(tiff, TIFFTAG_DOCUMENTNAME, title.constData());
    // Rows go one by one because QImage pads them to 4 bytes: 1654 pixels take 4962 bytes in a row
    // of 4964, and libtiff reads just the 4962. LZW strips also need the rows in order from the
    // top.
    for (int y = 0; y < image.height(); ++y)
        if (TIFFWriteScanline(tiff, const_cast<uchar*>(image.constScanLine(y)), static_cast<uint32_t>(y), 0) < 0)
            return false;
    // Ends this page's directory, so that the next page's tags start a new one.
    return TIFFWriteDirectory(tiff) != 0;
}

} // namespace

QImage reportPageImage(const report::ReportDocument& document, int page, int dpi)
{
    const double scale = dpi / report::kTwipsPerInch;
    const QSizeF twips = document.pages.at(page).size;
    // A twip is 1/1440 inch, so at 200 dpi a page 11906 twips wide becomes 1654 pixels. The
    // minimum of 1 keeps a page without extent from giving a null image.
    QImage image(qMax(1, qRound(twips.width() * scale)), qMax(1, qRound(twips.height() * scale)), QImage::Format_RGB888);
    // QImage records dots per metre: 200 dpi is 200 / 0.0254, or 7874.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds uninitialised pixels, so the paper has to be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    report::paintPage(painter, document, page, scale);
    painter.end();
    return image;
}

void writeReportTiff(const report::ReportDocument& document, const QString& path, int dpi)
{
    if (document.pages.isEmpty())
        raiseUnwritten(path, QStringLiteral("the report has no pages"));
    replaceFileWhole(
        path,
        [&](const QString& part) {
            // Declared outside the inner block because closing the file can still report an error
            // into it.
            QString lastError;
            {
                TiffFile file(QFile::encodeName(part), lastError);
                if (!file.get())
                    raiseUnwritten(path, lastError.isEmpty() ? QStringLiteral("the file cannot be made") : lastError);
                const QByteArray title = document.title.toUtf8();
                const int pages = int(document.pages.size());
                for (int p = 0; p < pages; ++p) {
                    if (!writePage(file.get(), reportPageImage(document, p, dpi), p, pages, dpi, title)) {
                        // Closing first lets an error raised by the final flush reach lastError
                        // before the message is put together.
                        file.close();
                        raiseUnwritten(path, lastError.isEmpty() ? QStringLiteral("page %1 cannot be written").arg(p + 1) : lastError);
                    }
                }
                file.close();
            }
            // Buffered data may be written as late as the closing, so a run in which each page
            // succeeded still fails here if libtiff reported an error.
            if (!lastError.isEmpty())
                raiseUnwritten(path, lastError);
        },
        FileAccess::OwnerOnly);
}

} // namespace orv
