#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace orv {

// How the values of the exchange files are read. None of these raises: an answer of none is a
// value the file's reader treats as malformed.

// A whole number written as one: optional sign and digits, blanks around.
std::optional<int> strictWhole(const QString& text);
// A number as the workstation's regional settings write it (its decimal and group separators),
// or with "." as the decimal point; a fraction rounds to the nearest whole number, a half to
// the even one. None outside the 32-bit range.
std::optional<int> localeWhole(const QString& text, const QLocale& locale);
// A number read whole (regional or "." form); none for an empty or non-numeric text.
std::optional<double> strictNumber(const QString& text, const QLocale& locale);
// "True" or "False" in any letter case, or a number (0 false, any other true).
std::optional<bool> exchangeBoolean(const QString& text, const QLocale& locale);
// A date with or without its time of day: ISO 8601, or the regional short or long date form
// with "H:mm" or "H:mm:ss" after it. A year written with two digits lies in 1930 to 2029.
std::optional<QDateTime> exchangeDate(const QString& text, const QLocale& locale);

} // namespace orv
