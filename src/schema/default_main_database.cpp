#include "schema/default_main_database.h"

#include "db/connection.h"
#include "db/error.h"
#include "workstation/paths.h"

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

void installDefaultMainDatabase(const Paths& paths)
{
    inProcedure("installDefaultMainDatabase", [&] {
        const QString target = paths.dataFile(defaultMainDatabaseFileName());
        if (QFileInfo::exists(target))
            return;
        if (!QDir().mkpath(paths.DefaultPath()))
            throw errors::unspecified(QStringLiteral("The data folder %1 cannot be created.").arg(paths.DefaultPath()));
        // Built under another name and renamed, so that a half-written file is never taken
        // for the database.
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        const QString shipped = QDir(paths.path_to_prog()).filePath(defaultMainDatabaseFileName());
        if (!paths.path_to_prog().isEmpty() && QFileInfo::exists(shipped)) {
            if (!QFile::copy(shipped, part))
                throw errors::unspecified(QStringLiteral("The file %1 cannot be copied to %2.").arg(shipped, part));
            QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        } else {
            QString reason;
            if (!writeDefaultMainDatabase(part, &reason))
                throw errors::unspecified(reason);
        }
        if (!QFile::rename(part, target)) {
            QFile::remove(part);
            // Another start of the program may have put it there in the meantime.
            if (!QFileInfo::exists(target))
                throw errors::unspecified(QStringLiteral("The file %1 cannot be written.").arg(target));
        }
    });
}

} // namespace orv
