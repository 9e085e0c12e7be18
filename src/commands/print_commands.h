#pragma once
#include "windowkit/window_services.h"

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The second half's print commands: 68 prints what the active window shows (the document of an
// editor or of the journal, the stock record card's movements, a client's settlements, a route
// or route waybill), 67 the fiscal invoice, 66 the invoice layout, 69 price tags, 5149 the
// calculation card, 5160 barcodes, 5171 the issue report of a waybill, 5148 the shop slip and
// 5163 barcode labels of the goods selected in the goods list. A document that must be approved
// and is not gets message 207 and prints nothing; a window or document kind in no row prints
// nothing. The period is that of all documents unless the window shows its own. All answer false.
// `reports` outlives the dispatcher.
void addPrintCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ReportLauncher& reports);

} // namespace orv
