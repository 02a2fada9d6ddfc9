// ScriptedHost: a RunHost for tests and other programs that drive a run
// without a person. It records everything the run shows, in order, and
// answers from what the test queued beforehand. It never waits: when the
// run asks something the queues cannot answer (a paused debugger with no
// press left, an answer the message box does not offer) it throws
// ScriptedHostError, which ends the run and fails the test.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/run_host.h"

namespace tarn::test {

class ScriptedHostError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

struct ShownMessage {
    std::string text;
    MessageIcon icon;
    bool operator==(const ShownMessage&) const = default;
};

struct AskedMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
    MessageButtons buttons;
    bool operator==(const AskedMessage&) const = default;
};

// What the progress windows of the host's runs were told.
struct ProgressRecord {
    std::vector<std::string> titles;
    std::vector<bool> cancelEnabled;  // each EnableCancel
    std::vector<std::string> statusTexts;
    int checks = 0;  // CheckCancel calls, counted over the host's life
};

class ScriptedHost : public RunHost {
  public:
    // ---- What the test tells the host to answer.

    // Alert answers; when empty, the first button (OK or Yes). None is the
    // host that may give no answer.
    std::deque<MessageAnswer> askAnswers;
    // Error prompt answers; when empty, Terminate.
    std::deque<PromptAnswer> promptAnswers;
    // Called with each error prompt before it is answered.
    std::function<void(const ErrorPrompt&)> onPrompt;
    // CreateProgressWindow answers null, as when the window cannot be made.
    bool failProgressWindow = false;
    bool traceCommands = false;

    // The user presses the progress window's Cancel before the nth
    // CheckCancel (1-based, counted over the host's life).
    void CancelBeforeCheck(int n) { mCancelBefore.insert(n); }

    // Debugger presses. Each call queues one poll: the buttons pressed
    // before the next GetRequest. As on the real window, a press counts only
    // when its button is enabled in the current mode and the window is armed
    // (after each SetMode exactly one press counts); other presses are
    // logged and dropped. While running, a GetRequest with no queued poll
    // finds nothing pressed; while paused it throws ScriptedHostError.
    void Press(DebugRequest request) { Press({request}); }
    void Press(std::initializer_list<DebugRequest> requests) { mPolls.emplace_back(requests); }
    // Polls in which nothing is pressed.
    void Idle(int polls) { mPolls.insert(mPolls.end(), static_cast<size_t>(polls), {}); }
    // When set, the queued polls are taken only while paused, so a test
    // need not know how many commands a running debugger passes.
    bool pollsWhilePausedOnly = false;

    // ---- What the run showed, in order.

    std::vector<ShownMessage> messages;
    std::vector<ErrorPrompt> prompts;
    std::vector<AskedMessage> asks;
    int progressWindowRequests = 0;
    ProgressRecord progress;
    // "text: <label>", "mode: paused" / "mode: running", "request: <name>"
    // for each GetRequest answer, "ignored: <name>" for a press made while
    // not armed, "disabled: <name>" for a press of a disabled button.
    std::vector<std::string> debugLog;
    int debuggerWaits = 0;
    std::vector<std::string> traces;
    std::vector<size_t> traceIndexes;  // with each trace, the command's position
    struct Report {
        int32_t errorClass;
        std::string message;
        std::string command;
        ReportOutcome outcome;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    std::vector<std::string> woulds;  // each dry run's action
    struct Change {
        size_t index;
        std::string action;
        std::string command;
        bool complete;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;  // each real run's change

    // ---- RunHost

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    MessageAnswer AskMessage(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    PromptAnswer ShowErrorPrompt(const ErrorPrompt& prompt) override;
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    std::unique_ptr<DebuggerWindow> CreateDebuggerWindow(const CVariableStore& variables) override;
    void WaitForDebugger() override { ++debuggerWaits; }
    bool TracesCommands() const override { return traceCommands; }
    void TraceCommand(size_t index, std::string_view label) override {
        traces.emplace_back(label);
        traceIndexes.push_back(index);
    }
    void RecordReport(const ReportRecord& report) override {
        reports.push_back({report.errorClass, std::string(report.message),
                           std::string(report.command), report.outcome});
    }
    void RecordWould(std::string_view action, std::string_view /*command*/) override {
        woulds.emplace_back(action);
    }
    bool RecordsChanges() const override { return true; }
    void RecordChange(const ChangeRecord& change) override {
        changes.push_back({change.index, std::string(change.action), std::string(change.command),
                           change.complete});
    }

  private:
    friend class ScriptedProgressWindow;
    friend class ScriptedDebuggerWindow;

    bool TakeCancel();
    void SetDebugMode(int32_t mode);
    int32_t TakeDebugRequest();
    void PressDebugButton(DebugRequest request);

    std::set<int> mCancelBefore;
    std::deque<std::vector<DebugRequest>> mPolls;
    int32_t mDebugMode = DEBUG_PAUSED;
    int32_t mPendingRequest = REQUEST_NONE;
    bool mArmed = false;
    std::string mCommandText;
};

// The name a debugger request goes by in the log: "none", "Step", "Run",
// "Break", "Quit", "Edit", or the number.
std::string RequestName(int32_t request);

}  // namespace tarn::test
