/*
 * Gives a benchmark its frame: a std::exception from the body becomes a line on stderr and exit
 * status 1, the processor clock is read as seconds, and goals are printed in columns that match
 * their heading.
 */
#include "bench_main.h"

#include <cstdio>
#include <ctime>
#include <exception>

namespace tarn::bench {

int BenchMain(const char* name, int (*body)()) {
    try {
        return body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void PrintGoalHeading() {
    std::printf("%-56s %10s %10s  %s\n", "goal", "figure", "limit", "result");
}

void PrintGoal(const std::string& goal, double figure, double limit, bool atMost,
               const char* unit) {
    // A figure equal to the limit passes in either direction.
    const bool met = atMost ? figure <= limit : figure >= limit;
    std::printf("%-56s %9.2f%-1s %9.2f%-1s  %s\n", goal.c_str(), figure, unit, limit, unit,
                met ? "PASS" : "FAIL");
}

}  // namespace tarn::bench
