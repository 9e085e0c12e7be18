#pragma once
#include <QString>

#include "windowkit/gui/window_shell.h"

class QMdiArea;

namespace orv {

class Context;
class DocumentRoutines;
class WindowRegistry;

// The goods import window "TovarImport" and the document import window "DocImport", child
// windows of the workspace. The document import keeps its picks for the next opening in the
// same run. The goods import's invoice is made by `routines`; the new client card runs through
// `shell` as the menu runs it.
void defineImportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, DocumentRoutines& routines, WindowShell& shell);

// The new client card (command 12) for a supplier the document import did not find, with the
// supplier's name typed into its name field; a client card open before is closed first, so the
// name never goes into another client's card. Nothing more when the card was refused.
void newSupplierCard(WindowRegistry& windows, WindowShell& shell, const QString& name);

} // namespace orv
