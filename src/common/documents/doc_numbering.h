#pragma once
#include <QString>

namespace orv {

class Context;

// Document numbers come from one counter per series and department, kept as the global text
// parameter "NewDocNumber<series>Point<department>" holding the last number given out (none
// counts as 0). A series is a document type's stored code (code(DocType::...)), or the fiscal
// number series below. The counter is read by the leading-number rule: "15/A" reads 15, a text
// without a leading number reads 0.
constexpr int kFiscalNumberSeries = 99;

// The next number (the last + 1) as text. With `advance` the counter is moved on to it in one
// locked read-and-write, so two workstations asking at once never get the same number; inside a
// transaction the caller has open on the main connection the lock belongs to that transaction.
// A failure raises and leaves the counter as it was.
QString GetNewDocNumber(Context& ctx, int series, bool advance, int pointNumber);

// Declares `number` (trimmed) as the last number given out when it is not below the next
// number, or always with `force`; otherwise nothing changes. A failure raises and leaves the
// counter as it was.
void SetNewDocNumber(Context& ctx, const QString& number, int series, int pointNumber, bool force);

} // namespace orv
