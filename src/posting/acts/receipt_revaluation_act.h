#pragma once
#include "db/recordset.h"

namespace orv {

class Context;

// The revaluation act a receipt attaches to itself when a line joins an existing batch at
// another sale price: the batch is revalued to the line's price first, so the receipt's
// quantity enters at it (for a return, the returned quantity is revalued from the line's price
// to the batch's instead, and the batch keeps its price). One act per receipt at most, made at
// the first line that needs it after the user agrees (question 208), with one line per batch;
// posted by the act approval before any quantity enters a batch.
//
// A goods transfer makes the same act at its receiving department: the receiving batches are
// brought to the transfer lines' prices before the goods arrive.
enum class RevaluedSide { Receipt, TransferReceiver };

class ReceiptRevaluationAct {
public:
    // `receipt` is the receipt's (or the transfer's) header, read on its current row.
    ReceiptRevaluationAct(Context& ctx, const Recordset& receipt, int userNumber, bool interactive, RevaluedSide side = RevaluedSide::Receipt);

    // The checks and the act line for line `line` (at `position`) that matched `batch`: with the
    // document sequence check on, a batch revalued or corrected after the receipt's date (374)
    // or, at a new price, moved at all after it (375) refuses the line. False after the
    // refusal's message, Cancel to question 208, or two lines revaluing one batch to different
    // prices (141).
    bool joinExistingBatch(const Recordset& line, int position, const Recordset& batch);

    // After the first pass: the act's totals written and the act posted. True when no act was
    // needed; false when its posting refused.
    bool finish();

    bool created() const { return m_actNumber > 0; }
    int actNumber() const { return m_actNumber; }

private:
    bool create(const Recordset& line, int position, const Recordset& batch);

    Context& m_ctx;
    const Recordset& m_receipt;
    const int m_user;
    const bool m_interactive;
    const bool m_transfer;
    const bool m_return;
    int m_actNumber = 0;
};

} // namespace orv
