#pragma once

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The cash New commands of the chain that write their document row themselves: 9 a payment
// order (type 8), 8 a cash transfer slip (type 9), 18 a client debt correction (type 10). Each
// needs a current department (message 62) and the edit right of its type there (message 215
// naming the department and the type; for 18 the client-debt right), numbers the document from
// the type's counter at the department, writes the row and its journal entry in one
// transaction and opens the cash editor on it. A payment order without any client is refused
// (message 96) before the counter moves. They go on to the second half.
void addCashCreationCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows);

} // namespace orv
