#pragma once

namespace orv {

class Context;

// The period lock: a department's books are closed up to its check point, the one approved
// document of the department marked nakl.check_point = 2. A document of that department is
// locked when its posting date date_utv (date and time as stored) is earlier than the check
// point's, or the same with a nakl_number not above the check point's; the check point itself
// is locked. A department without a check point locks nothing; neither does a document number
// that does not exist.
//
// True when the document is locked. A check that fails is reported under "BeforeCheckPoint"
// and answers true: when the lock cannot be checked the document is treated as locked rather
// than let through into a closed period.
bool BeforeCheckPoint(Context& ctx, int naklNumber);

} // namespace orv
