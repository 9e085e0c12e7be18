#pragma once
#include <QList>

namespace orv {

class Context;

// Minimum quantities of stock batches and the transfer note that brings a department up to
// them.

// Sets the minimum quantity of the batches (in the order given; a missing one is passed over)
// and stamps them with the server's time, in one unit of work. A negative minimum is refused
// (Msg::MinimumQuantityNegative) and answers false; 0 clears the minimum. A failure raises,
// naming "SetMinKol".
bool SetMinKol(Context& ctx, const QList<int>& reestrNumbers, double kolMin);

// Fills a not approved goods transfer note with what its receiving department lacks: for each
// batch there below its positive minimum, in goods-name order, a line of the shortfall (at most
// what the sending department's matching batch holds) from the first matching batch of the
// sending department, at its prices and with its switched-on attributes. The sending batch
// matches the goods item and the receiving batch's attributes (supplier when batches are kept
// apart by supplier, the switched-on reserve attributes, the sale prices when batches are kept
// apart by price); a batch with no match, or whose match holds nothing, gets no line. A note
// with lines asks first (Msg::ReplaceTransferLinesQuestion) and replaces them on OK. The old
// lines go, the new ones and the note's totals are written in one unit of work. A missing
// note, one of another type or an approved one is left alone. A failure raises, naming
// "FillGTN".
void FillGTN(Context& ctx, int naklNumber);

} // namespace orv
