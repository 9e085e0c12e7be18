#pragma once
// The program as src/main.cpp puts it together, for the benches that time what a user waits for
// in it: its windows' host answering every question as a clerk who agrees would, a workstation
// data folder of its own that names the books, and the process's memory.
#include "shell/gui/application.h"
#include "shell/gui/gui_uihost.h"
#include "shell/gui/main_window.h"
#include "session/local_databases.h"
#include "stock/gui/stock_register_window.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace orv::bench {

// The real windows' host, except that no box is shown: a question is answered Yes (OK where
// there is no Yes), a message taken as read; the boxes are counted.
class AgreeingHost : public GuiUiHost {
public:
    int boxes = 0;
    int showMessage(const MessageRequest& request) override
    {
        ++boxes;
        const int buttons = request.buttons % 16;
        if (buttons == vbYesNo || buttons == vbYesNoCancel)
            return vbYes;
        return vbOK;
    }
};

// The folders of a workstation under `root`, its settings kept there too.
inline PathRoots workstationRoots(const QString& root)
{
    PathRoots roots;
    roots.documents = root + QStringLiteral("/docs");
    roots.programs = root + QStringLiteral("/programs");
    roots.program = root + QStringLiteral("/programs/orv3");
    QDir().mkpath(roots.documents);
    QDir().mkpath(roots.program);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + QStringLiteral("/settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root + QStringLiteral("/settings"));
    return roots;
}

// Names the books in the workstation's parameters as a user's start would have stored them,
// with the department to start at, and no news program.
inline void nameBooks(const PathRoots& roots, const QString& connectionString, int department)
{
    test::ScriptedUiHost ui;
    Context c(ui, Paths(roots));
    if (!openLocalDatabases(c))
        throw std::runtime_error("the workstation's own databases did not open");
    SetLocalParam(c, QStringLiteral("ORVConnectionString"), connectionString);
    SetLocalParam(c, QStringLiteral("ShowNewsPopUp"), false);
    SetLocalParam(c, QStringLiteral("ActivePointNumber"), department);
}

// Lets the events that are waiting run, painting among them.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A figure of the process's memory from its status, in kilobytes: "VmHWM" the most it has held
// resident, "VmRSS" what it holds now.
inline long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}
inline long peakResidentKb() { return statusKb("VmHWM"); }
inline long residentKb() { return statusKb("VmRSS"); }

// An empty Qt main window (a workspace in it) of the program's size, shown and painted: what the
// program's own start and memory are held against.
inline void showEmptyMainWindow(QMainWindow& w)
{
    w.setCentralWidget(new QMdiArea(&w));
    w.resize(1600, 960);
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    settle();
    (void)w.grab();
}

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The program started on the workstation's books as main.cpp starts it, to its main window
// painted and working (the stock register it opens with has its batches); prints the
// milliseconds from the application's making. Raises when the start stops short.
inline int startProgram(int argc, char** argv, const QString& workstation)
{
    const auto begin = Clock::now();
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orv3"));
    QApplication::setOrganizationName(QStringLiteral("ORV"));
    QLocale::setDefault(QLocale::c());
    const PathRoots roots = workstationRoots(workstation);
    AgreeingHost host;
    Context ctx(host, Paths(roots));
    const Application::Reporting net(ctx);
    MainWindow w(ctx, host);
    w.MDIForm_Load({});
    if (!w.startUpCompleted())
        throw std::runtime_error("the program did not start");
    if (!w.isVisible())
        w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        throw std::runtime_error("the main window was not shown");
    if (auto* reg = w.findChild<StockRegisterWindow*>())
        if (!QTest::qWaitFor([&] { return !reg->isFetching(); }, 60000))
            throw std::runtime_error("the register's read did not end");
    settle();
    (void)w.grab();
    std::printf("%.3f\n", millisecondsSince(begin));
    return 0;
}

// An empty Qt main window started in the same way; prints its milliseconds, or with `timed`
// false the most memory the process held ("MEM", kilobytes).
inline int startEmptyMainWindow(int argc, char** argv, bool timed)
{
    const auto begin = Clock::now();
    QApplication app(argc, argv);
    QMainWindow w;
    showEmptyMainWindow(w);
    if (timed)
        std::printf("%.3f\n", millisecondsSince(begin));
    else
        std::printf("MEM\t%ld\n", peakResidentKb());
    return 0;
}

// This program run again with `args`, as a fresh process; what it printed. Raises when it failed.
inline QString runChild(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw std::runtime_error("a run of the program failed: " + args.join(QLatin1Char(' ')).toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace orv::bench
