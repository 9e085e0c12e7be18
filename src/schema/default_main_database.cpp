#include "schema/default_main_database.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "schema/base_updater.h"
#include "workstation/file_moves.h"
#include "workstation/paths.h"
#include "workstation/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>


namespace orv {

namespace {

// Two workstations that find a server database empty at the same moment: one of them creates
// the schema, the other waits and then finds it there. Held to the end of the transaction.
constexpr auto kCreateSchemaLockSql = "SELECT pg_advisory_xact_lock(4915387461728520)";

bool holdsTables(Connection& c)
{
    const QString sql = c.isPostgres()
                            ? QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema()")
                            : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    return c.scalar(sql).toInt() > 0;
}

} // namespace

bool writeDefaultMainDatabase(const QString& file, QString* error)
{
    for (const QString& f : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
        if (QFileInfo::exists(f) && !QFile::remove(f)) {
            if (error)
                *error = QStringLiteral("The file %1 cannot be replaced.").arg(f);
            return false;
        }
    try {
        Connection c;
        if (!c.open(QStringLiteral("Provider=SQLite;Data Source=") + file, true))
            throw Error(ErrorNumber::Unspecified, c.lastErrorText());
        createMainSchema(c);
        // A single self-contained file, ready to be copied.
        c.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        c.close();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = errorInfoOf(e).description;
        QFile::remove(file);
        return false;
    }
}

void installDefaultMainDatabase(const Paths& paths)
{
    inProcedure("installDefaultMainDatabase", [&] {
        const QString target = paths.dataFile(defaultMainDatabaseFileName());
        if (QFileInfo::exists(target))
            return;
        if (!makePrivateFolder(paths.DefaultPath()))
            throw errors::unspecified(QStringLiteral("The data folder %1 cannot be created.").arg(paths.DefaultPath()));
        // Made under a name of its own (owner-only from the start) and moved into place only
        // while no database is there: neither a half-written file nor one start's file over
        // another's is ever taken for the database.
        QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
        if (!part.open())
            throw errors::unspecified(QStringLiteral("The file %1 cannot be written: %2").arg(part.fileTemplate(), part.errorString()));
        const QString shipped = QDir(paths.path_to_prog()).filePath(defaultMainDatabaseFileName());
        if (!paths.path_to_prog().isEmpty() && QFileInfo::exists(shipped)) {
            QFile source(shipped);
            if (!source.open(QIODevice::ReadOnly))
                throw errors::unspecified(QStringLiteral("The file %1 cannot be read: %2").arg(shipped, source.errorString()));
            const QByteArray bytes = source.readAll();
            if (part.write(bytes) != bytes.size() || !part.flush())
                throw errors::unspecified(QStringLiteral("The file %1 cannot be written: %2").arg(part.fileName(), part.errorString()));
            part.close();
        } else {
            part.close();
            QString reason;
            if (!writeDefaultMainDatabase(part.fileName(), &reason))
                throw errors::unspecified(reason);
            makeDatabasePrivate(part.fileName());
        }
        // Another start that got there first wins; this one's file goes with `part`.
        moveWithoutReplacing(part.fileName(), target);
    });
}

bool createMainSchemaIfEmpty(Connection& connection)
{
    return inProcedure("createMainSchemaIfEmpty", [&] {
        if (holdsTables(connection))
            return false;
        // A workstation's login on the server makes no tables; the owner's start does.
        if (connection.isPostgres() && !connection.scalar(QStringLiteral("SELECT has_schema_privilege(current_schema(), 'CREATE')")).toBool())
            throw BooksLackWhatTheOwnerAdds(connection.scalar(QStringLiteral("SELECT current_user")).toString(), {QStringLiteral("every table")});
        Transaction t(connection);
        if (connection.isPostgres())
            connection.scalar(QLatin1String(kCreateSchemaLockSql));
        // Another workstation may have created it while this one waited.
        if (holdsTables(connection))
            return false;
        createMainSchema(connection);
        t.commit();
        return true;
    });
}

} // namespace orv
