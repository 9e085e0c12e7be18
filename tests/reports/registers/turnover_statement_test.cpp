/*
 * Runs the turnover statement over the books built by the base fixture and checks what it prints,
 * on each engine the suite is instantiated for. A test sets the local filter or a local parameter
 * first, because the run takes no such argument, then calls `run`, which hands the period and
 * variant to the report engine and picks the finished document out of `output`. `printedLines`
 * flattens that document into one text a row, which is compared with figures worked by hand or
 * with stock read back from the database. Every run reuses the same engine and `output`, so a
 * document should be read before the next run starts.
 */
#include <gtest/gtest.h>

#include "common/stock/batch_history.h"
#include "reports/report_filter_store.h"
#include "reports/registers/turnover_books.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// The same four columns (start, receipt, issue, end) three times: for a goods line, a subtotal and
// the grand total. `printedLines` uses the list only to choose controls and takes the cell order
// from the page, so reordering the names here changes nothing, while a control left out drops its
// cell from the line.
const QStringList kTurnoverControls{QStringLiteral("name_point"),    QStringLiteral("tovar_name"),   QStringLiteral("in_kol"),
                                    QStringLiteral("Receipt"),       QStringLiteral("issue"),        QStringLiteral("out_kol"),
                                    QStringLiteral("sub_in_kol"),    QStringLiteral("sub_Receipt"),  QStringLiteral("sub_issue"),
                                    QStringLiteral("sub_out_kol"),   QStringLiteral("total_in_kol"), QStringLiteral("total_Receipt"),
                                    QStringLiteral("total_issue"),   QStringLiteral("total_out_kol")};
constexpr int kTurnoverReport = 51;

class TurnoverStatementRun : public TurnoverBooks {
protected:
    void SetUp() override
    {
        TurnoverBooks::SetUp();
        // A skip or fatal failure in the base returns only from the base's own function, so it has
        // to be tested again here; otherwise the engine would be set up over half-built books.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }

    // Runs the report once and answers the document shown last. The reference leads into
    // `output.shown`, which the next call clears, so don't keep it across runs.
    const report::ReportDocument& run(int variant, const QDate& from, const QDate& to, bool second = false)
    {
        // Tests call this in a loop; without the clearing, the check for exactly one document
        // below would count the earlier runs too.
        output.shown.clear();
        ReportParams p;
        p.number = kTurnoverReport;
        p.variant = variant;
        // The period opens at midnight, so postings made at 10:00 on the first day are movements
        // and not starting stock: over D1 alone the Biscuits at Store print 0|10|0|10.
        p.start = QDateTime(from, QTime(0, 0));
        p.end = endOf(to);
        p.secondCurrency = second;
        engine->ReportOnAir(p);
        EXPECT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        // A run that shows nothing has already failed the check above; the empty document gives
        // the caller something to read, and being static it outlives the call.
        static report::ReportDocument none;
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }
    // Turns the day numbers of the case table into dates; any number other than 1 or 2 means D3.
    QDate day(int n) const { return n == 1 ? d1 : (n == 2 ? d2 : d3); }

    // Declared before the engine that is built with it, so it is destroyed after the engine.
    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// (variant, period, filter, currency) -> the printed lines: each department's header, its goods,
// its subtotal, and the grand total. The figures are the ones worked out beside the books.
TEST_P(TurnoverStatementRun, LinesByVariantPeriodFilterAndCurrency)
{
    // `from` and `to` are day numbers for `day`, both inclusive, and `lines` holds the whole
    // expected print in order, section names included.
    struct Case {
        const char* what;
        int variant;
        int from, to;
        QList<std::pair<FilterKind, QString>> filter;
        bool second;
        QStringList lines;
    };
    const QString shop = QStringLiteral("GroupHeader1: Shop 2");
    const QString store = QStringLiteral("GroupHeader1: Store");
    // A transfer counts as a receipt on one side and an issue on the other, so it enters both
    // totals. With the Tea filter the footer is 7|2|6|3: start 0+7, receipt 2+0, issue 0+6 (3 to
    // Alpha, 2 to Shop 2, 1 to Beta), end 2+1.
    const QList<Case> cases{
        {"both departments, goods by name", 0, 2, 3, {}, false,
         {shop, QStringLiteral("Detail: Biscuits|0|4|0|4"), QStringLiteral("Detail: Tea|0|2|0|2"), QStringLiteral("GroupFooter1: 0|6|0|6"),
          store, QStringLiteral("Detail: Biscuits|10|0|3|7"), QStringLiteral("Detail: Tea|7|0|6|1"), QStringLiteral("GroupFooter1: 17|0|9|8"),
          QStringLiteral("ReportFooter: 17|6|9|14")}},
        // Each department once, its goods in category order (Drinks before Sweets) and its own
        // subtotal; sorted on the category alone the departments would alternate in four groups.
        {"goods by category within each department", 2, 2, 3, {}, false,
         {shop, QStringLiteral("Detail: Tea|0|2|0|2"), QStringLiteral("Detail: Biscuits|0|4|0|4"), QStringLiteral("GroupFooter1: 0|6|0|6"),
          store, QStringLiteral("Detail: Tea|7|0|6|1"), QStringLiteral("Detail: Biscuits|10|0|3|7"), QStringLiteral("GroupFooter1: 17|0|9|8"),
          QStringLiteral("ReportFooter: 17|6|9|14")}},
        // The transfer of D2 at noon stands in the stock at the start of D3 on both sides.
        {"one day after the transfer", 0, 3, 3, {}, false,
         {shop, QStringLiteral("Detail: Biscuits|0|4|0|4"), QStringLiteral("Detail: Tea|2|0|0|2"), QStringLiteral("GroupFooter1: 2|4|0|6"),
          store, QStringLiteral("Detail: Biscuits|7|0|0|7"), QStringLiteral("Detail: Tea|2|0|1|1"), QStringLiteral("GroupFooter1: 9|0|1|8"),
          QStringLiteral("ReportFooter: 11|4|1|14")}},
        {"a department with nothing yet is not listed", 0, 1, 1, {}, false,
         {store, QStringLiteral("Detail: Biscuits|0|10|0|10"), QStringLiteral("Detail: Tea|0|10|3|7"), QStringLiteral("GroupFooter1: 0|20|3|17"),
          QStringLiteral("ReportFooter: 0|20|3|17")}},
        {"a goods filter", 0, 2, 3, {{FilterKind::GoodsItem, QStringLiteral("Tea")}}, false,
         {shop, QStringLiteral("Detail: Tea|0|2|0|2"), QStringLiteral("GroupFooter1: 0|2|0|2"), store, QStringLiteral("Detail: Tea|7|0|6|1"),
          QStringLiteral("GroupFooter1: 7|0|6|1"), QStringLiteral("ReportFooter: 7|2|6|3")}},
        {"a department filter, by category", 2, 2, 3, {{FilterKind::Location, QStringLiteral("Store")}}, false,
         {store, QStringLiteral("Detail: Tea|7|0|6|1"), QStringLiteral("Detail: Biscuits|10|0|3|7"), QStringLiteral("GroupFooter1: 17|0|9|8"),
          QStringLiteral("ReportFooter: 17|0|9|8")}},
        // Quantities know no currency.
        {"a category filter in the second currency", 0, 2, 3, {{FilterKind::Category, QStringLiteral("Sweets")}}, true,
         {shop, QStringLiteral("Detail: Biscuits|0|4|0|4"), QStringLiteral("GroupFooter1: 0|4|0|4"), store, QStringLiteral("Detail: Biscuits|10|0|3|7"),
          QStringLiteral("GroupFooter1: 10|0|3|7"), QStringLiteral("ReportFooter: 10|4|3|11")}},
        {"nothing before the books start", 0, 1, 1, {{FilterKind::Location, QStringLiteral("Shop 2")}}, false, {QStringLiteral("ReportFooter: 0|0|0|0")}},
    };
    // The month is spelled out in the language of the system locale, so the expected dates are
    // formatted through that locale and not written as literals.
    const QString format = QStringLiteral("dd MMMM yyyy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportFilterStore filter(ctx().local(LocalDatabase::Filter));
        // The store carries over from one case to the next; left filled, the filter of one case
        // would also narrow the following ones.
        filter.emptyCurrent();
        for (const auto& [kind, value] : c.filter)
            filter.addCurrent({int(kind), value, 0});
        const report::ReportDocument& doc = run(c.variant, day(c.from), day(c.to), c.second);
        // Joined into one text, a mismatch is reported by the test library as a difference line by
        // line.
        EXPECT_EQ(printedLines(doc, kTurnoverControls).join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString());
        const QMap<QString, QString> period = controlTexts(doc, {QStringLiteral("StartDate"), QStringLiteral("EndDate"), QStringLiteral("Label1")});
        EXPECT_EQ(period.value(QStringLiteral("StartDate")), ctx().systemLocale().toString(day(c.from), format));
        EXPECT_EQ(period.value(QStringLiteral("EndDate")), ctx().systemLocale().toString(day(c.to), format));
        EXPECT_EQ(period.value(QStringLiteral("Label1")), QStringLiteral("Rotating-Balance Statements"));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// The start and end quantities of every line are the stock of its batch on the eve of the
// period and at its end as the stock journal gives it, over periods before, across and after
// the days with movements; a line's start, receipt and issue always lead to its end.
TEST_P(TurnoverStatementRun, QuantitiesAgreeWithTheStockOnADate)
{
    for (const auto& [from, to] : QList<std::pair<QDate, QDate>>{{d1, d1}, {d2, d2}, {d2, d3}, {d3, d3}, {d1.addDays(-1), d3.addDays(1)}, {d3.addDays(1), d3.addDays(2)}}) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)).toStdString());
        const report::ReportDocument& doc = run(0, from, to);
        QStringList expected;
        QStringList got;
        QString department;
        // Subtotal and total controls are left out, so every line that isn't a department header
        // is a goods line, which the fixed cut of its prefix below relies on.
        for (const QString& l : printedLines(doc, {QStringLiteral("name_point"), QStringLiteral("tovar_name"), QStringLiteral("in_kol"),
                                                   QStringLiteral("Receipt"), QStringLiteral("issue"), QStringLiteral("out_kol")})) {
            if (l.startsWith(QLatin1String("GroupHeader1: "))) {
                got << l;
                expected << l;
                // 14 is the length of "GroupHeader1: "; the name left over applies to the goods
                // lines until the next header.
                department = l.mid(14);
                continue;
            }
            // 8 is the length of "Detail: ", leaving name, start, receipt, issue and end.
            const QStringList cells = l.mid(8).split(QLatin1Char('|'));
            ASSERT_EQ(cells.size(), 5) << l.toStdString();
            // Every batch of the goods at the department: a transfer fills a batch of its own.
            double start = 0;
            double end = 0;
            Cursor batches = db().query(QStringLiteral("select reestr.reestr_number from reestr inner join point on reestr.point_number=point.point_number"
                                                       " inner join tovar on reestr.tovar_number=tovar.tovar_number where point.name_point=? and tovar.tovar_name=?"),
                                        {department, cells.at(0)});
            // The numbers are read out first, so the stock lookups don't run in the middle of
            // walking the cursor.
            QList<int> numbers;
            while (batches.next())
                numbers << batches.value(0).toInt();
            for (int batch : numbers) {
                // The eve is the last second of the day before. For Tea at Store from D3 that is
                // 10-3 on D1 less 3+2 on D2, so 2, and the sale of 1 on D3 brings the end to 1.
                start += RestReestrOnDate(ctx(), batch, QDateTime(from.addDays(-1), QTime(23, 59, 59)));
                end += RestReestrOnDate(ctx(), batch, endOf(to));
            }
            // Ties in the receipt and issue, which the comparison with the journal leaves out:
            // 7+0-6 gives 1.
            EXPECT_DOUBLE_EQ(cells.at(1).toDouble() + cells.at(2).toDouble() - cells.at(3).toDouble(), cells.at(4).toDouble()) << l.toStdString();
            got << cells.at(0) + QLatin1Char('|') + cells.at(1) + QLatin1Char('|') + cells.at(4);
            // `QString::number` writes whole quantities without decimals, matching the printed
            // form: 7 and not 7.00.
            expected << cells.at(0) + QLatin1Char('|') + QString::number(start) + QLatin1Char('|') + QString::number(end);
        }
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    }
}

// With shading on, every second goods line is shaded, counted across the departments; the
// status bar counts the lines and the progress pane is gone when the run ends.
TEST_P(TurnoverStatementRun, ShadingAndProgress)
{
    // Set before the run, since shading is decided while the document is made.
    SetLocalParam(ctx(), QStringLiteral("AltRowReport"), true);
    const report::ReportDocument& doc = run(0, d2, d3);
    QStringList looks;
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem& item : page.items)
            if (item.control == QLatin1String("tovar_name"))
                looks << item.text + (item.backColor.isValid() ? QStringLiteral(" shaded") : QStringLiteral(" plain"));
    EXPECT_EQ(looks, (QStringList{QStringLiteral("Biscuits plain"), QStringLiteral("Tea shaded"), QStringLiteral("Biscuits plain"),
                                  QStringLiteral("Tea shaded")}));
    // Four goods lines, two a department; headers, subtotals and the grand total are not counted.
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Records Affected: 4 All Records: 4")));
    EXPECT_EQ(ui().progressValue, 100);
    EXPECT_FALSE(ui().progressVisible);
}

ORV_ON_BOTH_ENGINES(TurnoverStatementRun);

} // namespace
} // namespace orv::test
