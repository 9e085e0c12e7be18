#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace orv {

class Context;

// The comparison of rests between departments: the rows of a report (one or more per goods
// item and department, with name_point, kat_name, tovar_name, articul, kol, c_rozn, max_date,
// cena_opt, cena_opt_dol, cena_rozn and cena_dol) turned by the database into one row per goods
// item with a column, or a group of columns, per department.

// The report's rows: its statement without its order, and that order apart.
struct ComparisonSource {
    QString sql;
    QVariantList params;
    QString order;
};

// Splits a report statement at its last top-level "order by" (outside quotes and brackets,
// letter case ignored): the rows and their order.
ComparisonSource comparisonSourceOf(const QString& reportSql, const QVariantList& params = {});

enum class ComparisonVariant { Quantities = 0, SalePrices = 1, SaleSums = 2, Full = 3, QuantityAndSum = 4 };
// The variant of a number; none outside 0 to 4.
std::optional<ComparisonVariant> comparisonVariant(int number);

// One column of the comparison: its alias in the statement and its heading, kept here rather
// than in the alias: the department (empty for the goods columns), the measure word and the
// currency word (empty where none).
struct ComparisonColumn {
    QString alias;
    QString department;
    QString measure;
    QString currency;
    // Whether the column sums up (quantities, sums) rather than takes the greatest value.
    bool summed = false;
};

struct ComparisonQuery {
    QString sql;
    QVariantList params;
    QList<ComparisonColumn> columns;   // in the statement's order, the goods columns first
    int goodsColumns = 2;              // category and name (and article in the full variant)
};

// The departments of the report's rows, in name order, in one grouped read. Raises when the
// rows cannot be read.
QStringList comparisonDepartments(Context& ctx, const ComparisonSource& source);

// A goods item's figures at a department, for the tip over its cell: the sale price and the
// quantity of the report's first row of them (each 0 when Null); none when the report has no
// such row. Raises when the rows cannot be read.
struct ComparisonCellFigures {
    double salePrice = 0;
    double quantity = 0;
};
std::optional<ComparisonCellFigures> comparisonCellFigures(Context& ctx, const ComparisonSource& source, const QString& goodsName,
                                                           const QString& department);

// The grouped statement: per goods item (category, name, and the article in the full variant)
// one conditional aggregate per department column, the department's name a bound value and the
// column's alias made here (d1_1, d1_2 ... by department and measure); a department without
// rows of an item gives 0 (no date for the date of the last issue). Ordered by category and
// name.
ComparisonQuery buildComparisonQuery(const ComparisonSource& source, ComparisonVariant variant, const QStringList& departments);

} // namespace orv
