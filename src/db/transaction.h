#pragma once
#include <QString>

namespace orv {

class Connection;

// What a transaction is for. A posting (the approval or roll-back of a document) changes how
// the program behaves while it is open: boxes close themselves, and nothing asks the user to
// reconnect. A read-only transaction is one the server refuses every write in, and nothing run
// inside it can make writable again (PostgreSQL's BEGIN READ ONLY); it is never nested in
// another. On a file database it begins without the write lock and refuses nothing itself:
// there a connection that must not write is made query-only.
enum class TransactionKind { Plain, Posting, ReadOnly };

// The one way to make a unit of writes all-or-nothing. The outermost guard on a connection
// begins a transaction (a file database takes its write lock at once); a guard inside another
// takes a savepoint. Whatever is not committed is rolled back when the guard goes. The
// connection counts the open levels and changes the count only once COMMIT, RELEASE or
// ROLLBACK has succeeded, so a failed commit leaves the transaction to be rolled back here.
class Transaction {
public:
    explicit Transaction(Connection& connection, TransactionKind kind = TransactionKind::Plain);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the changes since the guard began part of the enclosing level, or permanent at the
    // outermost one. Raises when that fails; the guard then still rolls back when it goes.
    void commit();
    // commit() of a savepoint whose failure would fail the level around it all the same: on the
    // server its release goes with that level's next statement, and a failure of a write the
    // savepoint's level sent and nobody waited for raises there, after this level has ended.
    void commitWithNext();
    // Undoes the changes since the guard began, at once. Raises when that fails.
    void rollback();

    bool nested() const { return m_level > 1; }

private:
    Connection& m_connection;
    int m_level;
    bool m_open = true;
};

} // namespace orv
