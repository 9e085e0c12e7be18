#include "workstation/context.h"

#include "db/connection.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

namespace orv {

Context::Context(UiHost& host, Paths p) : ui(host), paths(std::move(p)) {}

Context::~Context()
{
    m_localParams.reset();
    dbs.reset();
    settings_connection.reset();
    filter_connection.reset();
    lp_connection.reset();
    reports_connection.reset();
    journal_connection.reset();
}

LocalParams& Context::localParams()
{
    if (!m_localParams)
        m_localParams = std::make_unique<LocalParams>(*this);
    return *m_localParams;
}

} // namespace orv
