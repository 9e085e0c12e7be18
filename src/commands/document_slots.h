#pragma once
#include <memory>

namespace orv {

class Context;
class DocumentRoutines;
class DocumentTools;
class UserDialogue;
class WindowRegistry;

// The program's document routines: those of the documents part, which see the program's windows
// through the window registry (the active window by its design name, the journal's filter and
// the document selection as the windows provide them).
std::unique_ptr<DocumentRoutines> programDocumentRoutines(Context& ctx, WindowRegistry& windows);

// The program's document tools over the same windows, with Copy and Paste through the user's
// clipboard. Create as Copy opens the copy in the goods card, else makes the goods list's
// current item current again.
std::unique_ptr<DocumentTools> programDocumentTools(Context& ctx, WindowRegistry& windows, UserDialogue& clipboard);

} // namespace orv
