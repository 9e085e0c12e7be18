#pragma once
#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

#include "orvfield/orvfield_global.h"

// Date texts of the date box, in the user's locale.
namespace date_text {

// The locale's short date pattern, always with a four-digit year so that a shown
// date reads back as the same date.
ORVFIELD_EXPORT QString shortDateFormat(const QLocale& locale = QLocale());
ORVFIELD_EXPORT QString shortDate(const QDate& date, const QLocale& locale = QLocale());

// The general text of a date serial: the short date, then the time when the serial
// has a fraction; a serial below 1 (no whole days) shows the time alone.
ORVFIELD_EXPORT QString generalText(double serial, const QLocale& locale = QLocale());

// The date part of a typed date in the locale (a time part is dropped). Two-digit
// years fall in 1930 to 2029; a day and month alone take the current year.
ORVFIELD_EXPORT std::optional<QDate> readDate(const QString& text, const QLocale& locale = QLocale());

} // namespace date_text
