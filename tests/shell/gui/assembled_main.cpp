// The assembled program's tests run on the display they are given (xvfb-run in the test list):
// the real windowing system, not the offscreen one the other window tests use.
#include "shell/gui/application.h"
#include "support/gui/window_pictures.h"
#include "workstation/process_setup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    orv::test::keepPictureBlocksInTheHeap();
    // Secrets never go into the keyring of the user who runs the tests: a test that wants a
    // desktop secret store starts a session bus and a keyring of its own.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    orv::setUpProcess();
    orv::Application app(argc, argv);   // the program's own, with its failure floor
    orv::test::paintWithOneWorkerThread();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
