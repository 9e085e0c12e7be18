/*
 * Checks the comparison queries against figures worked out in C++ from the same report. The test
 * splits the report's SQL into query and ordering, reads its rows once and keeps them as the
 * source of the expected values. It then builds and runs the pivot for variants 0 to 4 and
 * compares it cell by cell, finding a cell's formula by measure and currency.
 */
#include "stock/rests_comparison.h"

#include "db/recordset.h"
#include "stock/comparison_fixture.h"

#include <QHash>
#include <cmath>

namespace orv::test {
namespace {

class RestsComparisonTest : public ComparisonFixture {};

TEST_P(RestsComparisonTest, EveryVariantEqualsTheSumsOfTheReportsRows)
{
    const ComparisonSource source = comparisonSourceOf(reportSql());
    // The ordering is cut off the query, yet the quoted text 'order by x' has to stay at the end
    // of the SQL: the split may not stop at words inside a string literal.
    EXPECT_EQ(source.order, QStringLiteral("order by point.name_point, tovar.tovar_name"));
    EXPECT_TRUE(source.sql.endsWith(QStringLiteral("'order by x'")));
    const QStringList departments = comparisonDepartments(ctx(), source);
    // The apostrophe in O'Neil's puts a department name with a quote through the pivot builder
    // below.
    EXPECT_EQ(departments, (QStringList{"East", "North", "O'Neil's", "South", "Wholesale"}));

    // The report's rows, summed here by goods item and department.
    struct Row {
        QString point, goods;
        double kol, rozn, dol, opt, optDol;
    };
    QList<Row> rows;
    RecordsetPtr rs = OpenRecordset(db(), source.sql, source.params);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        rows << Row{rs->value(QStringLiteral("name_point")).toString(), rs->value(QStringLiteral("tovar_name")).toString(),
                    rs->value(QStringLiteral("kol")).toDouble(), rs->value(QStringLiteral("c_rozn")).toDouble(),
                    rs->value(QStringLiteral("cena_dol")).toDouble(), rs->value(QStringLiteral("cena_opt")).toDouble(),
                    rs->value(QStringLiteral("cena_opt_dol")).toDouble()};
    using Value = std::function<double(const Row&)>;
    const auto expected = [&](const QString& goods, const QString& point, bool summed, const Value& value, bool ratio = false) {
        double out = 0;
        bool first = true;
        for (const Row& r : rows) {
            // A ratio divides by opt, so rows where it is zero are left out; they would give
            // infinity or NaN.
            if (r.goods != goods || r.point != point || (ratio && r.opt == 0))
                continue;
            const double v = value(r);
            out = summed ? out + v : (first ? v : std::max(out, v));
            first = false;
        }
        return first ? 0.0 : (summed ? out : std::max(out, 0.0));
    };
    // Products are made row by row, before any adding: 2 pieces at 10 and 1 at 12 make 20 + 12 =
    // 32 in a summed column.
    const QHash<QString, Value> values{
        {QStringLiteral("Quantity"), [](const Row& r) { return r.kol; }},
        {QStringLiteral("Kol"), [](const Row& r) { return r.kol; }},
        {QStringLiteral("Sale Price"), [](const Row& r) { return r.rozn; }},
        {QStringLiteral("Summa"), [](const Row& r) { return r.kol * r.rozn; }},
        {QStringLiteral("Summa_Rozn|UAH"), [](const Row& r) { return r.kol * r.rozn; }},
        {QStringLiteral("Summa_Rozn|USD"), [](const Row& r) { return r.kol * r.dol; }},
        {QStringLiteral("Cena_Opt|UAH"), [](const Row& r) { return r.opt; }},
        {QStringLiteral("Cena_Opt|USD"), [](const Row& r) { return r.optDol; }},
        {QStringLiteral("Summa_Opt|UAH"), [](const Row& r) { return r.kol * r.opt; }},
        {QStringLiteral("Summa_Opt|USD"), [](const Row& r) { return r.kol * r.optDol; }},
        {QStringLiteral("Cena_Rozn|UAH"), [](const Row& r) { return r.rozn; }},
        {QStringLiteral("Cena_Rozn|USD"), [](const Row& r) { return r.dol; }},
        {QStringLiteral("Profit|UAH"), [](const Row& r) { return r.rozn - r.opt; }},
        {QStringLiteral("Profit|USD"), [](const Row& r) { return r.dol - r.optDol; }},
        {QStringLiteral("Profit Perc"), [](const Row& r) { return (r.rozn - r.opt) / r.opt; }},
    };
    for (int number = 0; number <= 4; ++number) {
        const auto variant = comparisonVariant(number);
        ASSERT_TRUE(variant.has_value());
        const ComparisonQuery q = buildComparisonQuery(source, *variant, departments);
        RecordsetPtr pivot = OpenRecordset(db(), q.sql, q.params);
        // Cells are read below by position, so column c of the description has to be field c of
        // the result.
        ASSERT_EQ(pivot->fieldCount(), q.columns.size()) << number;
        int checked = 0;
        for (pivot->moveFirst(); !pivot->eof(); pivot->moveNext()) {
            const QString goods = pivot->value(QStringLiteral("tovar_name")).toString();
            for (int c = q.goodsColumns; c < q.columns.size(); ++c) {
                const ComparisonColumn& column = q.columns.at(c);
                const QString key = column.currency.isEmpty() ? column.measure : column.measure + QLatin1Char('|') + column.currency;
                // A date has no formula in the table, and the assertion that follows would end the
                // test on it.
                if (key == QLatin1String("Date of Last Issue"))
                    continue;
                ASSERT_TRUE(values.contains(key)) << key.toStdString();
                const double want = expected(goods, column.department, column.summed, values.value(key), key == QLatin1String("Profit Perc"));
                EXPECT_NEAR(pivot->value(c).toDouble(), want, 1e-9)
                    << number << " " << goods.toStdString() << " " << column.department.toStdString() << " " << key.toStdString();
                ++checked;
            }
        }
        // An empty pivot would otherwise pass without one comparison.
        EXPECT_GT(checked, 0) << number;
    }
    // Five variants, no more.
    EXPECT_FALSE(comparisonVariant(5).has_value());
    EXPECT_FALSE(comparisonVariant(-1).has_value());
}

ORV_ON_BOTH_ENGINES(RestsComparisonTest);

} // namespace
} // namespace orv::test
