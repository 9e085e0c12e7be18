#include "shell/gui/application.h"
#include "shell/gui/gui_uihost.h"
#include "shell/gui/main_window.h"
#include "workstation/context.h"
#include "workstation/database_closing.h"
#include "workstation/process_setup.h"

int main(int argc, char** argv)
{
    orv::setUpProcess();
    orv::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orv3"));
    QApplication::setOrganizationName(QStringLiteral("ORV"));

    orv::GuiUiHost host;
    orv::Context ctx(host, orv::Paths());
    // However the program ends, its databases are closed first: what was committed is in their
    // files, not only in the logs beside them.
    host.setLastStep([&ctx] { orv::closeEveryDatabase(ctx); });
    // A failure that escapes a window's event is reported once and the program goes on.
    const orv::Application::Reporting net(ctx);
    orv::MainWindow window(ctx, host);
    window.MDIForm_Load(app.arguments().mid(1));
    // A start-up that stopped at a failed stage leaves the window as far as it was built; the
    // user closes it.
    if (!window.startUpCompleted())
        window.show();
    return app.exec();
}
