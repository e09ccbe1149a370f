/*
 * Times work with QElapsedTimer, keeps the least of repeated runs, and prints each verdict as one
 * flushed line on standard output: our time against a baseline as a ratio, or the peak resident
 * memory against an aim.
 */
#include "bench_report.h"

#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace pelvo::bench {

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

double leastOf(int runs, const std::function<double()> &timedRun)
{
    double least = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run)
        least = std::min(least, timedRun());
    return least;
}

void reportRatio(const char *measure, double oursMs, double baselineMs, double aim, double limitMs)
{
    // Floors the baseline at 1e-3 ms so a zero baseline gives a huge ratio rather than a division
    // by zero; e.g. 12 ms against 8 ms is 1.50x.
    const double ratio = oursMs / std::max(baselineMs, 1e-3);
    const bool met = ratio <= aim && (limitMs <= 0 || oursMs <= limitMs);
    std::printf("%s: ratio %.2fx (%.1f ms vs %.1f ms) aim %gx %s\n", measure, ratio, oursMs, baselineMs, aim,
                met ? "ok" : "MISSED");
    std::fflush(stdout);
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, so dividing by 1024 gives megabytes.
    return double(usage.ru_maxrss) / 1024.0;
}

void reportPeakMemory(const char *measure, double aimMegabytes)
{
    const double peak = peakMegabytes();
    std::printf("%s: %.0f MB peak aim %.0f MB %s\n", measure, peak, aimMegabytes,
                peak <= aimMegabytes ? "ok" : "MISSED");
    std::fflush(stdout);
}

} // namespace pelvo::bench
