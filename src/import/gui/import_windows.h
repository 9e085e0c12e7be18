#pragma once
#include <QString>
#include <functional>

#include "commands/gui/window_shell.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// What the import windows ask of the program around them. Each may be left empty.
struct ImportWindowServices {
    // Creates an empty purchase invoice at the current department; its number, 0 for none.
    std::function<int()> createPurchaseInvoice;
    // Where commands run as the menu runs them (the new client card, the client picker).
    WindowShell* shell = &detachedShell();
};

// The goods import window "TovarImport" and the document import window "DocImport", child
// windows of the workspace. The document import keeps its picks for the next opening in the
// same run.
// Also the supplier price views: the comparison "PriceImportAll" (a child window of the
// workspace) and the history "PriceImportHistory" of the current goods item (a window of its own).
void defineImportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, ImportWindowServices services);

// The new client card (command 12) for a supplier the document import did not find, with the
// supplier's name typed into its name field; nothing more when the card was refused.
void newSupplierCard(WindowRegistry& windows, WindowShell& shell, const QString& name);

} // namespace orv
