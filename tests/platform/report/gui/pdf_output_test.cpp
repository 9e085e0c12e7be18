/*
 * Lays out sample reports, writes them as PDF files and checks what poppler reads back from them.
 * Data takes one path: run() turns a report into a ReportDocument, writePdf() puts that into the
 * fixture's temporary folder, and render() gives back page images and words. Images are compared
 * with reference pages and words with an expected order, so a fault of drawing and a fault of text
 * show up apart. The tests need pdftoppm and pdftotext on the path.
 */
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
#include "platform/report/report_fixture.h"
#include "platform/report/report_style.h"
#include "platform/report/text_box.h"
#include "platform/report/sample_reports.h"
#include "platform/report/gui/pdf_pages.h"

namespace orv::report::test {
namespace {

// Executes the report once under the C locale, so number texts such as 6,787.50 don't depend on
// the machine. The handlers are passed by reference and must live until execute() returns; a null
// form means a run without handlers.
ReportDocument run(Report& report, ReportHandlers* form = nullptr)
{
    ReportRun r(report, QLocale::c());
    if (form)
        r.addHandlers(*form);
    return r.execute();
}

// Gives every test a folder of its own, removed with the fixture. render() writes its PNG files
// beside the PDF, so they go with it. It finds them by the PDF's name, which is why two PDFs in
// one test need different names.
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
    // Has to stop the test on failure, because pages.first() below needs a page. Only the first
    // page has a reference image; the second is checked through its words.
    ASSERT_EQ(out.pages.size(), 2);
    expectReference(out.pages.first(), QStringLiteral("grouped-list"));
    // inOrder() looks for each word after the place of the one before. The second "Sales by
    // client" must therefore come after "Page 1 of 2", which shows that the heading is printed
    // again on page two.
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
    // The banding is itself a set of handlers that the run calls, so it is held here until the
    // document is made.
    std::unique_ptr<StyleRowBanding> banding = applyReportStyle(*report, 2, records);
    // Without this stop a null banding would go unnoticed, since run() takes a null form as no
    // handlers at all.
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
    // One document goes down both paths, so a difference between the two files can come only from
    // the output step and not from the layout.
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
        // An unknown name must raise an error rather than fall back to some other printer. Coming
        // back from the call at all is the failure.
        printReport(doc, QStringLiteral("No Such Printer 42"));
        ADD_FAILURE() << "printed on a printer that is not there";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Msg::ReportPrinterMissing);
        EXPECT_TRUE(e.description().contains(QLatin1String("No Such Printer 42")));
    }
}

// A long list whose fields grow (and one shrinks) with their texts: every print of them takes
// the height its text needs as the one measure of a text box gives it (neededTextHeight),
// whichever way the run comes to it (texts that fit their line, that wrap, that break lines,
// with characters the font itself lacks, the same text again and again), so the rows fall on
// the pages they always have, and the PDF's pages hold those rows.
TEST_F(PdfOutput, GrowingFieldsOfALongListTakeTheHeightsTheirTextsNeedAndPrintOnTheirPages)
{
    // The row number picks the text (i % 10), and two rows of three get their number added to it.
    // The bare texts, those of rows where i % 3 is 0, come back every 30 rows: "short" alone
    // stands in rows 0, 30, 60 and so on, the empty text alone in rows 27, 57, 87.
    const QStringList texts{
        QStringLiteral("short"),
        QStringLiteral("a long text that wraps over several lines of its narrow box"),
        QStringLiteral("Длинный текст кириллицей, который переносится по словам"),
        QStringLiteral("two\nlines"),
        QStringLiteral("№ 12 → 14"),
        QStringLiteral("Unbreakablewordlongerthanitsbox"),
        QStringLiteral("   "),
        QString(),
        QStringLiteral("nearly full line"),
        QStringLiteral("1 234,50"),
    };
    QList<QVariantList> values;
    for (int i = 0; i < 240; ++i)
        values.append({QStringLiteral("#%1").arg(i), texts.at(i % texts.size()) + (i % 3 == 0 ? QString() : QStringLiteral(" %1").arg(i))});
    auto report = smallReport(std::make_shared<TableRows>(QStringList{QStringLiteral("n"), QStringLiteral("text")}, values), 6000, 9100);
    ReportSection& detail = report->section(QStringLiteral("Detail"));
    addField(detail, QStringLiteral("n"), QStringLiteral("n"), 0, 0, 500, 300);
    // Three fields show the same text under different rules: this one wraps and grows, the next
    // grows without wrapping, and the last starts at 900 twips and may only shrink.
    Field& wrapping = addField(detail, QStringLiteral("wrapping"), QStringLiteral("text"), 600, 0, 1500, 300);
    wrapping.setCanGrow(true);
    Field& unwrapped = addField(detail, QStringLiteral("unwrapped"), QStringLiteral("text"), 2200, 0, 1500, 300);
    unwrapped.setCanGrow(true);
    unwrapped.setWordWrap(false);
    Field& shrinking = addField(detail, QStringLiteral("shrinking"), QStringLiteral("text"), 3800, 0, 1600, 900);
    shrinking.setCanShrink(true);
    // The section needs the permission too, as its design height would otherwise hold the row open
    // below the shrunk field.
    detail.setCanShrink(true);

    const ReportDocument doc = run(*report);
    for (const Field* f : {&wrapping, &unwrapped, &shrinking}) {
        int prints = 0;
        for (const ReportPage& page : doc.pages)
            for (const DisplayItem* item : page.findAll(f->objectName())) {
                const double needed = neededTextHeight(item->font, item->text, f->width(), f->wordWrap());
                // f->height() is still the design height here, because a run leaves the layout's
                // sizes alone. A text needing 700 twips gives 700 in a growing field of 300 and
                // 700 in the shrinking one of 900; a text needing 1200 gives 1200 in the first and
                // 900 in the second.
                const double expected = f->canGrow() ? std::max(f->height(), needed) : (needed < f->height() ? needed : f->height());
                EXPECT_EQ(item->rect.height(), expected) << f->objectName().toStdString() << ": " << item->text.toStdString();
                ++prints;
            }
        // Keeps the loops above from passing on nothing found. It also shows that a row with an
        // empty or blank text still gets its item in the document.
        EXPECT_EQ(prints, values.size()) << f->objectName().toStdString();
    }
    // The first row of each page, as the list has always been laid out.
    QStringList firsts;
    for (const ReportPage& page : doc.pages)
        firsts << page.findAll(QStringLiteral("n")).value(0)->text;
    // Fifteen pages. The first holds rows #0 to #15 and the third #32 to #48, so pages take 16
    // rows or 17 and more or fewer, depending on which texts fall on them. A change in any
    // measured height moves these numbers.
    EXPECT_EQ(firsts.join(QLatin1Char(' ')).toStdString(), "#0 #16 #32 #49 #64 #82 #98 #114 #131 #147 #162 #180 #194 #212 #229");

    writePdf(doc, pdf(QStringLiteral("growing")));
    const RenderedPdf out = render(pdf(QStringLiteral("growing")));
    ASSERT_EQ(out.pages.size(), doc.pages.size());
    // pdftotext counts pages from 1 and the document from 0, hence p + 1 for both its first and
    // last page.
    for (int p = 0; p < doc.pages.size(); ++p) {
        QStringList drawn;
        for (const DisplayItem* item : doc.pages.at(p).findAll(QStringLiteral("n")))
            drawn << item->text;
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(p + 1), QStringLiteral("-l"),
                                                 QString::number(p + 1), pdf(QStringLiteral("growing")), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        QStringList printed;
        // None of the texts contains a '#', so the words that begin with one are exactly the row
        // numbers of column n. Wrapped words of the other fields drop out, and what is left can be
        // compared with the page's items in order.
        for (const QString& word : QString::fromUtf8(text.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (word.startsWith(QLatin1Char('#')))
                printed << word;
        EXPECT_EQ(printed, drawn) << "page " << p + 1;
    }
}

TEST_F(PdfOutput, AFileThatCannotBeWrittenIsAnErrorNamingIt)
{
    auto report = pictureSample();
    // Laying out stands outside the try block, so an error raised there is not mistaken for the
    // expected one.
    const ReportDocument doc = run(*report);
    // The folders above the file don't exist, so the file cannot be created.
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
