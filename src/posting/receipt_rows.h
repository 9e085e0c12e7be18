#pragma once
#include <QString>

namespace orv {

// The journal rows that bring stock into a batch (purchases, transfers in, return reports,
// production and reverse production acts), as a condition on the table `jrn`. A walk of a
// batch's receipts reads these rows and no others. The stock a row brought sits on the row's own
// line: a receipt's row names that line as its source too, a reverse production's component row
// names the product line it came from instead.
QString receiptRowsCondition();

} // namespace orv
