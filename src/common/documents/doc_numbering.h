#pragma once
#include <QString>

namespace orv {

class Context;

// Document numbers come from one counter per document type and department, kept as the global
// text parameter "NewDocNumber<type>Point<department>" holding the last number given out (none
// counts as 0). Type 99 is the fiscal-number series. The counter is read by the leading-number
// rule: "15/A" reads 15, a text without a leading number reads 0.

// The next number (the last + 1) as text. With `advance` the counter is moved on to it in one
// locked read-and-write, so two workstations asking at once never get the same number; inside a
// transaction the caller has open on the main connection the lock belongs to that transaction.
// "" after a reported failure (the counter then stays as it was).
QString GetNewDocNumber(Context& ctx, int typeCode, bool advance, int pointNumber);

// Declares `number` (trimmed) as the last number given out when it is not below the next
// number, or always with `force`; otherwise nothing changes. Failures are reported and leave
// the counter as it was.
void SetNewDocNumber(Context& ctx, const QString& number, int typeCode, int pointNumber, bool force);

} // namespace orv
