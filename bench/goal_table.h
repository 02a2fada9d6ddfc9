// The figures the benchmark is judged by, and how they are printed.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarn::bench {

// The statistic the goals are measured on; each benchmark registers it.
inline constexpr const char* kStatistic = "min";
double Minimum(const std::vector<double>& values);

// Shows every run as the console reporter does and keeps each benchmark's
// minimum over its repetitions, in milliseconds.
class MinimumCollector : public benchmark::ConsoleReporter {
  public:
    explicit MinimumCollector(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    std::optional<double> Milliseconds(const std::string& name) const;

  private:
    std::map<std::string, double> mMinimum;
};

// One operation timed against moving the same bytes with nothing else.
struct RatioRow {
    std::string operation;  // "load", "save"
    std::string script;
    size_t bytes;
    std::optional<double> rawMs;
    std::optional<double> tarnMs;
    double goal;  // at most this many times the raw figure
};

void PrintRatioTable(const std::vector<RatioRow>& rows);
void PrintMemoryLine(const std::string& script, double bytesPerCommand, double goal);

}  // namespace tarn::bench
