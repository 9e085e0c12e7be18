#include "workstation/process_setup.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Secrets never go into the keyring of the user who runs the tests: a test that wants a
    // desktop secret store starts a session bus and a keyring of its own.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    orv::setUpProcess();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
