#pragma once

namespace orv {

class Session;

// The factor by which an incoming document's expenses raise its purchase prices:
// (sum_opt + nakl_rash + nakl_rash_me) / sum_opt, with the _dol columns when the documents are
// priced in the second currency (the session's valP()). 1 when the document does not exist or
// either purchase sum (sum_opt, sum_opt_dol) is 0. A failed read raises.
double KNCalc(Session& session, int naklNumber);

} // namespace orv
