#include "shell/shut_down.h"

#include "audit/journal.h"
#include "db/connection.h"
#include "workstation/context.h"
#include "workstation/database_closing.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

void storeActivePoint(Context& ctx)
{
    setting::write(ctx, setting::ActivePointNumber, ctx.activePointNumber());
}

void writeEndEntry(Context& ctx)
{
    JournalEntry entry;
    entry.operation = QStringLiteral("End");
    entry.point1 = ctx.activePointNumber();
    WriteSysJrn(ctx, entry);
}

void closeMainConnection(Context& ctx)
{
    if (Connection* c = ctx.mainConnectionIfAny(); c && c->isOpen()) {
        // The file database's log goes into the file first, even while a report's connection
        // to it is still open.
        checkpointDatabase(*c);
        c->close();
    }
    ctx.setMainConnection(nullptr);
}

} // namespace orv
