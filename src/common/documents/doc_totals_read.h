#pragma once
#include "db/statement.h"

namespace orv {

// The one read retailTotalsOf (common/documents/doc_totals.h) makes: what a posting may read
// ahead, with other reads in one round trip.
SqlStatement retailTotalsRead(int naklNumber);

} // namespace orv
