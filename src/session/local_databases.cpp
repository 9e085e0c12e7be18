#include "session/local_databases.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "session/guarded.h"
#include "session/shipped_data.h"
#include "schema/local_tables.h"

#include <QDir>
#include <QFile>

namespace orv {

namespace {
std::unique_ptr<Connection> openLocal(const Workstation& workstation, LocalDatabase which)
{
    auto c = std::make_unique<Connection>();
    const QString file = workstation.paths().dataFile(localDatabaseFileName(which));
    if (!c->open(QStringLiteral("Provider=SQLite;Data Source=") + file, true))
        throw errors::unspecified(c->lastErrorText());
    // The settings hold (scrambled) connection strings: only the owner may read the files.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ensureTables(*c, localTables(which));
    installShippedRows(*c, which);
    return c;
}
}

bool openLocalDatabases(Context& ctx)
{
    return guarded(ctx, QStringLiteral("MDIForm_Load"), [&] {
        if (!QDir().mkpath(ctx.DefaultPath()))
            throw errors::unspecified(QStringLiteral("The data folder %1 cannot be created.").arg(ctx.DefaultPath()));
        for (LocalDatabase which : {LocalDatabase::Settings, LocalDatabase::Filter, LocalDatabase::Lp, LocalDatabase::Reports, LocalDatabase::Journal})
            ctx.setLocalConnection(which, openLocal(ctx, which));
    });
}

} // namespace orv
