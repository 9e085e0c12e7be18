#include "session/local_databases.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "session/error_report.h"
#include "session/shipped_data.h"
#include "schema/local_tables.h"

#include <QDir>
#include <QFile>

namespace orv {

namespace {
std::unique_ptr<Connection> openLocal(Context& ctx, LocalDatabase which)
{
    auto c = std::make_unique<Connection>();
    const QString file = ctx.paths.dataFile(localDatabaseFileName(which));
    if (!c->open(QStringLiteral("Provider=SQLite;Data Source=") + file, true))
        throw Error(ErrorNumber::Unspecified, c->lastErrorText());
    // The settings hold (scrambled) connection strings: only the owner may read the files.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ensureTables(*c, localTables(which));
    installShippedRows(*c, which);
    return c;
}
}

bool openLocalDatabases(Context& ctx)
{
    try {
        if (!QDir().mkpath(ctx.DefaultPath()))
            throw Error(ErrorNumber::Unspecified, QStringLiteral("The data folder %1 cannot be created.").arg(ctx.DefaultPath()));
        ctx.settings_connection = openLocal(ctx, LocalDatabase::Settings);
        ctx.filter_connection = openLocal(ctx, LocalDatabase::Filter);
        ctx.lp_connection = openLocal(ctx, LocalDatabase::Lp);
        ctx.reports_connection = openLocal(ctx, LocalDatabase::Reports);
        ctx.journal_connection = openLocal(ctx, LocalDatabase::Journal);
        return true;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("MDIForm_Load"), -1, e);
        return false;
    }
}

} // namespace orv
