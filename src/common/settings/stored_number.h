#pragma once
#include <QLocale>
#include <QVariant>

namespace orv {

// A stored parameter value as a whole number: numbers and Booleans as they are (halves to even,
// as a conversion to a long has always rounded), a text that reads as a number (in the C form or
// the workstation's). Raises "type mismatch" for any other text, "invalid use of Null" for Null
// and "overflow" beyond the range of an int.
int storedWholeNumber(const QVariant& value, const QLocale& locale);

} // namespace orv
