#pragma once
#include <QDateTime>

namespace orv {

class Context;

// The cash balance at the date (documents approved up to it), in the home or the second
// currency, at the cash points the working report filter leaves: the named query
// "RestKassaQuery" with the date put in and the filter inserted after every WHERE. 0 when the
// query gives no row; a failure is reported under "RestKassaSQL" and gives 0.
double RestKassaSQL(Context& ctx, const QDateTime& date, bool secondCurrency);

} // namespace orv
