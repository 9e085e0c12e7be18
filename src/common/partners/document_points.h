#pragma once
#include <QString>

#include "common/partners/partner_balances.h"
#include "db/statement.h"

namespace orv {

class Session;

// A partner's payment term: with `on` set and `days` above 0, its balance of that many days ago
// must be covered by now (see DebtWipeOut).
struct PaymentTerm {
    bool on = false;
    int days = 0;
};

// The two points of a document (its department and its partner) as a posting looks at them,
// in one read: the partner's closed mark with its stored balances (ReadPartnerState) and its
// payment term, both names (GetNamesOfPoints) and the department's kind (GetPointType). A
// missing row reads as not closed, 0 balances, no term, an empty name and kind 0. A failed read
// raises.
struct DocumentPoints {
    PartnerState partner;
    PaymentTerm term;
    QString departmentName;
    QString partnerName;
    int departmentType = 0;
};
DocumentPoints ReadDocumentPoints(Session& session, int department, int partner);
// Its one read (what a posting may read ahead).
SqlStatement documentPointsRead(int department, int partner);

} // namespace orv
