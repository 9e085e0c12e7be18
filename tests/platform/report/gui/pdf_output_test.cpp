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
#include "platform/report/gui/pdf_pages.h"

namespace orv::report::test {
namespace {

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
