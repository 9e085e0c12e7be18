#pragma once
#include <QDate>
#include <QDateTime>

#include "orvfield/orvfield_global.h"

// Dates at the controls' interface are day serials: days since 30 December 1899,
// the time of day as the fraction (for days before the epoch the fraction still
// counts forward from midnight: -1.25 is 29 December 1899, 06:00).
namespace date_serial {

ORVFIELD_EXPORT QDate epoch();
ORVFIELD_EXPORT double fromDate(const QDate& date);
ORVFIELD_EXPORT double fromDateTime(const QDateTime& dateTime);
// The calendar day of a serial; invalid outside the years 100 to 9999.
ORVFIELD_EXPORT QDate toDate(double serial);
ORVFIELD_EXPORT QDateTime toDateTime(double serial);
// The time of day of a serial as a fraction of a day, 0 to below 1.
ORVFIELD_EXPORT double timeFraction(double serial);

} // namespace date_serial
