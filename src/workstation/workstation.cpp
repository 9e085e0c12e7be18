/*
 * Owns the local database connections and builds the parameters object on first use, dropping it
 * before the Settings connection is replaced or destroyed.
 */
#include "workstation/workstation.h"

#include "db/connection.h"
#include "db/error.h"
#include "workstation/local_params.h"

namespace orv {

Workstation::Workstation(Paths paths) : m_paths(std::move(paths)) {}

Workstation::~Workstation()
{
    m_localParams.reset();
    for (auto& c : m_local)
        c.reset();
}

Connection* Workstation::localConnection(LocalDatabase which) const
{
    return m_local[size_t(which)].get();
}

Connection& Workstation::local(LocalDatabase which) const
{
    Connection* c = localConnection(which);
    // A slot never filled and a connection since closed raise the same error.
    if (!c || !c->isOpen())
        throw errors::objectClosed();
    return *c;
}

void Workstation::setLocalConnection(LocalDatabase which, std::unique_ptr<Connection> connection)
{
    // References obtained earlier from localParams() dangle after this; the next call builds a new
    // object.
    if (which == LocalDatabase::Settings)
        m_localParams.reset();
    m_local[size_t(which)] = std::move(connection);
}

LocalParams& Workstation::localParams()
{
    if (!m_localParams)
        m_localParams = std::make_unique<LocalParams>(*this);
    return *m_localParams;
}

} // namespace orv
