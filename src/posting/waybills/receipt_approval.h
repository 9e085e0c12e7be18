#pragma once
#include "posting/frame/approval_frame.h"

namespace orv {

class Context;

// Approves an incoming goods document, a purchase invoice or a return report: every line is
// brought into a stock batch of the receiving department (the batch its goods, supplier and
// attributes match, with the most stock; a new one when none), the batch grows by the line's
// quantity, a receipt row enters the stock journal and the line records its batch and its
// unconsumed quantity. A line that joins a batch at another sale price revalues the batch
// first through an attached revaluation act. Purchase prices carry the document's expenses
// (landed cost); sale prices must match their second-currency twins at the system rate
// (question 14 offers to bring them into line), purchase prices theirs at the document's rate.
// Unless the document is a return, the goods cards take the line's prices. A line with no sale
// price is stored at 0.
//
// Runs inside the caller's posting transaction. True when everything was written; false after
// a refusal's message (the caller rolls back). A failure is reported once under
// "NaklPrihodUtv" and answers false.
bool NaklPrihodUtv(Context& ctx, const ApprovalRequest& request);

// The approval kind of the receipt: its name and the types it posts.
ApprovalKind receiptApprovalKind();

} // namespace orv
