#pragma once
#include <QVariant>
#include <functional>

#include "waybill/header_items.h"
#include "waybill/waybill_family.h"

namespace orv {

class Context;
class Recordset;
class Session;

// The production act window's header grid: the act's own items and its bottom line (costs,
// sale value, anticipated profit, quantity, weight and volume).

// The rows of the header grid.
enum class ProductionItem {
    DocumentNo = 1,
    InternalNumber,
    Status,
    Location,
    DeliveryDate,
    DateApproved,
    Article,
    Basis,
    Rate,
    SalePrice,
    TotalExpenses,
    TotalExpensesDol,
    TotalSale,
    TotalSaleDol,
    Profit,
    ProfitDol,
    TotalQuantity,
    TotalWeight,
    TotalVolume,
};
constexpr int key(ProductionItem item) { return int(item); }

// The items from the loaded header row. The rate is shown only: a changed rate would leave the
// second-currency prices of the lines wrong. The bottom line is filled by productionBottomLine.
// Raises when the article list cannot be read (as "CreatePG").
HeaderItemTable productionHeaderItems(Context& ctx, const Recordset& header, const WaybillWindowState& state);

// An item of the header changed: its field is written (an approval date no earlier than the
// first day of the document view), a new price level reprices the product lines, then the
// header is saved unless the act is approved. Raises on a failure (as "PG_ValueChanged").
void productionValueChanged(Context& ctx, WaybillEditWindow& window, int key, const QVariant& value);

// The bottom line from the header's sums (Null read as 0) and the act's stored quantity.
struct ProductionBottomLine {
    double expenses = 0, expensesDol = 0;
    double sale = 0, saleDol = 0;
    double profit = 0, profitDol = 0;
    double quantity = 0, weight = 0, volume = 0;
};
ProductionBottomLine productionBottomLine(Session& session, int naklNumber, const std::function<QVariant(const QString& field)>& header);

// The production act window's family: its header grid, its edits, its approval through the
// production posting and its caption "Production No." for both act types.
WaybillFamily productionFamily();

} // namespace orv
