#pragma once
// Timing and the printed table every benchmark shares: each figure is the median of several
// runs, printed beside its baseline with the ratio.
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace orv::bench {

// The median time of `runs` runs of `work` (after one run that is not counted), in
// microseconds.
inline double medianMicros(int runs, const std::function<void()>& work)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median times of `runs` runs each of `ours` and `baseline`, run in turn so that whatever
// else the machine does weighs on both alike (after one uncounted run of each), in
// microseconds.
struct Pair {
    double ours;
    double baseline;
};
inline Pair pairedMedianMicros(int runs, const std::function<void()>& ours, const std::function<void()>& baseline)
{
    ours();
    baseline();
    std::vector<double> a, b;
    const auto time = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < runs; ++i) {
        a.push_back(time(ours));
        b.push_back(time(baseline));
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

// Bytes the allocator hands out at the moment, large blocks it maps on their own included.
inline size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

inline void printHeader(const char* what)
{
    std::printf("\n%-44s %-11s %14s %14s %8s %8s\n", what, "engine", "data layer", "baseline", "ratio", "target");
}

// A row of the table: the figure, the least it is compared with, their ratio and, when the figure
// has one, the ratio it must stay within.
inline void printRow(const QString& name, const QString& engine, double ours, double baseline, const char* unit, double target = 0)
{
    const QString most = target > 0 ? QStringLiteral("<= %1").arg(target, 0, 'f', 2) : QString();
    std::printf("%-44s %-11s %11.1f %-2s %11.1f %-2s %8.2f %8s\n", qPrintable(name), qPrintable(engine), ours, unit, baseline, unit,
                baseline > 0 ? ours / baseline : 0.0, qPrintable(most));
    std::fflush(stdout);
}

} // namespace orv::bench
