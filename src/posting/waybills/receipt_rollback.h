#pragma once

namespace orv {

class Context;

// Takes an approved purchase invoice or return report back: each line's quantity leaves its
// batch, its receipt row leaves the stock journal and the line is freed; a batch left empty that
// nothing else names is deleted; the approval is cleared, the revaluation act the approval
// attached is rolled back and deleted, and the settlements are undone.
//
// Refused when anything received has been issued since (23, or 240 for a user who may approve
// and roll back sales and roll back receipts), when with the document sequence check on a batch
// was revalued or corrected after the receipt's date (374), and on the roll-back frame's checks.
// Taking a quantity back below zero and a line without its receipt row are questions (22, 24).
// Goods card prices, the header's totals, system rate and user and the lines' landed prices stay
// as the approval left them.
//
// Runs inside the caller's posting transaction; true when done, false after a refusal and after
// a failure reported once under "NaklPrihodOtk" (the caller rolls back either way).
bool NaklPrihodOtk(Context& ctx, int naklNumber, bool interactive);

} // namespace orv
