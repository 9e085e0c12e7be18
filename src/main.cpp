#include "shell/gui/gui_uihost.h"
#include "shell/gui/main_window.h"
#include "workstation/context.h"
#include "workstation/process_setup.h"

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
    window.MDIForm_Load(app.arguments().mid(1));
    // A start-up that stopped at a failed stage leaves the window as far as it was built; the
    // user closes it.
    if (!window.startUpCompleted())
        window.show();
    return app.exec();
}
