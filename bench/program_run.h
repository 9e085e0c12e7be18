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
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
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

// Lets the events that are waiting run, painting among them, until none is left: the posted
// events, the timers due now (a grid lays its rows out and paints on one after a new read) and
// the events those post in turn. A step's own painting is so timed with it, never left to the
// next step.
inline void settle()
{
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        QEventLoop idle;
        QTimer::singleShot(0, &idle, &QEventLoop::quit);
        idle.exec();
    }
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

// With ORV_BENCH_MAPS set: what the process holds resident, by the file it maps (the heap and
// other anonymous memory as one), largest first, on stderr.
inline void printResidentByMapping()
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    QHash<QString, long> byName;
    QString current;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 5 && f.at(0).contains('-') && !line.startsWith("Rss")) {
            current = f.size() >= 6 ? QString::fromUtf8(f.at(5)) : QStringLiteral("[anonymous]");
        } else if (line.startsWith("Rss:")) {
            byName[current] += f.value(1).toLong();
        }
    }
    QList<QPair<long, QString>> sorted;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    long all = 0;
    for (const auto& m : sorted)
        all += m.first;
    std::fprintf(stderr, "%8ld kB  resident, %ld kB at most\n", all, peakResidentKb());
    for (int i = 0; i < std::min<int>(25, sorted.size()); ++i)
        std::fprintf(stderr, "%8ld kB  %s\n", sorted.at(i).first, qPrintable(sorted.at(i).second));
}

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The monotonic clock in nanoseconds, the one every process of the machine reads alike.
inline long long monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The program started on the workstation's books as main.cpp starts it, to its main window
// painted and working (the stock register it opens with has its batches); prints the monotonic
// clock at that moment (nanoseconds) and the milliseconds from the application's making. Raises
// when the start stops short.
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
    std::printf("%lld %.3f\n", monotonicNanoseconds(), millisecondsSince(begin));
    if (qEnvironmentVariableIsSet("ORV_BENCH_MAPS"))
        printResidentByMapping();
    return 0;
}

// A program run as a fresh process with `args`; what it printed. Raises when it failed.
inline QString runProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw std::runtime_error("a run of " + program.toStdString() + " failed: " + args.join(QLatin1Char(' ')).toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// This program run again with `args`, as a fresh process; what it printed.
inline QString runChild(const QStringList& args)
{
    return runProgram(QCoreApplication::applicationFilePath(), args);
}

// The plain Qt program beside the benches (plain_qt_window.cpp): Qt's widgets and nothing else.
inline QString plainQtWindow()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plain_qt_window");
}

// Milliseconds from a process's start (before its exec) to the moment it printed first on its
// line, a monotonic clock reading.
inline double millisecondsToFirstFrame(const QString& program, const QStringList& args)
{
    const long long start = monotonicNanoseconds();
    const QString out = runProgram(program, args);
    bool ok = false;
    const long long frame = out.section(QLatin1Char(' '), 0, 0).trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error("no clock reading from " + program.toStdString());
    return double(frame - start) / 1e6;
}

// A start of the program on the workstation (this program run with `mode`, which calls
// startProgram), and the plain Qt window, each from its exec to its first frame painted.
inline double programStart(const QString& mode, const QString& workstation)
{
    return millisecondsToFirstFrame(QCoreApplication::applicationFilePath(), {mode, workstation});
}
inline double plainWindowStart()
{
    return millisecondsToFirstFrame(plainQtWindow(), {QStringLiteral("time")});
}
// The most the plain Qt window's process held resident, in kilobytes.
inline long plainWindowPeakKb()
{
    return runProgram(plainQtWindow(), {QStringLiteral("memory")}).trimmed().toLong();
}

} // namespace orv::bench
