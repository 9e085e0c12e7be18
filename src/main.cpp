#include "workstation/process_setup.h"
#include "workstation/context.h"
#include "session/local_databases.h"
#include "common/settings/currency.h"
#include "common/settings/date_change.h"
#include "session/global_params.h"
#include "session/main_connection.h"
#include "schema/default_main_database.h"
#include "session/guarded.h"
#include "lang/translate.h"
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
    orv::guarded(ctx, QStringLiteral("MDIForm_Load"), [&] { orv::InitTTW(ctx); });
    window.buildCommandBars();
    window.show();
    // The start window with its login and connection dialog takes this over; until then the
    // program opens the stored main database (the default file database on a new workstation).
    orv::guarded(ctx, QStringLiteral("MDIForm_Load"), [&] { orv::installDefaultMainDatabase(ctx.paths()); });
    QString connectionString;
    if (orv::OpenDatabase(ctx, connectionString)) {
        // What the run holds from start-up on: the price level names, the second-currency
        // mode and the time at which the business date changes.
        orv::guarded(ctx, QStringLiteral("MDIForm_Load"), [&] {
            ctx.setPriceListNames(orv::GetPriceListNames(ctx));
            ctx.setValP(orv::Val_P(ctx) != 0 ? -1 : 0);
            ctx.setTimeOfDateChange(orv::TimeOfDateChange(ctx));
        });
    }
    return app.exec();
}
