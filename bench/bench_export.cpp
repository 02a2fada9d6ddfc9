// tarn-cli export of a million-Comment chain against cat of the same file,
// its import against the export, and their peak memory per command against
// that of tarn-cli show.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench_main.h"
#include "formats/script_json.h"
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
constexpr double kTimeGoal = 25.0;            // export at most this many times cat's time
constexpr double kBytesPerCommandGoal = 400;  // and at most this much memory per command
constexpr double kImportTimeGoal = 2.0;       // import at most this many times export's time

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

// A chain saved as a script file and as its JSON form.
struct Chain {
    std::string script;
    std::string json;
    size_t commands;
};

// Saves the chains in a child process: a child starts with the resident
// size of its parent as its peak, so the benchmark itself must stay small.
void SaveChains(const std::vector<Chain>& chains) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
        try {
            for (const Chain& chain : chains) {
                const std::unique_ptr<CRootCmd> root = MakeCommentChain(chain.commands);
                WriteRawFile(chain.script, StoreScriptImage(*root));
                std::ofstream json(chain.json, std::ios::binary);
                WriteScriptJson(*root, json);
                if (!json.flush()) _exit(1);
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

int Main() {
    const TempFolder folder;
    const Chain many{folder.File("chain.trn"), folder.File("chain.json"), kCommands};
    const Chain fewer{folder.File("fewer.trn"), folder.File("fewer.json"), kFewerCommands};
    const std::string imported = folder.File("imported.trn");
    SaveChains({many, fewer});

    const ProgramRun cat = Best({"cat", many.script});
    const ProgramRun exported = Best({TARN_CLI, "export", many.script});
    const ProgramRun importedRun = Best({TARN_CLI, "import", many.json, "-o", imported});
    RunProgram({"cmp", "-s", many.script, imported});  // the same bytes, or it throws
    const ProgramRun shown = Best({TARN_CLI, "show", many.script});
    const ProgramRun exportedFewer = Best({TARN_CLI, "export", fewer.script});
    const ProgramRun importedFewer = Best({TARN_CLI, "import", fewer.json, "-o", imported});
    const ProgramRun shownFewer = Best({TARN_CLI, "show", fewer.script});

    // Memory beyond a fixed start: the growth from the smaller chain to the
    // larger, per command added.
    const auto perCommand = [](const ProgramRun& large, const ProgramRun& small) {
        return (large.peakBytes - small.peakBytes) /
               static_cast<double>(kCommands - kFewerCommands);
    };
    const double exportBytes = perCommand(exported, exportedFewer);
    const double importBytes = perCommand(importedRun, importedFewer);
    const double showBytes = perCommand(shown, shownFewer);

    std::printf(
        "tarn-cli export, import and show of %zu Comments in one chain (%zu bytes,\n"
        "%zu bytes of JSON)\n\n",
        kCommands, cat.outputBytes, exported.outputBytes);
    std::printf("%-22s %10s %12s %14s %14s\n", "", "seconds", "peak MiB", "MiB at 100k",
                "output bytes");
    const auto row = [](const char* name, const ProgramRun& run, const ProgramRun* fewerRun) {
        std::printf("%-22s %10.3f %12.1f %14.1f %14zu\n", name, run.seconds,
                    run.peakBytes / (1 << 20), fewerRun ? fewerRun->peakBytes / (1 << 20) : 0.0,
                    run.outputBytes);
    };
    row("cat", cat, nullptr);
    row("tarn-cli export", exported, &exportedFewer);
    row("tarn-cli import", importedRun, &importedFewer);
    row("tarn-cli show", shown, &shownFewer);
    std::printf(
        "processor seconds (user and system) of the fastest of %d runs each; peak resident\n"
        "memory of the largest; the output read from a pipe (import writes a file, which\n"
        "must hold the bytes of the saved chain)\n\n",
        kRepetitions);
    PrintGoalHeading();
    PrintGoal("export's time as a multiple of cat's", exported.seconds / cat.seconds, kTimeGoal,
              true);
    PrintGoal("export's memory per command (bytes)", exportBytes, kBytesPerCommandGoal, true, "");
    // To a byte: the peaks are counted in pages.
    PrintGoal("export's memory per command, less show's (bytes)", exportBytes - showBytes, 1.0,
              true, "");
    PrintGoal("import's time as a multiple of export's", importedRun.seconds / exported.seconds,
              kImportTimeGoal, true);
    PrintGoal("import's memory per command (bytes)", importBytes, kBytesPerCommandGoal, true, "");
    return 0;
}

}  // namespace

}  // namespace tarn::bench

int main() { return tarn::bench::BenchMain("bench_export", tarn::bench::Main); }
