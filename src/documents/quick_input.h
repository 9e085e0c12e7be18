#pragma once
#include <QList>

namespace orv {

class Context;

// Quick input from the stock register: the batches chosen there, in the order they were
// chosen, become lines of a document that is not approved yet. Each batch is read again, so a
// line carries the batch's current prices and attributes. Refusals are shown by number and
// answer false with nothing written: no batch chosen (Msg::NoRegisterRowsSelected), a missing
// document (Msg::AddGoodsDocumentNotFound), an approved one (Msg::AddGoodsDocumentApproved),
// a batch that no longer exists (Msg::BatchNoLongerExists, naming it). The lines and the
// header totals are written in one unit of work: a run stopped by a vanished batch or a failure
// leaves the document as it was. A failure raises, naming the procedure.

// Lines of a sales invoice or transfer note: a batch the document already holds is skipped; the
// quantity is the goods item's default (KolDefault), split into whole packs and loose units;
// then the retail, tare, volume and weight totals, the system rate and the user.
bool AddGoodsToNakl(Context& ctx, int naklNumber, const QList<int>& reestrNumbers);

// Lines of a correction act: every batch becomes a line, also when the act holds it already,
// with the batch's stock as the quantity before and after; then the act's value totals.
bool AddGoodsToActCorr(Context& ctx, int naklNumber, const QList<int>& reestrNumbers);

} // namespace orv
