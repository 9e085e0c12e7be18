#pragma once
#include <functional>

#include "db/recordset.h"

namespace orv {

class DataGrid;
class LineAids;
class WaybillFrame;
class WaybillLinesView;

// The aids of the two waybill line grids (price drop-downs, F2, the drop target), made for a
// lines pane and owned by it. `lines` gives the pane's line set (none while it shows no
// document); dropped rows become lines of it, after which the pane shows the totals and reads
// its lines again.

// The incoming waybill: the drop-downs of the purchase and sale prices in both currencies, with
// the history count in the status bar; goods of the goods list and the stock register.
LineAids* attachIncomingLineAids(WaybillLinesView& pane, WaybillFrame& frame, DataGrid& grid, std::function<Recordset*()> lines);

// The outgoing waybill: the drop-downs of the two sale prices; batches of the stock register.
LineAids* attachOutgoingLineAids(WaybillLinesView& pane, WaybillFrame& frame, DataGrid& grid, std::function<Recordset*()> lines);

// The order window: the drop-downs of the four prices (the sale prices' history in the order's
// direction, `incoming` for a purchase order, and the card's levels labelled under `window`);
// goods of the goods list and the stock register.
LineAids* attachOrderLineAids(WaybillLinesView& pane, WaybillFrame& frame, DataGrid& grid, std::function<Recordset*()> lines, const QString& window,
                              std::function<bool()> incoming);

} // namespace orv
