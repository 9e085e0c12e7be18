// The registers as they print: one page of each family compared with its reviewed picture.
#include <QImage>
#include <QTemporaryDir>

#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "reports/registers/inventory_books.h"

namespace orv::test {
namespace {

const QDate kPagesLastDay(2026, 3, 5);

// The books moved in time so that their last day of the period, D3, is the fifth of March 2026:
// the pages print the same dates on every day.
class RegisterPagesTest : public ReportRunOn<InventoryBooks> {
protected:
    void SetUp() override
    {
        ReportRunOn<InventoryBooks>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const int days = int(d3.daysTo(kPagesLastDay));
        const bool pg = db().engine() == Engine::PostgreSQL;
        const std::pair<const char*, const char*> columns[] = {
            {"nakl", "date_nakl"}, {"nakl", "date_utv"}, {"jrn", "date_move"}, {"jrn_opl", "date_opl"}};
        for (const auto& [table, column] : columns) {
            const QString sql = pg ? QStringLiteral("update %1 set %2=%2 + make_interval(days => ?)")
                                   : QStringLiteral("update %1 set %2=datetime(%2, ?)");
            db().execute(sql.arg(QLatin1String(table), QLatin1String(column)),
                         {pg ? QVariant(days) : QVariant(QStringLiteral("%1%2 days").arg(days < 0 ? QString() : QStringLiteral("+")).arg(days))});
        }
        d1 = d1.addDays(days);
        d3 = kPagesLastDay;
    }

    // The first page of the report over D1 to D3, as poppler renders its PDF.
    QImage firstPage(int number, int variant)
    {
        const report::ReportDocument* doc = runReport(number, variant, d1, d3);
        if (!doc)
            return {};
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("register.pdf"));
        report::writePdf(*doc, pdf);
        const report::test::RenderedPdf out = report::test::render(pdf);
        EXPECT_EQ(out.pages.size(), 1);
        return out.pages.value(0);
    }
};

// (report, variant) -> its reviewed page: the sales list on A4 portrait within its margins, the
// payments under their supplier and invoice, the cash report on its turned page, the count sheet.
TEST_P(RegisterPagesTest, EachRegisterPrintsAsItsReviewedPage)
{
    struct Case {
        const char* page;
        int number, variant;
    };
    const Case cases[] = {{"sales_list", 15, 0}, {"purchase_payments", 14, 2}, {"cash_report", 24, 2}, {"inventory_listing", 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QImage page = firstPage(c.number, c.variant);
        ASSERT_FALSE(page.isNull());
        report::test::expectReference(page, QLatin1String(c.page), QStringLiteral("reports/registers/gui/references"));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(RegisterPagesTest);

} // namespace
} // namespace orv::test
