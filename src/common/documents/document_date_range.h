#pragma once
#include <QDateTime>

namespace orv {

class Session;

// A period that covers every document, for printing one document through the report engine.
// A failed read raises, naming the function.

// The earliest document date, never before 1 January 1980 (also for an empty table).
QDateTime StartDateMove(Session& session);

// The later of the latest document date and the latest route waybill date; 1 January 2980 as
// soon as either table has no dated row.
QDateTime EndDateMove(Session& session);

} // namespace orv
