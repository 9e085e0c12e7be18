#pragma once

namespace orv {

class Context;

// The correction act that evens out the negative receipt parties of the act's department: every
// line of the act is replaced by one line per party of each batch that has both negative and
// positive parties (the party's rest as the quantity before), and the quantities after move the
// positive parties' stock onto the negative ones, oldest parties first, each batch's total
// unchanged. All of it or nothing: a failure leaves the act as it was. Nothing for an approved
// act or an act that is no correction (false); true when the act was rebuilt.
bool NegativePartiesCorrection(Context& ctx, int naklNumber);

} // namespace orv
