#pragma once
#include <QString>
#include <QVariantList>

#include <vector>

#include "db/statement.h"

namespace orv {

class Connection;

// Fewer round trips to the server. Inside a transaction on the server, what needs no answer in
// between goes together in one round trip (pipelined); on the file database, which has no round
// trips, and outside a transaction everything runs at once, as Connection::execute would.

// Runs a write whose answer nobody waits for: it goes with the next statement that is waited
// for (a transaction's BEGIN goes so too). A failure of it raises there, naming it, and the
// transaction is rolled back as for any failed statement. With `expectedRows` given, a write
// that changes another number of rows fails as errors::rowGone().
void sendWrite(Connection& connection, const QString& sql, const QVariantList& params = {}, int expectedRows = -1);
// The same for the update of one row a recordset read: a write that changes no row fails as
// errors::rowConflict() (the row changed since it was read).
void sendRowUpdate(Connection& connection, const QString& sql, const QVariantList& params);

// Runs `reads` now, in one round trip together with what was sent, and keeps their rows; a later
// query of the same text with the same values takes its rows instead of asking again. What is
// kept is dropped when a statement that writes runs or a transaction level begins or ends, so it
// is what the database held when it was read. `held` are reads of rows the transaction locks
// and its own writes leave alone until they are taken: a write keeps them. What is kept already
// is not read again. A failure raises now, naming the statement.
void readAhead(Connection& connection, const std::vector<SqlStatement>& reads, const std::vector<SqlStatement>& held = {});

// The exchanges with the engine the connection's statements took (Connection::statementsSent
// counts the statements): on the server, statements that went together took one.
quint64 roundTrips(const Connection& connection);

} // namespace orv
