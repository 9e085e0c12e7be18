#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lang/message_ids.h"
#include "platform/report/gui/report_printing.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_style.h"
#include "platform/report/sample_reports.h"

namespace orv::report::test {
namespace {

// Pages are compared at this resolution: enough to see every box and line, small to keep.
constexpr int kDpi = 40;

struct RenderedPdf {
    QList<QImage> pages;
    QStringList words;   // the text in the order the pages draw it
};

// The pages of a PDF file as poppler renders them, and its text.
RenderedPdf render(const QString& pdf)
{
    RenderedPdf out;
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), pdf, prefix});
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

// Two renderings match when no more than a few pixels (anti-aliasing of glyph edges) differ
// by more than a quarter of the scale.
::testing::AssertionResult samePage(const QImage& actual, const QImage& expected)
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

// The reference pages sit beside this test in the source tree.
QString referencePath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(ORV_TEST_DATA_DIR "/../platform/report/gui/references/") + name + QStringLiteral(".png"));
}

// Compares the page with its checked-in reference; with ORV_UPDATE_REPORT_REFERENCES set it
// writes the reference instead.
void expectReference(const QImage& page, const QString& name)
{
    const QString path = referencePath(name);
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
::testing::AssertionResult inOrder(const QStringList& words, const QStringList& expected)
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

ReportDocument run(Report& report, ReportHandlers* form = nullptr)
{
    ReportRun r(report, QLocale::c());
    if (form)
        r.addHandlers(*form);
    return r.execute();
}

class PdfOutput : public ::testing::Test {
protected:
    QString pdf(const QString& name) { return m_dir.filePath(name + QStringLiteral(".pdf")); }
    QTemporaryDir m_dir;
};

TEST_F(PdfOutput, AGroupedListPrintsAsItsReferencePageWithItsTextsInOrder)
{
    auto report = salesListSample();
    const ReportDocument doc = run(*report);
    writePdf(doc, pdf(QStringLiteral("list")));
    const RenderedPdf out = render(pdf(QStringLiteral("list")));

    ASSERT_EQ(out.pages.size(), doc.pages.size());
    ASSERT_EQ(out.pages.size(), 2);
    expectReference(out.pages.first(), QStringLiteral("grouped-list"));
    EXPECT_TRUE(inOrder(out.words, {"Sales", "by", "client", "Item", "Qty", "Amount", "Acme", "Trading", "Ballpoint", "pen,", "blue",
                                    "Total", "for", "the", "client", "Birch", "&", "Sons", "Cedar", "Market", "Page", "1", "of", "2",
                                    "Sales", "by", "client", "Total", "for", "the", "client", "Grand", "total", "6,787.50",
                                    "Page", "2", "of", "2"}));
}

TEST_F(PdfOutput, PriceTagsWithBarcodesPrintAsTheirReferencePage)
{
    auto report = priceTagSample();
    PriceTagForm form;
    const ReportDocument doc = run(*report, &form);
    writePdf(doc, pdf(QStringLiteral("tags")));
    const RenderedPdf out = render(pdf(QStringLiteral("tags")));

    ASSERT_EQ(out.pages.size(), 1);
    expectReference(out.pages.first(), QStringLiteral("price-tags"));
    EXPECT_TRUE(inOrder(out.words, {"Goods", "item", "1", "19.99", "Goods", "item", "2", "29.99"}));
}

TEST_F(PdfOutput, PicturesMarksAndAColourStylePrintAsTheirReferencePage)
{
    auto report = pictureSample();
    StyleRecords records;
    std::unique_ptr<StyleRowBanding> banding = applyReportStyle(*report, 2, records);
    ASSERT_NE(banding, nullptr);
    const ReportDocument doc = run(*report, banding.get());
    writePdf(doc, pdf(QStringLiteral("pictures")));
    const RenderedPdf out = render(pdf(QStringLiteral("pictures")));

    ASSERT_EQ(out.pages.size(), 1);
    expectReference(out.pages.first(), QStringLiteral("pictures-and-style"));
    EXPECT_TRUE(inOrder(out.words, {"Our", "Firm", "Ltd", "12", "Market", "Street", "Item", "Paid", "First", "line", "paid", "Fourth"}));
}

TEST_F(PdfOutput, PrintingThroughThePrinterPathGivesTheSamePagesAsThePdfPath)
{
    // No printer is installed where the tests run: the printer path prints into a PDF file, as
    // a file printer does, through the same printer device and paint routine.
    auto report = salesListSample();
    const ReportDocument doc = run(*report);
    writePdf(doc, pdf(QStringLiteral("direct")));
    printReportToFile(doc, pdf(QStringLiteral("printed")));
    const RenderedPdf direct = render(pdf(QStringLiteral("direct")));
    const RenderedPdf printed = render(pdf(QStringLiteral("printed")));

    ASSERT_EQ(printed.pages.size(), direct.pages.size());
    for (int i = 0; i < direct.pages.size(); ++i)
        EXPECT_TRUE(samePage(printed.pages.at(i), direct.pages.at(i))) << "page " << i + 1;
    EXPECT_EQ(printed.words, direct.words);

    try {
        printReport(doc, QStringLiteral("No Such Printer 42"));
        ADD_FAILURE() << "printed on a printer that is not there";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Msg::ReportPrinterMissing);
        EXPECT_TRUE(e.description().contains(QLatin1String("No Such Printer 42")));
    }
}

TEST_F(PdfOutput, AFileThatCannotBeWrittenIsAnErrorNamingIt)
{
    auto report = pictureSample();
    const ReportDocument doc = run(*report);
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    try {
        writePdf(doc, path);
        ADD_FAILURE() << "written";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Msg::ReportOutputFailed);
        EXPECT_TRUE(e.description().contains(path));
    }
}

} // namespace
} // namespace orv::report::test
