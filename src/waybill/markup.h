#pragma once

namespace orv {

class Context;
class Recordset;
struct IncomingHeader;

// Prices every line of an unapproved purchase invoice or return report from its purchase price
// with one markup (a fraction): the leading currency's sale price becomes RoundPrice(purchase
// price x (1 + markup)) in the rounding the line's goods item sets for the document's price
// level, and its twin follows by the current rate. The lines the recordset shows (its filter
// holds) are written, all or none. False when the document is approved or of another kind:
// nothing is written then.
bool SetMarkUp(Context& ctx, const IncomingHeader& header, Recordset& lines, double markup);

} // namespace orv
