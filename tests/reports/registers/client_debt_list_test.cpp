/*
 * Runs the debt list through the report engine and compares the printed text with expected rows
 * and totals. The fixture gives the engine a recording output, and run() fills the parameters,
 * starts the report and hands back the one document recorded. The first test holds fixed figures
 * worked out by hand, the second rebuilds the same rows from the balance functions, and the third
 * looks at colours, status texts and progress. Filters and workstation settings are stored outside
 * the parameters, so a test must set them before it calls run().
 */
#include <gtest/gtest.h>

#include "common/partners/partner_balances.h"
#include "platform/report/value_format.h"
#include "reports/registers/list_report_frame.h"
#include "reports/report_filter_store.h"
#include "support/main_schema_fixture.h"
#include "reports/registers/register_books.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// The order here is the order of the cells in an expected row: name, opening balance, receipts,
// issues, closing balance.
const QStringList kRowControls{QStringLiteral("fld_client_name"), QStringLiteral("fld_StartSum"), QStringLiteral("fld_SumPost"),
                               QStringLiteral("fld_SumRash"), QStringLiteral("fld_EndSum")};
// Footers are compared by position, so this order must match the footer lists in the cases.
const QStringList kFooter{QStringLiteral("SumStartSum"), QStringLiteral("SumSumPost"),   QStringLiteral("SumSumRash"),
                          QStringLiteral("SumEndSum"),   QStringLiteral("SumSaldoDebt"), QStringLiteral("SumSaldoCredit")};
constexpr int kDebtList = 38;

class ClientDebtListRun : public RegisterBooks {
protected:
    void SetUp() override
    {
        RegisterBooks::SetUp();
        // A return or fatal failure inside the base SetUp leaves only that function, so it has to
        // be asked for here; otherwise the engine would be built on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }

    // The result refers to a document held by output, and the next call clears both lists, so
    // finish with one document before running again. Clearing first also makes the size check
    // count this run alone.
    const report::ReportDocument& run(int variant, const QDate& from, const QDate& to, bool second, bool direct = false)
    {
        output.shown.clear();
        output.printed.clear();
        ReportParams p;
        p.number = kDebtList;
        p.variant = variant;
        p.start = QDateTime(from, QTime(0, 0));
        p.end = endOf(to);
        p.secondCurrency = second;
        p.directPrint = direct;
        engine->ReportOnAir(p);
        if (direct) {
            // ASSERT macros need a function returning void, so this is an EXPECT, and an empty
            // static document stands in when nothing was recorded. The first user message is
            // printed with the failure to show why.
            EXPECT_EQ(output.printed.size(), 1) << ui().messages.value(0).text.toStdString();
            static report::ReportDocument none;
            return output.printed.isEmpty() ? none : output.printed.last();
        }
        EXPECT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        static report::ReportDocument none;
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }
    // Entries add up in the local filter database and run() does not touch them, so empty the
    // store before building another filter.
    void filter(FilterKind kind, const QString& value, bool exclude = false)
    {
        ReportFilterStore(ctx().local(LocalDatabase::Filter)).addCurrent({int(kind), value, exclude ? 1 : 0});
    }
    QDate day(int n) const { return n == 1 ? d1 : (n == 2 ? d2 : d3); }

    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// (variant, period, filter, currency) -> the rows shown and the footer. The figures are the ones
// worked out beside the books.
TEST_P(ClientDebtListRun, RowsAndFootersByVariantPeriodFilterAndCurrency)
{
    // from and to are day numbers for day(), not dates: 2 and 3 mean D2 to D3.
    struct Case {
        const char* what;
        int variant;
        int from, to;
        QList<std::pair<FilterKind, QString>> filter;
        bool second;
        QStringList rows;
        QStringList footer;   // in, receipt, issue, out, debts, credits
    };
    // Closing is opening plus receipts less issues, and a negative balance is a debt: Alpha has
    // -30 + 70 - 60 = -20, Partner 80 + 0 - 50 = 30.
    const QStringList allRows{QStringLiteral("Alpha|-30.00|70.00|60.00|-20.00"), QStringLiteral("Beta|0.00|0.00|20.00|-20.00"),
                              QStringLiteral("Delta|-20.00|0.00|0.00|-20.00"), QStringLiteral("Gamma|0.00|0.00|0.00|0.00"),
                              QStringLiteral("Partner|80.00|0.00|50.00|30.00")};
    // The last two figures split the closing total by sign: Alpha, Beta and Delta owe 20 each,
    // giving -60, Partner's 30 is the credit, and together they make the -30 before them.
    const QStringList allFooter{QStringLiteral("30.00"), QStringLiteral("70.00"), QStringLiteral("130.00"),
                                QStringLiteral("-30.00"), QStringLiteral("-60.00"), QStringLiteral("30.00")};
    // In the second currency Alpha opens at -40 and is issued 60, closing at -100. With Delta's
    // -20 the debts are -120, and Partner's 80 brings the closing total to -40.
    const QList<Case> cases{
        {"every partner, one listed without documents", 1, 2, 3, {}, false, allRows, allFooter},
        {"open balances hide the nil one", 2, 2, 3, {}, false, {allRows[0], allRows[1], allRows[2], allRows[4]}, allFooter},
        // The footer totals what the page shows: Delta's balance, hidden, is not in it.
        {"turnover only, totals of the rows shown", 3, 2, 3, {}, false, {allRows[0], allRows[1], allRows[4]},
         {QStringLiteral("50.00"), QStringLiteral("70.00"), QStringLiteral("130.00"), QStringLiteral("-10.00"), QStringLiteral("-40.00"),
          QStringLiteral("30.00")}},
        {"second currency over one day", 1, 2, 2, {}, true,
         {QStringLiteral("Alpha|-40.00|0.00|60.00|-100.00"), QStringLiteral("Beta|0.00|0.00|0.00|0.00"), QStringLiteral("Delta|-20.00|0.00|0.00|-20.00"),
          QStringLiteral("Gamma|0.00|0.00|0.00|0.00"), QStringLiteral("Partner|80.00|0.00|0.00|80.00")},
         {QStringLiteral("20.00"), QStringLiteral("0.00"), QStringLiteral("60.00"), QStringLiteral("-40.00"), QStringLiteral("-120.00"),
          QStringLiteral("80.00")}},
        // The sale and the payment of D2 both stand in the balance at the start of D3.
        {"the day after a same-day sale and payment", 1, 3, 3, {}, false,
         {QStringLiteral("Alpha|-20.00|0.00|0.00|-20.00"), allRows[1], allRows[2], allRows[3], allRows[4]},
         {QStringLiteral("40.00"), QStringLiteral("0.00"), QStringLiteral("70.00"), QStringLiteral("-30.00"), QStringLiteral("-60.00"),
          QStringLiteral("30.00")}},
        {"a client filter lists that client", 1, 2, 3, {{FilterKind::Client, QStringLiteral("Alpha")}}, false, {allRows[0]},
         {QStringLiteral("-30.00"), QStringLiteral("70.00"), QStringLiteral("60.00"), QStringLiteral("-20.00"), QStringLiteral("-20.00"),
          QStringLiteral("0.00")}},
        // A department narrows the figures; variants 1 and 2 still list every partner.
        {"a department narrows the sums, not the list", 1, 2, 3, {{FilterKind::Location, QStringLiteral("Shop 2")}}, false,
         {QStringLiteral("Alpha|0.00|0.00|0.00|0.00"), QStringLiteral("Beta|0.00|0.00|0.00|0.00"), QStringLiteral("Delta|0.00|0.00|0.00|0.00"),
          QStringLiteral("Gamma|0.00|0.00|0.00|0.00"), QStringLiteral("Partner|0.00|0.00|0.00|0.00")},
         {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
          QStringLiteral("0.00")}},
        {"turnover at one department in the second currency", 3, 2, 3, {{FilterKind::Location, QStringLiteral("Shop 2")}}, true,
         {QStringLiteral("Beta|0.00|0.50|0.00|0.50")},
         {QStringLiteral("0.00"), QStringLiteral("0.50"), QStringLiteral("0.00"), QStringLiteral("0.50"), QStringLiteral("0.00"),
          QStringLiteral("0.50")}},
    };
    const QString format = QStringLiteral("dd MMMM yyyy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the Alpha filter of one case would still narrow the next one.
        ReportFilterStore(ctx().local(LocalDatabase::Filter)).emptyCurrent();
        for (const auto& [kind, value] : c.filter)
            filter(kind, value);
        const report::ReportDocument& doc = run(c.variant, day(c.from), day(c.to), c.second);
        EXPECT_EQ(detailRows(doc, kRowControls), c.rows);
        const QMap<QString, QString> footer = controlTexts(doc, kFooter);
        QStringList got;
        // A QMap is sorted by key, so the names are walked in kFooter order; a control that was
        // not printed gives an empty string and fails the comparison.
        for (const QString& name : kFooter)
            got << footer.value(name);
        EXPECT_EQ(got, c.footer);
        const QMap<QString, QString> period = controlTexts(doc, {QStringLiteral("StartDate"), QStringLiteral("EndDate")});
        // The expected dates use the same system locale as the run, so the month names match
        // whatever language the machine has.
        EXPECT_EQ(period.value(QStringLiteral("StartDate")), ctx().systemLocale().toString(day(c.from), format));
        EXPECT_EQ(period.value(QStringLiteral("EndDate")), ctx().systemLocale().toString(day(c.to), format));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// Every row and the footer against the filed balance calculations, for periods that start on
// the day after, on and before the days with documents.
TEST_P(ClientDebtListRun, AgreesWithTheFiledBalancesOnEveryDate)
{
    const QList<int> partners{m_alpha, m_beta, m_delta, m_gamma, m_partner};
    for (bool second : {false, true})
        for (const auto& [from, to] : QList<std::pair<QDate, QDate>>{{d1, d1}, {d2, d2}, {d2, d3}, {d3, d3}, {d1.addDays(-1), d3.addDays(1)}}) {
            SCOPED_TRACE(QStringLiteral("%1..%2 %3").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)).arg(second).toStdString());
            const report::ReportDocument& doc = run(1, from, to, second);
            const QStringList rows = detailRows(doc, kRowControls);
            ASSERT_EQ(rows.size(), partners.size());
            // The opening balance is the closing balance of the day before. A document dated on
            // the first day therefore counts as turnover: Alpha opens at -30 for a period from D2,
            // but at -20 for one from D3.
            const QDateTime eve(from.addDays(-1), QTime(23, 59, 59));
            // Rows are compared as text, so the expected sums need the same two decimals and
            // separators; the C locale keeps them independent of the machine.
            auto money = [](double v) { return report::formatValue(v, QStringLiteral("#,##0.00"), QLocale::c()); };
            QStringList expected;
            for (int p : {m_alpha, m_beta, m_delta, m_gamma, m_partner}) {
                const QString name = field(QStringLiteral("point"), QStringLiteral("point_number"), p, QStringLiteral("name_point")).toString();
                expected << QStringList{name, money(CliSaldoCalcOnDate(ctx(), p, eve, second)),
                                        money(ClientSumPost(ctx(), p, QDateTime(from, QTime(0, 0)), endOf(to), second)),
                                        money(ClientSumRash(ctx(), p, QDateTime(from, QTime(0, 0)), endOf(to), second)),
                                        money(CliSaldoCalcOnDate(ctx(), p, endOf(to), second))}
                                .join(QLatin1Char('|'));
            }
            EXPECT_EQ(rows, expected);
            const QMap<QString, QString> footer = controlTexts(doc, kFooter);
            EXPECT_EQ(footer.value(QStringLiteral("SumSaldoDebt")), money(ClientDebtSumma(ctx(), endOf(to), second)));
            EXPECT_EQ(footer.value(QStringLiteral("SumSaldoCredit")), money(ClientCreditSumma(ctx(), endOf(to), second)));
        }
}

// Debts print red, the rest in the workstation's colour; with shading on every second fetched
// row is shaded, hidden rows counting too; the status bar counts the rows, and the progress
// pane is gone when the run ends, on the screen or straight to the printer.
TEST_P(ClientDebtListRun, ShadingColoursAndProgress)
{
    SetLocalParam(ctx(), QStringLiteral("AltRowReport"), true);
    // Only the middle byte is set, so this green reads the same whichever end of the number holds
    // red.
    SetLocalParam(ctx(), QStringLiteral("ReportFontColor"), 0x008000);
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct);
        ui().clear();
        const report::ReportDocument& doc = run(2, d2, d3, false, direct);
        // Each name cell becomes a string such as "Beta shaded red". An invalid back colour means
        // the cell has no fill and counts as plain.
        QStringList looks;
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem& item : page.items)
                if (item.control == QLatin1String("fld_client_name"))
                    looks << QStringLiteral("%1 %2 %3")
                                 .arg(item.text, item.backColor.isValid() ? QStringLiteral("shaded") : QStringLiteral("plain"),
                                      item.foreColor == QColor(Qt::red) ? QStringLiteral("red") : item.foreColor.name());
        // Gamma, hidden, takes the fourth shade: Delta and Partner both print plain.
        EXPECT_EQ(looks, (QStringList{QStringLiteral("Alpha plain red"), QStringLiteral("Beta shaded red"), QStringLiteral("Delta plain red"),
                                      QStringLiteral("Partner plain #008000")}));
        const int shade = ListReport::shadeColor();
        // The shade is a packed number with red in the lowest byte, then green, then blue, while
        // QColor takes them as separate arguments.
        const QColor shadeColor(shade & 0xFF, (shade >> 8) & 0xFF, (shade >> 16) & 0xFF);
        for (const report::DisplayItem* item : doc.pages.value(0).findAll(QStringLiteral("fld_client_name"))) {
            if (item->backColor.isValid()) {
                EXPECT_EQ(item->backColor.rgb(), shadeColor.rgb());
            }
        }
        // Five records are reported although four rows print, because Gamma is fetched and then
        // hidden.
        EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Records Affected: 5 All Records: 5")));
        // The last text must be empty, which shows the status bar was cleared after the count was
        // shown.
        EXPECT_EQ(ui().statusTexts.value(ui().statusTexts.size() - 1), QString());
        EXPECT_EQ(ui().progressValue, 100);
        EXPECT_FALSE(ui().progressVisible);
    }
}

// TEST_P bodies run only through an instantiation, which this line supplies for the suite.
ORV_ON_BOTH_ENGINES(ClientDebtListRun);

} // namespace
} // namespace orv::test
