// Checking a script of 100,000 commands without running it (tarn-cli check,
// the editor's Problems), as a ratio to loading the same file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "commands/assign_cmd.h"
#include "commands/command_factory.h"
#include "commands/if_cmd.h"
#include "commands/script_check.h"
#include "commands/write_cmd.h"
#include "model/message_sink.h"
#include "model/tree_edit.h"
#include "runtime/script_io.h"

namespace {

// 10,000 Ifs, each with 4 Assigns and 5 Writes that read them: 100,000
// commands, every other one reading a variable; one Write in ten reads a
// variable nothing sets, so there are problems to report too.
constexpr int kContainers = 10'000;
constexpr int kPairs = 4;
constexpr int kRepetitions = 5;
constexpr double kGoal = 1.0;  // at most the time of a load

class SilentSink : public tarn::MessageSink {
  public:
    void ShowMessage(std::string_view, tarn::MessageIcon) override {}
};

// Gives the fastest of kRepetitions runs in wall-clock milliseconds; the huge starting value means
// that the first run replaces it.
double MinimumMs(const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < kRepetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// `last` is the caller's cursor: null while the parent is still empty, then the child added
// latest, so children keep the order of the calls and the caller never has to look for the end of
// the list.
void AddChild(tarn::CBaseCmd& parent, tarn::CBaseCmd*& last, tarn::CBaseCmd* child) {
    if (last == nullptr) {
        tarn::InsertFirstChild(parent, *child);
    } else {
        tarn::InsertAfter(*last, *child);
    }
    last = child;
}

void Fill(tarn::CScript& script) {
    tarn::CBaseCmd* lastIf = nullptr;
    for (int i = 0; i < kContainers; ++i) {
        auto* container = new tarn::CIfCmd;
        // Each If reads v0, which its own first Assign sets, so in the first If the read stands
        // ahead of any Assign in the tree.
        container->mConditions[0].mExp1 = "[v0]";
        tarn::CBaseCmd* last = nullptr;
        for (int j = 0; j < kPairs; ++j) {
            auto* assign = new tarn::CAssignCmd;
            assign->mVariable = "v" + std::to_string(j);
            assign->mValue = "value " + std::to_string(i);
            AddChild(*container, last, assign);
            auto* write = new tarn::CWriteCmd;
            write->mFile = "/tmp/out.txt";
            write->mMessage = "[v" + std::to_string(j) + "] and [:date]";
            AddChild(*container, last, write);
        }
        auto* stray = new tarn::CWriteCmd;
        stray->mFile = "[folder]/out.txt";
        // The remainder gives a hundred names, missing0 to missing99: the Ifs numbered 5, 105 and
        // 205 share missing5.
        stray->mMessage = "[missing" + std::to_string(i % 100) + "]";
        AddChild(*container, last, stray);
        AddChild(script.Root(), lastIf, container);
    }
}

}  // namespace

int main() {
    const char* temp = std::getenv("TMPDIR");
    const std::string path = std::string(temp != nullptr ? temp : "/tmp") + "/bench_check.trn";
    {
        // The inner block destroys the built script before the timing starts; only the saved file
        // is carried on.
        tarn::CScript script;
        Fill(script);
        if (!tarn::SaveScriptFile(script, path).empty()) return 1;
    }
    SilentSink sink;
    // The result is a temporary that dies inside the lambda, so what its destruction costs counts
    // as part of the load.
    const double loadMs = MinimumMs([&] {
        if (tarn::OpenScriptFile(path, tarn::CreateCommand, sink).script == nullptr) std::abort();
    });
    // One more load, outside the timing, keeps a script for the check to work on; after it the
    // file is no longer needed.
    tarn::OpenResult opened = tarn::OpenScriptFile(path, tarn::CreateCommand, sink);
    std::remove(path.c_str());
    if (opened.script == nullptr) return 1;
    size_t problems = 0;
    const double checkMs =
        MinimumMs([&] { problems = tarn::CheckScript(opened.script->Root()).size(); });
    const double ratio = checkMs / loadMs;
    std::printf("load of 100,000 commands: %.1f ms\n", loadMs);
    std::printf("check: %.1f ms, %zu problems\n", checkMs, problems);
    // A check of 30 ms against a load of 60 ms gives 0.50 and passes. A missed goal changes only
    // the word printed, not the exit status.
    std::printf("check / load: %.2f (goal at most %.1f)  %s\n", ratio, kGoal,
                ratio <= kGoal ? "PASS" : "FAIL");
    return 0;
}
