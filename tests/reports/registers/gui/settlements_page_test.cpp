// The settlements register as printed: a document type too long for its column wraps inside a
// taller row, and the line under it starts below it.
#include <QTemporaryDir>

#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "reports/registers/turnover_books.h"

namespace orv::test {
namespace {

constexpr int kSettlementReport = 17;

class SettlementsPage : public RegisterBooks {
protected:
    const report::ReportDocument& run()
    {
        engine = std::make_unique<ReportEngine>(ctx(), output);
        ReportParams p;
        p.number = kSettlementReport;
        p.start = QDateTime(d2, QTime(0, 0));
        p.end = endOf(d3);
        engine->ReportOnAir(p);
        EXPECT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        static report::ReportDocument none;
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }
    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// Partner's payment order: "Payment Order" does not fit its column, so the row is two lines
// high, the other texts of the row as high as the row, and Partner's subtotal line prints below the
// second line of the type.
TEST_P(SettlementsPage, AWrappedDocumentTypeMakesItsRowTallerAndTheNextLineStartsBelowIt)
{
    const report::ReportDocument& doc = run();
    ASSERT_FALSE(doc.pages.isEmpty());
    const report::DisplayItem* type = nullptr;
    const report::DisplayItem* debt = nullptr;
    for (const report::DisplayItem& item : doc.pages.first().items)
        if (item.control == QLatin1String("NaklTypeCaption") && item.text == QLatin1String("Payment Order"))
            type = &item;
    for (const report::DisplayItem& item : doc.pages.first().items)
        if (type && item.control == QLatin1String("Field4") && item.rect.top() == type->rect.top())
            debt = &item;
    ASSERT_TRUE(type && debt);
    // One line of the row is 255 twips high as laid out.
    EXPECT_GT(type->rect.height(), 1.5 * 255) << "the row did not grow to two lines";
    // The row fit: the other texts as high as the row less one screen pixel.
    EXPECT_GE(debt->rect.height(), type->rect.height() - 15) << "the row's other texts did not take the row's height";

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("settlements.pdf"));
    report::writePdf(doc, pdf);
    const QList<report::test::WordBox> words = report::test::wordBoxes(pdf);
    qsizetype at = -1;
    for (qsizetype i = 0; i + 1 < words.size() && at < 0; ++i)
        if (words.at(i).text == QLatin1String("Payment") && words.at(i + 1).text == QLatin1String("Order"))
            at = i;
    ASSERT_GE(at, 0) << "no Payment Order on the page";
    const report::test::WordBox& payment = words.at(at);
    const report::test::WordBox& order = words.at(at + 1);
    EXPECT_GT(order.top, payment.bottom - 1) << "the type did not wrap to a second line";
    // The subtotal under Partner's row: the first 50.00 printed lower than the row's first line.
    const report::test::WordBox* subtotal = nullptr;
    for (const report::test::WordBox& w : words)
        if (w.text == QLatin1String("50.00") && w.top > payment.bottom)
            subtotal = subtotal ? subtotal : &w;
    ASSERT_TRUE(subtotal) << "no subtotal under the payment order";
    EXPECT_GE(subtotal->top, order.bottom) << "the subtotal line runs over the wrapped type";
}

ORV_ON_BOTH_ENGINES(SettlementsPage);

} // namespace
} // namespace orv::test
