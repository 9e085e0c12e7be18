/*
 * Runs built-in reports through a real ReportEngine whose output is a recording stub, then checks
 * what reached it. One test compares the caption handed to the output with a table of expected
 * titles; the other reads back the SQL file the engine names and looks for the period's dates in
 * it. Both build their parameters with the same helper, so all runs cover March 2026. The context
 * must be set up before the engine is built, and a report runs before its caption or SQL is read.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "db/connection.h"
#include "reports/report_on_air.h"
#include "support/main_schema_fixture.h"
#include "workstation/context.h"

namespace orv::test {
namespace {

// Stands in for the viewer and printer: each show is kept in order for the test to read, while
// print claims success and does nothing.
struct TitleOutput : ReportOutput {
    QList<ReportShown> shown;
    void show(const ReportShown& s) override { shown << s; }
    bool print(const report::ReportDocument&, const QString&) override { return true; }
    void compareRests(const SqlStatement&, int) override {}
};

class BuiltInReportTitles : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // The base set-up can skip or fail without throwing, so control still returns here. The
        // engine then stays null, which does no harm because googletest doesn't run the test body
        // in either case.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }
    // The variant listed for the report, as the viewer's variant list offers it.
    void listVariant(int report, int variant)
    {
        Connection& reports = ctx().local(LocalDatabase::Reports);
        Cursor q = reports.query(QStringLiteral("select count(*) from report_call where report_number=? and vid_rep=?"), {report, variant});
        // A count(*) query yields one row even when nothing matches, so the result of next needs
        // no check.
        q.next();
        // Inserting only when the pair is absent keeps an existing row and its name, and avoids a
        // second row for the same variant.
        if (q.value(0).toInt() == 0)
            reports.execute(QStringLiteral("insert into report_call (report_number, vid_rep, rep_vid_name, user_report) values (?, ?, 'v', 0)"),
                            {report, variant});
    }
    ReportParams params(int report, int variant)
    {
        ReportParams p;
        p.number = report;
        p.variant = variant;
        p.start = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        // The last day is given as 31 March at midnight; the period test relies on this value when
        // it expects 30 March.
        p.end = QDateTime(QDate(2026, 3, 31), QTime(0, 0));
        return p;
    }
    QString repSql() const
    {
        QFile f(engine->repSqlPath());
        // A file that can't be opened gives an empty string, so the caller's search for text in it
        // fails instead of crashing.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Declared before the engine, which is given this object, so it is destroyed after the engine.
    TitleOutput output;
    std::unique_ptr<ReportEngine> engine;
};

// The viewer's caption is the layout's own title: the same text for every variant printed in
// that layout.
TEST_P(BuiltInReportTitles, TheViewerCaptionIsTheTitleOfTheLayoutThatPrints)
{
    struct Case {
        int report;
        int variant;
        const char* title;
    };
    // Variants of one report may share a title or have their own: report 5 expects "SI Report" for
    // 0 and 9, but other titles for 6 and 13.
    const Case cases[] = {
        {2, 0, "Receipt Report"},
        {3, 0, "PI Report"},
        {4, 0, "GTN Report"},
        {5, 0, "SI Report"},
        {5, 6, "Товаро-транспортная накладная"},
        {5, 9, "SI Report"},
        {5, 13, "Торг-12"},
        {6, 0, "Inventory Account"},
        {7, 0, "Inventory Report"},
        {8, 2, "Inventory Listing (Control Edition)"},
        {8, 5, "Inventory Listing (Control Edition)"},
        {11, 0, "Revaluation"},
        {13, 0, "GTN_List"},
        {14, 0, "PI_List"},
        {14, 2, "ReestrNaklOpl"},
        {14, 3, "ReestrNaklOplExpire"},
        {15, 0, "SI List"},
        {15, 4, "SI List"},
        {15, 5, "SI List"},
        {17, 0, "Settlements by Supplier"},
        {22, 0, "Price List"},
        {24, 1, "CashReportByDate"},
        {24, 2, "Cash Report"},
        {24, 5, "Cash Report by Date"},
        {26, 0, "Pay-in Slip"},
        {27, 0, "Pay Out Slip"},
        {28, 0, "Cash Transfer Slip"},
        {31, 0, "Invoice"},
        {34, 0, "Price Shield"},
        {34, 1, "Price Shield"},
        {36, 0, "Pay Order"},
        {38, 0, "Client Debt List"},
        {38, 1, "Client Debt List"},
        {38, 6, "Client Debt List Extended"},
        {40, 0, "Bar Code Report"},
        {40, 1, "Bar Code"},
        {53, 1, "Bar Code"},
        {41, 0, "Shop Slip 80mm"},
        {42, 0, "Route List Report"},
        {43, 0, "Route List Goods Report"},
        {45, 0, "Route Report"},
        {46, 0, "RouteOplReport"},
        {48, 0, "Route Points for Agent List"},
        {49, 0, "Expired Certificates"},
        {51, 0, "Rotating-Balance Statements"},
        {52, 0, "Accompanying Goods Items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "report " << c.report << " variant " << c.variant);
        listVariant(c.report, c.variant);
        // The stub only appends, so without this the second case would find two entries and fail
        // the size check below.
        output.shown.clear();
        ui().clear();
        // A failed run ends the whole loop, whereas a wrong caption below is only recorded and the
        // remaining cases still run.
        ASSERT_TRUE(engine->ReportOnAir(params(c.report, c.variant))) << ui().messages.value(0).text.toStdString();
        ASSERT_EQ(output.shown.size(), 1);
        EXPECT_EQ(output.shown[0].caption.toStdString(), std::string(c.title));
    }
}

// The payments of a route waybill and the clients of an agent take their period up to the day
// before the end date the wizard shows.
TEST_P(BuiltInReportTitles, RouteAndAgentReportsEndTheirPeriodADayEarlier)
{
    Connection& reports = ctx().local(LocalDatabase::Reports);
    for (int report : {46, 48}) {
        SCOPED_TRACE(report);
        Cursor q = reports.query(QStringLiteral("select sql_instruction from reports where report_number=?"), {report});
        ASSERT_TRUE(q.next());
        // The added condition puts both date placeholders into the generated SQL, where the dates
        // can be read. It begins with "and", so the stored instruction has to end inside a
        // condition.
        const QString dated = q.value(0).toString().trimmed() + QStringLiteral(" and @start_date@<=@end_date@");
        reports.execute(QStringLiteral("update reports set sql_instruction=? where report_number=?"), {dated, report});
        const ReportParams p = params(report, 0);
        ASSERT_TRUE(engine->ReportOnAir(p)) << ui().messages.value(0).text.toStdString();
        const QString sql = repSql();
        // With the dates from params, the text sought is the literal for 1 March, "<=", and the
        // literal for 30 March, one day before the end passed in.
        EXPECT_TRUE(sql.contains(Connection::sqlDateLiteral(p.start) + QStringLiteral("<=") + Connection::sqlDateLiteral(p.end.addDays(-1))))
            << sql.toStdString();
    }
}

} // namespace

// Tests written with TEST_P run only for a suite that is instantiated with parameters.
ORV_ON_BOTH_ENGINES(BuiltInReportTitles);

} // namespace orv::test
