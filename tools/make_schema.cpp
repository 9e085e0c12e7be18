// Writes the empty main database and the server creation script, both from the one schema
// definition, and the script of the server's roles, into the given folder (the build's program
// folder).
#include "schema/books_rights.h"
#include "schema/default_main_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_schema <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "make_schema: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    QSaveFile script(out.filePath(orv::creationScriptFileName()));
    if (!script.open(QIODevice::WriteOnly) || script.write(orv::mainDatabaseCreationScript().toLatin1()) < 0 || !script.commit()) {
        std::fprintf(stderr, "make_schema: cannot write %s\n", qPrintable(script.fileName()));
        return 1;
    }

    QSaveFile roles(out.filePath(orv::serverRolesScriptFileName()));
    if (!roles.open(QIODevice::WriteOnly) || roles.write(orv::serverRolesScript().toUtf8()) < 0 || !roles.commit()) {
        std::fprintf(stderr, "make_schema: cannot write %s\n", qPrintable(roles.fileName()));
        return 1;
    }

    // Built beside the target and renamed over it, so a failed run leaves the old file.
    const QString database = out.filePath(orv::defaultMainDatabaseFileName());
    const QString part = database + QStringLiteral(".part");
    QString error;
    if (!orv::writeDefaultMainDatabase(part, &error)) {
        std::fprintf(stderr, "make_schema: %s\n", qPrintable(error));
        return 1;
    }
    QFile::remove(database);
    if (!QFile::rename(part, database)) {
        std::fprintf(stderr, "make_schema: cannot write %s\n", qPrintable(database));
        return 1;
    }
    return 0;
}
