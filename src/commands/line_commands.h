#pragma once

namespace orv {

class Context;
class Dispatcher;
class DocumentRoutines;
class WindowRegistry;

// The second half's quick input from the stock register: the rows selected there go to the
// current department's open document of the kind (141 sales invoice, 143 transfer note, 151
// correction act; the first one the database gives) or to a new one (142, 144, 152, and the
// former when none is open), which then opens afresh in its editor. Nothing is created unless
// the stock register window is active with rows selected (message 142 when none is). 5174
// splits the incoming waybill's current line into lines of quantity 1; 5141 takes a discount
// card in the outgoing waybill and then in the order window, each when loaded. All answer false.
void addLineCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, DocumentRoutines& routines);

} // namespace orv
