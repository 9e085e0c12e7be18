#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>

namespace orv::report {

// The text of a value through a format of the reports' one pattern language.
// - Numbers: "0" a digit place that always shows, "#" one that shows when needed, "," between
//   digit places groups thousands, "." the decimal point (the locale's separators print);
//   "%" shows the value times 100; up to three sections split by ";" for positive, negative
//   and zero values; text in double quotes or after "\" prints as it stands. Halves round away
//   from zero. A text that reads as a number (the C locale) is formatted as one.
// - Dates: d dd ddd dddd, m mm mmm mmmm (m is always the month), yy yyyy, h hh, n nn (minutes),
//   s ss; "/" and ":" print the locale's date and time separators.
// - Named formats: "General Number", "Fixed", "Standard", "Currency", "Percent", "Short Date",
//   "Long Date", "Short Time", "Long Time", "Yes/No", "True/False".
// Null gives an empty text; without a format numbers print plainly (no grouping, the locale's
// decimal point, up to 15 significant digits) and dates as short dates, with the time when it
// is not midnight.
QString formatValue(const QVariant& value, const QString& format, const QLocale& locale = QLocale());

// Whether the value is a number of any width.
bool isNumber(const QVariant& value);

} // namespace orv::report
