#pragma once

namespace orv {

class Context;
class WindowRegistry;
struct CreateFromServices;
struct GridServices;
struct LineServices;
struct ServiceSlots;
struct ToolServices;

// Fills the slots of the document routines (the creators, the batch approval, the document
// copy) with those of the documents part, which see the program's windows through the window
// registry: the active window by its design name, the journal's filter and the document
// selection as the windows provide them.
void connectDocumentSlots(ServiceSlots& services, Context& ctx, WindowRegistry& windows);

// Quick input from the stock register: the slots' creators, and the adders, which take the
// rows selected in the stock register window in the order they were chosen.
LineServices documentLineServices(Context& ctx, WindowRegistry& windows, const ServiceSlots& services);

// The minimum quantity of the register's selection, the act and waybill line tools and
// Create as Copy of the goods list (the copy opened in the
// goods card, else the list's current item made current again), over `base`.
GridServices withDocumentGridTools(Context& ctx, WindowRegistry& windows, GridServices base);

// Create from Current Document: the copy through the slots' document copy, and the union of the
// correction acts selected in the journal.
CreateFromServices documentCopyServices(Context& ctx, WindowRegistry& windows, const ServiceSlots& services);

// The linked tare of a document and of the journal's selection, the transfer query of the
// production lines, the price list update from the register's selection (its current row when none is
// selected) and the transfer note's auto-fill, over `base`.
ToolServices withDocumentTools(Context& ctx, WindowRegistry& windows, ToolServices base);

} // namespace orv
