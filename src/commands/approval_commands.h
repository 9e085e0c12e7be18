#pragma once
#include "posting/entry/document_posting.h"

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// Approval and roll-back in the chain. 52 approves what the active window shows
// (approveActiveDocument) and ends. 53 rolls back: from the document journal or the settlements
// window every selected approved document in turn, each in a posting transaction of its own,
// stopping at the first that is refused (its transaction rolled back, the selection put back
// as it was); from a document editor the one document it shows, after its question; from any
// other window nothing. Each roll-back goes through the postings' one entry (`postings`), which
// checks the right, asks its questions once its transaction has ended and refuses a document
// whose kind has no roll-back.
void addApprovalCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows,
                         const DocumentPostings& postings = entryPostings());

} // namespace orv
