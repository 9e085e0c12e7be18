#pragma once

namespace orv {

class Context;
class WindowRegistry;
struct ServiceSlots;

// Fills the slots of the document routines (the creators, the batch approval, the document
// copy) with those of the documents part, which see the program's windows through the window
// registry: the active window by its design name, the journal's filter and the document
// selection as the windows provide them.
void connectDocumentSlots(ServiceSlots& services, Context& ctx, WindowRegistry& windows);

} // namespace orv
