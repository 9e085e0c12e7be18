#pragma once
#include "common/goods/recipes.h"
#include "db/recordset.h"
#include "db/row_batch.h"
#include "lang/message_ids.h"
#include "posting/frame/posting_journal.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace orv {

class Context;

// One product line of a production act made at the act's department (the workshop), and taken
// back again.
//
// Making it: the line's recipe (its own, else the lowest active one, else the highest) says how
// much of each component the line's quantity takes; each component is issued from the
// workshop's fullest batch of it, from the batch's incoming lines oldest first, one consumption
// row per incoming line drawn on. A component that is itself a production item and runs short
// is made first, by a nested line added to the act for the shortfall (naming the product line
// in list_prih_number); other components may drive the stock below zero after question 436
// or 84 (not on the unattended shop server, nor with the workstation's warning switch off) for
// a user with the right to negative stock (230). The line is valued at what it consumed, and
// its product enters its batch with a receipt row. A recipe that needs its own product, directly
// or through its components' recipes, is refused (1502) rather than followed without end.
//
// Taking it back: every consumption row gives its quantity back to its incoming line and
// batch, a nested line it drew on is taken back and deleted first, the product leaves its
// batch, the line loses its batch and rest (its cost stays), the receipt row goes, and a batch
// left empty that nothing else names is deleted.
//
// Both run inside the act's posting transaction on the header and line they are given: a
// refusal shows its message and answers false, leaving what was written to the caller's roll
// back; a failure raises, named after the step ("SimpleProd", "SimpleProdOtk").
//
// The writes to incoming lines, batches and the stock journal are held back and sent together:
// a component's incoming lines are read (and locked) in one statement and walked in memory, and
// what a line changes goes out before anything reads those rows again (a nested line, a later
// component of the same goods) and when the line is done, so nothing is held between lines.
class ProductLine {
public:
    // `header` stands on the act; `balances` are the act partner's, for the journal entries.
    ProductLine(Context& ctx, const Recordset& header, const PartnerBalances& balances);

    // `line` stands on a product line whose batch (reestr_number) and list_prih_number are set;
    // its rest and cost are written through it.
    bool make(Recordset& line);

    // `line` stands on a made line (list_number, tovar_number, reestr_number, kol); `position`
    // is its place among the act's product lines, for the messages.
    bool takeBack(Recordset& line, int position);

private:
    bool makeLine(Recordset& line);
    bool issueComponent(const Recordset& line, const Recipe& recipe, const RecipeComponent& component, int position, double& cost,
                        double& costDol);
    bool mayGoNegative(MessageId message, const QVariantList& params);
    RecordsetPtr newComponentBatch(const RecipeComponent& component);
    bool takeBackLine(Recordset& line, int position);
    void removeIfUnused(int reestr);
    void writeHeld();
    void forgetHeld();

    void readGiveBackValues(int listNumber, QHash<int, double>& batches, QHash<int, double>& lines);

    Context& m_ctx;
    const Recordset& m_header;
    const PartnerBalances m_balances;
    RecipeChain m_chain;
    bool m_warn = true;
    QDateTime m_now;   // the server's time, stamped on the batches a line changes

    // Held back until written together (writeHeld).
    RowsUpdate m_lineWrites;     // incoming lines' kol_current
    RowsUpdate m_batchWrites;    // batches' kol, last_edit_date
    RowsInsert m_issueRows;      // consumption rows
    RowsInsert m_receiptRows;    // a product's receipt row
    RowsDelete m_rowDeletes;     // journal rows taken back
    QSet<int> m_heldBatches;     // batches whose incoming lines wait to be written
    QSet<int> m_heldGoods;       // goods whose batches wait to be written
};

} // namespace orv
