#pragma once
#include "posting/entry/document_posting.h"

namespace orv {

class Context;
class WindowRegistry;

// The approval of what the active window shows, each document in a posting transaction of its
// own through the postings' one entry (`postings`); `asFiscal` passes on to the sales and
// purchase postings.
//
// - The document journal or the settlements window: after one confirmation (44), every selected
//   document in the order chosen; approved ones are passed over. A type without a posting here
//   is refused (Msg::TypeNotApprovedInBatch) and stops the batch like a failed posting: those
//   before it stay approved, those after it untouched, the grid keeps its selection, scroll
//   position and current row (the first selected) and is not requeried. After the last document
//   the grid requeries. No selection: message 41.
// - The waybill, order and production act windows: the window's steps before the posting (its
//   pending edits, its right and its question, each as its kind asks) and after it (reread,
//   closed, or at the shop desk the next sale); the shop desk's sale with its payment as one
//   composite posting. A window that shows no document has nothing to approve.
// - The act window (revaluation and correction acts) and the cash document window: pending
//   edits saved, confirmation, posting, the window reread or, with the workstation's
//   "close_approve", unloaded after a success.
// No current document: message 41. A failure is reported once under "DocApproveFunction"; a
// posting's own failure is reported by the posting.
void approveActiveDocument(Context& ctx, WindowRegistry& windows, const DocumentPostings& postings, bool asFiscal);

} // namespace orv
