#pragma once

namespace orv {

class Context;
class DocumentBatches;
class Recordset;

// Sets each issuing line's rest (new_rest: what its batch keeps after the line) again from the
// document's batches as they stand now, for a roll-back that gave the stock back inside its own
// transaction: the figure the approval wrote no longer holds, and other documents may have moved
// the batch since. Only lines whose rest changes are written, in one write; a failure raises.
// Leaves `lines` at its end.
void rewriteLineRests(Context& ctx, Recordset& lines, DocumentBatches& batches);

} // namespace orv
