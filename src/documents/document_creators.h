#pragma once
#include "common/documents/transfer_query.h"

namespace orv {

class Context;
class DocumentWindows;

// The creation commands: each adds one new, empty, not approved document header of its kind at
// the current department (ActivePointNumber), dated the business date, with the kind's defaults
// (article, counterparty, rate, discount, blank basis ...), takes the next document number of
// its kind there, and writes an audit entry. They add no lines, post nothing and open no window;
// the caller makes the answered number the current document and opens the editor on it.
//
// Around the row, the windows are prepared: when the document journal is the active window its
// filter is widened to show the kind and its period to reach the business date (no requery
// here), and the kind's editor is unloaded when it is loaded, so that it opens afresh.
//
// Refusals, each with its message and nothing written (the number is drawn only after them, so
// no number is lost): no current department (62, every kind); a pay-in slip without the right
// to edit pay-in slips at the department (215); no default supplier for a purchase invoice or a
// pay-in slip without a counterparty (63); no default client for a sales invoice, a client
// order or a purchase order (96). They answer 0 then.
//
// The number and the row are written together: a failure before the row is stored raises,
// naming the creator, and leaves the counter as it was. Once the row is stored the document
// exists: a failure of the property template or of the journal entry is reported under the
// creator's name and the number is still answered.
int CreatePrihNakl(Context& ctx, DocumentWindows& windows);       // purchase invoice
int CreateRashNakl(Context& ctx, DocumentWindows& windows);       // sales invoice
int CreatePerNakl(Context& ctx, DocumentWindows& windows);        // goods transfer note
int CreateActPer(Context& ctx, DocumentWindows& windows);         // revaluation act
int CreateActCorr(Context& ctx, DocumentWindows& windows);        // correction act
int CreatePayIn(Context& ctx, DocumentWindows& windows);          // pay-in slip
int CreateClientOrder(Context& ctx, DocumentWindows& windows);    // client order
int CreatePurchaseOrder(Context& ctx, DocumentWindows& windows);  // purchase order
int CreateTransferQuery(Context& ctx, DocumentWindows& windows);  // transfer query

// The transfer-query creator as the transfer query builder takes it.
TransferQueryHeaderMaker transferQueryHeaderMaker(DocumentWindows& windows);

} // namespace orv
