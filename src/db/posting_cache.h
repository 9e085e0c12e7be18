#pragma once
#include <QByteArray>
#include <QList>

#include "db/connection.h"

namespace orv {

// Values a posting read once and keeps for its later steps. They hold while no transaction
// level begins or ends on the connection: a level rolled back may have undone a write of them,
// and every write of what is kept runs in a level of its own. Outside a posting nothing is kept.
// One per thread (thread_local), as a connection belongs to one thread.
template <typename Values>
class PostingCache {
public:
    // What the posting open on `c` has kept so far; nullptr outside a posting.
    Values* on(Connection& c)
    {
        if (!c.inPosting())
            return nullptr;
        if (m_connection != &c || m_level != c.levelSerial()) {
            m_connection = &c;
            m_level = c.levelSerial();
            m_values = Values();
        }
        return &m_values;
    }

private:
    const Connection* m_connection = nullptr;
    quint64 m_level = 0;
    Values m_values;
};

// What a cache of rows of `tables` that no posting changes (the users' rights, the settings)
// compares to know it still holds in the posting open on `c`. On the file database it stays
// while no other connection committed and this one wrote no row of them (the engine's data
// version and its row hook tell, without a statement); the commits of this connection's
// postings count as its own. On the server, where such reads go with the posting's first ones
// in one round trip anyway, it holds within a transaction level as PostingCache does.
quint64 keptTablesStamp(Connection& c, const QList<QByteArray>& tables);

// Values read inside postings and kept for the postings after it while keptTablesStamp stays.
// Outside a posting nothing is kept. One per thread (thread_local), as PostingCache.
template <typename Values>
class KeptAcrossPostings {
public:
    explicit KeptAcrossPostings(QList<QByteArray> tables) : m_tables(std::move(tables)) {}

    Values* on(Connection& c)
    {
        if (!c.inPosting())
            return nullptr;
        const quint64 stamp = keptTablesStamp(c, m_tables);
        if (!m_connection.valid() || &m_connection.get() != &c || m_stamp != stamp) {
            m_connection = c.handle();
            m_stamp = stamp;
            m_values = Values();
        }
        return &m_values;
    }

private:
    const QList<QByteArray> m_tables;
    ConnectionHandle m_connection;
    quint64 m_stamp = 0;
    Values m_values;
};

} // namespace orv
