#include "schema/default_main_database.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "session/error_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {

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

bool installDefaultMainDatabase(Context& ctx)
{
    try {
        const QString target = ctx.paths().dataFile(defaultMainDatabaseFileName());
        if (QFileInfo::exists(target))
            return true;
        if (!QDir().mkpath(ctx.DefaultPath()))
            throw Error(ErrorNumber::Unspecified, QStringLiteral("The data folder %1 cannot be created.").arg(ctx.DefaultPath()));
        // Built under another name and renamed, so that a half-written file is never taken
        // for the database.
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        const QString shipped = QDir(ctx.paths().path_to_prog()).filePath(defaultMainDatabaseFileName());
        if (!ctx.paths().path_to_prog().isEmpty() && QFileInfo::exists(shipped)) {
            if (!QFile::copy(shipped, part))
                throw Error(ErrorNumber::Unspecified, QStringLiteral("The file %1 cannot be copied to %2.").arg(shipped, part));
            QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        } else {
            QString reason;
            if (!writeDefaultMainDatabase(part, &reason))
                throw Error(ErrorNumber::Unspecified, reason);
        }
        if (!QFile::rename(part, target)) {
            QFile::remove(part);
            // Another start of the program may have put it there in the meantime.
            if (!QFileInfo::exists(target))
                throw Error(ErrorNumber::Unspecified, QStringLiteral("The file %1 cannot be written.").arg(target));
        }
        return true;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("installDefaultMainDatabase"), -1, e);
        return false;
    }
}

} // namespace orv
