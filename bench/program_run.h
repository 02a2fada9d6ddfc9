// Running a peer program (cat, python3, tarn-cli itself) for a benchmark:
// its processor time and peak memory as the kernel counts them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarn::bench {

struct ProgramRun {
    double seconds = 0;      // of the processor, user and system
    double peakBytes = 0;    // the largest resident set
    size_t outputBytes = 0;  // what it wrote to stdout
    std::string output;      // kept only when asked for
};

// Runs `args` (the first word searched on PATH) with stdout into a pipe,
// which is read to the end. Throws when it cannot start or does not exit 0.
ProgramRun RunProgram(const std::vector<std::string>& args, bool keepOutput = false);

}  // namespace tarn::bench
