#pragma once
#include <QString>

#include "db/recordset.h"

namespace orv {

class Context;
class HeaderAccess;

// What the outgoing line grid does with a typed cell, worked on the current row of the line
// recordset: the code column resolved into goods from stock, the incoming line checked, and
// the row recomputed after an edit. The grid shows the row; these decide what it holds.

// A typed text as the beginning of a LIKE pattern: '!', '%' and '_' escaped with '!' (the
// statement says "escape '!'"), then any ending.
QString likePrefix(const QString& text);

// The code column (article, barcode or weighed-goods barcode): fills the row from the batch
// found at the header's issuing department and answers true; false refuses the text (blank, a
// "25" code shorter than 13 characters that is no article, nothing found). An article takes its
// first batch (tovar_code_number -1); a barcode, or its beginning, the batch with the largest
// rest of the goods of the first barcode matching; a weighed-goods code ("25", five characters
// of item code, five of grams, a check character) the same for its first seven characters
// followed by "00000", and then the weight as the quantity. The typed text is bound, never SQL.
// A failure raises under "perech_BeforeColUpdate".
bool fillLineFromCode(Context& ctx, const HeaderAccess& header, Recordset& lines, const QString& typed, bool kolAddVisible);

// The incoming line typed into list_prih_number: an empty text gives 0; a number that is not
// among the batch's incoming lines (`partyList`, null when the line has no batch) gives 0 and
// message 167. The text is accepted either way.
void checkTypedIncomingLine(Context& ctx, Recordset& lines, const QString& typed, const Recordset* partyList);

// What the grid does once a cell's recomputation is done.
struct LineCellOutcome {
    bool commitRow = false;     // save the row now (a filled line, the tare flag)
    bool cancelEdit = false;    // drop the pending change of the cell (a serial number found nowhere)
};

// After a typed cell (by its bound field): a serial number finds the incoming line carrying it
// (and on a line without a batch fills the line from it; 288, 289, 290 as they apply: after 288
// on a line without a batch the serial number is cleared and the row kept); a chosen incoming
// line brings its serial number; quantity, packs and loose units are kept consistent
// (`kolAddVisible`: the loose-units column is shown) and the batch's rest follows; a typed rest
// gives the quantity; each price gives its twin through the rate and the discounts against the
// batch's own prices. A failure (a rate of 0, a failed read) raises under
// "perech_AfterColUpdate" with what was written so far kept.
LineCellOutcome afterLineCellEdit(Context& ctx, const HeaderAccess& header, Recordset& lines, const QString& field, bool kolAddVisible);

} // namespace orv
