/*
 * Prints report 17, the partners' settlements, into a recorded output and compares the printed
 * text with expected figures. The books come from RegisterBooks; a test may store a filter in the
 * local filter store, then calls run() and reads the returned document back as text lines. The
 * first test compares whole printouts, the second recomputes the balances with CliSaldoCalcOnDate
 * and checks colours, and the third follows a partner that is left out. A filter has to be stored
 * before run(), which takes no filter of its own.
 */
#include <gtest/gtest.h>

#include "common/partners/partner_balances.h"
#include "platform/report/value_format.h"
#include "reports/report_filter_store.h"
#include "reports/registers/turnover_books.h"

namespace orv::test {
namespace {

// Field1 is the partner's name, in_saldo and out_saldo the balances around its documents, and
// Field4 and Field5 the debt and credit of a document row. Field8 and Field9 add those two up in
// the partner's footer.
const QStringList kSettlementControls{QStringLiteral("Field1"),    QStringLiteral("in_saldo"),        QStringLiteral("Field2"),
                                      QStringLiteral("Field4"),    QStringLiteral("Field5"),          QStringLiteral("NaklTypeCaption"),
                                      QStringLiteral("Field10"),   QStringLiteral("articl_name"),     QStringLiteral("Field8"),
                                      QStringLiteral("Field9"),    QStringLiteral("out_saldo")};
constexpr int kSettlementReport = 17;

class SettlementsRun : public RegisterBooks {
protected:
    void SetUp() override
    {
        RegisterBooks::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before ctx() is used. The engine then stays null, and GoogleTest does
        // not run the test body.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }

    // Prints one report and returns the document held by output. The next call clears output.shown
    // first, so use the reference only until then.
    const report::ReportDocument& run(int variant, const QDate& from, const QDate& to, bool second = false)
    {
        output.shown.clear();
        ReportParams p;
        p.number = kSettlementReport;
        p.variant = variant;
        p.start = QDateTime(from, QTime(0, 0));
        p.end = endOf(to);
        p.secondCurrency = second;
        engine->ReportOnAir(p);
        // ASSERT_EQ needs a function returning void, so a wrong count is recorded with EXPECT_EQ
        // and the function goes on to return something. The first message is added to the failure
        // text; value(0) gives an empty one when there are no messages.
        EXPECT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        // Returned when nothing was shown, so the caller compares an empty document instead of
        // calling last() on an empty list.
        static report::ReportDocument none;
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }
    // Turns the day numbers of the case table into dates; every number except 1 and 2 gives d3.
    QDate day(int n) const { return n == 1 ? d1 : (n == 2 ? d2 : d3); }

    // Declared before engine, which reports into it, so that it is destroyed after engine.
    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// (variant, period, filter, currency) -> the printed lines: each partner's name and opening
// balance, its documents (department, debt, credit, type, bound documents, article or agent),
// its subtotals and closing balance. The figures are the ones worked out beside the books.
TEST_P(SettlementsRun, LinesByVariantPeriodFilterAndCurrency)
{
    // from and to are numbers for day(), not dates. An empty filter list leaves the report
    // unrestricted, and an empty lines list expects none of the compared controls to print.
    struct Case {
        const char* what;
        int variant;
        int from, to;
        QList<std::pair<FilterKind, QString>> filter;
        bool second;
        QStringList lines;
    };
    // The unfiltered printout of d2 to d3, where only the last column depends on the variant. A
    // closing balance is the opening one less debt plus credit: Alpha has -30.00 - 60.00 + 70.00 =
    // -20.00, and Partner 80.00 - 50.00 = 30.00. Keep that sum true when a figure is changed.
    const auto partners = [](const QString& column) {
        return QStringList{QStringLiteral("GroupHeader1: Alpha"), QStringLiteral("GroupHeader1: -30.00"),
                           QStringLiteral("Detail: Store|60.00|0.00|SI|1|") + column, QStringLiteral("Detail: Store|0.00|70.00|Pay-In Slip|1, 1|") + column,
                           QStringLiteral("GroupFooter1: 60.00|70.00"), QStringLiteral("GroupFooter1: -20.00"),
                           QStringLiteral("GroupHeader1: Beta"), QStringLiteral("GroupHeader1: 0.00"),
                           QStringLiteral("Detail: Store|20.00|0.00|SI||") + column, QStringLiteral("Detail: Shop 2|0.00|0.00|Pay-In Slip||") + column,
                           QStringLiteral("GroupFooter1: 20.00|0.00"), QStringLiteral("GroupFooter1: -20.00"),
                           QStringLiteral("GroupHeader1: Partner"), QStringLiteral("GroupHeader1: 80.00"),
                           QStringLiteral("Detail: Store|50.00|0.00|Payment Order|1|") + column, QStringLiteral("GroupFooter1: 50.00|0.00"),
                           QStringLiteral("GroupFooter1: 30.00")};
    };
    // The three Shop 2 cases belong together. Variant 0 prints Beta although both balances are
    // nil, variant 1 drops it, and in the second currency variant 1 prints it again, because the
    // slip's 0.50 credit makes the closing balance 0.50.
    const QList<Case> cases{
        {"every partner with documents", 0, 2, 3, {}, false, partners(QStringLiteral("Goods"))},
        {"open balances only: every one is open", 1, 2, 3, {}, false, partners(QStringLiteral("Goods"))},
        // The documents name no agent.
        {"the agent in place of the article", 2, 2, 3, {}, false, partners(QString())},
        // The department narrows the documents and the balances: Beta's slip at Shop 2 moved
        // nothing in the home currency.
        {"one department, every partner", 0, 2, 3, {{FilterKind::Location, QStringLiteral("Shop 2")}}, false,
         {QStringLiteral("GroupHeader1: Beta"), QStringLiteral("GroupHeader1: 0.00"), QStringLiteral("Detail: Shop 2|0.00|0.00|Pay-In Slip||Goods"),
          QStringLiteral("GroupFooter1: 0.00|0.00"), QStringLiteral("GroupFooter1: 0.00")}},
        {"one department, a partner with nil balances left out", 1, 2, 3, {{FilterKind::Location, QStringLiteral("Shop 2")}}, false, {}},
        {"one department in the second currency", 1, 2, 3, {{FilterKind::Location, QStringLiteral("Shop 2")}}, true,
         {QStringLiteral("GroupHeader1: Beta"), QStringLiteral("GroupHeader1: 0.00"), QStringLiteral("Detail: Shop 2|0.00|0.50|Pay-In Slip||Goods"),
          QStringLiteral("GroupFooter1: 0.00|0.50"), QStringLiteral("GroupFooter1: 0.50")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportFilterStore filter(ctx().local(LocalDatabase::Filter));
        // Entries of the case before would otherwise still narrow this one.
        filter.emptyCurrent();
        for (const auto& [kind, value] : c.filter)
            filter.addCurrent({int(kind), value, 0});
        const report::ReportDocument& doc = run(c.variant, day(c.from), day(c.to), c.second);
        // All lines are joined into one string, so order and number count as well, and a failure
        // shows the whole printout.
        EXPECT_EQ(printedLines(doc, kSettlementControls).join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString());
        const QMap<QString, QString> heading = controlTexts(doc, {QStringLiteral("Label103")});
        // The caption is checked only where rows are expected; a case without lines says nothing
        // about it.
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(heading.value(QStringLiteral("Label103")), c.variant == 2 ? QStringLiteral("Commercial Agent") : QStringLiteral("Article"));
        }
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// Each partner's opening and closing balances are the filed balances on the eve of the period
// and at its end, in both currencies; credits print in one colour, the rest in the other.
TEST_P(SettlementsRun, BalancesAgreeWithTheFiledOnesAndRowsTakeTheirColours)
{
    const auto money = [](double v) { return report::formatValue(v, QStringLiteral("#,##0.00"), QLocale::c()); };
    // Each currency is tried over the first day alone, the last two days together and the last day
    // alone, so the opening balance is taken on different eves.
    for (bool second : {false, true})
        for (const auto& [from, to] : QList<std::pair<QDate, QDate>>{{d1, d1}, {d2, d3}, {d3, d3}}) {
            SCOPED_TRACE(QStringLiteral("%1..%2 %3").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)).arg(second).toStdString());
            const report::ReportDocument& doc = run(0, from, to, second);
            const QStringList names = printedLines(doc, {QStringLiteral("Field1")});
            QStringList expected;
            QStringList got;
            for (const QString& l : names) {
                // Both "GroupHeader1: " and "GroupFooter1: " are 14 characters long, so mid(14)
                // leaves the bare text for names, opening and closing balances alike.
                const QString name = l.mid(14);
                const int p = db().scalar(QStringLiteral("select point_number from point where name_point=?"), {name}).toInt();
                // The opening balance is taken at the last second of the day before from, so
                // documents of the first day itself stay out of it; the closing one includes the
                // whole of the last day.
                expected << name + QLatin1Char('|') + money(CliSaldoCalcOnDate(ctx(), p, QDateTime(from.addDays(-1), QTime(23, 59, 59)), second)) +
                                QLatin1Char('|') + money(CliSaldoCalcOnDate(ctx(), p, endOf(to), second));
            }
            const QStringList in = printedLines(doc, {QStringLiteral("in_saldo")});
            const QStringList out = printedLines(doc, {QStringLiteral("out_saldo")});
            // Names and balances are paired by position below, so there must be exactly one
            // balance of each kind per name before anything is indexed.
            ASSERT_EQ(in.size(), names.size());
            ASSERT_EQ(out.size(), names.size());
            for (int i = 0; i < names.size(); ++i)
                got << names.at(i).mid(14) + QLatin1Char('|') + in.at(i).mid(14) + QLatin1Char('|') + out.at(i).mid(14);
            EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
        }
    const report::ReportDocument& doc = run(0, d2, d3);
    // Five document rows print in d2 to d3, and only Alpha's pay-in slip has a credit, 70.00. Its
    // colour value 0x674A00 holds red 00, green 4A and blue 67, which name() gives as #004a67.
    QStringList colours;
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem& item : page.items)
            if (item.control == QLatin1String("Field5"))
                colours << item.text + QLatin1Char(' ') + item.foreColor.name();
    // 0x674A00 and 0x004080 as colour values: red in the low byte.
    EXPECT_EQ(colours, (QStringList{QStringLiteral("0.00 #804000"), QStringLiteral("70.00 #004a67"), QStringLiteral("0.00 #804000"),
                                    QStringLiteral("0.00 #804000"), QStringLiteral("0.00 #804000")}));
}

// Open balances only, with shading on: the partner left out takes no turn in the shading and
// its rows are not counted as done, so the first row printed is plain and the count goes from
// the rows that print.
TEST_P(SettlementsRun, APartnerLeftOutTakesNoTurnInTheShadingNorInTheCount)
{
    // At Shop 2 Beta's only row moved nothing in the home currency; Partner is paid 5 there.
    ASSERT_TRUE(cash(DocType::PaymentOrder, m_shop2, m_partner, 5, 0, d3));
    SetLocalParam(ctx(), QStringLiteral("AltRowReport"), true);
    ReportFilterStore filter(ctx().local(LocalDatabase::Filter));
    filter.emptyCurrent();
    filter.addCurrent({int(FilterKind::Location), QStringLiteral("Shop 2"), 0});
    // Texts left by the posting above must go, since the status texts gathered further down have
    // to come from this report alone.
    ui().clear();
    const report::ReportDocument& doc = run(1, d2, d3);
    // A row counts as shaded when its Field4 has a valid back colour. Had Beta taken a turn,
    // Partner's row would be the second and print shaded.
    QStringList looks;
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem& item : page.items)
            if (item.control == QLatin1String("Field4"))
                looks << item.text + (item.backColor.isValid() ? QStringLiteral(" shaded") : QStringLiteral(" plain"));
    EXPECT_EQ(printedLines(doc, {QStringLiteral("Field1")}), QStringList{QStringLiteral("GroupHeader1: Partner")});
    EXPECT_EQ(looks, QStringList{QStringLiteral("5.00 plain")});
    // The list is compared whole, so exactly one such text may appear; an extra one for the
    // partner left out would fail the test.
    QStringList counts;
    for (const QString& t : ui().statusTexts)
        if (t.startsWith(QLatin1String("Records Affected:")))
            counts << t;
    EXPECT_EQ(counts, QStringList{QStringLiteral("Records Affected: 2 All Records: 2")});
}

// A TEST_P suite runs nothing until it is instantiated with parameters, so the fixture has to be
// named here.
ORV_ON_BOTH_ENGINES(SettlementsRun);

} // namespace
} // namespace orv::test
