/*
 * Turns benchmark runs into minimum times in milliseconds and judges them against goals. The
 * reporter fills a map as results arrive, so a lookup gives nothing until the matching aggregate
 * has been reported. The ratio table divides one time by the other and prints a verdict, or dashes
 * when either time is absent.
 */
#include "goal_table.h"

#include <algorithm>
#include <cstdio>

namespace tarn::bench {

namespace {

// The factor follows the unit: 2,500,000 nanoseconds and 2,500 microseconds both give 2.5.
double ToMilliseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return value / 1e6;
        case benchmark::kMicrosecond:
            return value / 1e3;
        case benchmark::kMillisecond:
            return value;
        case benchmark::kSecond:
            return value * 1e3;
    }
    return value;
}

const char* Verdict(bool met) { return met ? "PASS" : "FAIL"; }

}  // namespace

double Minimum(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

void MinimumCollector::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Single repetitions and other statistics are passed over, so a benchmark without the
        // kStatistic aggregate leaves no entry.
        if (run.error_occurred || run.run_type != Run::RT_Aggregate ||
            run.aggregate_name != kStatistic) {
            continue;
        }
        // The key is the function name without its arguments, so a later run of the same function
        // overwrites the earlier figure.
        mMinimum[run.run_name.function_name] =
            ToMilliseconds(run.GetAdjustedRealTime(), run.time_unit);
    }
}

std::optional<double> MinimumCollector::Milliseconds(const std::string& name) const {
    const auto found = mMinimum.find(name);
    if (found == mMinimum.end()) return std::nullopt;
    return found->second;
}

void PrintRatioTable(const std::vector<RatioRow>& rows) {
    std::printf("\n%-5s %-34s %12s %10s %10s %8s %7s  %s\n", "", "script", "file bytes", "raw ms",
                "tarn ms", "ratio", "max", "result");
    for (const RatioRow& row : rows) {
        std::printf("%-5s %-34s %12zu ", row.operation.c_str(), row.script.c_str(), row.bytes);
        if (!row.rawMs || !row.tarnMs) {
            std::printf("%10s %10s %8s %6.0fx  %s\n", "-", "-", "-", row.goal, "not run");
            continue;
        }
        // The verdict uses the unrounded ratio: 10.008 ms against 2 ms prints 5.00x but fails a
        // goal of 5.
        const double ratio = *row.tarnMs / *row.rawMs;
        std::printf("%10.2f %10.2f %7.2fx %6.0fx  %s\n", *row.rawMs, *row.tarnMs, ratio, row.goal,
                    Verdict(ratio <= row.goal));
    }
    std::printf("raw: the same bytes read into memory or written to a file, nothing else\n");
}

void PrintMemoryLine(const std::string& script, double bytesPerCommand, double goal) {
    std::printf("\nheap after loading %s: %.1f bytes per command (goal at most %.0f)  %s\n",
                script.c_str(), bytesPerCommand, goal, Verdict(bytesPerCommand <= goal));
}

}  // namespace tarn::bench
