#pragma once

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The commands of the chain that open the working lists: 103 the stock register (shown only
// when it is not open), the document journal in its nine views (30-35, 38, 39, 5013; always
// opened afresh, its load choosing the kinds by DoMenuCmd), 37 the route waybill list, 36 the
// settlements list and 104 the settlements of the current client (opened afresh). 36 and 104
// need the settlements right (message 440 naming the user). All end the command, true once
// past the right test.
void addJournalViewCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows);

} // namespace orv
