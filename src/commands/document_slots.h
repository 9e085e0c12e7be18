#pragma once
#include <memory>

namespace orv {

class Context;
class DocumentRoutines;
class WindowRegistry;
struct GridServices;
struct ToolServices;

// The program's document routines: those of the documents part, which see the program's windows
// through the window registry (the active window by its design name, the journal's filter and
// the document selection as the windows provide them).
std::unique_ptr<DocumentRoutines> programDocumentRoutines(Context& ctx, WindowRegistry& windows);

// The minimum quantity of the register's selection, the act and waybill line tools and
// Create as Copy of the goods list (the copy opened in the
// goods card, else the list's current item made current again), over `base`.
GridServices withDocumentGridTools(Context& ctx, WindowRegistry& windows, GridServices base);

// The linked tare of a document and of the journal's selection, the transfer query of the
// production lines, the price list update from the register's selection (its current row when none is
// selected) and the transfer note's auto-fill, over `base`.
ToolServices withDocumentTools(Context& ctx, WindowRegistry& windows, ToolServices base);

} // namespace orv
