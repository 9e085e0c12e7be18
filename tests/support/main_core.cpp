#include "workstation/process_setup.h"
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Secrets never go into the keyring of the user who runs the tests: a test that wants a
    // desktop secret store starts a session bus and a keyring of its own.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    orv::setUpProcess();
    // Reports measure their texts with the fonts' metrics, which need a GUI application; no
    // window is ever shown, so the offscreen platform serves where none is named.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
