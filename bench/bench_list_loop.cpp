// Runs a List Loop over a million lines and over ten million, headless but
// through the same wrapper work a console run does, and compares it with the
// same loop in bash (a million lines) and python3 (both); then checks that
// the cost grows linearly.

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_main.h"
#include "commands/assign_cmd.h"
#include "commands/list_loop_cmd.h"
#include "model/tree_edit.h"
#include "program_run.h"
#include "raw_file_io.h"
#include "runtime/script.h"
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
    double tarn = std::numeric_limits<double>::infinity();
    PeerTimes peer;
};

// The fastest of kRepetitions runs each of Tarn over `lines` and of the
// peer, which take turns: a slow spell of a shared machine falls on both
// alike, where runs one after the other compare a quiet minute with a busy one.
Match TimeInTurns(size_t lines, const std::vector<std::string>& peerArgs) {
    TarnLoop tarn(lines);
    Match best;
    for (int i = 0; i < kRepetitions; ++i) {
        best.tarn = std::min(best.tarn, tarn.Run());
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

// The interpreter itself, not a launcher in front of it (such as pyenv's
// shim, which is a shell script).
std::string PythonExecutable() {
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

    const Match few = TimeInTurns(kLines, {python, "-c", kPythonLoop, linesFile});
    const Match many = TimeInTurns(kManyLines, {python, "-c", kPythonLoop, manyLinesFile});
    const double tarn = few.tarn;
    const double tarnMany = many.tarn;
    const PeerTimes& py = few.peer;
    const PeerTimes& pyMany = many.peer;
    const PeerTimes bash = TimePeer({"bash", "-c", kBashLoop, "bash", linesFile}, kBashRepetitions);

    std::printf("List Loop, its child an Assign of [%s] to another variable\n\n", kLoopVariable);
    std::printf("%-26s %10s %5s %15s\n", "", "seconds", "runs", "Tarn faster by");
    const auto tarnRow = [](size_t lines, double seconds) {
        std::printf("%-26s %10.3f %5d   (%.1f ns a line)\n",
                    ("Tarn, " + std::to_string(lines) + " lines").c_str(), seconds, kRepetitions,
                    seconds * 1e9 / static_cast<double>(lines));
    };
    const auto peerRow = [](const char* name, double seconds, int runs, double tarnSeconds) {
        std::printf("%-26s %10.3f %5d %14.2fx\n", name, seconds, runs, seconds / tarnSeconds);
    };
    tarnRow(kLines, tarn);
    peerRow("bash", bash.total, kBashRepetitions, tarn);
    peerRow("python3", py.total, kRepetitions, tarn);
    peerRow("python3 without start-up", py.loop, kRepetitions, tarn);
    tarnRow(kManyLines, tarnMany);
    peerRow("python3", pyMany.total, kRepetitions, tarnMany);
    peerRow("python3 without start-up", pyMany.loop, kRepetitions, tarnMany);
    std::printf(
        "processor seconds (user and system) of the fastest run of each; bash and\n"
        "python3 read the same lines from a file, start-up included unless said otherwise\n\n");

    const double bashRatio = bash.total / tarn;
    const double pythonRatio = py.total / tarn;
    const double pythonManyRatio = pyMany.total / tarnMany;
    const double linear = tarnMany / tarn;
    PrintGoalHeading();
    PrintGoal("Tarn's speed as a multiple of bash's", bashRatio, kBashGoal, false);
    PrintGoal(std::to_string(kLines) + " lines: the speed as a multiple of python3's", pythonRatio,
              kPythonGoal, false);
    PrintGoal(std::to_string(kManyLines) + " lines: the speed as a multiple of python3's",
              pythonManyRatio, kPythonGoal, false);
    PrintGoal(std::to_string(kManyLines) + " lines' time as a multiple of " +
                  std::to_string(kLines) + "'s",
              linear, kLinearGoal, true);
    return 0;
}

}  // namespace

}  // namespace tarn::bench

int main() { return tarn::bench::BenchMain("bench_list_loop", tarn::bench::Main); }
