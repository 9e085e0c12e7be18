#pragma once
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

// PDF pages as poppler renders them, compared with reviewed reference pages checked in beside
// the tests that print them.
namespace orv::report::test {

// Pages are compared at this resolution: enough to see every box and line, small to keep.
inline constexpr int kDpi = 40;

struct RenderedPdf {
    QList<QImage> pages;
    QStringList words;   // the text in the order the pages draw it
};

// The pages of a PDF file as poppler renders them (at `dpi` dots per inch), and its text.
inline RenderedPdf render(const QString& pdf, int dpi = kDpi)
{
    RenderedPdf out;
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    EXPECT_TRUE(ppm.waitForFinished(60000)) << "pdftoppm (poppler-utils) is needed";
    EXPECT_EQ(ppm.exitCode(), 0) << ppm.readAllStandardError().toStdString();
    QDir dir = QFileInfo(pdf).dir();
    const QStringList files = dir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        out.pages << QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    out.words = QString::fromUtf8(text.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return out;
}

// A word of a PDF page as pdftotext places it, in points from the page's top left corner.
struct WordBox {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The words of one page of a PDF (the first by default), in the order the page draws them.
inline QList<WordBox> wordBoxes(const QString& pdf, int page = 1)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                             QString::number(page), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
    QList<WordBox> out;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto m = word.globalMatch(QString::fromUtf8(text.readAllStandardOutput())); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        out << WordBox{w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(), w.captured(4).toDouble()};
    }
    return out;
}

// Two renderings match when no more than a few pixels (anti-aliasing of glyph edges) differ
// by more than a quarter of the scale.
inline ::testing::AssertionResult samePage(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << " instead of "
                                             << expected.width() << "x" << expected.height();
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            if (std::abs(qRed(a[x]) - qRed(b[x])) > 64 || std::abs(qGreen(a[x]) - qGreen(b[x])) > 64 ||
                std::abs(qBlue(a[x]) - qBlue(b[x])) > 64)
                ++differing;
    }
    const int allowed = actual.width() * actual.height() / 400;
    if (differing > allowed)
        return ::testing::AssertionFailure() << differing << " pixels differ (at most " << allowed << ")";
    return ::testing::AssertionSuccess();
}

// The reference pages sit in a folder of the source tree's tests (the report engine's by
// default).
inline QString referencePath(const QString& name, const QString& folder = QStringLiteral("platform/report/gui/references"))
{
    return QDir::cleanPath(QStringLiteral(ORV_TEST_DATA_DIR "/../") + folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Compares the page with its checked-in reference; with ORV_UPDATE_REPORT_REFERENCES set it
// writes the reference instead.
inline void expectReference(const QImage& page, const QString& name, const QString& folder = QStringLiteral("platform/report/gui/references"))
{
    const QString path = referencePath(name, folder);
    if (qEnvironmentVariableIsSet("ORV_UPDATE_REPORT_REFERENCES")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(page.save(path));
        return;
    }
    const QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << "no reference " << path.toStdString();
    EXPECT_TRUE(samePage(page, reference.convertToFormat(QImage::Format_RGB32))) << name.toStdString();
}

// Whether the words appear in this order (other words may stand between them).
inline ::testing::AssertionResult inOrder(const QStringList& words, const QStringList& expected)
{
    int at = 0;
    for (const QString& w : expected) {
        const int found = words.indexOf(w, at);
        if (found < 0)
            return ::testing::AssertionFailure() << "\"" << w.toStdString() << "\" missing after word " << at << " of: "
                                                 << words.join(QLatin1Char(' ')).toStdString();
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

} // namespace orv::report::test
