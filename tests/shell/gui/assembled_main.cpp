// The assembled program's tests run on the display they are given (xvfb-run in the test list):
// the real windowing system, not the offscreen one the other window tests use.
#include "workstation/process_setup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
