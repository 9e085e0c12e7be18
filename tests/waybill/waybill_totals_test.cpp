/*
 * Checks the arithmetic behind the incoming waybill's totals without a database or a window.
 * Header figures reach the code through a callback over a map, while tare and quantities come from
 * a DocBottomLine filled by hand. The first two tests follow those inputs into the bottom-line
 * rows and the footers, and the last feeds one line to the computed grid columns and the profit
 * colours. The expected values are literals or short formulas, so a changed formula shows up as a
 * changed number.
 */
#include <QMap>
#include <gtest/gtest.h>

#include "common/documents/doc_totals.h"
#include "waybill/incoming_lines_columns.h"
#include "waybill/waybill_totals.h"

namespace orv::test {
namespace {

HeaderReader headerOf(const QVariantMap& values)
{
    // The lambda holds its own copy of the map, so a reader made from a temporary stays usable
    // after this returns. A field that is not in the map reads as an invalid QVariant.
    return [values](const QString& field) { return values.value(field); };
}

TEST(IncomingTotals, TheBottomLineRowsInTheirOrderWithExpensesAndProfit)
{
    DocBottomLine b;
    b.sum_tara = 6;
    b.sum_tara_dol = 0.15;
    b.sum_kol = 12;
    const auto rows = incomingTotalsRows(headerOf({{"sum_opt", 1000}, {"sum_opt_dol", 25}, {"nakl_rash", 50}, {"nakl_rash_dol", 1.25},
                                                   {"nakl_rash_me", 30}, {"nakl_rash_me_dol", QVariant()}, {"sum_rozn", 1500},
                                                   {"sum_dol", 37.5}, {"sum_weight", 7}, {"sum_volume", 0.5}}),
                                         b);
    // Expenses are purchases plus both overheads: 1000 + 50 + 30 = 1080, and in USD 25 + 1.25 + 0
    // = 26.25, the null overhead counting as 0. Tare (6) has its own row and stays out of that
    // sum. Profit is 1500 - 1080 = 420 and 37.5 - 26.25 = 11.25.
    const QList<std::tuple<const char*, double, bool>> expected{
        {"Total in purch. prices", 1000, true}, {"Total in purch. prices USD", 25, true}, {"Supplier overheads", 50, false},
        {"Supplier overheads USD", 1.25, false}, {"Our overheads", 30, false},          {"Our overheads USD", 0, false},
        {"Total Tare Received", 6, false},      {"Total Tare Received USD", 0.15, false}, {"Total Expenses", 1080, true},
        {"Total Expenses USD", 26.25, true},    {"Anticipated profit", 420, true},      {"Anticipated profit USD", 11.25, true},
        {"Total in Sale Prices", 1500, true},   {"Total in Sale Prices USD", 37.5, true}, {"Total Quantity", 12, false},
        {"Total Weight", 7, false},             {"Total Volume", 0.5, false},
    };
    // A fatal check, because the loop indexes both lists with the same counter.
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::get<0>(expected[i]));
        EXPECT_EQ(rows[i].word, QLatin1String(std::get<0>(expected[i])));
        EXPECT_DOUBLE_EQ(rows[i].value, std::get<1>(expected[i]));
        EXPECT_EQ(rows[i].money, std::get<2>(expected[i]));
    }
}

TEST(IncomingTotals, FootersOfTheSelectionAndOfTheDocument)
{
    // Sums are weighted by quantity: purchases 2*10 + 1*20 = 40, landed 40 * 1.1 = 44, sales 2*15
    // + 1*25 = 55. Profit is a ratio to the landed sum: 55 / 44 - 1 = 0.25.
    const IncomingFooters sel = selectionFooters({{2, 0, 10, 0, 15, 0}, {1, 0, 20, 0, 25, 0}}, 1.1);
    EXPECT_TRUE(sel.selection);
    EXPECT_DOUBLE_EQ(sel.summaZak, 40);
    EXPECT_NEAR(sel.summaOpt, 44, 1e-9);
    EXPECT_DOUBLE_EQ(sel.summaRozn, 55);
    EXPECT_DOUBLE_EQ(sel.kol, 3);
    ASSERT_TRUE(sel.profit.has_value());
    EXPECT_NEAR(*sel.profit, 0.25, 1e-9);
    EXPECT_FALSE(selectionFooters({{2, 0, 0, 0, 15, 0}}, 1.1).profit.has_value());

    DocBottomLine b;
    b.sum_kol = 5;
    b.sum_kol_pak = 1;
    const IncomingFooters doc =
        documentFooters(headerOf({{"sum_opt", 1000}, {"nakl_rash", 50}, {"nakl_rash_me", 30}, {"sum_rozn", 1500}}), b);
    EXPECT_FALSE(doc.selection);
    EXPECT_DOUBLE_EQ(doc.summaOpt, 1080);
    EXPECT_DOUBLE_EQ(doc.kol, 5);
    ASSERT_TRUE(doc.profit.has_value());
    EXPECT_NEAR(*doc.profit, 1500.0 / 1080 - 1, 1e-12);

    // No profit over a cost base of 0 or less: no purchases, or overheads cancelling them.
    for (const QVariantMap& h : {QVariantMap{{"sum_opt", 0}, {"sum_rozn", 10}},
                                 QVariantMap{{"sum_opt", 100}, {"nakl_rash", -60}, {"nakl_rash_me", -40}, {"sum_rozn", 10}},
                                 QVariantMap{{"sum_opt", 100}, {"nakl_rash", -150}, {"sum_rozn", 10}}})
        EXPECT_FALSE(documentFooters(headerOf(h), b).profit.has_value());
}

TEST(IncomingLineColumns, ComputedValuesAndColours)
{
    LineSource line;
    line.cenaZak = 100;
    line.cenaZakDol = 2.5;
    line.cenaRozn = 130;
    line.cenaDol = 3;
    line.kol = 2;
    line.articul = QStringLiteral("A-1");
    line.tovarBarCode = QStringLiteral("4600");
    EXPECT_NEAR(computedLineValue(IncomingColumn::CenaOpt, line, 1.04, false).toDouble(), 104, 1e-9);
    EXPECT_NEAR(computedLineValue(IncomingColumn::CenaOptDol, line, 1.04, false).toDouble(), 2.6, 1e-9);
    EXPECT_NEAR(computedLineValue(IncomingColumn::SummaOpt, line, 1.04, false).toDouble(), 208, 1e-9);
    EXPECT_NEAR(computedLineValue(IncomingColumn::SummaOptDol, line, 1.04, false).toDouble(), 5.2, 1e-9);
    // Markup over the landed price: 130 / (100 * 1.04) - 1 = 0.25. With the last argument true the
    // dollar prices are used: 3 / 2.5 - 1 = 0.2, where the other pair would give 0.3.
    EXPECT_NEAR(computedLineValue(IncomingColumn::Pribil, line, 1.04, false).toDouble(), 0.25, 1e-9);
    EXPECT_NEAR(computedLineValue(IncomingColumn::Pribil, line, 1.0, true).toDouble(), 0.2, 1e-9);
    LineSource free = line;
    free.cenaZak = QVariant();
    EXPECT_DOUBLE_EQ(computedLineValue(IncomingColumn::Pribil, free, 1.04, false).toDouble(), 0);
    EXPECT_TRUE(computedLineValue(IncomingColumn::GoodsName, line, 1, false).isNull());

    struct Code {
        QVariant codeRow;
        QVariant shown;
    };
    // The code row picks what is shown: -1 the article, 7 the bar code, and 0 or null nothing.
    for (const Code& c : {Code{-1, QStringLiteral("A-1")}, Code{7, QStringLiteral("4600")}, Code{0, QVariant()}, Code{QVariant(), QVariant()}}) {
        line.tovarCodeNumber = c.codeRow;
        EXPECT_EQ(computedLineValue(IncomingColumn::Code, line, 1, false), c.shown) << c.codeRow.toInt();
    }

    EXPECT_EQ(profitMark(100, 100), ProfitMark::Zero);
    EXPECT_EQ(profitMark(99, 100), ProfitMark::Negative);
    // Between the plain and the landed purchase price: normal colour, though its markup is negative.
    EXPECT_EQ(profitMark(101, 100), ProfitMark::Normal);
    EXPECT_EQ(profitMark(QVariant(), QVariant()), ProfitMark::Zero);

}

} // namespace
} // namespace orv::test
