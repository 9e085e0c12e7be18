#pragma once
#include <QDateTime>

namespace orv {

class Context;

// A period that covers every document, for printing one document through the report engine.

// The earliest document date, never before 1 January 1980 (also for an empty table and after
// a reported failure).
QDateTime StartDateMove(Context& ctx);

// The later of the latest document date and the latest route waybill date; 1 January 2980 as
// soon as either table has no dated row. After a reported failure, the date reached so far.
QDateTime EndDateMove(Context& ctx);

} // namespace orv
