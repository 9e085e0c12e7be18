#pragma once
#include <QString>

namespace orv {

class Context;

// Amounts, prices and quantities of the postings are the same when their difference rounds to
// 0 at nine decimals, and one is above the other when the rounded difference is above 0.
bool sameAmount(Context& ctx, double a, double b);
bool aboveAmount(Context& ctx, double a, double b);

// A share (0.125) as a percent with two decimals ("12.50%").
QString percentText(double share);

} // namespace orv
