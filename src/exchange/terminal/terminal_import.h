#pragma once

#include "exchange/terminal/terminal_transfer.h"

namespace orv {

class Context;

// Replaces the lines of document `naklNumber` with what was scanned on the terminal.
//
// The document is checked first, before anything is read from the terminal: it must exist, be
// unapproved and editable by the user at its department. The scans then come from the exchange
// window in read mode (serial terminal) or from InventoryListFromTCD.xml in the Android folder
// (its prices are dropped for a correction act) and are merged (see mergeScans). A group whose
// total is below 0 gets no line, in any type, and is named in a message; a purchase invoice
// drops a group whose total is 0 as well, without a word. Every line is then written in one
// transaction, which also checks again that the document is still unapproved: a failure leaves
// the document's lines as they were.
//
// A purchase invoice takes its line prices from the goods card. A barcode that matches no goods
// item finds the goods item by its scanned name (equality, never a pattern) or, failing that,
// makes one in the category "TCD Import", named by the scan or "Goods Item" and the barcode,
// and gives it the barcode; this needs the right to edit the goods catalogue. A positive
// scanned price replaces the reference prices of a goods item made or found so (that price and
// its second-currency twin at the current rate), and the line price of every type but the
// correction act. Other types take the batch of the goods item at the document's department
// with the largest quantity; a correction act counts the scanned quantity against it. A group
// that gets no line (no goods row, no batch, a barcode of no goods item outside a purchase
// invoice) is named in a message once the lines are written.
//
// A scan whose quantity or price is not finite or beyond the imported-number limit refuses the
// import, naming its barcode and value (a negative one is kept: it may take back an earlier
// scan of the same goods item).
//
// True when the lines were written; every refusal is a message and changes nothing; a failure
// is reported as "TCDImportOpen".
bool TCDImportOpen(Context& ctx, int naklNumber, const tcd::Transfer& terminal);

} // namespace orv
