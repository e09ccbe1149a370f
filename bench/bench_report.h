#pragma once

#include <functional>

// The suite's one form of result: each measure beside its baseline from the same run, one
// line on standard output; everything else a benchmark says goes to standard error.
namespace pelvo::bench {

double millisecondsOf(const std::function<void()> &work);

// The least of `runs` results of `timedRun` (milliseconds): on a shared machine the least is
// the one least disturbed.
double leastOf(int runs, const std::function<double()> &timedRun);

// "<measure>: ratio R.RRx (O ms vs B ms) aim Ax ok|MISSED". A `limitMs` above zero is a
// second aim on our own time that must be met as well.
void reportRatio(const char *measure, double oursMs, double baselineMs, double aim, double limitMs = 0);

// The process's peak resident memory so far.
double peakMegabytes();

// "<measure>: M MB peak aim A MB ok|MISSED" for the process's peak so far.
void reportPeakMemory(const char *measure, double aimMegabytes);

} // namespace pelvo::bench
