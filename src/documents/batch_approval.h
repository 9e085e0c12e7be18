#pragma once

namespace orv {

class Context;
class DocumentWindows;

// The approval command: approves what the active window shows, each document in a posting
// transaction of its own through the posting of its type.
//
// - The document journal or the settlements window: after one confirmation (44), every selected
//   document in the order chosen; approved ones are passed over. A type without a posting here
//   is refused (Msg::TypeNotApprovedInBatch, or "not available yet" for a posting not built
//   yet) and stops the batch like a failed posting: those before it stay approved, those after
//   it untouched, the grid keeps its selection, scroll position and current row (the first
//   selected) and is not requeried. After the last document the grid requeries. No selection:
//   message 41.
// - The waybill windows and the order window approve their own document (their Approve).
// - The act window (revaluation and correction acts) and the cash document window: pending
//   edits saved, confirmation, posting, the window reread or, with the workstation's
//   "close_approve", unloaded after a success.
// No current document: message 41. Answers false only when an unexpected failure ended it,
// reported under "DocApproveFunction"; a posting's own failure is reported by the posting.
bool DocApproveFunction(Context& ctx, DocumentWindows& windows, bool asFiscal);

} // namespace orv
