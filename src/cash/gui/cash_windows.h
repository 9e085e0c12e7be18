#pragma once
#include <functional>

#include "windowkit/gui/window_shell.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// What the cash and settlement windows ask of the program.
struct CashWindowServices {
    WindowShell* shell = &detachedShell();
    // Opens a document in its editor as the commands do (set by defineCashWindows).
    std::function<void(const QString& window, int naklNumber)> openDocument;
};

// Defines in the registry, as child windows of the workspace: the cash document window
// "CashOrder", made anew at every opening for the document the opening names and reached by the
// commands as the editor of its document (its pending edits saved before approval, reread after a
// posting); the settlement card "vzr", made anew at every opening for the client the opening
// names, with its document and reservation lists as the commands use them; and the settlements
// list "vzr_list".
void defineCashWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, CashWindowServices services);

} // namespace orv
