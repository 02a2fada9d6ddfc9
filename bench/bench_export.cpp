// tarn-cli export of a million-Comment chain against cat of the same file,
// and its peak memory per command against that of tarn-cli show.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/script_file.h"
#include "program_run.h"
#include "raw_file_io.h"
#include "sample_scripts.h"

extern char** environ;

namespace tarn::bench {

namespace {

constexpr size_t kCommands = 1'000'000;
constexpr size_t kFewerCommands = 100'000;
constexpr int kRepetitions = 5;
constexpr double kTimeGoal = 40.0;            // export at most this many times cat's time
constexpr double kBytesPerCommandGoal = 400;  // and at most this much memory per command

// The fastest of kRepetitions runs, and the largest peak; every run must
// write as much as the first.
ProgramRun Best(const std::vector<std::string>& args) {
    ProgramRun best;
    best.seconds = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kRepetitions; ++i) {
        const ProgramRun run = RunProgram(args);
        if (i > 0 && run.outputBytes != best.outputBytes) {
            throw std::runtime_error(args[0] + " wrote a different output");
        }
        best.seconds = std::min(best.seconds, run.seconds);
        best.peakBytes = std::max(best.peakBytes, run.peakBytes);
        best.outputBytes = run.outputBytes;
    }
    return best;
}

// Saves the chains in a child process: a child starts with the resident
// size of its parent as its peak, so the benchmark itself must stay small.
void SaveChains(const std::vector<std::pair<std::string, size_t>>& chains) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
        try {
            for (const auto& [path, commands] : chains) {
                WriteRawFile(path, StoreScriptImage(*MakeCommentChain(commands)));
            }
        } catch (const std::exception&) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("cannot save the scripts");
    }
}

void PrintGoal(const char* goal, double figure, double limit, const char* unit) {
    std::printf("%-52s %9.1f%-2s %9.1f%-2s  %s\n", goal, figure, unit, limit, unit,
                figure <= limit ? "PASS" : "FAIL");
}

int Main() {
    const TempFolder folder;
    const std::string many = folder.File("chain.trn");
    const std::string fewer = folder.File("fewer.trn");
    SaveChains({{many, kCommands}, {fewer, kFewerCommands}});

    const ProgramRun cat = Best({"cat", many});
    const ProgramRun exported = Best({TARN_CLI, "export", many});
    const ProgramRun shown = Best({TARN_CLI, "show", many});
    const ProgramRun exportedFewer = Best({TARN_CLI, "export", fewer});
    const ProgramRun shownFewer = Best({TARN_CLI, "show", fewer});

    // Memory beyond a fixed start: the growth from the smaller chain to the
    // larger, per command added.
    const auto perCommand = [](const ProgramRun& large, const ProgramRun& small) {
        return (large.peakBytes - small.peakBytes) /
               static_cast<double>(kCommands - kFewerCommands);
    };
    const double exportBytes = perCommand(exported, exportedFewer);
    const double showBytes = perCommand(shown, shownFewer);

    std::printf("tarn-cli export and show of %zu Comments in one chain (%zu bytes)\n\n", kCommands,
                cat.outputBytes);
    std::printf("%-22s %10s %12s %14s %14s\n", "", "seconds", "peak MiB", "MiB at 100k",
                "output bytes");
    const auto row = [](const char* name, const ProgramRun& run, const ProgramRun* fewerRun) {
        std::printf("%-22s %10.3f %12.1f %14.1f %14zu\n", name, run.seconds,
                    run.peakBytes / (1 << 20), fewerRun ? fewerRun->peakBytes / (1 << 20) : 0.0,
                    run.outputBytes);
    };
    row("cat", cat, nullptr);
    row("tarn-cli export", exported, &exportedFewer);
    row("tarn-cli show", shown, &shownFewer);
    std::printf(
        "processor seconds (user and system) of the fastest of %d runs each; peak resident\n"
        "memory of the largest; the output read from a pipe\n\n",
        kRepetitions);
    std::printf("%-52s %11s %11s  %s\n", "goal", "figure", "limit", "result");
    PrintGoal("export's time as a multiple of cat's", exported.seconds / cat.seconds, kTimeGoal,
              "x");
    PrintGoal("export's memory per command (bytes)", exportBytes, kBytesPerCommandGoal, "");
    // To a byte: the peaks are counted in pages.
    PrintGoal("export's memory per command, less show's (bytes)", exportBytes - showBytes, 1.0, "");
    return 0;
}

}  // namespace

}  // namespace tarn::bench

int main() {
    try {
        return tarn::bench::Main();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_export: %s\n", e.what());
        return 1;
    }
}
