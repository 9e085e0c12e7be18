#include "workstation/process_setup.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // GUI tests never need a real display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    orv::setUpProcess();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
