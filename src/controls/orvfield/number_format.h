#pragma once
#include <QLocale>
#include <QString>

#include "orvfield/orvfield_global.h"

// Number texts of the number box.
namespace number_format {

// The plain text of a number in the locale: no digit grouping, the locale's
// decimal separator, up to 15 significant digits.
ORVFIELD_EXPORT QString plainText(double value, const QLocale& locale = QLocale());

// A number through a spreadsheet-style pattern: "0" a digit place that always
// shows, "#" one that shows when needed, "," in the integer places groups thousands,
// "." the locale's decimal separator, "%" shows the value times 100; other characters
// (or characters after "\" or inside double quotes) are shown as they stand.
// An empty pattern gives the plain text. Halves round away from zero. Sections split by ";" give
// the pattern of positive values, then of negative ones (written for the value without its sign),
// then of zero.
ORVFIELD_EXPORT QString formatValue(double value, const QString& pattern, const QLocale& locale = QLocale());

} // namespace number_format
