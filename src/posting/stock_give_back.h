#pragma once
#include <QString>

#include "db/recordset.h"

namespace orv {

class Context;
class Session;

// What a roll-back gives back at a batch, the same for every posting that moved stock. Each
// step answers false after its message (a refusal, or Cancel to a question; the caller rolls
// back) and raises on a failure.

// The issuing side: the line's issue rows (rash_prih 0), oldest first; none is a refusal the
// caller shows.
RecordsetPtr issueRowsOf(Session& session, int listNumber);

// What an issued line took goes back: each issue row's quantity returns to the incoming line it
// was taken from and the row is deleted, each reservation the line used returns to its order
// line and to the batch and its row is deleted (a use whose order line is gone gives back
// nothing), and the batch gets the line's quantity back and is saved. Refused when the line has
// no issue rows (88), when they do not add up to its quantity (89) or when an incoming line is
// gone (90). `line` stands on the line (list_number, kol, tovar_name); `batch` on its batch,
// locked by the caller.
bool giveIssuedStockBack(Context& ctx, const Recordset& line, int position, Recordset& batch);

// The receiving side: the batch gives up `kol` and is saved; question 22 first when that takes
// it below zero. `left` is what the batch holds afterwards.
bool takeReceivedStockBack(Context& ctx, Recordset& batch, double kol, const QString& tovarName, int position, double& left);

// The line's receipt row (rash_prih not 0) deleted: question 24 when there is none, refusal 25
// when there are several.
bool deleteReceiptRow(Context& ctx, int listNumber, const QString& tovarName, int position);

// A batch left empty goes when no journal row names it, as its batch or its second batch, and
// no line of a document other than a purchase invoice names it.
void deleteBatchIfUnused(Session& session, int reestrNumber);

} // namespace orv
