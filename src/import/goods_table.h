#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "import/goods_roles.h"

namespace orv {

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
    // sheet rule writes them).
    QList<QStringList> texts(const QString& decimalSeparator) const;
};

// Builds the table from the sheet's rows (each indexed by grid column, as the roles name them),
// reading numbers with `number` (either decimal separator; a text that is no number is 0).
GoodsTable buildGoodsTable(const QList<QStringList>& rows, const RoleColumns& roles, const std::function<double(const QString&)>& number);

} // namespace orv
