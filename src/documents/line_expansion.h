#pragma once

namespace orv {

class Context;

// Splits a document line of quantity N into N lines of quantity 1, each a copy of the line by
// column name (a column that cannot be written keeps its default), and deletes the line. A
// line of an approved document is refused (Msg::DocumentAlreadyApproved) and so is a quantity
// that is not a whole number of at least 1 (Msg::QuantityNotSplittable), nothing changed. One
// unit of work: a split that fails leaves the line as it was. The caller requeries its lines.
// A missing line does nothing. A failure raises, naming "GoodsExpandRowsByQuantity".
void GoodsExpandRowsByQuantity(Context& ctx, int listNumber);

// Gives every line of a not approved goods transfer note the sale prices of the receiving
// department's fullest batch of its goods item (a line whose goods the receiver does not hold
// keeps its prices), the second price derived at the system rate from the one that leads in
// the document's currency mode, then writes the note's retail totals. A missing document, one
// of another type or without a receiving department, and one without lines are left alone; an
// approved one is refused (Msg::DocumentAlreadyApproved), and a system rate of 0 too
// (Msg::ExchangeRateIsZero) before any line changes. One unit of work. A failure raises, naming
// "SetPricesFromPointReceiver".
void SetPricesFromPointReceiver(Context& ctx, int naklNumber);

} // namespace orv
