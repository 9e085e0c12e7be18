#pragma once
#include <vector>

#include "db/recordset.h"
#include "db/statement.h"

namespace orv {

class Session;

// The header of the document a posting posts, opened held for change (openForChange). On the
// server the period lock's read and `also` go with it in one round trip (an approval's read of
// its lines, which nothing else changes while it is not approved).
RecordsetPtr openPostingHeader(Session& session, int naklNumber, const std::vector<SqlStatement>& also = {});

// On the server, once the header is in, what the frame's checks read of its values goes in one
// round trip: the posting settings and the rights of `userNumber` at the header's department,
// the department and the partner, and the clock; `held` are reads the posting takes later, after writes of
// its own that leave them alone, `also` reads it takes before it writes anything (db/round_trips.h).
void readChecksAhead(Session& session, const Recordset& header, int userNumber, const std::vector<SqlStatement>& held = {},
                     const std::vector<SqlStatement>& also = {});

} // namespace orv
