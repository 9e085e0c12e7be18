#pragma once
#include "stock/gui/stock_register_window.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// Defines the stock register "main_form" in the registry: made on its first show as a child
// window of the workspace (the start opens it), loaded again on every show. The commands reach
// it through its abilities: the tree's selected node and rebuild, the batch's node, the
// category tree's editing, the selected batches and the activation. Defines the stock picker
// "ReestrSelector" too, shown modally for the document window that is active when it opens, and
// the inventory totals "InventoryBottomLine" over the register's rows, and the stock record card
// "reestr_card", made for the batch its opening names.
void defineStockWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, StockRegisterServices services);

} // namespace orv
