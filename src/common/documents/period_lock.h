#pragma once
#include "db/statement.h"

namespace orv {

class Session;

// The period lock: a department's books are closed up to its check point, the one approved
// document of the department marked nakl.check_point = 2. A document of that department is
// locked when its posting date date_utv (date and time as stored) is earlier than the check
// point's, or the same with a nakl_number not above the check point's; the check point itself
// is locked. A department without a check point locks nothing; neither does a document number
// that does not exist.
//
// True when the document is locked. A check that fails raises (naming "BeforeCheckPoint"), so
// nothing that asked goes on into a closed period on an unchecked answer.
bool BeforeCheckPoint(Session& session, int naklNumber);
// The one read the check makes (what a posting may read ahead).
SqlStatement periodLockRead(int naklNumber);

} // namespace orv
