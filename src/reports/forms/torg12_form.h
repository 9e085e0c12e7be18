#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The sales invoice as the unified consignment note TORG-12 (landscape): per document the
// form's code block, shipper and supplier (the own firm), consignee and payer (the client),
// basis, number and date, the fifteen-column line table, the totals, the counts and sums in
// words and the blank signature blocks. Every document of a run starts its own page, head,
// numbering and totals.
std::unique_ptr<BuiltInForm> makeTorg12Form();

} // namespace orv::forms
