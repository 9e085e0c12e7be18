#pragma once
#include <QStringList>
#include <optional>
#include <vector>

#include "db/statement.h"

namespace orv {

class Session;

// The reads of the session's values a posting may send ahead, with others in one round trip
// (db/round_trips.h): each is the statement its own function runs.

// ReadORVParamsForPosting's read of `names` (session/global_params.h): none when the open
// posting has them all already.
std::optional<SqlStatement> postingParamsRead(Session& session, const QStringList& names);
// The server's clock as GetNowFromDataBase reads it (session/business_date.h).
SqlStatement serverClockRead();
// Appends serverClockRead() to `reads` unless the open transaction has read the clock already
// (it stands still within a transaction, and GetNowFromDataBase keeps what it said).
void addServerClockRead(Session& session, std::vector<SqlStatement>& reads);
// GetORVParam's read of one parameter (session/global_params.h).
SqlStatement paramRead(const QString& name);
// GetUserName's read of the user's name (session/users.h).
SqlStatement userNameRead(int userNumber);

} // namespace orv
