#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "import/goods_roles.h"

namespace orv {

// A number cell that its row cannot take: the role of its column, its text and why ("is no
// number", "is not a finite number", "is beyond ...", "is below zero").
struct RefusedCell {
    GoodsRole role;
    QString text;
    QString problem;
};

// One sheet row as the goods import takes it: texts trimmed and cut to their columns' lengths
// (possibly empty), numbers read from their trimmed texts (none for an empty cell). A role that
// is not chosen leaves its value empty.
struct GoodsRow {
    QString category;   // 50 characters; an empty cell takes the category above it
    QString name;       // 250
    QString unit;       // 50
    QString articul;    // 255
    QString producer;   // 255
    QString barcodes;   // 255, a comma-separated list
    std::optional<double> cenaZak;
    std::optional<double> cenaZakDol;
    std::optional<double> quantity;
    std::array<std::optional<double>, kPriceLevels> prices;
    std::array<std::optional<double>, kPriceLevels> twins;
    // The first number cell the row cannot take (its value is left empty): text that begins
    // with no number, a value no price or quantity can be, a negative price. The import fails
    // the row with it.
    std::optional<RefusedCell> refused;
};

// The data table of the goods import: one row per sheet row from the first data row down, and
// the roles it was built with.
struct GoodsTable {
    RoleColumns roles;
    QList<GoodsRow> rows;

    // The roles that have a column in the table, in the table's order: Category and Goods Item,
    // Unit, Articul, Producer, the purchase prices, Quantity, each price level with its twin,
    // Bar Code last.
    QList<GoodsRole> shownRoles() const;
    // The table as texts, one row per data row, in the order of shownRoles (numbers as the
    // sheet rule writes them, a refused cell as it was written).
    QList<QStringList> texts(const QString& decimalSeparator) const;
};

// Builds the table from the sheet's rows (each indexed by grid column, as the roles name them),
// reading numbers with `number` (either decimal separator). A cell whose text begins with no
// number, or whose value is not finite or beyond the imported-number limit, or a price below
// zero, is refused (GoodsRow::refused) rather than read as what it is not.
GoodsTable buildGoodsTable(const QList<QStringList>& rows, const RoleColumns& roles, const std::function<double(const QString&)>& number);

} // namespace orv
