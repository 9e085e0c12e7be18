#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>

#include "db/error.h"
#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_run.h"
#include "support/file_access.h"
#include "platform/report/sample_reports.h"
#include "reports/report_tiff.h"

namespace orv::report::test {
namespace {

struct TiffPage {
    QImage image;
    float xDpi = 0;
    float yDpi = 0;
    uint16_t number = 0;
    uint16_t of = 0;
};

// The pages of a TIFF file as libtiff reads them back, whatever the writer's strips and
// compression.
QList<TiffPage> readTiff(const QString& path)
{
    QList<TiffPage> pages;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tiff)
        return pages;
    do {
        uint32_t width = 0;
        uint32_t height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        QImage rgba(int(width), int(height), QImage::Format_RGBA8888);
        EXPECT_EQ(TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<uint32_t*>(rgba.bits()), ORIENTATION_TOPLEFT, 0), 1);
        TiffPage page;
        page.image = rgba.convertToFormat(QImage::Format_RGB32);
        TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &page.xDpi);
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &page.yDpi);
        TIFFGetField(tiff, TIFFTAG_PAGENUMBER, &page.number, &page.of);
        pages << page;
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return pages;
}

constexpr int kTiffTestDpi = 144;

// How far the pixel is from the nearest of the other page's pixels around the same spot: the
// largest difference of a colour channel.
int distance(const QImage& page, int x, int y, const QImage& other)
{
    const QRgb c = page.pixel(x, y);
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint at(x + dx, y + dy);
            if (!other.rect().contains(at))
                continue;
            const QRgb o = other.pixel(at);
            best = std::min(best, std::max({std::abs(qRed(c) - qRed(o)), std::abs(qGreen(c) - qGreen(o)), std::abs(qBlue(c) - qBlue(o))}));
        }
    return best;
}

// Poppler and Qt draw a line of a fraction of a pixel each their own way (one dark row against
// two grey ones) and round the page's size apart by a pixel: the pages agree when few pixels
// lack a match within a pixel of their place, looked at from either page. A missing text, a
// box moved or another page shows in thousands of pixels.
::testing::AssertionResult sameArea(const QImage& tiff, const QImage& pdf)
{
    if (std::abs(tiff.width() - pdf.width()) > 1 || std::abs(tiff.height() - pdf.height()) > 1)
        return ::testing::AssertionFailure() << "size " << tiff.width() << "x" << tiff.height() << " instead of " << pdf.width() << "x"
                                             << pdf.height();
    const QRect common(0, 0, std::min(tiff.width(), pdf.width()), std::min(tiff.height(), pdf.height()));
    const QImage a = tiff.copy(common);
    const QImage b = pdf.copy(common);
    int differing = 0;
    for (int y = 0; y < common.height(); ++y)
        for (int x = 0; x < common.width(); ++x)
            if (distance(a, x, y, b) > 128 || distance(b, x, y, a) > 128)
                ++differing;
    const int allowed = common.width() * common.height() / 2000;
    if (differing > allowed)
        return ::testing::AssertionFailure() << differing << " pixels differ (at most " << allowed << ")";
    return ::testing::AssertionSuccess();
}

TEST(ReportTiff, EveryPageIsTheDirectoryOfItsPdfPageAtTheSameResolution)
{
    auto report = salesListSample();
    ReportRun run(*report, QLocale::c());
    const ReportDocument doc = run.execute();
    ASSERT_EQ(doc.pages.size(), 2);
    QTemporaryDir dir;
    QTemporaryDir printedDir;
    const QString tiff = dir.filePath(QStringLiteral("Sales00065.tiff"));
    const QString pdf = printedDir.filePath(QStringLiteral("sales.pdf"));
    {
        // Both are their owner's only, in any folder.
        const orv::test::FolderOthersMayRead tiffFolder(dir.path());
        const orv::test::FolderOthersMayRead pdfFolder(printedDir.path());
        writeReportTiff(doc, tiff, kTiffTestDpi);
        writePdf(doc, pdf);
    }
    EXPECT_EQ(orv::test::accessOf(tiff), mode_t(0600));
    EXPECT_EQ(orv::test::accessOf(pdf), mode_t(0600));

    const QList<TiffPage> pages = readTiff(tiff);
    const RenderedPdf printed = render(pdf, kTiffTestDpi);
    ASSERT_EQ(pages.size(), 2);
    ASSERT_EQ(printed.pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(sameArea(pages.at(p).image, printed.pages.at(p))) << "page " << p + 1;
        EXPECT_EQ(pages.at(p).xDpi, float(kTiffTestDpi));
        EXPECT_EQ(pages.at(p).yDpi, float(kTiffTestDpi));
        EXPECT_EQ(pages.at(p).number, p);
        EXPECT_EQ(pages.at(p).of, 2);
    }
    EXPECT_FALSE(sameArea(pages.at(0).image, printed.pages.at(1))) << "the pages are told apart";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Sales00065.tiff")}) << "no work file is left beside the copy";
}

// A folder that cannot be written and a report without pages raise naming the file and leave
// no file, finished or not.
TEST(ReportTiff, WhatCannotBeWrittenRaisesAndLeavesNothing)
{
    auto report = salesListSample(1);
    ReportRun run(*report, QLocale::c());
    const ReportDocument doc = run.execute();
    QTemporaryDir dir;
    const QString closed = dir.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool permissionsHold = !QFileInfo(closed).isWritable();
    struct Case {
        const char* what;
        QString path;
        ReportDocument document;
    };
    QList<Case> cases{{"a missing folder", dir.filePath(QStringLiteral("missing/Sales.tiff")), doc},
                      {"a report without pages", dir.filePath(QStringLiteral("Empty.tiff")), ReportDocument{}}};
    if (permissionsHold)   // a superuser writes anywhere
        cases << Case{"a read-only folder", closed + QStringLiteral("/Sales.tiff"), doc};
    for (const Case& c : cases) {
        try {
            writeReportTiff(c.document, c.path, kTiffTestDpi);
            ADD_FAILURE() << c.what << " did not raise";
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().contains(QFileInfo(c.path).fileName())) << c.what << ": " << e.description().toStdString();
        }
    }
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(closed).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace orv::report::test
