#pragma once
#include "db/recordset.h"
#include "db/row_batch.h"
#include "posting/stock/document_batches.h"
#include "posting/stock/stock_issue.h"

namespace orv {

class Context;
class Session;

// The steps the approvals of documents that issue stock (shipments, transfers) take alike over
// their goods lines and header. `line` stands on a document line read with its goods item's
// tovar_name. Checks answer false after their message; failures raise.

// A quantity above zero (17, 391) and sale prices not below zero (455).
bool checkIssuedQuantityAndPrices(Context& ctx, const Recordset& line, int position);

// The line's batch, locked: refused when it is missing (81) or lies at another department than
// `department` (233).
bool lockIssuingBatch(Context& ctx, const Recordset& line, int position, int department, RecordsetPtr& batch);

// The same for a batch found among the document's batches, read by the caller after it locked them.
bool issuingBatch(Context& ctx, DocumentBatches& batches, const Recordset& line, int position, int department, Recordset*& batch);

// Before the approval asks anything: a user who may not take stock below zero is refused (230)
// when a goods line needs more than its batch holds after the lines before it on that batch (a
// line without its batch counting the department's fullest of its goods, as the price pass will
// give it), since no answer could let that line's issue through. The document's batches come
// from `read` when it holds them already. Leaves `lines` at its first row.
bool checkShortageAllowed(Context& ctx, Recordset& lines, int naklNumber, int department, int userNumber, DocumentBatches* read = nullptr);

// The batch columns issuing lines change (the quantity, what reservations still hold there, the
// time of the change), gathered by batch number for one write after the last line; `extra`
// names more columns the caller changes.
RowsUpdate issuingBatchWrites(const QStringList& extra = {});

// The walk's view of the line of document `naklNumber`, issued from batch `reestrNumber`.
IssueLine issueLineOf(const Recordset& line, int naklNumber, int reestrNumber, int position);

// The line's purchase prices (cena_opt, cena_zak, in both currencies): the average of what its
// issue took; left as they are when it took nothing.
void setPurchasePrices(Recordset& line, const IssuedStock& issued);

// The header's totals once the lines are issued: the purchase value the issue took (`issued`),
// the retail totals in both currencies, the volume and the weight.
void setIssueTotals(Context& ctx, Recordset& header, int naklNumber, const IssuedStock& issued);

} // namespace orv
