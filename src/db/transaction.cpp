#include "db/transaction.h"

#include "db/connection.h"

namespace orv {

Transaction::Transaction(Connection& connection, TransactionKind kind)
    : m_connection(connection), m_level(connection.beginLevel(kind))
{
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_connection.rollbackLevel(m_level);
    } catch (...) {
        // The failure that brought us here is on its way to the report; a roll-back that fails
        // as well gives the level up.
        m_connection.endLevelAfterFailure(m_level);
    }
}

void Transaction::commit()
{
    m_connection.commitLevel(m_level);
    m_open = false;
}

void Transaction::commitWithNext()
{
    m_connection.commitLevel(m_level, true);
    m_open = false;
}

void Transaction::rollback()
{
    m_open = false;
    try {
        m_connection.rollbackLevel(m_level);
    } catch (...) {
        m_connection.endLevelAfterFailure(m_level);
        throw;
    }
}

} // namespace orv
