#include "workstation/database_closing.h"

#include "db/connection.h"
#include "workstation/context.h"

namespace orv {

bool checkpointDatabase(Connection& connection)
{
    if (!connection.isOpen() || connection.isPostgres() || connection.inTransaction())
        return false;
    try {
        // The first column says whether a reader kept the log from being emptied.
        return connection.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).toInt() == 0;
    } catch (const std::exception&) {
        return false;   // the log stays, and the engine empties it at the next open
    }
}

void checkpointLocalDatabases(Workstation& workstation)
{
    for (LocalDatabase which : {LocalDatabase::Settings, LocalDatabase::Filter, LocalDatabase::Lp, LocalDatabase::Reports, LocalDatabase::Journal})
        if (Connection* c = workstation.localConnection(which))
            checkpointDatabase(*c);
}

void closeEveryDatabase(Context& ctx)
{
    try {
        if (Connection* main = ctx.mainConnectionIfAny()) {
            checkpointDatabase(*main);
            main->close();
        }
        for (LocalDatabase which : {LocalDatabase::Settings, LocalDatabase::Filter, LocalDatabase::Lp, LocalDatabase::Reports, LocalDatabase::Journal})
            if (Connection* c = ctx.localConnection(which)) {
                checkpointDatabase(*c);
                c->close();
            }
    } catch (const std::exception&) {
        // The process ends next whatever happened here.
    }
}

} // namespace orv
