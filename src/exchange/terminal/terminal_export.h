#pragma once

#include "exchange/terminal/terminal_transfer.h"

namespace orv {

class Context;

// Sends the goods lines of document `naklNumber` to the terminal: one record per barcode, name
// and price of its lines (a goods item with two barcodes gives two, one without a barcode
// none) with the summed quantity, in the order of the document's first line of each. The
// serial terminal gets them through the exchange window in write mode; for any other kind the
// file InventoryListToTCD.xml in the Android folder is replaced, and a message names it.
// True once the rows went to the window or the file; a failure is reported as "TCDExportOpen"
// and leaves an earlier file as it was.
bool TCDExportOpen(Context& ctx, int naklNumber, const tcd::Transfer& terminal);

} // namespace orv
