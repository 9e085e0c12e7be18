#pragma once

namespace orv {

class Context;
class DocumentBatches;
class Recordset;

// Which approval runs the sale-price pass: a shipment (sales invoice, return to vendor) or a
// goods transfer, at the sending department.
enum class SalePricesVariant { Shipment, Transfer };

// The first pass of a shipment or transfer approval, before any goods leave: every line must
// carry prices that agree with each other at the rate (the document's for a shipment, the
// current one for a transfer), a batch at the sending department (a line without one takes the
// department's batch of its goods with the most stock), and, with the document sequence check
// on, a batch not revalued or corrected after the document's date (374) nor first received
// after it and moved since (376). Every line whose sale prices differ from its batch's becomes a
// line of one revaluation act attached to the document (after question 16 where it is asked),
// which the caller posts with AktPerUtv before the issue.
//
// `header` is the document's header; `lines` its lines joined with tovar (tovar_name,
// tovar_type), written through to list. Answers false after a refusal's message or Cancel;
// `actNumber` is the act made (0 for none). A failure raises.
//
// `issuing`, when given, is where the caller will find the batches its lines issue from: when
// every line names its batch, the pass reads them into it locked for change (lowest number
// first, see DocumentBatches), one read serving both; otherwise it leaves it unread
// (DocumentBatches::heldForChange tells which).
bool SalePricesCheck(Context& ctx, SalePricesVariant variant, const Recordset& header, Recordset& lines, int userNumber, bool interactive,
                     int& actNumber, DocumentBatches* issuing = nullptr);

} // namespace orv
