#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace orv {

class Context;

// What a sheet column holds for the goods import, in the order in which the role pass tests
// them: the nine single roles, then for each retail price level 1 to 5 the level and its
// second-currency twin.
enum class GoodsRole {
    Category,
    GoodsItem,
    Unit,
    Articul,
    BarCode,
    Producer,
    CenaZak,
    CenaZakDol,
    Quantity,
    Price1,
    PriceDol1,
    Price2,
    PriceDol2,
    Price3,
    PriceDol3,
    Price4,
    PriceDol4,
    Price5,
    PriceDol5,
};
constexpr int kGoodsRoleCount = 19;
constexpr int kPriceLevels = 5;

// Every role in the order of the role pass.
QList<GoodsRole> allGoodsRoles();
// The price level (1 to 5) of a price role, 0 for the others; whether it is a twin.
int priceLevelOf(GoodsRole role);
bool isTwin(GoodsRole role);
GoodsRole priceRole(int level, bool twin);
// The base word of a single role ("Category", "cena_zak" ...); "" for price roles, which show
// the price level names.
QString roleWord(GoodsRole role);
// Roles whose column must hold data below the first data row.
bool roleNeedsData(GoodsRole role);

// The sheet column (grid column, 0 for none) chosen for each role.
class RoleColumns {
public:
    int column(GoodsRole role) const { return m_columns[size_t(role)]; }
    void setColumn(GoodsRole role, int column) { m_columns[size_t(role)] = column; }
    bool chosen(GoodsRole role) const { return column(role) > 0; }
    void clear() { m_columns.fill(0); }
    // Both roles a goods import cannot do without are chosen.
    bool ready() const { return chosen(GoodsRole::Category) && chosen(GoodsRole::GoodsItem); }
    int chosenCount() const;

private:
    std::array<int, kGoodsRoleCount> m_columns{};
};

// The texts the roles are shown by: in the role row's cells and in the drop-down.
struct RoleTexts {
    QString notSelected;
    QString usd;
    // One per role, in the order of GoodsRole.
    QStringList names;

    QString name(GoodsRole role) const { return names.value(int(role)); }
};

// The names of the retail price levels 1 to 5 as the goods import shows them (the global
// "CenaRoznName1".."5", else the level's translated column word) and their twins (the name,
// a blank and the translated "USD"); index 0 is level 1.
struct PriceLevelNames {
    QStringList levels;
    QStringList twins;
};
PriceLevelNames goodsImportPriceNames(Context& ctx, const QString& form, const QString& control);

// The role texts under the window's name and a control's name (the grid's for the role row, the
// option grid's for its items), with the price level names as they stand.
RoleTexts goodsRoleTexts(Context& ctx, const QString& form, const QString& control, const PriceLevelNames& prices);

// The drop-down of the role row: "Not Selected", the single roles in the list's own order, then
// each price level followed by its twin (20 entries).
QStringList roleDropDown(const RoleTexts& texts);

// One pass over the role row after an edit of column `edited` to `text`. The header holds the
// role row's text per grid column (index 0, the row numbers, is not looked at); letter case is
// ignored throughout.
// 1. The role is taken away from every other column that holds it, and a price level and its
//    own twin never stand together: those columns go back to "Not Selected".
// 2. The roles are read afresh from the header, every role tested against every column. A
//    Category or Goods Item column without a non-empty cell from the first data row down
//    (`hasData`) is refused: it goes back to "Not Selected" and the refusal is told; the pass
//    goes on with the other columns.
struct RolePass {
    RoleColumns columns;
    // Columns put back to "Not Selected" (shown in red).
    QList<int> reset;
    // Columns that hold a role (shown in the window-text colour).
    QList<int> held;
    // A column was refused for holding no data.
    bool refused = false;
};
RolePass assignRoles(QStringList& header, int edited, const RoleTexts& texts, const std::function<bool(int column)>& hasData);

} // namespace orv
