// Start-up to the working main window: the program as src/main.cpp puts it together, started in
// a fresh process on a workstation that has started once before (its own databases made, the
// empty books of a new workstation in its data folder), to its main window painted with the
// stock register it opens with read; against a plain Qt program of nothing but Qt's widgets
// (plain_qt_window.cpp) showing an empty main window of the same size the same way. Both are
// timed from their exec to their first frame. Each is the median of several processes, the two
// kinds in turn, so that the machine's load weighs on both alike; the program's tearing down
// after it is no part of the start. (The clerk's bench times the same start on books of 100,000
// documents.)
#include "workstation/process_setup.h"

#include "bench_table.h"
#include "program_run.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <vector>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kRuns = 7;

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    try {
        if (argc > 2 && std::strcmp(argv[1], "program") == 0)
            return startProgram(argc, argv, QString::fromLocal8Bit(argv[2]));
        QCoreApplication app(argc, argv);
        QTemporaryDir dir;
        const QString workstation = dir.path() + QStringLiteral("/ws");
        // The first start makes the workstation's databases and the empty books; not timed.
        runChild({QStringLiteral("program"), workstation});
        printHeader("start-up to the working main window");
        std::vector<double> plains;
        std::vector<double> starts;
        for (int i = 0; i < kRuns; ++i) {
            plains.push_back(plainWindowStart());
            starts.push_back(programStart(QStringLiteral("program"), workstation));
        }
        printRow(QStringLiteral("second start vs a plain Qt window, from exec"), QStringLiteral("SQLite"), median(starts), median(plains), "ms", 3);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "startup_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
