#pragma once
#include <QDateTime>

namespace orv {

class Context;

// A new, empty, not approved production act (type 17) or reverse production act (type 20) at
// department `pointNumber` (its own partner too), posting date `dateUtv`, written in
// `userNumber`'s name, attached to the document that needed it (`bundleNaklNumber`, 0 for
// none). Both kinds draw their number from the production acts' series at the department;
// the article is the type's default, the rates the system rate, the document date the business
// date. Writes a "Production Add New" journal entry. Adds no lines and opens no window: the
// commands prepare the document journal and the act's editor around it.
//
// No department (not above 0): message 62 and 0, nothing written. The number and the row are
// written together: a failure before the row is stored raises, naming "CreateProductionAct",
// and leaves the counter as it was; once the row is stored a failed journal entry is reported
// under that name and the act's number is still answered.
int CreateProductionAct(Context& ctx, int pointNumber, int naklType, int bundleNaklNumber, int userNumber, const QDateTime& dateUtv);

} // namespace orv
