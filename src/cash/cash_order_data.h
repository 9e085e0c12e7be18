#pragma once
#include <QString>
#include <QVariantList>

#include "db/recordset.h"
#include "schema/document_type.h"

namespace orv {

class Context;

// The cash document window's rows without the window: its document row, its lists and the
// documents a payment may be bound to. Every text comes with the values bound to its marks.
struct CashStatement {
    QString sql;
    QVariantList params;
};

// Whether the window edits documents of this type (a pay-in slip, a payment order, a cash
// transfer or a client debt correction).
bool isCashWindowType(int typeCode);

// The document's header row, updatable (CashOrderQuery); empty when there is no such document.
// Raises when the named query is missing or the read fails.
RecordsetPtr openCashDocument(Context& ctx, int naklNumber);

// The rows of a point list: the firm's own departments (ListPointQuery) or the partners
// (CliListQuery). Raises when the named query is missing.
CashStatement pointList(Context& ctx, bool partners);
// The departments on both sides of a cash transfer, the partners on the second side of the rest.
inline bool secondListHasPartners(int typeCode) { return !is(typeCode, DocType::CashTransferIssue); }

// The income and expense articles by name: the open ones while the document is not approved,
// all of them once it is (so an approved document still shows a closed article).
CashStatement articleList(bool approved);

// Every commercial agent by name, and one row of number 0 and no name for none.
CashStatement agentList();

// The documents a payment may be bound to (BundleDocPaymentQuery). While the document is not
// approved: the partner's approved documents not yet settled whole, of the types the payment
// settles (a pay-in slip: sales invoices, returns to vendor and outgoing debt corrections; a
// payment order: purchase invoices, return reports and incoming debt corrections; a debt
// correction written off: as a pay-in slip and the payment orders; otherwise as a payment order
// and the pay-in slips). Once it is approved: only the document it is bound to. A cash transfer
// is bound to nothing (an empty statement). Raises when the named query is missing.
struct BoundDocumentsOf {
    int typeCode = 0;
    bool approved = false;
    int partner = 0;
    bool writeOff = false;
    int boundDocument = 0;
};
CashStatement boundDocuments(Context& ctx, const BoundDocumentsOf& of);

} // namespace orv
