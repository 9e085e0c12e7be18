#pragma once
#include <QString>

namespace orv {

// The number a text begins with: blanks are skipped wherever they stand, then an optional sign,
// digits with one "." as the decimal point and an optional exponent (E or D) are read up to the
// first character that cannot continue the number. A text that does not begin with a number
// reads as 0 ("15/A" is 15, "A-15" is 0, "12,5" is 12). A number beyond the range of a double
// reads as that infinity.
double leadingNumber(const QString& text);

} // namespace orv
