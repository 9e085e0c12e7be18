#pragma once
#include <QString>

#include "common/settings/batch_attributes.h"
#include "db/recordset.h"

namespace orv {

class Context;
class Session;

// The batches a goods transfer moves stock between, as its approval and its roll-back find them.

// The name of the first of the transfer's two departments that is closed; empty when both are
// open.
QString closedTransferDepartment(Session& session, int sender, int receiver);

// The receiving batch of a transfer line at the receiving department: its batch of the line's goods that the
// batch settings match for the line (the supplier of the sending batch, the reserve attributes,
// the sale prices), the fullest first and on a tie the lowest number, so that every pass over
// the lines picks the same one. Created empty at the line's prices when there is none, with the
// reserve values in use and the sending batch's supplier when batches are split by supplier.
// The batch answered is locked.
class ReceivingBatches {
public:
    // Reads the batch settings.
    explicit ReceivingBatches(Context& ctx);

    // `line` stands on the transfer line, `senderBatch` on its sending batch; `created` (when
    // given) tells whether the batch was made now.
    RecordsetPtr find(int department, const Recordset& line, const Recordset& senderBatch, bool* created = nullptr);

private:
    Context& m_ctx;
    const RezOn1_8 m_settings;
};

} // namespace orv
