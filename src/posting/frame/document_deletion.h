#pragma once

namespace orv {

class Context;

// Deletes one document that is not approved: its price tags, lines, extra properties, purchase
// planning parameters and, last, its header, with a "Document Delete" entry in the audit
// journal copied from the header before it goes. Nothing else is touched: batches, journals and
// the documents attached to it stay as they are.
//
// The header is locked as it is read and deleted only while it is still unapproved, so a
// document another workstation approves meanwhile is never deleted. The deletions run as one
// step: when one of them fails, none is left done, also outside a posting.
//
// False, without a message, for an approved document; after message 74 for a missing one and
// message 530 when the logged-in user lacks the "Delete" right for its type at its department
// (a revaluation act attached to another document needs no right: the roll-back of its owner
// removes it). A failure is reported under the procedure's name and answers false.
bool DeleteDocument(Context& ctx, int naklNumber);

// The same, raising its failure for the caller to report (a loop over chosen documents).
bool deleteDocumentRaising(Context& ctx, int naklNumber);

// Deletes a document the user made and left empty, as if it had never been made: when it is
// not approved, has no lines and no settlement or other document names it, its header and its
// own rows go (with a "Document Delete" entry in the audit journal), in one step under a lock.
// Asks no right and says nothing: nothing of the books goes with it. Answers whether it went;
// raises on failure.
bool dropEmptyDocument(Context& ctx, int naklNumber);

} // namespace orv
