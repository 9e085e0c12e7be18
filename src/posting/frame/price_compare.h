#pragma once
#include <QString>

// The postings compare amounts, prices and quantities by rounding (sameAmount, aboveAmount).
#include "common/prices/rounding.h"

namespace orv {

// A share (0.125) as a percent with two decimals ("12.50%").
QString percentText(double share);

} // namespace orv
