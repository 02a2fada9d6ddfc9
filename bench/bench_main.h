// What every benchmark program does around its figures: its exit status,
// processor time, and the table of its goals.
#pragma once

#include <string>

namespace tarn::bench {

// Runs `body`, the benchmark; a fault that stops it is printed with the
// program's `name` and gives exit status 1. A goal missed is no fault: the
// table says FAIL and the status stays 0.
int BenchMain(const char* name, int (*body)());

// Processor time of this process (user and system), not the clock's: on a
// machine shared with other work a run also waits for the processor, for a
// time that has nothing to do with it, and a short run is more likely to
// miss that wait than a long one.
double CpuSeconds();

// The goals' table: a heading, then one line a goal with its figure, the
// limit and PASS or FAIL. `atMost` says which side of the limit passes.
void PrintGoalHeading();
void PrintGoal(const std::string& goal, double figure, double limit, bool atMost,
               const char* unit = "x");

}  // namespace tarn::bench
