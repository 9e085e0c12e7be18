#pragma once

namespace orv {

class Context;

// Whether one goods item stands in several lines of the document at different sale prices
// (list.cena_rozn as stored, a Null price being a price of its own). With `interactive` each
// such item is named once by message 292. With the global cena_rozn_grouping on, receipts at
// different prices go to different batches, so only a revaluation act is checked; any other
// document answers false unread. A failure raises.
bool CheckRepeatRecords(Context& ctx, int naklNumber, bool interactive);

} // namespace orv
