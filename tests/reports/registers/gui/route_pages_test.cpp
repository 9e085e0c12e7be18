// The route reports as they come out on paper: one variant of each written to PDF and compared
// with its reviewed page.
#include <QTemporaryDir>

#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "reports/registers/route_books.h"

namespace orv::test {
namespace {

// Runs one route report at a time through ReportEngine into a recorder instead of a viewer, writes
// the recorded document to PDF and judges the rendered result twice: the page against a stored
// reference, and its words in their expected order. SetUp must fix the dates of the sales and
// waybills before a report runs, because expectPage asks for 1 to 5 March 2026 and the printed
// dates have to match the reference. The tests differ only in report number, variant, reference
// name and words.
class RoutePagesTest : public RouteBooks {
protected:
    void SetUp() override
    {
        RouteBooks::SetUp();
        // A return inside the base SetUp ends only that function, so without this check the
        // updates would run on books that were never filled.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Fixed dates, so that the pages are the same on every day.
        const QList<std::pair<int, QDate>> dates{{1, {2026, 3, 2}}, {2, {2026, 3, 2}}, {3, {2026, 3, 3}},
                                                 {4, {2026, 3, 4}}, {5, {2026, 3, 3}}, {6, {2026, 3, 4}}};
        for (const auto& [n, date] : dates)
            db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {QDateTime(date, QTime(10, 0)), sale(n)});
        // There is no where clause: every waybill moves to 4 March, the date the goods page looks
        // for as 04-Mar-2026.
        db().execute(QStringLiteral("update route_list set date_utv=?"), {QDateTime(QDate(2026, 3, 4), QTime(0, 0))});
        db().execute(QStringLiteral("update nakl set fiscal_document=1 where nakl_number=?"), {sale(4)});
    }
    void expectPage(int number, int variant, const QString& name, const QStringList& words)
    {
        RecordedRun output;
        ReportEngine engine(ctx(), output);
        ReportParams p;
        p.number = number;
        p.variant = variant;
        p.start = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        p.end = QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59));
        // Report 43 is narrowed to the single waybill m_w1; the other reports get an empty
        // condition and rely on the period alone.
        p.addSql = number == 43 ? QStringLiteral("route_list_number=%1").arg(m_w1) : QString();
        engine.ReportOnAir(p);
        // Stops before first() is called on an empty list, and prints the first message as the
        // likely reason.
        ASSERT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        report::writePdf(*output.shown.first().document, pdf);
        const report::test::RenderedPdf out = report::test::render(pdf);
        // A second page fails here, since only the first is compared with the reference.
        ASSERT_EQ(out.pages.size(), 1);
        report::test::expectReference(out.pages.first(), name, QStringLiteral("reports/registers/gui/references"));
        EXPECT_TRUE(report::test::inOrder(out.words, words));
    }
};

TEST_P(RoutePagesTest, TheRouteSheetWithLicencesAndContractsPrintsAsItsReviewedPage)
{
    expectPage(45, 1, QStringLiteral("route_sheet_full"),
               {"North", "1", "High", "Street", "Alpha", "4.5", "L-1", "31.01.2027", "C-7", "Beta", "2.25", "6.75", "South", "Delta", "7"});
}

TEST_P(RoutePagesTest, TheRouteWaybillPrintsAsItsReviewedPage)
{
    expectPage(42, 0, QStringLiteral("route_waybill"),
               {"North", "Volvo", "AB", "123", "Ivan", "Petrov", "Order", "7", "S-3", "Alpha", "20.00", "S-4", "Yes", "S-6", "Shop", "12.00", "South", "S-2", "Delta"});
}

TEST_P(RoutePagesTest, TheWaybillsGoodsByLocationPrintAsTheirReviewedPage)
{
    expectPage(43, 1, QStringLiteral("route_waybill_goods_by_location"),
               {"Shop", "2", "North", "Order", "7", "04-Mar-2026", "Biscuits", "Store", "Tea", "2", "Biscuits", "3", "8", "Storekeeper"});
}

TEST_P(RoutePagesTest, TheAgentsRoutePaymentsPrintAsTheirReviewedPage)
{
    expectPage(46, 0, QStringLiteral("route_agent_payments"),
               {"Agent", "Smith", "North", "Alpha", "40.00", "S-1", "60.00", "20.00", "S-3", "Beta", "S-4", "168.00", "88.00"});
}

ORV_ON_BOTH_ENGINES(RoutePagesTest);

} // namespace
} // namespace orv::test
