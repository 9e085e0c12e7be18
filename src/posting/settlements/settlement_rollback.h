#pragma once

#include <vector>

#include "common/partners/partner_balances.h"
#include "db/statement.h"

namespace orv {

struct AttachedDocuments;
class Context;
class Recordset;
class Session;

// Undoes what MakeOpl wrote for a document being rolled back: every jrn_opl row that names it,
// on either side, is deleted and its amounts given back to the open amount of the documents
// that are still approved; the partner's balance is recomputed from its approved documents
// (CliSaldoCalc), and the document's settlement and open amounts become 0. The caller clears
// the document's approval first, so that it is left out of both.
//
// False after message 7 (the document, or a document of one of its settlements, is missing) or
// 355 (approved documents of the goods and cash kinds are attached to it: they are rolled back
// first; nothing is changed then). A failure raises, naming the step.
bool RollbackOpl(Context& ctx, int naklNumber);
// The same for a caller that holds the document's header (read and locked at its start,
// positioned on the document, as stored): it is neither looked for nor read again, and its
// amounts are given back and cleared on the held row. `after`, when given, receives the
// partner's balances as they then stand, on true. `attached`, when given, is what the caller
// read of the documents attached to it (readAttachedDocuments), not read again.
bool RollbackOplOfHeldDocument(Context& ctx, Recordset& doc, PartnerBalances* after = nullptr, const AttachedDocuments* attached = nullptr);
// Its reads of the document's settlement rows and of the partner's balance row (held for
// change), in that order (what a posting may read ahead).
std::vector<SqlStatement> settlementRollbackReads(Session& session, int naklNumber, int partner);

// Gives a released settlement back to the open amount of one document, when it is approved; an
// unapproved one is left as it is. False after message 7 when the document is missing.
bool ReturnSumOpl(Context& ctx, int naklNumber, double amount, double amountDol);

} // namespace orv
