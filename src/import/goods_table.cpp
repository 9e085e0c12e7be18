/*
 * Turns raw sheet rows into typed goods rows, and those back into texts for showing.
 * buildGoodsTable reads each row through the columns of the chosen roles; a number cell it cannot
 * take leaves the value empty, and the first such cell is kept with the row. shownRoles alone
 * fixes the column order and texts walks the same list, so the two fit together.
 */
#include "import/goods_table.h"

#include "common/text/imported_number.h"
#include "import/xls_sheet.h"
#include "ui/cell_input.h"

namespace orv {

namespace {

constexpr int kCategoryLength = 50;
constexpr int kNameLength = 250;
constexpr int kUnitLength = 50;
constexpr int kTextLength = 255;

// Trims before cutting, so outer blanks do not use up the length; the cut itself can still end in
// a blank, as "ab cd" cut to 3 gives "ab ".
QString cut(const QString& text, int length)
{
    return text.trimmed().left(length);
}

} // namespace

QList<GoodsRole> GoodsTable::shownRoles() const
{
    QList<GoodsRole> order{GoodsRole::Category, GoodsRole::GoodsItem, GoodsRole::Unit,       GoodsRole::Articul,
                           GoodsRole::Producer, GoodsRole::CenaZak,   GoodsRole::CenaZakDol, GoodsRole::Quantity};
    for (int k = 1; k <= kPriceLevels; ++k)
        order << priceRole(k, false) << priceRole(k, true);
    order << GoodsRole::BarCode;
    QList<GoodsRole> out;
    for (const GoodsRole role : order)
        if (roles.chosen(role))
            out << role;
    return out;
}

QList<QStringList> GoodsTable::texts(const QString& decimalSeparator) const
{
    const auto number = [&](const std::optional<double>& v) { return v ? sheetNumberText(*v, decimalSeparator) : QString(); };
    const QList<GoodsRole> shown = shownRoles();
    QList<QStringList> out;
    for (const GoodsRow& r : rows) {
        QStringList line;
        for (const GoodsRole role : shown) {
            // Only the first refused cell is kept with its text; a later one in the same row has
            // no value and comes out empty.
            if (r.refused && r.refused->role == role) {
                line << r.refused->text;
                continue;
            }
            switch (role) {
            case GoodsRole::Category: line << r.category; break;
            case GoodsRole::GoodsItem: line << r.name; break;
            case GoodsRole::Unit: line << r.unit; break;
            case GoodsRole::Articul: line << r.articul; break;
            case GoodsRole::Producer: line << r.producer; break;
            case GoodsRole::BarCode: line << r.barcodes; break;
            case GoodsRole::CenaZak: line << number(r.cenaZak); break;
            case GoodsRole::CenaZakDol: line << number(r.cenaZakDol); break;
            case GoodsRole::Quantity: line << number(r.quantity); break;
            // Every role not named above is taken for a price level or its twin, so a new role
            // needs its own case. Levels count from 1 and the arrays from 0: level 1 reads index
            // 0.
            default: {
                const int k = priceLevelOf(role) - 1;
                line << number(isTwin(role) ? r.twins[size_t(k)] : r.prices[size_t(k)]);
            }
            }
        }
        out << line;
    }
    return out;
}

GoodsTable buildGoodsTable(const QList<QStringList>& rows, const RoleColumns& roles, const std::function<double(const QString&)>& number)
{
    GoodsTable table;
    table.roles = roles;
    // QStringList::value answers an empty text past the end, so a sheet row shorter than the
    // chosen column reads as an empty cell.
    const auto text = [&](const QStringList& row, GoodsRole role, int length) {
        return roles.chosen(role) ? cut(row.value(roles.column(role)), length) : QString();
    };
    // The first refused cell of the row being read, kept in `refused`.
    std::optional<RefusedCell> refused;
    const auto value = [&](const QStringList& row, GoodsRole role) -> std::optional<double> {
        if (!roles.chosen(role))
            return std::nullopt;
        const QString t = row.value(roles.column(role)).trimmed();
        if (t.isEmpty())
            return std::nullopt;
        // The text is tested before it is converted, because number returns only a double and has
        // no other way to report a word.
        QString problem;
        double v = 0;
        if (!beginsWithNumber(t, QStringLiteral(".")) && !beginsWithNumber(t, QStringLiteral(","))) {
            problem = QStringLiteral("is no number");
        } else {
            v = number(t);
            problem = importedNumberProblem(v, role == GoodsRole::Quantity ? Sign::Any : Sign::NotNegative);
        }
        if (problem.isEmpty())
            return v;
        if (!refused)
            refused = RefusedCell{role, t, problem};
        return std::nullopt;
    };
    // Carried from row to row: cells "Tools", "", "Paint" give Tools, Tools, Paint. Rows above the
    // first filled cell stay without a category.
    QString category;
    for (const QStringList& row : rows) {
        GoodsRow r;
        refused.reset();
        const QString own = text(row, GoodsRole::Category, kCategoryLength);
        if (!own.isEmpty())
            category = own;
        r.category = category;
        r.name = text(row, GoodsRole::GoodsItem, kNameLength);
        r.unit = text(row, GoodsRole::Unit, kUnitLength);
        r.articul = text(row, GoodsRole::Articul, kTextLength);
        r.producer = text(row, GoodsRole::Producer, kTextLength);
        r.barcodes = text(row, GoodsRole::BarCode, kTextLength);
        // The order of these reads decides which refused cell counts as first: purchase prices,
        // quantity, then each level before its twin, whatever the column order in the sheet.
        r.cenaZak = value(row, GoodsRole::CenaZak);
        r.cenaZakDol = value(row, GoodsRole::CenaZakDol);
        r.quantity = value(row, GoodsRole::Quantity);
        for (int k = 1; k <= kPriceLevels; ++k) {
            r.prices[size_t(k - 1)] = value(row, priceRole(k, false));
            r.twins[size_t(k - 1)] = value(row, priceRole(k, true));
        }
        r.refused = refused;
        table.rows << r;
    }
    return table;
}

} // namespace orv
