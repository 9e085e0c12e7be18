/*
 * Turns the rows of a report into one row per goods item with columns per department, by wrapping
 * the report's statement as a derived table. comparisonSourceOf first cuts off the order; the
 * resulting source then feeds the list of departments, the grouped statement and the figures of a
 * single cell. The department list handed to buildComparisonQuery fixes the columns and their
 * aliases. Values are bound by position, so in each statement the parameters must follow the order
 * of the "?" marks in its text.
 */
#include "stock/rests_comparison.h"

#include "common/lookup.h"
#include "workstation/context.h"

namespace orv {

namespace {

// A recipe for one aggregate column. The aggregate and the value are pasted into the statement as
// SQL, while the measure and currency words go only into the column's heading.
struct Measure {
    const char* aggregate;   // "sum" or "max"
    const char* value;       // over the row
    const char* measure;
    const char* currency;
    bool dated = false;      // no 0 for a department without rows: the date stays empty
    bool ratio = false;      // only rows with a purchase price count
};

constexpr Measure kQuantity{"sum", "kol", "Quantity", ""};
constexpr Measure kSalePrice{"max", "c_rozn", "Sale Price", ""};
constexpr Measure kSaleSum{"sum", "kol * c_rozn", "Summa", ""};

// The full comparison's thirteen columns per department.
constexpr Measure kFull[] = {
    {"max", "max_date", "Date of Last Issue", "", true},
    {"sum", "kol", "Kol", ""},
    {"max", "cena_opt", "Cena_Opt", "UAH"},
    {"max", "cena_opt_dol", "Cena_Opt", "USD"},
    {"sum", "cena_opt * kol", "Summa_Opt", "UAH"},
    {"sum", "cena_opt_dol * kol", "Summa_Opt", "USD"},
    {"max", "cena_rozn", "Cena_Rozn", "UAH"},
    {"max", "cena_dol", "Cena_Rozn", "USD"},
    {"sum", "cena_rozn * kol", "Summa_Rozn", "UAH"},
    {"sum", "cena_dol * kol", "Summa_Rozn", "USD"},
    {"max", "cena_rozn - cena_opt", "Profit", "UAH"},
    {"max", "cena_dol - cena_opt_dol", "Profit", "USD"},
    {"max", "(cena_rozn - cena_opt) / cena_opt", "Profit Perc", "", false, true},
};

// The order of the list gives the second number of the alias: for QuantityAndSum d1_1 is the
// quantity and d1_2 the sum.
QList<Measure> measuresOf(ComparisonVariant variant)
{
    switch (variant) {
    case ComparisonVariant::Quantities: return {kQuantity};
    case ComparisonVariant::SalePrices: return {kSalePrice};
    case ComparisonVariant::SaleSums: return {kSaleSum};
    case ComparisonVariant::QuantityAndSum: return {kQuantity, kSaleSum};
    case ComparisonVariant::Full: return QList<Measure>(std::begin(kFull), std::end(kFull));
    }
    return {};
}

// The position of the last "order by" outside quotes and brackets; -1 for none.
qsizetype lastOrderBy(const QString& sql)
{
    // The scan runs to the end and each hit replaces the one before, so the last remains. "order"
    // counts only at the start or after a blank, so "reorder by" is no hit; blanks or line breaks
    // may stand before "by".
    qsizetype found = -1;
    // Above 0 inside brackets, which hides the order by of a subquery or of an "over (...)".
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside quotes nothing but the closing character matters. A doubled quote closes and
        // reopens at once, so the text after it still counts as quoted.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('[') )
            quote = QLatin1Char(']');
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (c == QLatin1Char('o') || c == QLatin1Char('O')) &&
                 sql.mid(i, 5).compare(QLatin1String("order"), Qt::CaseInsensitive) == 0 && (i == 0 || sql.at(i - 1).isSpace()) &&
                 sql.mid(i + 5).trimmed().startsWith(QLatin1String("by"), Qt::CaseInsensitive))
            found = i;
    }
    return found;
}

} // namespace

ComparisonSource comparisonSourceOf(const QString& reportSql, const QVariantList& params)
{
    const qsizetype at = lastOrderBy(reportSql);
    // The order is kept apart because some databases refuse an order by inside a derived table.
    // The parameters all stay with the rows, so none may belong to the order.
    if (at < 0)
        return {reportSql.trimmed(), params, QString()};
    return {reportSql.left(at).trimmed(), params, reportSql.mid(at).trimmed()};
}

std::optional<ComparisonVariant> comparisonVariant(int number)
{
    // The bound is the variant with the highest number, 4, not the last in meaning; a variant
    // added above it needs a new bound here.
    if (number < 0 || number > int(ComparisonVariant::QuantityAndSum))
        return std::nullopt;
    return ComparisonVariant(number);
}

std::optional<ComparisonCellFigures> comparisonCellFigures(Context& ctx, const ComparisonSource& source, const QString& goodsName,
                                                           const QString& department)
{
    // The source stands before the outer where, so its parameters come first, then the name and
    // the department.
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select c_rozn, kol from (") + source.sql + QStringLiteral(") t where tovar_name=? and name_point=?"),
                                     source.params + QVariantList{goodsName, department});
    // No row is told apart from a row whose figures are 0.
    if (rows->isEmpty())
        return std::nullopt;
    rows->moveFirst();
    const auto nz = [](const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); };
    return ComparisonCellFigures{nz(rows->value(0)), nz(rows->value(1))};
}

QStringList comparisonDepartments(Context& ctx, const ComparisonSource& source)
{
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select name_point from (") + source.sql +
                                              QStringLiteral(") points group by name_point order by name_point"),
                                     source.params);
    QStringList out;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        out << rows->value(0).toString();
    return out;
}

ComparisonQuery buildComparisonQuery(const ComparisonSource& source, ComparisonVariant variant, const QStringList& departments)
{
    ComparisonQuery q;
    const bool full = variant == ComparisonVariant::Full;
    // The select list and q.columns grow in step, so column i describes field i of the result.
    QStringList select{QStringLiteral("kat_name")};
    QString group = QStringLiteral("kat_name, tovar_name");
    q.columns << ComparisonColumn{QStringLiteral("kat_name"), {}, QStringLiteral("kat_name"), {}};
    // The article joins the select list and the grouping together, since a plain column of a
    // grouped statement must also be grouped by.
    if (full) {
        select << QStringLiteral("articul");
        q.columns << ComparisonColumn{QStringLiteral("articul"), {}, QStringLiteral("articul"), {}};
        group += QStringLiteral(", articul");
    }
    select << QStringLiteral("tovar_name");
    q.columns << ComparisonColumn{QStringLiteral("tovar_name"), {}, QStringLiteral("tovar_name"), {}};
    // Taken before the department columns are added: 2, or 3 with the article.
    q.goodsColumns = int(q.columns.size());
    const QList<Measure> measures = measuresOf(variant);
    for (int d = 0; d < departments.size(); ++d) {
        for (int m = 0; m < measures.size(); ++m) {
            const Measure& measure = measures.at(m);
            // Made from positions, so no character of a department's name gets into the SQL.
            const QString alias = QStringLiteral("d%1_%2").arg(d + 1).arg(m + 1);
            // The case reaches the division by cena_opt only for rows where it is not 0; the
            // others fall to the else value.
            const QString when = measure.ratio ? QStringLiteral("name_point=? and cena_opt<>0") : QStringLiteral("name_point=?");
            // For the second department's sale sum this gives "sum(case when name_point=? then kol
            // * c_rozn else 0 end) as d2_1".
            select << QStringLiteral("%1(case when %2 then %3 else %4 end) as %5")
                          .arg(QLatin1String(measure.aggregate), when, QLatin1String(measure.value),
                               measure.dated ? QStringLiteral("null") : QStringLiteral("0"), alias);
            // One value for each "?": departments A and B with two measures bind A, A, B, B.
            q.params << departments.at(d);
            q.columns << ComparisonColumn{alias, departments.at(d), QLatin1String(measure.measure), QLatin1String(measure.currency),
                                          QLatin1String(measure.aggregate) == QLatin1String("sum")};
        }
    }
    q.sql = QStringLiteral("select ") + select.join(QStringLiteral(", ")) + QStringLiteral(" from (") + source.sql +
            QStringLiteral(") tovar group by ") + group + QStringLiteral(" order by kat_name, tovar_name");
    // The source's values go last here, because its text stands in the from part, behind the marks
    // of the select list.
    q.params += source.params;
    return q;
}

} // namespace orv
