#pragma once

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;
struct ServiceSlots;

// Approval and roll-back in the chain. 52 hands the approval of what the active window shows
// to the batch approval and ends. 53 rolls back: from the document journal or the settlements
// window every selected approved document in turn, each in a posting transaction of its own,
// stopping at the first that is refused (its transaction rolled back, the selection put back
// as it was); from a document editor the one document it shows, after its question; from any
// other window nothing. A document whose kind has no roll-back is refused with a message.
void addApprovalCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, const ServiceSlots& services);

} // namespace orv
