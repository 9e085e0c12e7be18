#include "workstation/session.h"

#include "db/connection.h"
#include "db/error.h"

namespace orv {

Session::Session() = default;
Session::~Session() = default;

bool Session::hasMainConnection() const
{
    return m_main && m_main->isOpen();
}

Connection& Session::mainConnection() const
{
    // A connection whose server link was lost is still handed out: its next statement fails
    // as a lost link, which is what offers to reconnect.
    if (!m_main)
        throw errors::objectClosed();
    return *m_main;
}

void Session::setMainConnection(std::unique_ptr<Connection> connection)
{
    m_main = std::move(connection);
}

bool Session::inTransaction() const
{
    return m_main && m_main->inTransaction();
}

bool Session::inPosting() const
{
    return m_main && m_main->inPosting();
}

} // namespace orv
