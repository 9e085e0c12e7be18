#pragma once
#include <QList>
#include <functional>

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// What the import windows ask of the program around them. Each may be left empty.
struct ImportWindowServices {
    // Creates an empty purchase invoice at the current department; its number, 0 for none.
    std::function<int()> createPurchaseInvoice;
    // Runs a command as the menu does (the new client card, the client picker).
    std::function<void(int id)> doActiveMenu;
};

// The goods import window "TovarImport" and the document import window "DocImport", child
// windows of the workspace. The document import keeps its picks for the next opening in the
// same run.
// Also the supplier price views: the comparison "PriceImportAll" (a child window of the
// workspace) and the history "PriceImportHistory" of the current goods item (a window of its own).
void defineImportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, ImportWindowServices services);

// Opens the supplier price comparison for the goods items chosen in a list; with none chosen
// the user is told so and no window opens. A comparison already open is built anew.
void openPriceComparison(Context& ctx, WindowRegistry& windows, const QList<int>& goods);

} // namespace orv
