/*
 * Checks that the assembled main window works through the exchange folder on its own timer. The
 * parameters are stored first, then the window is loaded, and qWaitFor runs the event loop in
 * which the timer ticks. A zip without entries serves as the import file: it has to land in err,
 * and the server log has to hold a line about the cycle.
 */
#include "exchange/python_tool.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "workstation/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

using ShopServerTimerTest = ShellTest;

// The program as main.cpp assembles it runs the import cycle on its timer in shop-server mode:
// each tick handles the exchange folder and arms the timer again.
TEST_P(ShopServerTimerTest, TheMainWindowsTimerRunsTheCycle)
{
    const QString exchange = m_dir.path() + QStringLiteral("/exchange");
    QDir().mkpath(exchange);
    // Opening for writing and closing at once makes a well-formed zip with no members, so there is
    // nothing in it to import.
    const QString failure = runPython(QStringLiteral("import sys, zipfile\nzipfile.ZipFile(sys.argv[1], 'w').close()\n"),
                                      {exchange + QStringLiteral("/empty.OrvDoc.zip")});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    setParam(QStringLiteral("ShopServerMode"), true);
    setParam(QStringLiteral("ServerCycleTime"), 300);
    setParam(QStringLiteral("PathForImportCashChecks"), exchange);

    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    ASSERT_TRUE(w.serverCycleTimer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(exchange + QStringLiteral("/err/empty.OrvDoc.zip")); }, 10000));
    EXPECT_TRUE(QDir(exchange + QStringLiteral("/arh")).exists());
    EXPECT_TRUE(w.serverCycleTimer()->isActive());
    EXPECT_EQ(w.serverCycleTimer()->interval(), 300);
    QFile log(dataFile(QStringLiteral("orv2_server.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(decodeText(log.readAll(), QStringLiteral("WINDOWS-1251")).contains(QStringLiteral(";4202: ")));
}

ORV_ON_BOTH_ENGINES(ShopServerTimerTest);

} // namespace
