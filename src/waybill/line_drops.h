#pragma once
#include <functional>

#include "db/recordset.h"
#include "waybill/incoming_lines.h"
#include "common/documents/line_drag.h"

namespace orv {

class Context;
class HeaderAccess;

// Rows of the goods list or the stock register dropped onto a waybill's lines. Each dropped row
// becomes a new line of `lines` (the window's line set), saved at once; `lineAdded` is told
// after each saved line (the window's totals follow). The keys are taken in the drag's order.
// Lines saved before a refusal or a failure stay; a failure raises under "perech_DragDrop".
// The answer is the number of lines added.

// The incoming waybill: a goods item of the goods list, or the goods item of a stock register
// batch (not the batch), becomes a line with purchase prices 0 and the sale prices of the goods
// card's level the header names (level 0 as level 1): the card's second-currency price and the
// home price at the current rate in second-currency mode, else the other way round. An
// approved document says so (297) and takes nothing; a drag from any other window adds nothing.
int dropOntoIncomingLines(Context& ctx, const IncomingHeader& header, Recordset& lines, const LineDrag& drag,
                          const std::function<void()>& lineAdded = {});

// The outgoing waybill: batches of the stock register become lines filled from the batch
// (RashRecordFill) with the rest the batch keeps after the line. A batch held by another
// department than the document's issuing one says so (291) and ends the drop; a batch that no
// longer exists is passed over. An approved document, or a drag from any other window, adds
// nothing and says nothing.
int dropOntoOutgoingLines(Context& ctx, const HeaderAccess& header, Recordset& lines, const LineDrag& drag, bool kolAddVisible,
                          const std::function<void()>& lineAdded = {});

// The order: a goods item of the goods list, or the goods item of a stock register batch,
// becomes a line with the card's first-level sale prices (whatever the order's price basis),
// led by the second currency in second-currency mode as above; quantity, purchase prices and
// discount stay unset. An approved order says so (297) and takes nothing.
int dropOntoOrderLines(Context& ctx, int naklNumber, Recordset& lines, const LineDrag& drag, const std::function<void()>& lineAdded = {});

} // namespace orv
