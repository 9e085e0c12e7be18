// Start-up to the main window: a fresh process that makes the application and shows the main
// window with its command-bar frame and every command picture, against one that shows an empty
// Qt main window the same way. Each is the median of several processes (the two kinds in turn),
// timed up to the first frame painted (the window's tearing down after it is no part of the start).
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/menu_create.h"
#include "platform/ribbon/ribbon_bar.h"
#include "workstation/process_setup.h"

#include "bench_table.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kRuns = 7;

// Shows the window and lets it lay itself out and paint once.
void showAndSettle(QMainWindow& w)
{
    w.resize(1024, 768);
    w.show();
    QApplication::processEvents();
    (void)w.grab();
}

using Clock = std::chrono::steady_clock;

// The microseconds from `start` to now.
double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double emptyWindow(Clock::time_point start)
{
    QMainWindow w;
    w.setCentralWidget(new QMdiArea(&w));
    showAndSettle(w);
    return since(start);
}

double framedWindow(Clock::time_point start)
{
    QMainWindow w;
    auto* workspace = new QMdiArea(&w);
    w.setCentralWidget(workspace);
    ribbon::CommandBars bars(&w);
    ribbon::MenuFrameSite site;
    site.commandBars = &bars;
    site.workspace = workspace;
    if (ribbon::RibbonBar* bar = MenuCompiler::MenuCreate(site, ribbon::PlainMenuHost{}))
        w.setMenuWidget(bar);
    showAndSettle(w);
    return since(start);
}

// One start in a process of its own: the application made, the window built and shown. Prints
// the microseconds it took.
int startOnce(int argc, char** argv, bool framed)
{
    const auto start = Clock::now();
    QApplication app(argc, argv);
    std::printf("%.0f\n", framed ? framedWindow(start) : emptyWindow(start));
    return 0;
}

// One start in a fresh process; its microseconds.
double startIn(const QString& program, const char* which)
{
    QProcess p;
    p.start(program, {QString::fromLatin1(which)});
    p.waitForFinished(-1);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    if (argc > 1)
        return startOnce(argc, argv, std::strcmp(argv[1], "framed") == 0);
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    printHeader("start-up to the main window");
    // The two take turns, so that the machine's load weighs on both alike.
    std::vector<double> empties;
    std::vector<double> frames;
    for (int i = 0; i < kRuns; ++i) {
        empties.push_back(startIn(self, "empty"));
        frames.push_back(startIn(self, "framed"));
    }
    const double empty = median(empties);
    const double framed = median(frames);
    printRow(QStringLiteral("ribbon frame vs empty main window"), QStringLiteral("-"), framed / 1000, empty / 1000, "ms");
    return 0;
}
