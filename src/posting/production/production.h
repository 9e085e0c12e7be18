#pragma once
#include "db/recordset.h"

namespace orv {

class Context;

// Production at a workshop: a production act (type 17) turns the components of its lines'
// recipes into its products at its department; a reverse production act (type 20) takes
// products apart into their components again. Each runs inside the caller's posting
// transaction and opens none: true when the whole act was posted or taken back; a refusal shows
// its message and answers false (the caller rolls back what was written before it); a failure
// is reported once under the procedure's name and answers false. `interactive` shows the
// progress; messages are shown either way.

// Posts a production act in `userNumber`'s name. Every line is a product line: a first pass
// finds each product's batch at the workshop (the fullest matching one, else a new empty one)
// and, where the batch sells at another price, revalues it to the line's price through one
// attached revaluation act after question 208, posted before anything is made; a second pass
// makes each line from its recipe (components issued oldest first, short production items made
// first by nested lines) and enters the product into its batch at what it consumed. The header
// gets the purchase and retail totals of all its lines.
bool MainProdUtv(Context& ctx, int naklNumber, int userNumber, bool interactive);

// Takes a posted production act back, line by line, while nothing of its products has left
// stock (240 or 23) and, with the document sequence check on, no product batch has been
// revalued or corrected since (374); then the approval is cleared (purchase totals 0) and the
// attached revaluation act rolled back and deleted. Checks no right: its caller does.
bool MainProdOtk(Context& ctx, int naklNumber, bool interactive);

// Posts a reverse production act in `userNumber`'s name: each line takes its quantity of a
// product from the incoming line it names and puts the components of its recipe into the
// department's fullest batches of them, sharing the product's cost by the recipe's cost shares
// (which must add up to 1, 483), one component line per component added to the act. The totals
// count the component lines.
bool MainProdReverseUtv(Context& ctx, int naklNumber, int userNumber, bool interactive);

// Takes a posted reverse production act back while none of its components has left stock (23):
// the components leave their batches, the component lines go, the products return to their
// batches and incoming lines. Checks no right: its caller does.
bool MainReverseProdOtk(Context& ctx, int naklNumber, bool interactive);

// Before a shipment or transfer from a workshop issues its goods: every line gets a batch (the
// workshop's fullest of its goods, else a new empty one at the line's prices), and the
// production items whose batch holds less than the document's lines of it need are made first
// by one production act attached to the document, one line per short batch, posted at once.
// Lines of a batch that held nothing are bound to the act's line for it. `header` stands on the
// document, `lines` are its lines (written through). 0 when nothing had to be made (or the
// department is no workshop), the act's number when one was made and posted, and -1 when the
// act could not be made or posted (after its message): the caller's posting stops then. A
// failure raises to the caller's posting.
int NeedProductionCheck(Context& ctx, const Recordset& header, Recordset& lines, int userNumber, bool interactive);

} // namespace orv
