/*
 * Checks variant 6 of report 38, which lists the documents of each partner with a subtotal by
 * department and a total by partner. One test compares whole listings with literals under several
 * periods, filters and currencies, and another recomputes the partner totals through ClientSumPost
 * and ClientSumRash. The last two read the display items themselves for background colours,
 * page-head captions and fonts. All of them get their document from run, which replaces the one
 * recorded before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/partners/partner_balances.h"
#include "platform/report/value_format.h"
#include "reports/report_filter_store.h"
#include "reports/registers/turnover_books.h"

namespace orv::test {
namespace {

// The fields of the expected lines follow this order. The names also decide which items
// SubtotalTints looks at, so a control added here widens that test as well.
const QStringList kDebtDocumentControls{QStringLiteral("client_name"),        QStringLiteral("nakl_type"),
                                        QStringLiteral("articl_name"),        QStringLiteral("s_prih"),
                                        QStringLiteral("s_rash"),             QStringLiteral("point_name_point"),
                                        QStringLiteral("point_s_prih"),       QStringLiteral("point_s_rash"),
                                        QStringLiteral("client_client_name"), QStringLiteral("client_s_prih"),
                                        QStringLiteral("client_s_rash")};
constexpr int kDebtReport = 38;
// The ageing tests run the same report number with variants 0, 4 and 5, so it is the variant that
// picks this layout.
constexpr int kByDocument = 6;

class DebtsByDocumentRun : public RegisterBooks {
protected:
    void SetUp() override
    {
        RegisterBooks::SetUp();
        // GoogleTest does not run the test body after a skip or a fatal failure in SetUp, so
        // nothing will miss the engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        engine = std::make_unique<ReportEngine>(ctx(), output);
    }

    // The filter is not an argument: it has to be in the store before the call. The result stays
    // usable only until the next call clears the recorder.
    const report::ReportDocument& run(const QDate& from, const QDate& to, bool second = false)
    {
        output.shown.clear();
        ReportParams p;
        p.number = kDebtReport;
        p.variant = kByDocument;
        p.start = QDateTime(from, QTime(0, 0));
        p.end = endOf(to);
        p.secondCurrency = second;
        engine->ReportOnAir(p);
        EXPECT_EQ(output.shown.size(), 1) << ui().messages.value(0).text.toStdString();
        static report::ReportDocument none;
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }
    // The cases hold day numbers from 1 to 3; any number other than 1 or 2 gives d3.
    QDate day(int n) const { return n == 1 ? d1 : (n == 2 ? d2 : d3); }

    RecordedRun output;
    std::unique_ptr<ReportEngine> engine;
};

// (period, filter, currency) -> the printed lines: a partner's name, its documents (type code,
// article, credit, debt), each department's subtotal and the partner's total. The figures are
// those of the books' documents.
TEST_P(DebtsByDocumentRun, LinesByPeriodFilterAndCurrency)
{
    struct Case {
        const char* what;
        int from, to;
        QList<std::pair<FilterKind, QString>> filter;
        bool second;
        // An empty list means that none of the listed controls printed; run still expects a
        // document to be delivered.
        QStringList lines;
    };
    const QString alpha = QStringLiteral("GroupHeader1: Alpha");
    const QString beta = QStringLiteral("GroupHeader1: Beta");
    const QString partner = QStringLiteral("GroupHeader1: Partner");
    // Types 0 and 8 fall under debt, 7 and 1 under credit. In the second currency Alpha's payment
    // of 70.00 turns to 0.00 and Beta's of 0.00 to 0.50, while the type 0 amounts stay 60.00 and
    // 20.00; a document worth nothing in the currency asked for still has its line. A filter
    // narrows the totals too: with Shop 2 alone Beta goes from 0.50|20.00 to 0.50|0.00. The
    // pattern Alp% finds Alpha, whose three days add up to 10 + 70 = 80 and 40 + 60 = 100.
    const QList<Case> cases{
        // The cash transfer between the departments names no partner and is not listed.
        {"two days, two departments for one partner", 2, 3, {}, false,
         {alpha, QStringLiteral("Detail: 0|Goods|0.00|60.00"), QStringLiteral("Detail: 7|Goods|70.00|0.00"),
          QStringLiteral("GroupFooter2: Store|70.00|60.00"), QStringLiteral("GroupFooter1: Alpha|70.00|60.00"),
          beta, QStringLiteral("Detail: 7|Goods|0.00|0.00"), QStringLiteral("GroupFooter2: Shop 2|0.00|0.00"),
          QStringLiteral("Detail: 0|Goods|0.00|20.00"), QStringLiteral("GroupFooter2: Store|0.00|20.00"), QStringLiteral("GroupFooter1: Beta|0.00|20.00"),
          partner, QStringLiteral("Detail: 8|Goods|0.00|50.00"), QStringLiteral("GroupFooter2: Store|0.00|50.00"),
          QStringLiteral("GroupFooter1: Partner|0.00|50.00")}},
        {"the same in the second currency", 2, 3, {}, true,
         {alpha, QStringLiteral("Detail: 0|Goods|0.00|60.00"), QStringLiteral("Detail: 7|Goods|0.00|0.00"),
          QStringLiteral("GroupFooter2: Store|0.00|60.00"), QStringLiteral("GroupFooter1: Alpha|0.00|60.00"),
          beta, QStringLiteral("Detail: 7|Goods|0.50|0.00"), QStringLiteral("GroupFooter2: Shop 2|0.50|0.00"),
          QStringLiteral("Detail: 0|Goods|0.00|20.00"), QStringLiteral("GroupFooter2: Store|0.00|20.00"), QStringLiteral("GroupFooter1: Beta|0.50|20.00"),
          partner, QStringLiteral("Detail: 8|Goods|0.00|0.00"), QStringLiteral("GroupFooter2: Store|0.00|0.00"),
          QStringLiteral("GroupFooter1: Partner|0.00|0.00")}},
        // The receipt comes from the partner: a credit.
        {"the day before, with the receipt", 1, 1, {}, false,
         {alpha, QStringLiteral("Detail: 0|Goods|0.00|40.00"), QStringLiteral("Detail: 7|Goods|10.00|0.00"),
          QStringLiteral("GroupFooter2: Store|10.00|40.00"), QStringLiteral("GroupFooter1: Alpha|10.00|40.00"),
          QStringLiteral("GroupHeader1: Delta"), QStringLiteral("Detail: 0|Goods|0.00|20.00"), QStringLiteral("GroupFooter2: Store|0.00|20.00"),
          QStringLiteral("GroupFooter1: Delta|0.00|20.00"), partner, QStringLiteral("Detail: 1|Goods|80.00|0.00"),
          QStringLiteral("GroupFooter2: Store|80.00|0.00"), QStringLiteral("GroupFooter1: Partner|80.00|0.00")}},
        // Every kind of the filter applies here, the department among them.
        {"a department filter", 2, 3, {{FilterKind::Location, QStringLiteral("Shop 2")}}, true,
         {beta, QStringLiteral("Detail: 7|Goods|0.50|0.00"), QStringLiteral("GroupFooter2: Shop 2|0.50|0.00"),
          QStringLiteral("GroupFooter1: Beta|0.50|0.00")}},
        // A goods filter keeps the documents with such a line, once each.
        {"a goods filter", 2, 3, {{FilterKind::GoodsItem, QStringLiteral("Tea")}}, false,
         {alpha, QStringLiteral("Detail: 0|Goods|0.00|60.00"), QStringLiteral("GroupFooter2: Store|0.00|60.00"),
          QStringLiteral("GroupFooter1: Alpha|0.00|60.00"), beta, QStringLiteral("Detail: 0|Goods|0.00|20.00"),
          QStringLiteral("GroupFooter2: Store|0.00|20.00"), QStringLiteral("GroupFooter1: Beta|0.00|20.00")}},
        {"a client filter", 1, 3, {{FilterKind::Client, QStringLiteral("Alp%")}}, false,
         {alpha, QStringLiteral("Detail: 0|Goods|0.00|40.00"), QStringLiteral("Detail: 7|Goods|10.00|0.00"),
          QStringLiteral("Detail: 0|Goods|0.00|60.00"), QStringLiteral("Detail: 7|Goods|70.00|0.00"),
          QStringLiteral("GroupFooter2: Store|80.00|100.00"), QStringLiteral("GroupFooter1: Alpha|80.00|100.00")}},
        {"no documents", 1, 1, {{FilterKind::Client, QStringLiteral("Gamma")}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportFilterStore filter(ctx().local(LocalDatabase::Filter));
        // Filters add up in the store, so without this the Shop 2 of one case would still narrow
        // the goods case after it.
        filter.emptyCurrent();
        for (const auto& [kind, value] : c.filter)
            filter.addCurrent({int(kind), value, 0});
        const report::ReportDocument& doc = run(day(c.from), day(c.to), c.second);
        EXPECT_EQ(printedLines(doc, kDebtDocumentControls).join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// A partner's total is its incoming and outgoing turnover in the period as the filed
// calculations give it, in both currencies, for periods before, across and after the days
// with documents.
TEST_P(DebtsByDocumentRun, PartnerTotalsAgreeWithTheFiledTurnover)
{
    // Turns the computed sums into the text the report prints, with two decimals and the
    // separators of the C locale, so that totals compare as strings.
    const auto money = [](double v) { return report::formatValue(v, QStringLiteral("#,##0.00"), QLocale::c()); };
    for (bool second : {false, true})
        for (const auto& [from, to] : QList<std::pair<QDate, QDate>>{{d1, d1}, {d2, d3}, {d3, d3}, {d1.addDays(-1), d3.addDays(1)}}) {
            SCOPED_TRACE(QStringLiteral("%1..%2 %3").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)).arg(second).toStdString());
            const report::ReportDocument& doc = run(from, to, second);
            QStringList expected;
            // The partners stand in the order the report prints them, by name. The expected lines
            // are gathered in this order, so a partner added here needs its proper place.
            for (int p : {m_alpha, m_beta, m_delta, m_gamma, m_partner}) {
                const double in = ClientSumPost(ctx(), p, QDateTime(from, QTime(0, 0)), endOf(to), second);
                const double out = ClientSumRash(ctx(), p, QDateTime(from, QTime(0, 0)), endOf(to), second);
                // A zero turnover cannot tell whether a partner prints: in the second currency
                // Partner has 0.00|0.00 over d2 to d3 and still has a line. So the count of its
                // documents with a nonzero utv decides, within the same bounds as the sums above.
                const bool any = db().scalar(QStringLiteral("select count(*) from nakl where point2_number=? and utv<>0 and date_utv>=? and date_utv<=?"),
                                             {p, QDateTime(from, QTime(0, 0)), endOf(to)})
                                     .toInt() > 0;
                if (any)
                    expected << QStringLiteral("GroupFooter1: %1|%2|%3")
                                    .arg(field(QStringLiteral("point"), QStringLiteral("point_number"), p, QStringLiteral("name_point")).toString(),
                                         money(in), money(out));
            }
            QStringList got;
            // With only the partner-total controls asked for, the heads, documents and department
            // subtotals drop out and the GroupFooter1 lines remain.
            for (const QString& l : printedLines(doc, {QStringLiteral("client_client_name"), QStringLiteral("client_s_prih"), QStringLiteral("client_s_rash")}))
                got << l;
            EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
        }
}

// The department subtotals print on a pale yellow, the partner totals on a pale green; the
// document rows are not tinted.
TEST_P(DebtsByDocumentRun, SubtotalTints)
{
    const report::ReportDocument& doc = run(d2, d3);
    // Gathers the distinct background colours of each section. 0 marks an item without a colour
    // and cannot be mistaken for black, since QColor::rgb() gives full alpha.
    QMap<QString, QSet<QRgb>> tints;
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem& item : page.items)
            if (kDebtDocumentControls.contains(item.control))
                tints[item.section].insert(item.backColor.isValid() ? item.backColor.rgb() : 0);
    // Equality with a set of one means that every item gathered in the section has this tint and
    // that there was at least one, as a missing section gives an empty set.
    EXPECT_EQ(tints.value(QStringLiteral("GroupFooter2")), QSet<QRgb>{qRgb(255, 248, 196)});
    EXPECT_EQ(tints.value(QStringLiteral("GroupFooter1")), QSet<QRgb>{qRgb(235, 255, 221)});
    EXPECT_EQ(tints.value(QStringLiteral("Detail")), QSet<QRgb>{0});
}

// Each page's head holds the six column captions and nothing else, the partner's name in its
// group head prints in plain 8.5 pt.
TEST_P(DebtsByDocumentRun, ThePageHeadHoldsOnlyTheColumnCaptions)
{
    const report::ReportDocument& doc = run(d2, d3);
    // Fatal, because without pages the loop would check nothing and first() below would have no
    // page to return.
    ASSERT_FALSE(doc.pages.isEmpty());
    for (const report::ReportPage& page : doc.pages) {
        // Built afresh for each page, so every page has to carry all six captions in this order.
        QStringList head;
        for (const report::DisplayItem& item : page.items)
            if (item.section == QStringLiteral("PageHeader") && !item.text.isEmpty())
                head << item.text;
        // "Location" reads as its English translation.
        EXPECT_EQ(head.join(QLatin1Char('|')).toStdString(), "Client Name|Department|Document Type|Article|Credit|Debt");
    }
    // Counts the heads found, so the font checks cannot pass by meeting none. Alpha, Beta and
    // Partner have documents on these days, which makes 3, all on the first page.
    int names = 0;
    for (const report::DisplayItem& item : doc.pages.first().items)
        if (item.section == QStringLiteral("GroupHeader1") && item.control == QStringLiteral("client_name")) {
            ++names;
            EXPECT_FALSE(item.font.bold()) << item.text.toStdString();
            // The item's font size is in twentieths of a point, so 8.5 pt is 170.
            EXPECT_EQ(item.font.pixelSize(), std::lround(8.5 * 20));
        }
    EXPECT_EQ(names, 3);
}

ORV_ON_BOTH_ENGINES(DebtsByDocumentRun);

} // namespace
} // namespace orv::test
