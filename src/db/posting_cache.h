#pragma once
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

} // namespace orv
