#pragma once
#include "posting/entry/document_posting.h"

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// The order editor's commands of the chain and the fiscal approval: 333 reserves the stock of
// the current client order and 334 releases it (a question first, then through the postings'
// one entry `postings`, in a posting transaction of its own, message 390 or 396 when done), 5145 the purchase forecasting window
// (modal); all three need a current document (message 41) and do nothing outside the order
// editor, and go on to the second half. 64 approves what the active window shows as fiscal
// documents and ends the command.
void addReservationCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows,
                            const DocumentPostings& postings = entryPostings());

} // namespace orv
