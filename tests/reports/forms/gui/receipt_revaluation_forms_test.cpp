/*
 * Prints the receipt report and the revaluation act and compares the texts of named controls, then
 * whole pages, with fixed expectations. The expected sums come from the base fixture's stock plus
 * the tea that SetUp adds, so a changed price or quantity in either place moves the totals in the
 * tests. The acts are not part of SetUp: a test that needs one posts it through revaluation() and
 * then prints it by its document number. The last test replaces the dates relative to today with
 * fixed ones before it prints.
 */
#include "posting/waybills/receipt_approval.h"
#include "posting/acts/revaluation_act.h"
#include "session/global_params.h"

#include <tuple>

#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

// Report numbers as print() and ReportParams::number take them; the walk test selects the same two
// reports by the plain numbers 2 and 11.
constexpr int kReceiptReport = 2;
constexpr int kRevaluationReport = 11;

// The fixture's stock came in by approved purchase invoices two days ago (100 of each item at
// the store and at the kiosk); the store receives tea twice more, once at the same prices and
// once dearer, and once long before any report period. Two revaluation acts, approved by their
// posting, reprice the kiosk's tea and the store's milk.
class ReceiptRevaluationFormsTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both texts are looked for on the printed pages. Nothing is set here for a second person,
        // and the first test expects that control to print empty.
        setParam(QStringLiteral("prof_1_person"), 0, QStringLiteral("Director"));
        setParam(QStringLiteral("name_1_person"), 0, QStringLiteral("A. Boss"));
        // Second-currency prices are a tenth of the national ones, at the system's rate.
        setParam(QStringLiteral("current_kurs"), ParamDouble, 10.0);
        // 10 teas at 12, wholesale 6: the same price pair as the store's 100, so the report merges
        // them into one row of 110.
        receipt(QStringLiteral("P-1"), 10, 12);
        // Dearer tea, and tea long before every period the tests print, as approved invoices.
        const QDateTime past = today().addYears(-2);
        // The 5 teas at 14 differ in price and get a row of their own. The 7 at 12 share the price
        // pair of the merged row, so if the period let them in, that row would read 117 instead of
        // 110.
        for (const auto& [when, kol, price] : {std::tuple{today(), 5.0, 14.0}, std::tuple{past, 7.0, 12.0}}) {
            // The document is written with utv already 1 and its own approval date, so no posting
            // is run for it; that is how it can be dated two years back.
            const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), when}, {QStringLiteral("date_nakl"), when}});
            line(doc, m_tea, kol, price, {{QStringLiteral("cena_opt"), price / 2}, {QStringLiteral("cena_dol"), price / 10}});
        }
    }

    // A purchase invoice of tea for the store at its sale price, half of it wholesale, approved
    // by its posting.
    void receipt(const QString& number, double kol, double price)
    {
        // Created without utv: the approval is left to NaklPrihodUtv below, which is run only
        // after the line has been added.
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("doc_number"), number}, {QStringLiteral("kurs"), 10.0}});
        // Every price is derived from the sale price at rate 10. For 12 that is 6 wholesale, 1.20
        // in the second currency and 0.60 for wholesale in it.
        line(doc, m_tea, kol, price,
             {{QStringLiteral("cena_opt"), price / 2}, {QStringLiteral("cena_opt_dol"), price / 20}, {QStringLiteral("cena_dol"), price / 10},
              {QStringLiteral("cena_zak"), price / 2}, {QStringLiteral("cena_zak_dol"), price / 20}, {QStringLiteral("tara"), 0}});
        ui().clear();
        EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, false, false}); }))
            << said() << reportText().toStdString();
    }

    // A standalone revaluation act of a whole batch of the fixture, approved.
    int revaluation(int point, int item, const QString& number, double after)
    {
        // m_stock is indexed by point first and item second and gives the batch's reestr_number.
        const int reestr = m_stock[point][item];
        // The price before is read from the batch itself, not passed in, so the act always starts
        // from the stored price: 12 for the kiosk's tea, 3 for the store's milk.
        const double before = field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), reestr, QStringLiteral("cena_rozn")).toDouble();
        // Both points are the same one, since the goods stay where they are and only their price
        // changes.
        const int doc = document(DocType::Revaluation, {{QStringLiteral("point1_number"), point}, {QStringLiteral("point2_number"), point},
                                                        {QStringLiteral("doc_number"), number}, {QStringLiteral("osn"), QStringLiteral("New prices")},
                                                        {QStringLiteral("prim"), QStringLiteral("Shelf ") + number}, {QStringLiteral("rash_prih"), 1},
                                                        {QStringLiteral("kurs"), 10.0}});
        // The quantity is fixed at 100, the size of the fixture's batches. With tea going from 12
        // to 15 the printed difference is 100 x 3 = 300.00, and in the second currency 100 x 0.30
        // = 30.00.
        addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), item}, {QStringLiteral("reestr_number"), reestr},
                 {QStringLiteral("kol"), 100.0}, {QStringLiteral("cena_rozn"), before}, {QStringLiteral("cena_dol"), before / 10},
                 {QStringLiteral("cena_rozn_after"), after}, {QStringLiteral("cena_dol_after"), after / 10}});
        ui().clear();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; after a failed posting the test goes on with the document's number.
        EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("AktPerUtv"), [&] { return AktPerUtv(ctx(), doc, m_user, false); })) << said();
        return doc;
    }

    // What each named control printed, in print order.
    struct Printed {
        const char* control;
        QStringList texts;
    };
    static void expectPrinted(const report::ReportDocument& doc, std::initializer_list<Printed> expected)
    {
        // The texts are compared as one joined string, so a missing, extra or reordered text
        // fails, and the message names the control.
        for (const Printed& p : expected)
            EXPECT_EQ(joined(textsOf(doc, QLatin1String(p.control))), joined(p.texts)) << p.control;
    }
};

TEST_P(ReceiptRevaluationFormsTest, TheReceiptReportTotalsEachDepartmentUnderItsRowsAndThePeriodAtTheEnd)
{
    // The empty condition leaves the selection to the period alone.
    const report::ReportDocument& doc = print(kReceiptReport, QString());
    // Checked first, since the expected lists below hold each heading and total once, as one page
    // prints them.
    ASSERT_EQ(doc.pages.size(), 1);
    // One row an item and price pair; the receipt before the period is left out.
    expectPrinted(doc, {{"Field46", {"Kiosk", "Store"}},
                        {"tovar_name", {"Crate", "Milk", "Tea", "Crate", "Milk", "Tea", "Tea"}},
                        {"sum_kol", {"100", "100", "100", "100", "100", "110", "5"}},
                        {"c_opt", {"0.75", "1.50", "6.00", "0.75", "1.50", "6.00", "7.00"}},
                        {"sum_opt", {"75.00", "150.00", "600.00", "75.00", "150.00", "660.00", "35.00"}},
                        {"c_rozn", {"1.50", "3.00", "12.00", "1.50", "3.00", "12.00", "14.00"}},
                        {"sum_rozn", {"150.00", "300.00", "1,200.00", "150.00", "300.00", "1,320.00", "70.00"}},
                        {"Field50", {"Kiosk", "Store"}},
                        {"Field47", {"300", "315"}},
                        {"Field48", {"825.00", "920.00"}},
                        {"Field49", {"1,650.00", "1,840.00"}},
                        {"Field44", {"615"}},
                        {"Field45", {"1,745.00"}},
                        {"sum_rozn_bottom", {"3,490.00"}}});
    // The printed period runs from a year before today to a year after, which is why the receipt
    // of two years ago stays out. The dates are formatted with the context's locale, as month
    // names depend on it.
    const QLocale& locale = ctx().systemLocale();
    EXPECT_EQ(textOf(doc, QStringLiteral("StartDate")), locale.toString(today().addYears(-1).date(), QStringLiteral("dd MMMM yyyy")));
    EXPECT_EQ(textOf(doc, QStringLiteral("EndDate")), locale.toString(today().addYears(1).date(), QStringLiteral("dd MMMM yyyy")));
    EXPECT_EQ(textOf(doc, QStringLiteral("prof_1_person")), QStringLiteral("Director"));
    EXPECT_EQ(textOf(doc, QStringLiteral("name_1_person")), QStringLiteral("A. Boss"));
    EXPECT_EQ(textOf(doc, QStringLiteral("name_2_person")), QString());
}

TEST_P(ReceiptRevaluationFormsTest, EachRevaluationActTotalsItsOwnLinesAndTheBottomLineAllActs)
{
    // Tea gains 3 on each of 100 and milk 0.50 on each of 100, giving 300.00 and 50.00 for the
    // acts and 350.00 for the bottom line.
    const int tea = revaluation(m_kiosk, m_tea, QStringLiteral("R-1"), 15);
    const int milk = revaluation(m_department, m_milk, QStringLiteral("R-2"), 3.5);
    const QString both = QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(tea).arg(milk);
    const report::ReportDocument& national = print(kRevaluationReport, both, std::nullopt, false);
    expectPrinted(national, {{"Field49", {"Kiosk", "Store"}},
                             {"doc_number", {"R-1", "R-2"}},
                             {"Field2", {"New prices", "New prices"}},
                             {"Field3", {"Shelf R-1", "Shelf R-2"}},
                             {"tovar_name", {"Tea", "Milk"}},
                             {"kol", {"100", "100"}},
                             {"c_rozn", {"12.00", "3.00"}},
                             {"c_rozn_after", {"15.00", "3.50"}},
                             {"Summa", {"300.00", "50.00"}},
                             // The second act's "Total" is its own, not the sum of both acts so far.
                             {"Field44", {"100", "100"}},
                             {"Field45", {"300.00", "50.00"}},
                             {"Field46", {"200"}},
                             {"Field47", {"350.00"}}});
    // The same two acts in the second currency, at a tenth: milk goes from 0.30 to 0.35, so its
    // 100 pieces give 5.00 and both acts together 35.00.
    const report::ReportDocument& second = print(kRevaluationReport, both, std::nullopt, true);
    expectPrinted(second, {{"c_rozn", {"1.20", "0.30"}},
                           {"c_rozn_after", {"1.50", "0.35"}},
                           {"Summa", {"30.00", "5.00"}},
                           {"Field45", {"30.00", "5.00"}},
                           {"Field47", {"35.00"}}});
}

TEST_P(ReceiptRevaluationFormsTest, TheReceiptReportAndARevaluationActPrintAsTheirReviewedPages)
{
    // Fixed dates, so that the pages are the same on every day.
    db().execute(QStringLiteral("update nakl set date_utv=? where date_utv>?"), {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), today().addYears(-1)});
    // Alternate row shading is part of the reference picture, so it is switched on before either
    // page is printed.
    SetLocalParam(ctx(), QStringLiteral("AltRowReport"), true);
    // The parameters are filled by hand because print() uses a period around today, while this
    // page needs March 2026, the month the receipts were just moved to.
    ReportParams p;
    p.number = kReceiptReport;
    p.start = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    p.end = QDateTime(QDate(2026, 3, 31), QTime(23, 59));
    // Emptied so that the document taken with last() can only come from this run, and so that the
    // isEmpty check means something.
    output.shown.clear();
    ASSERT_TRUE(ReportFast(ctx(), *m_engine, p)) << said();
    ASSERT_FALSE(output.shown.isEmpty()) << said();
    expectReviewedPage(*output.shown.last().document, QStringLiteral("receipt_report"),
                       {"Receipt", "Report", "01", "March", "2026", "31", "March", "2026", "Kiosk", "Crate", "Tea", "Store", "Tea", "1,840.00",
                        "3,490.00", "Director", "A.", "Boss"});

    // The act is created after the update of all dates above, so it needs its own update before it
    // is printed; otherwise the page would not read 05 March 2026.
    const int act = revaluation(m_kiosk, m_tea, QStringLiteral("R-1"), 15);
    db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), act});
    expectReviewedPage(print(kRevaluationReport, QStringLiteral("nakl_number=%1").arg(act)), QStringLiteral("revaluation_report"),
                       {"Kiosk", "R-1", "05", "March", "2026", "New", "prices", "Tea", "100", "12.00", "15.00", "300.00", "Director"});
}

// TEST_P bodies run only when the suite is instantiated, so without this line none of the tests
// above would be executed.
ORV_ON_BOTH_ENGINES(ReceiptRevaluationFormsTest);

} // namespace
} // namespace orv::test
