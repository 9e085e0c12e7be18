#include "maintenance/copy_run.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

CopyRun::CopyRun(Context& ctx, Connection& source, Connection& target)
    : m_ctx(ctx), m_source(source), m_target(target)
{
    // The source's snapshot: on the server a repeatable read that writes nothing; the file
    // database's transaction is one already (it keeps other writers out while the run reads).
    if (source.isPostgres() && !m_source.nested())
        source.execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    m_ctx.ui.setBusy(true);
    m_ctx.ui.setProgressValue(0);
    m_ctx.ui.setProgressVisible(true);
}

CopyRun::~CopyRun()
{
    m_ctx.ui.setBusy(false);
}

void CopyRun::commit()
{
    m_target.commit();
    m_source.commit();
    m_ctx.ui.setProgressVisible(false);
}

} // namespace orv
