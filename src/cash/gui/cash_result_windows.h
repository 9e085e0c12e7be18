#pragma once

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// Defines in the registry, as child windows of the workspace: the income and expense articles
// "articl_list", which the commands refresh and delete rows of, and the cash bottom line
// "CashBottomLine", which Refresh figures anew; and the financial result "FinResult", a modal
// window over the main window made anew at every opening; and the account windows
// (defineAccountWindows).
void defineCashResultWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace);

} // namespace orv
