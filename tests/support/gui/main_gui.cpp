#include "shell/gui/application.h"
#include "support/gui/window_pictures.h"
#include "workstation/process_setup.h"
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // GUI tests need no real display; the walks where the keyboard's focus matters are also run
    // on a virtual X display, asked for by name.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
