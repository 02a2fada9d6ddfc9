// The console's RunHost: messages and prompts on stderr, one answer per
// line from stdin (a terminal or a pipe), Ctrl+C as the progress window's
// Cancel and as the debugger's Break.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/stderr_lines.h"
#include "runtime/run_host.h"

namespace tarn::cli {

class RunLog;

// How a question that gets no answer line is decided (--on-question).
enum class OnQuestion {
    First,  // the first button (OK or Yes); Terminate at error prompts
    No,     // No where offered, else Cancel, else OK; Terminate at error prompts
    Fail,   // no answer: the run ends; Terminate at error prompts
};

struct TerminalOptions {
    bool nonInteractive = false;  // no question reads a line
    bool verbose = false;         // print each command's label before it runs, and its changes
    bool quiet = false;           // leave out what needs no reader (see the README)
    OnQuestion onQuestion = OnQuestion::First;
};

class TerminalHost : public RunHost {
  public:
    // `log` (not owned) may be null.
    TerminalHost(TerminalOptions options, std::FILE* in, LineWriter& out, RunLog* log);

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    MessageAnswer AskMessage(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    PromptAnswer ShowErrorPrompt(const ErrorPrompt& prompt) override;
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    std::unique_ptr<DebuggerWindow> CreateDebuggerWindow(const CVariableStore& variables) override;
    void WaitForDebugger() override {}
    void ShowRunSummary(RunStatus status, std::string_view text, MessageIcon icon) override;
    bool TracesCommands() const override { return mOptions.verbose; }
    void TraceCommand(size_t index, std::string_view label) override;
    void RecordReport(const ReportRecord& report) override;
    void RecordWould(std::string_view action, std::string_view command) override;
    bool RecordsChanges() const override { return mOptions.verbose || mLog != nullptr; }
    void RecordChange(const ChangeRecord& change) override;

    // The debugger's prompt: asks until one of `choices` (a whole word or
    // its first letter, any case) is typed; an empty line, end of input or
    // a non-interactive run takes choices[0]. A choice written with a
    // blank ("break N") takes what follows its word as its argument.
    struct Chosen {
        size_t index;
        std::string argument;
    };
    Chosen Choose(std::string_view question, const std::vector<std::string>& choices);
    // The tree whose commands the debugger's break and delete name.
    void SetDebugTree(CBaseCmd& root) { mDebugTree = &root; }
    void Print(std::string_view text, Priority priority = Priority::Info) {
        mOut.Write(text, priority);
    }

  private:
    struct Answer {
        std::optional<size_t> choice;  // none: unanswered
        const char* answeredBy;        // "line", "default", "no", "fail", "signal"
        std::string argument = {};     // of a choice that takes one
    };
    // Shows `lines` and asks `question` until a line names one of
    // `choices`; a question without an answer line takes `decided`. When
    // quiet and no person reads the prompt, `lines` and the prompt show
    // only once a line answers.
    Answer Ask(std::string_view lines, Priority priority, std::string_view question,
               const std::vector<std::string>& choices, std::optional<size_t> decided,
               bool holdable);
    bool ReadLine(std::string& line);
    const char* ModeName() const;

    TerminalOptions mOptions;
    std::FILE* mIn;
    LineWriter& mOut;
    RunLog* mLog;
    CBaseCmd* mDebugTree = nullptr;
};

}  // namespace tarn::cli
