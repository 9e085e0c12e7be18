#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The goods received in the report period, under each receiving department: one row an item and
// price pair with the quantity received and its wholesale and retail amounts, the department's
// totals under its rows, the totals of the whole period and the two signatures at the end.
std::unique_ptr<BuiltInForm> makeReceiptReportForm();

// The printed revaluation act: per act its department, number, date, basis and note, one row a
// goods item with the quantity and the sale prices before and after, the act's own totals under
// its rows (each act's totals start again, so the second act of a run shows its own sums), the
// totals of all acts printed at the end and the two signatures.
std::unique_ptr<BuiltInForm> makeRevaluationReportForm();

} // namespace orv::forms
