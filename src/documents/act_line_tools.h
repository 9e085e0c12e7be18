#pragma once

namespace orv {

class Context;
class Session;
class Recordset;

// Tools that tidy the lines of a document that is not approved yet. Each leaves an approved
// document, a missing one and one of a type it does not handle alone, without a message. Each
// runs in one unit of work: a run stopped by a failure changes nothing. A failure raises,
// naming the tool.

// Merges the lines of one batch, goods item and incoming line into the first of them (sales
// invoices, purchase invoices, transfer notes, correction acts): a correction act sums the
// quantities after (or, `withDifferenceSum`, the differences) and derives the other; a purchase
// invoice sums the quantities; a sales invoice or transfer note sums them and takes the batch's
// rest after the line. Then rewrites the header totals, also when nothing merged.
void SumRepeatRecord(Context& ctx, int naklNumber, bool withDifferenceSum);

// Deletes the lines that change nothing: a correction act's lines whose quantity after equals
// the quantity before; a revaluation act's lines whose prices do not change to the ninth
// decimal (a line without a price refuses the run); a waybill's lines of quantity 0 or less.
// Then rewrites the header totals of what is left.
void ClearEqual(Context& ctx, int naklNumber);

// Adds to a correction act every batch of its department that holds stock and that the act
// does not name yet, counted down to nothing; then the act's totals.
void AddAllReestrRecords(Context& ctx, int naklNumber);

// Gives every line of a revaluation or correction act its batch's current rest and sale prices
// and the difference that follows; then the act's totals.
void CorrectInputRests(Context& ctx, int naklNumber);

// The header totals of a document from the lines now in the database, in the header row the
// recordset stands on (saved by the caller): an act's value change, or a waybill's purchase,
// retail, tare, volume and weight sums.
void writeLineTotals(Session& session, Recordset& header, int naklNumber, int typeCode);

} // namespace orv
