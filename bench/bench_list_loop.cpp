// Runs a List Loop over a million lines and over ten million as a user
// meets it, a script file run by tarn-cli, against the same loop in python3
// (both) and bash (a million lines), every program's start-up included; then
// in-process, headless but through the same wrapper work a console run does,
// against python3's loop alone; and checks that the cost grows linearly.

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench_main.h"
#include "commands/assign_cmd.h"
#include "commands/list_loop_cmd.h"
#include "model/tree_edit.h"
#include "program_run.h"
#include "raw_file_io.h"
#include "runtime/script.h"
#include "runtime/script_io.h"
#include "silent_host.h"

extern char** environ;

namespace tarn::bench {

namespace {

constexpr size_t kLines = 1'000'000;
constexpr size_t kManyLines = 10 * kLines;
constexpr int kRepetitions = 5;
constexpr int kBashRepetitions = 3;   // bash takes seconds a run
constexpr double kBashGoal = 30.0;    // Tarn at least this many times faster
constexpr double kPythonGoal = 2.0;   // the same against python3
constexpr double kLinearGoal = 12.0;  // 10 when linear, 100 when quadratic
constexpr const char* kLoopVariable = "item";
constexpr const char* kCopyVariable = "copy";

std::string NumberedLines(size_t count, std::string_view lineBreak) {
    std::string text;
    text.reserve(count * (12 + lineBreak.size()));
    for (size_t i = 0; i < count; ++i) {
        text += "line";
        text += std::to_string(i);
        text += lineBreak;
    }
    return text;
}

// Root (summary off, progress settings as a new script has them) holding
// one List Loop over `lines` values whose only child copies the item.
std::unique_ptr<CScript> MakeLoopScript(size_t lines) {
    auto script = std::make_unique<CScript>();
    script->Root().mShowOkAtEnd = 0;
    auto loop = std::make_unique<CListLoopCmd>();
    loop->mList = NumberedLines(lines, "\r\n");
    loop->mVariable = kLoopVariable;
    auto assign = std::make_unique<CAssignCmd>();
    assign->mVariable = kCopyVariable;
    assign->mValue = std::string("[") + kLoopVariable + "]";
    if (!InsertFirstChild(*loop, *assign)) throw std::logic_error("cannot insert the Assign");
    assign.release();
    if (!InsertFirstChild(script->Root(), *loop)) throw std::logic_error("cannot insert the loop");
    loop.release();
    return script;
}

// A script made by MakeLoopScript, run again and again.
class TarnLoop {
  public:
    explicit TarnLoop(size_t lines)
        : mScript(MakeLoopScript(lines)),
          mLines(lines),
          mLastLine("line" + std::to_string(lines - 1)) {}

    // The processor time of one run, checked.
    double Run() {
        mHost.mChecks = 0;
        const double start = CpuSeconds();
        const RunStatus status = mScript->RunScript(mHost, false);
        const double seconds = CpuSeconds() - start;
        // The root, the loop and one Assign per line pass the wrapper.
        if (status != RUN_OK || mHost.mChecks != mLines + 2 ||
            mScript->Variables().GetValue(kCopyVariable) != mLastLine) {
            throw std::runtime_error("the Tarn loop did not run as expected");
        }
        return seconds;
    }

    CScript& Script() { return *mScript; }

  private:
    std::unique_ptr<CScript> mScript;
    size_t mLines;
    std::string mLastLine;
    SilentHost mHost;
};

struct PeerTimes {
    double total = std::numeric_limits<double>::infinity();  // start-up included
    double loop = std::numeric_limits<double>::infinity();   // as the program measured it
};

// Keeps the faster times. A program that prints a number is telling the
// time of its loop alone.
void RunPeer(const std::vector<std::string>& args, PeerTimes& best) {
    const ProgramRun run = RunProgram(args, true);
    best.total = std::min(best.total, run.seconds);
    if (!run.output.empty()) best.loop = std::min(best.loop, std::stod(run.output));
}

// The fastest of `repetitions` runs.
PeerTimes TimePeer(const std::vector<std::string>& args, int repetitions) {
    PeerTimes best;
    for (int i = 0; i < repetitions; ++i) RunPeer(args, best);
    return best;
}

struct Match {
    double tarn = std::numeric_limits<double>::infinity();  // in-process
    PeerTimes tarnCli;
    PeerTimes peer;
};

// The fastest of kRepetitions runs each of Tarn over `lines`, in-process and
// as tarn-cli running `scriptFile`, and of the peer, which take turns: a slow
// spell of a shared machine falls on all alike, where runs one after the
// other compare a quiet minute with a busy one.
Match TimeInTurns(size_t lines, const std::string& scriptFile,
                  const std::vector<std::string>& peerArgs) {
    TarnLoop tarn(lines);
    if (const std::string error = SaveScriptFile(tarn.Script(), scriptFile); !error.empty()) {
        throw std::runtime_error(error);
    }
    const std::vector<std::string> tarnArgs{TARN_CLI, "run", "--non-interactive", scriptFile};
    Match best;
    for (int i = 0; i < kRepetitions; ++i) {
        best.tarn = std::min(best.tarn, tarn.Run());
        RunPeer(tarnArgs, best.tarnCli);
        RunPeer(peerArgs, best.peer);
    }
    return best;
}

// Keeps this process, and the peers it starts, on the processor it runs on:
// the machine's processors are shared with other machines and do not all run
// at one speed, so a peer that ran on another would compare with another speed.
void StayOnThisProcessor() {
    const int processor = sched_getcpu();
    if (processor < 0) return;
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    // Without it the figures are only noisier.
    static_cast<void>(sched_setaffinity(0, sizeof only, &only));
}

// Debian's own interpreter, the one a Debian user has; elsewhere the
// interpreter itself, not a launcher in front of it (such as pyenv's shim,
// which is a shell script).
std::string PythonExecutable() {
    constexpr const char* kDebianPython = "/usr/bin/python3";
    if (access(kDebianPython, X_OK) == 0) return kDebianPython;
    std::string path =
        RunProgram({"python3", "-c", "import sys; print(sys.executable)"}, true).output;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    if (path.empty()) throw std::runtime_error("python3 does not name its executable");
    return path;
}

constexpr const char* kBashLoop = R"(while read -r line; do x=$line; done < "$1")";
constexpr const char* kPythonLoop = R"(import sys, time
start = time.process_time()
with open(sys.argv[1]) as f:
    for line in f: x = line
print(time.process_time() - start)
)";

int Main() {
    StayOnThisProcessor();
    const TempFolder folder;
    const std::string linesFile = folder.File("lines.txt");
    const std::string manyLinesFile = folder.File("many_lines.txt");
    WriteRawFile(linesFile, NumberedLines(kLines, "\n"));
    WriteRawFile(manyLinesFile, NumberedLines(kManyLines, "\n"));
    const std::string python = PythonExecutable();

    const Match few =
        TimeInTurns(kLines, folder.File("lines.trn"), {python, "-c", kPythonLoop, linesFile});
    const Match many = TimeInTurns(kManyLines, folder.File("many_lines.trn"),
                                   {python, "-c", kPythonLoop, manyLinesFile});
    const PeerTimes bash = TimePeer({"bash", "-c", kBashLoop, "bash", linesFile}, kBashRepetitions);

    std::printf("List Loop, its child an Assign of [%s] to another variable; python3 is %s\n\n",
                kLoopVariable, python.c_str());
    std::printf("%-34s %10s %5s %15s\n", "", "seconds", "runs", "Tarn faster by");
    const auto tarnRow = [](const std::string& name, size_t lines, double seconds) {
        std::printf("%-34s %10.3f %5d   (%.1f ns a line)\n", name.c_str(), seconds, kRepetitions,
                    seconds * 1e9 / static_cast<double>(lines));
    };
    const auto peerRow = [](const char* name, double seconds, int runs, double tarnSeconds) {
        std::printf("%-34s %10.3f %5d %14.2fx\n", name, seconds, runs, seconds / tarnSeconds);
    };
    for (const auto& [lines, match] : {std::pair{kLines, &few}, std::pair{kManyLines, &many}}) {
        const std::string count = std::to_string(lines) + " lines";
        tarnRow("tarn-cli run, " + count, lines, match->tarnCli.total);
        peerRow("python3", match->peer.total, kRepetitions, match->tarnCli.total);
        if (lines == kLines) peerRow("bash", bash.total, kBashRepetitions, match->tarnCli.total);
        tarnRow("Tarn in-process, " + count, lines, match->tarn);
        peerRow("python3's loop alone", match->peer.loop, kRepetitions, match->tarn);
    }
    std::printf(
        "processor seconds (user and system) of the fastest run of each; tarn-cli, bash\n"
        "and python3 as whole processes, start-up included (tarn-cli's with the load of\n"
        "the script, which holds the list); bash and python3 read the same lines from a\n"
        "file; in-process: RunScript of the same script made in memory, and python3's\n"
        "own time of its loop\n\n");

    const double linear = many.tarnCli.total / few.tarnCli.total;
    PrintGoalHeading();
    PrintGoal("tarn-cli's speed as a multiple of bash's", bash.total / few.tarnCli.total, kBashGoal,
              false);
    for (const auto& [lines, match] : {std::pair{kLines, &few}, std::pair{kManyLines, &many}}) {
        PrintGoal(std::to_string(lines) + " lines: tarn-cli's speed / python3's",
                  match->peer.total / match->tarnCli.total, kPythonGoal, false);
    }
    PrintGoal(std::to_string(kManyLines) + " lines' time as a multiple of " +
                  std::to_string(kLines) + "'s",
              linear, kLinearGoal, true);
    return 0;
}

}  // namespace

}  // namespace tarn::bench

int main() { return tarn::bench::BenchMain("bench_list_loop", tarn::bench::Main); }
