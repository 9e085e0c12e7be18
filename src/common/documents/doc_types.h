#pragma once
#include <QString>

namespace orv {

class Context;
class Session;

// The English name of a stored document type code ("SI", "PI", "GTN (Issue)" ...); the empty
// text for a code that names no kind (see DocType). Callers translate it.
QString TypeDocumentName(int typeCode);

// The stored type code of a document, -1 when there is none. Asked by the department that
// receives it (its point2_number), the issuing half of a goods transfer note reads as its
// receipt half and a cash transfer issue as a cash transfer receipt. A failed read raises; so
// does a Null type.
int TypeDocument(Session& session, int naklNumber, int pointNumber = 0);

// State flags of a document and of a route waybill; a number of 0 or less (which sends no
// query), a missing row and Null give false. A failed read raises.
bool naklApproved(Session& session, int naklNumber);
// Whether the document's header row is in the books (a deleted one is not). A failure raises.
bool documentExists(Session& session, int naklNumber);
bool IsOrderRezerved(Session& session, int naklNumber);
bool RouteNaklApproved(Session& session, int routeListNumber);

// The word "Approved" or "Suspended", translated for the window and control. The document
// number plays no part in the result. A failure raises.
QString naklApprovedText(Context& ctx, int naklNumber, const QString& formName, const QString& controlName, bool approved);

} // namespace orv
