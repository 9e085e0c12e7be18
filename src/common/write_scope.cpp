#include "common/write_scope.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "workstation/context.h"

namespace orv {

namespace {
const QString kSavepoint = QStringLiteral("orv_calc_write");
}

WriteScope::WriteScope(Context& ctx) : m_ctx(ctx)
{
    Connection& c = lookup::mainConnection(ctx);
    m_savepoint = c.inTransaction();
    if (m_savepoint)
        c.savepoint(kSavepoint);
    else
        c.beginTransaction();
    m_open = true;
}

WriteScope::~WriteScope()
{
    if (!m_open)
        return;
    try {
        Connection& c = *m_ctx.dbs;
        if (m_savepoint) {
            c.rollbackToSavepoint(kSavepoint);
            c.releaseSavepoint(kSavepoint);
        } else {
            c.rollback();
        }
    } catch (...) {
        // The statement that failed has been reported; a roll-back that fails as well leaves
        // the connection to the server's own end of the transaction.
    }
}

void WriteScope::commit()
{
    Connection& c = *m_ctx.dbs;
    if (m_savepoint)
        c.releaseSavepoint(kSavepoint);
    else
        c.commit();
    m_open = false;
}

} // namespace orv
