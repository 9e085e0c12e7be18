/*
 * Checks the cash report, number 24, and the balance query for cash in two ways. The first test
 * runs the report by variant, period and location and compares rows, column totals, balances and
 * currency captions with literals. The second runs no report: it sets RestKassaSQL, which learns
 * the cash point from the stored filter, against RestKassa, which gets it as a number. Both choose
 * the cash point through onlyAt, which has to come before the run or query it is meant for.
 */
#include <gtest/gtest.h>

#include "common/money/cash_rests.h"
#include "platform/report/value_format.h"
#include "reports/registers/register_books.h"
#include "reports/report_filter_store.h"
#include "reports/rest_kassa_sql.h"

namespace orv::test {
namespace {

constexpr int kCashReport = 24;
// The order matters, as texts returns values in the order of these names: the opening balance in
// the national and the second currency, then the closing one likewise.
const QStringList kBalances{QStringLiteral("start_cash"), QStringLiteral("start_cash_dol"), QStringLiteral("end_cash"), QStringLiteral("end_cash_dol")};
const QStringList kTotals{QStringLiteral("credit_sum"), QStringLiteral("credit_sum_dol"), QStringLiteral("debt_sum"), QStringLiteral("debt_sum_dol")};
// Appended to the columns of each case, so the last four cells of a row are receipt and payment,
// each in both currencies: 70.00||| is a receipt in the national one.
const QStringList kAmounts{QStringLiteral("s_prih"), QStringLiteral("s_prih_dol"), QStringLiteral("s_rash"), QStringLiteral("s_rash_dol")};

class CashReportRun : public ReportRunOn<RegisterBooks> {
protected:
    const report::ReportDocument* run(int variant, const QDate& from, const QDate& to) { return runReport(kCashReport, variant, from, to); }
    // An empty name leaves the filter empty, which stands for every cash point. The choice stays
    // in the store after the call, so a later run is narrowed by it until the next call.
    void onlyAt(const QString& location)
    {
        ReportFilterStore store(ctx().local(LocalDatabase::Filter));
        store.emptyCurrent();
        if (!location.isEmpty())
            store.addCurrent({int(FilterKind::Location), location, 0});
    }
    static QStringList texts(const report::ReportDocument& doc, const QStringList& controls)
    {
        // The map is sorted by control name, so the values are picked out again in the caller's
        // order. A control that did not print gives an empty string and keeps the others in place.
        const QMap<QString, QString> t = controlTexts(doc, controls);
        QStringList out;
        for (const QString& c : controls)
            out << t.value(c);
        return out;
    }
};

// (variant, period, location) -> the rows (nil amounts blank), the column totals and the four
// balances, as worked out beside the books.
TEST_P(CashReportRun, RowsTotalsAndBalancesByVariantPeriodAndLocation)
{
    const QString dayTwo = d2.toString(QStringLiteral("dd.MM.yyyy"));
    const QString dayThree = d3.toString(QStringLiteral("dd.MM.yyyy"));
    const QStringList full{QStringLiteral("Field1"), QStringLiteral("Field2"), QStringLiteral("Field3"), QStringLiteral("Field4"), QStringLiteral("Field5")};
    // The brief variant is compared without the date, the cash point and the other side.
    const QStringList brief{QStringLiteral("Field4"), QStringLiteral("Field5")};
    struct Case {
        const char* what;
        int variant;
        QDate from, to;
        QString location;
        QStringList columns;
        QStringList rows;
        QStringList totals;
        QStringList balances;
    };
    // For all cash points the balance goes 10.00 + 85.00 - 65.00 = 30.00. The transfer of 15.00 is
    // in both totals and cancels there, but not for Store alone: 10.00 + 70.00 - 65.00 = 15.00.
    // Variants 3 and 4 total only the rows they list while their balances take in the other
    // movements too, so opening balance and totals need not add up to the closing one. Nil amounts
    // are blank in the rows but 0.00 in the totals.
    const QList<Case> cases{
        {"every cash point over the period", 2, d2, d3, QString(), full,
         {dayTwo + QStringLiteral("|Store|Alpha|Goods|Pay-In Slip|70.00|||"), dayThree + QStringLiteral("|Shop 2|Beta|Goods|Pay-In Slip||0.50||"),
          dayThree + QStringLiteral("|Store|Partner|Goods|Payment Order|||50.00|"),
          dayThree + QStringLiteral("|Store|Shop 2|Goods|Cash Transfer (Issue)|||15.00|"),
          dayThree + QStringLiteral("|Shop 2|Store|Goods|Cash Transfer (Receipt)|15.00|||")},
         {QStringLiteral("85.00"), QStringLiteral("0.50"), QStringLiteral("65.00"), QStringLiteral("0.00")},
         {QStringLiteral("10.00"), QStringLiteral("0.00"), QStringLiteral("30.00"), QStringLiteral("0.50")}},
        {"the receipts only: the balances stay those of the cash", 3, d2, d3, QString(), full,
         {dayTwo + QStringLiteral("|Store|Alpha|Goods|Pay-In Slip|70.00|||"), dayThree + QStringLiteral("|Shop 2|Beta|Goods|Pay-In Slip||0.50||"),
          dayThree + QStringLiteral("|Shop 2|Store|Goods|Cash Transfer (Receipt)|15.00|||")},
         {QStringLiteral("85.00"), QStringLiteral("0.50"), QStringLiteral("0.00"), QStringLiteral("0.00")},
         {QStringLiteral("10.00"), QStringLiteral("0.00"), QStringLiteral("30.00"), QStringLiteral("0.50")}},
        {"the payments only, one cash point", 4, d2, d3, QStringLiteral("Store"), full,
         {dayThree + QStringLiteral("|Store|Partner|Goods|Payment Order|||50.00|"),
          dayThree + QStringLiteral("|Store|Shop 2|Goods|Cash Transfer (Issue)|||15.00|")},
         {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("65.00"), QStringLiteral("0.00")},
         {QStringLiteral("10.00"), QStringLiteral("0.00"), QStringLiteral("15.00"), QStringLiteral("0.00")}},
        {"one cash point, brief", 5, d2, d3, QStringLiteral("Store"), brief,
         {QStringLiteral("Goods|Pay-In Slip|70.00|||"), QStringLiteral("Goods|Payment Order|||50.00|"), QStringLiteral("Goods|Cash Transfer (Issue)|||15.00|")},
         {QStringLiteral("70.00"), QStringLiteral("0.00"), QStringLiteral("65.00"), QStringLiteral("0.00")},
         {QStringLiteral("10.00"), QStringLiteral("0.00"), QStringLiteral("15.00"), QStringLiteral("0.00")}},
        {"the receiving cash point, by date", 1, d2, d3, QStringLiteral("Shop 2"), full,
         {dayThree + QStringLiteral("|Shop 2|Beta|Goods|Pay-In Slip||0.50||"), dayThree + QStringLiteral("|Shop 2|Store|Goods|Cash Transfer (Receipt)|15.00|||")},
         {QStringLiteral("15.00"), QStringLiteral("0.50"), QStringLiteral("0.00"), QStringLiteral("0.00")},
         {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("15.00"), QStringLiteral("0.50")}},
        {"one day", 1, d2, d2, QString(), full, {dayTwo + QStringLiteral("|Store|Alpha|Goods|Pay-In Slip|70.00|||")},
         {QStringLiteral("70.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")},
         {QStringLiteral("10.00"), QStringLiteral("0.00"), QStringLiteral("80.00"), QStringLiteral("0.00")}},
        {"no movements: the header, the balances and the footer", 2, d3.addDays(1), d3.addDays(1), QString(), full, {},
         {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")},
         {QStringLiteral("30.00"), QStringLiteral("0.50"), QStringLiteral("30.00"), QStringLiteral("0.50")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onlyAt(c.location);
        const report::ReportDocument* doc = run(c.variant, c.from, c.to);
        // Fatal, because the checks that follow dereference the document.
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(detailRows(*doc, c.columns + kAmounts), c.rows);
        EXPECT_EQ(texts(*doc, kTotals), c.totals);
        EXPECT_EQ(texts(*doc, kBalances), c.balances);
        // The national currency as Settings names it while none is stored, and the second one.
        EXPECT_EQ(texts(*doc, {QStringLiteral("money_caption1"), QStringLiteral("USD_caption1")}),
                  (QStringList{QStringLiteral("rub."), QStringLiteral("USD")}));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// The balance query under a department filter agrees with the filed cash rests of that cash
// point, on the days with documents and between them, in both currencies.
TEST_P(CashReportRun, BalancesAgreeWithTheFiledCashRests)
{
    // Name and number must mean the same cash point, since one side is filtered by the name and
    // the other takes the number. The empty name goes with 0, which stands for all of them
    // together.
    const QList<std::pair<QString, int>> points{{QString(), 0}, {QStringLiteral("Store"), m_department}, {QStringLiteral("Shop 2"), m_shop2}};
    for (const auto& [name, point] : points) {
        onlyAt(name);
        // With the day before d1 and the days after d3, 3 points, 6 dates and 2 currencies make 36
        // comparisons.
        for (const QDate& date : {d1.addDays(-1), d1, d2, d2.addDays(1), d3, d3.addDays(3)})
            for (bool second : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(name, date.toString(Qt::ISODate)).arg(second).toStdString());
                // The two sides may add the same amounts in a different order, so the comparison
                // allows the few units in the last place that EXPECT_DOUBLE_EQ grants.
                EXPECT_DOUBLE_EQ(RestKassaSQL(ctx(), endOf(date), second), RestKassa(ctx(), point, endOf(date), second, false));
            }
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(CashReportRun);

} // namespace
} // namespace orv::test
