/*
 * Runs report 6 on the turnover books and checks its printed lines, the period it prints and its
 * outline against literal expectations. The tests reach the report through run, which clears the
 * recorder, fills the parameters, calls the engine and hands back the recorded document. Filter
 * choices do not pass through run: they go into the local filter store beforehand and take effect
 * from there.
 */
#include <gtest/gtest.h>

#include "reports/report_filter_store.h"
#include "reports/registers/turnover_books.h"

namespace orv::test {
namespace {

// The expected Detail lines follow this order and keep blank fields, so a receipt of 2 with
// nothing issued reads 2|| before the purchase price.
const QStringList kCardControls{QStringLiteral("name_point"),      QStringLiteral("tovar_name"),      QStringLiteral("from_to"),
                                QStringLiteral("receipt"),         QStringLiteral("issue"),           QStringLiteral("cena_opt"),
                                QStringLiteral("Field6"),          QStringLiteral("Field8"),          QStringLiteral("doc_number"),
                                QStringLiteral("sum_Prihod"),      QStringLiteral("sum_Rashod"),      QStringLiteral("sum_SumOptPrih"),
                                QStringLiteral("sum_SumOptRash"),  QStringLiteral("sum_SumRoznPrih"), QStringLiteral("sum_SumRoznRash")};
constexpr int kCardReport = 6;

class CardMoveRun : public TurnoverBooks {
protected:
    void SetUp() override
    {
        TurnoverBooks::SetUp();
        // A return or skip inside the base SetUp ends only that call, so its outcome is checked
        // here before an engine is built on books that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }

    // The reference leads to a document in the recorder's list, which the next call clears; finish
    // with it before running again.
    const report::ReportDocument& run(const QDate& from, const QDate& to, bool second = false)
    {
        output.shown.clear();
        ReportParams p;
        p.number = kCardReport;
        p.variant = 0;
        p.start = QDateTime(from, QTime(0, 0));
        p.end = endOf(to);
        p.secondCurrency = second;
        engine->ReportOnAir(p);
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this
        // function must return a reference. The empty static document below lets the caller go on
        // once the failure is noted.
        EXPECT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        static report::ReportDocument none;
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }
    QDate day(int n) const { return n == 1 ? d1 : (n == 2 ? d2 : d3); }

    RecordedRun output;
    // Declared after output, so it is destroyed first and does not outlive the recorder it was
    // built with.
    std::unique_ptr<ReportEngine> engine;
};

// (period, filter, currency) -> the printed lines: each batch's department and goods, its
// movements (other side, received, issued, purchase and sale price, document type and number),
// its totals of quantities and of their worth at both prices; and the period the movements
// span. The figures are the ones worked out beside the books.
TEST_P(CardMoveRun, LinesAndPeriodByPeriodFilterAndCurrency)
{
    struct Case {
        const char* what;
        QDate from, to;
        QList<std::pair<FilterKind, QString>> filter;
        bool second;
        QStringList lines;
        QString start, end;   // the period printed
    };
    const QString format = QStringLiteral("dd MMMM yyyy");
    const auto date = [&](const QDate& d) { return ctx().systemLocale().toString(d, format); };
    // Two teas received at 8.00 and 20.00 make 16.00 and 40.00. Three cases share the block, the
    // second-currency one included, because this batch is expected at 8.00 there too.
    const QStringList shopTea{QStringLiteral("GroupHeader1: Shop 2"), QStringLiteral("GroupHeader1: Tea"),
                              QStringLiteral("Detail: Store|2||8.00|20.00|GTN (Receipt)|1"), QStringLiteral("GroupFooter1: 2|0"),
                              QStringLiteral("GroupFooter1: 16.00|0.00"), QStringLiteral("GroupFooter1: 40.00|0.00")};
    // The footers total only the movements inside the period. For tea at Store over the three days
    // 2+1+3+2+1 = 9 go out, worth 9 x 8 = 72 and 9 x 20 = 180; on d2 alone 3+2 = 5 go out, and the
    // 10 received on another day count as 0. The Shop 2 case asks for d1 to d3 but prints d2 to
    // d3, its first movement being the transfer of d2.
    const QList<Case> cases{
        // The rows go batch by batch: the first is of D3 and the last of D3, yet the movements
        // span D1 to D3, and that is the period printed.
        {"every batch over the three days", d1, d3, {}, false,
         QStringList{QStringLiteral("GroupHeader1: Shop 2"), QStringLiteral("GroupHeader1: Biscuits"), QStringLiteral("Detail: Partner|4||6.00|12.00|PI|1"),
                     QStringLiteral("GroupFooter1: 4|0"), QStringLiteral("GroupFooter1: 24.00|0.00"), QStringLiteral("GroupFooter1: 48.00|0.00")}
             + shopTea
             + QStringList{QStringLiteral("GroupHeader1: Store"), QStringLiteral("GroupHeader1: Biscuits"),
                           QStringLiteral("Detail: Partner|10||5.00|12.00|PI|1"), QStringLiteral("Detail: Alpha||3|5.00|12.00|SI|1"),
                           QStringLiteral("GroupFooter1: 10|3"), QStringLiteral("GroupFooter1: 50.00|15.00"), QStringLiteral("GroupFooter1: 120.00|36.00"),
                           QStringLiteral("GroupHeader1: Store"), QStringLiteral("GroupHeader1: Tea"), QStringLiteral("Detail: Partner|10||8.00|20.00|PI|1"),
                           QStringLiteral("Detail: Alpha||2|8.00|20.00|SI|1"), QStringLiteral("Detail: Delta||1|8.00|20.00|SI|1"),
                           QStringLiteral("Detail: Alpha||3|8.00|20.00|SI|1"), QStringLiteral("Detail: Shop 2||2|8.00|20.00|GTN (Issue)|1"),
                           QStringLiteral("Detail: Beta||1|8.00|20.00|SI|1"), QStringLiteral("GroupFooter1: 10|9"),
                           QStringLiteral("GroupFooter1: 80.00|72.00"), QStringLiteral("GroupFooter1: 200.00|180.00")},
         date(d1), date(d3)},
        {"one goods item on one day, both sides of the transfer", d2, d2, {{FilterKind::GoodsItem, QStringLiteral("Tea")}}, false,
         shopTea
             + QStringList{QStringLiteral("GroupHeader1: Store"), QStringLiteral("GroupHeader1: Tea"), QStringLiteral("Detail: Alpha||3|8.00|20.00|SI|1"),
                           QStringLiteral("Detail: Shop 2||2|8.00|20.00|GTN (Issue)|1"), QStringLiteral("GroupFooter1: 0|5"),
                           QStringLiteral("GroupFooter1: 0.00|40.00"), QStringLiteral("GroupFooter1: 0.00|100.00")},
         date(d2), date(d2)},
        // The purchase price of the receipt at Shop 2 is 3 in the second currency.
        {"one department in the second currency", d1, d3, {{FilterKind::Location, QStringLiteral("Shop 2")}}, true,
         QStringList{QStringLiteral("GroupHeader1: Shop 2"), QStringLiteral("GroupHeader1: Biscuits"), QStringLiteral("Detail: Partner|4||3.00|12.00|PI|1"),
                     QStringLiteral("GroupFooter1: 4|0"), QStringLiteral("GroupFooter1: 12.00|0.00"), QStringLiteral("GroupFooter1: 48.00|0.00")}
             + shopTea,
         date(d2), date(d3)},
        {"a period without movements", d3.addDays(1), d3.addDays(2), {}, false, {}, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportFilterStore filter(ctx().local(LocalDatabase::Filter));
        filter.emptyCurrent();
        for (const auto& [kind, value] : c.filter)
            filter.addCurrent({int(kind), value, 0});
        const report::ReportDocument& doc = run(c.from, c.to, c.second);
        // Joined into one string, the lines are compared for order as well as content, and a
        // mismatch shows both listings whole.
        EXPECT_EQ(printedLines(doc, kCardControls).join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString());
        // In the case without movements, value() gives an empty string whether the control is
        // blank or absent, which matches the empty start and end.
        const QMap<QString, QString> period = controlTexts(doc, {QStringLiteral("StartDate"), QStringLiteral("EndDate")});
        EXPECT_EQ(period.value(QStringLiteral("StartDate")), c.start);
        EXPECT_EQ(period.value(QStringLiteral("EndDate")), c.end);
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// The outline lists each department once with the goods of its batches under it.
TEST_P(CardMoveRun, OutlineOfDepartmentsAndGoods)
{
    // Two spaces stand for one level, so the strings check nesting and order at once. Store heads
    // two batches in the printed lines, Biscuits and Tea, yet has a single entry here.
    const report::ReportDocument& doc = run(d1, d3);
    QStringList outline;
    for (const report::TocEntry& e : doc.toc)
        outline << QString(e.level * 2, QLatin1Char(' ')) + e.text;
    EXPECT_EQ(outline, (QStringList{QStringLiteral("Shop 2"), QStringLiteral("  Biscuits"), QStringLiteral("  Tea"), QStringLiteral("Store"),
                                    QStringLiteral("  Biscuits"), QStringLiteral("  Tea")}));
}

ORV_ON_BOTH_ENGINES(CardMoveRun);

} // namespace
} // namespace orv::test
