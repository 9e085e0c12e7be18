// The program's start as a process of its own, for the test that starts several at once on one
// fresh data folder. It runs exactly the start-up's steps up to an open, current main database
// (the data folder with the local databases, the default main database when none is there, then
// OpenDatabase on the stored or default connection string) with a host that has no screen: a box
// the start would show is written to standard error and answered OK.
//
// usage: orv_first_start <documents folder>
// Exit code: 0 with the main database open, 1 when the data folder's set-up failed, 2 when the
// main database did not open.
#include "schema/default_main_database.h"
#include "session/guarded.h"
#include "session/local_databases.h"
#include "session/main_connection.h"
#include "workstation/context.h"
#include "workstation/process_setup.h"
#include "workstation/uihost.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_first_start <documents folder>\n");
        return 64;
    }
    orv::PathRoots roots = orv::PathRoots::fromPlatform();
    roots.documents = QString::fromLocal8Bit(argv[1]);
    orv::HeadlessUiHost host;
    orv::Context ctx(host, orv::Paths(roots));
    if (!orv::openLocalDatabases(ctx))
        return 1;
    const bool installed = orv::guarded(ctx, QStringLiteral("MDIForm_Load"), [&] { orv::installDefaultMainDatabase(ctx.paths()); });
    QString connectionString;
    const bool opened = orv::OpenDatabase(ctx, connectionString);
    return !installed ? 1 : opened ? 0 : 2;
}
