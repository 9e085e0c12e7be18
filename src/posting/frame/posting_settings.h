#pragma once
#include <vector>

#include "db/statement.h"

namespace orv {

class Session;

// Reads the global settings a posting goes on to read (the earliest document date of the date
// window, the document sequence check, the current rate) in one statement, and the posting
// user's row with the user's rights at the department (the date window, selling below the
// purchase price, the rights its checks and journal rows read) in another, and keeps them for
// the posting, as their own reads would have. Called by the frames
// where the first of them is read; one forgotten before its use (a transaction level began or
// ended) is read again then. A failed read raises.
void readPostingSettings(Session& session, int userNumber, int department);
// The reads it would make now (none of what the open posting keeps already): what a posting may
// read ahead once it knows the department.
std::vector<SqlStatement> postingSettingsReads(Session& session, int userNumber, int department);

} // namespace orv
