#pragma once
#include "windowkit/window_services.h"

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The second half's report, exchange and database commands: 320-324 the report wizard's list
// operations; 120-136 the printer of that position becomes the report's printer in the active
// viewer (kept in a user report's file) and the report runs again; 330/331 the data-collection
// terminal (after an import the active editor's lines are read again); 83 and 336 the goods and
// document import wizards (the latter for the current document); 603 the shop export, for
// administrators (message 307); 5138 the reserve copy, for every user, and 5139 its restore,
// for administrators, each ending the program when done; 5143/5144 print or export the
// comparison of rests; 5147 the financial result, modal, for administrators (an open one is
// closed first). All answer false.
void addReportCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, TerminalExchange& terminal, DatabaseCopies& copies);

} // namespace orv
