#pragma once
#include "windowkit/window_interfaces.h"

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;
class DocumentRoutines;

// The New commands of the chain whose document a creator writes: 1, 3, 2, 4, 5, 22, 84, 23, 24,
// 26 and 7. Each asks the edit right for its type at the current department (none without a
// department: the command ends quietly; 5, 22 and 84 say message 62 first), calls the creator,
// keeps its number as the current document and opens the editor when one was made. They go on
// to the second half, which does nothing for them.
void addCreationCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines);

// When the document journal is the active window: shows the kind there and moves its period's
// end forward to the document's date (the business date when none is given), so that a new
// document is listed.
void showNewDocumentInJournal(Context& ctx, WindowRegistry& windows, JournalKind kind, const QDate& dated = {});

} // namespace orv
