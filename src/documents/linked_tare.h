#pragma once

namespace orv {

class Context;
class DocumentWindows;

// Brings a not approved document's tare lines up to what its goods need (fill mode), or, with
// `checkOnly`, answers whether it holds enough of every checked tare item (the postings' check;
// nothing written). Filling raises the last line of a short tare item (highest list_number) or
// adds a line: with the latest purchase prices, on a purchase invoice priced at the document's
// price level by the item's markup rule or its card price, on a sales invoice or transfer note
// bound to the issuing department's fullest batch of the tare item at that batch's prices (no
// batch: Msg::TareBatchMissing and no line of it). A surplus is never lowered. Pass after pass
// until one changes nothing; a chain of tare links that does not settle within a bounded
// number of passes is refused (Msg::LinkedTareDoesNotSettle). The whole fill is one unit of
// work. Then the active waybill window rereads its lines and writes the totals into its header. False for a missing or approved
// document (no message), after a refusal, or after a shortage in check mode; a failure raises,
// naming "AddLinkedTareToDocument".
bool AddLinkedTareToDocument(Context& ctx, DocumentWindows& windows, int naklNumber, bool checkOnly);

// The journal's batch fill: when the document journal is the active window, fills the tare of
// each selected document in the order chosen and writes the totals of each not approved one
// that went through, all in one transaction; a document whose fill fails is left as it was and
// the batch goes on. Then the journal requeries, and the documents that failed are reported
// once, together, under "AddLinkedTareToDocument". A failure of the batch's own steps (or a
// lost link to the server) rolls everything back and is reported under "AddLinkedTareFromList".
void AddLinkedTareFromList(Context& ctx, DocumentWindows& windows);

} // namespace orv
