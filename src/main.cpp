#include "data/process_setup.h"
#include "data/context.h"
#include "data/local_databases.h"
#include "data/main_connection.h"
#include "schema/default_main_database.h"
#include "shell/gui/gui_uihost.h"
#include "shell/gui/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orv3"));
    QApplication::setOrganizationName(QStringLiteral("ORV"));

    orv::GuiUiHost host;
    orv::Context ctx(host, orv::Paths());
    orv::MainWindow window(ctx, host);
    if (!orv::openLocalDatabases(ctx))
        return 1;
    window.buildCommandBars();
    window.show();
    // The start window with its login and connection dialog takes this over; until then the
    // program opens the stored main database (the default file database on a new workstation).
    orv::installDefaultMainDatabase(ctx);
    QString connectionString;
    orv::OpenDatabase(ctx, connectionString);
    return app.exec();
}
