#pragma once
#include <QString>

namespace orv {

class Context;

// The English name of a document type code ("SI", "PI", "GTN (Issue)" ...); the empty text for
// 11, 12, 13, negative codes and codes above 23. Callers translate it.
QString TypeDocumentName(int typeCode);

// The type code of a stored document, -1 when there is none. Asked by the department that
// receives it (its point2_number), a goods transfer note (2) reads 3 and a cash transfer (9)
// reads 15. A failure is reported and gives -1 (a Null type is such a failure).
int TypeDocument(Context& ctx, int naklNumber, int pointNumber = 0);

// State flags of a document and of a route waybill; a number of 0 or less, a missing row and
// Null give false without a report.
bool naklApproved(Context& ctx, int naklNumber);
bool IsOrderRezerved(Context& ctx, int naklNumber);
bool RouteNaklApproved(Context& ctx, int routeListNumber);

// The word "Approved" or "Suspended", translated for the window and control. The document
// number plays no part in the result.
QString naklApprovedText(Context& ctx, int naklNumber, const QString& formName, const QString& controlName, bool approved);

} // namespace orv
