#pragma once
#include <QChar>
#include <QString>

#include <optional>

#include "orvfield/orvfield_global.h"

// Reading typed numbers the way the number box does.
namespace number_reading {

// The number at the start of text: blanks anywhere are ignored, then an optional
// sign, digits with one decimal point, an optional exponent (E, e, D or d); "&H" or
// "&O" at the start read a hexadecimal or octal integer. Reading stops at the first
// character that fits none of this; no number at all reads as 0. Besides ".", the
// given decimal point (the locale's) is taken as the decimal point too. Empty when
// the number lies outside the range of a double.
ORVFIELD_EXPORT std::optional<double> leadingNumber(const QString& text, QChar decimalPoint = QLatin1Char('.'));

// The number box's reading of a typed text: trimmed, empty or "-" read as 0, a
// trailing "%" divides by 100. Empty when the number is out of range.
ORVFIELD_EXPORT std::optional<double> readValue(const QString& text, QChar decimalPoint = QLatin1Char('.'));

} // namespace number_reading
