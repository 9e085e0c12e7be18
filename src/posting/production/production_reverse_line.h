#pragma once
#include "common/settings/batch_attributes.h"
#include "db/recordset.h"
#include "db/row_batch.h"
#include "posting/stock/receipt_rows.h"

#include <QSet>

namespace orv {

class Context;

// One product line of a reverse production act taken apart at the act's department, and put
// together again.
//
// Taking it apart: the line's quantity of the product leaves its batch and the one incoming
// line the line names (which must have brought it into this department, 438; holding less asks
// 84 and needs the right to negative stock, 230; bought above the line's sale prices it is
// refused for a user with the purchase-price floor, 231, 232). Each component of the line's
// recipe enters the department's fullest batch of it (a new one at the goods card's price when
// there is none) in the quantity the recipe gives for the line's, with a component line added
// to the act and a receipt row; the product's cost is shared among the components by the
// recipe's cost shares, which must add up to 1 (483, before anything is written), so the value
// entering equals the value leaving. The product line takes the incoming line's cost; one issue
// row records the product leaving.
//
// Putting it together: refused once any component has left stock (23); the components leave
// their batches (the batches stay), the component lines and their rows go, the product returns
// to its batch and incoming line, its issue row goes. The product line keeps its cost.
//
// Both run inside the act's posting transaction, in the logged-in user's name: a refusal shows
// its message and answers false, leaving what was written to the caller's roll-back; a failure
// raises, named after the step ("ProdReverse", "ProdReverseOtk").
//
// The batches' new quantities and the journal rows are held back and written together when the
// line is done (a batch met again under a later component is written before it is read).
class ReverseProductLine {
public:
    // `header` stands on the act.
    ReverseProductLine(Context& ctx, const Recordset& header);

    // `line` stands on the product line (written through); `position` is its place among the
    // act's lines, for the messages.
    bool takeApart(Recordset& line, int position);
    bool putTogether(Recordset& line, int position);

private:
    bool takeApartLine(Recordset& line, int position);
    bool putTogetherLine(Recordset& line, int position);
    RecordsetPtr componentBatch(const Recordset& line, int tovarNumber);
    void writeHeld();
    void forgetHeld();

    Context& m_ctx;
    const Recordset& m_header;
    const RezOn1_8 m_attributes;

    RowsUpdate m_batchWrites;   // batches' kol, last_edit_date
    RowsInsert m_rows;          // journal rows
    RowsDelete m_rowDeletes;    // journal rows taken back
    QSet<int> m_heldGoods;      // goods whose batches wait to be written
    LinesDrawnOn m_drawnOn;   // the component lines other documents draw on
};

} // namespace orv
