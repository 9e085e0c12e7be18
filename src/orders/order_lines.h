#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

#include "db/recordset.h"
#include "orders/order_line_calc.h"
#include "orders/order_line_fill.h"
#include "waybill/incoming_lines.h"
#include "waybill/waybill_lines.h"

namespace orv {

class Context;
class Session;

// The columns of the order's line grid, by their place; the computed ones (no field) are the
// code the line was entered by and the two line sums.
namespace OrderColumn {
constexpr int Code = 2;
constexpr int GoodsName = 3;
constexpr int SummaRozn = 11;
constexpr int SummaDol = 12;
constexpr int Count = 25;
}

// The 25 columns in their order.
const std::array<LineColumnDef, OrderColumn::Count>& orderLineColumns();
constexpr std::array<int, 2> kOrderRefetchedColumns{OrderColumn::SummaRozn, OrderColumn::SummaDol};

// The purchase-planning columns a client order does not show.
const QList<QString>& planningOnlyFields();

// The value of a computed column from the line's article, barcode, code row, prices and quantity.
QVariant orderComputedValue(int column, const QVariant& articul, const QVariant& barCode, const QVariant& codeNumber,
                            const QVariant& cenaRozn, const QVariant& cenaDol, const QVariant& kol);

// The order's lines from the named query OrderPerechQuery in list_number order, written to table
// list by list_number. Raises when the query is missing or fails.
RecordsetPtr openOrderLines(Context& ctx, int naklNumber);

// Deletes the order's lines of quantity 0 (not those of no quantity).
void deleteZeroQuantityLines(Context& ctx, int naklNumber);

// The header fields line filling reads (Null as 0; the rate as a usable rate).
OrderPricing orderPricingOf(Context& ctx, int naklNumber, const std::function<QVariant(const QString& field)>& headerValue);

// A code typed into the code column, applied to the line: an article fills the line and leaves
// its quantity 0; a weight code fills it with the weight as quantity; a barcode prefix fills it
// as line filling proposes. False, the line untouched, when nothing matches (no message).
bool applyOrderLineCode(Context& ctx, const OrderPricing& pricing, const QString& typed, LineRow& row);

// The rates and reference prices an edited line is recomputed with.
OrderLineRates orderLineRates(Context& ctx, const OrderPricing& pricing, int tovarNumber);

// Reprices every line for the order's rate, all or none written; the second-currency price
// leads in second-currency mode, and "kurs_cena_round" rounds the twin to cents.
void repriceOrderLines(Context& ctx, Recordset& lines, double orderRate);

} // namespace orv
