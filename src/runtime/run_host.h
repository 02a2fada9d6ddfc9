// RunHost: everything through which a run talks to a person. The editor
// implements it with windows, tarn-cli with the terminal, tests with a
// scripted host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/base_cmd.h"
#include "model/message_sink.h"

namespace tarn {

class CBaseCmd;
class CVariableStore;

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
// None: the host may give no answer (tarn-cli's --on-question=fail, or a
// signal that ends the program); the run then ends as a user abort.
enum class MessageAnswer { Ok, Cancel, Yes, No, None };

// The four classes of trouble that a run reports.
enum ErrorClass : int32_t {
    CLASS_USER_ABORT = 1,
    CLASS_SCRIPT_ERROR = 2,
    CLASS_EXIT = 3,
    CLASS_SYSTEM_ERROR = 4,
};

// What the policy of a report decided.
enum class ReportOutcome { Terminate, Continue, Ignore };

// One report, for a record of the run.
struct ReportRecord {
    int32_t errorClass;
    std::string_view message;
    std::string_view command;  // the command's expanded label
    ReportOutcome outcome;
    bool failed = false;  // an Exit that ends the run as a failure
};

// What a command changed: the same text as a dry run's `would`, the
// command's position in the tree's order and its expanded label. A change
// that is not complete failed after it had changed something.
struct ChangeRecord {
    size_t index;
    std::string_view action;
    std::string_view command;
    bool complete;
};

// The error prompt of the Terminate and Ask user policies.
struct ErrorPrompt {
    std::string title;         // "Script Error", "Exit", "System Error", "Abort"
    std::string message;       // shown under "Type of exception"
    std::string instructions;  // shown under "Options"
    bool ask = false;          // the Continue button is offered
    std::string details;       // what "&Details..." shows
};

enum class PromptAnswer { Terminate, Continue };

// The modeless window of a normal run. Its query handles pending window
// messages before it answers.
class ProgressWindow {
  public:
    virtual ~ProgressWindow() = default;
    virtual void SetTitle(std::string_view title) = 0;
    virtual void EnableCancel(bool enabled) = 0;
    virtual void SetStatusText(std::string_view text) = 0;
    // False for a window that shows no status text (a console's), so the
    // wrapper need not expand every label for it.
    virtual bool HasStatusField() const { return true; }
    // Whether Cancel was requested since the last call; clears the request.
    virtual bool CheckCancel() = 0;
};

enum DebugMode : int32_t { DEBUG_PAUSED = 0, DEBUG_RUNNING = 1 };
enum DebugRequest : int32_t {
    REQUEST_NONE = 0,
    REQUEST_STEP = 1,
    REQUEST_RUN = 2,
    REQUEST_BREAK = 3,
    REQUEST_QUIT = 4,
    REQUEST_EDIT = 5,
};

// The modeless window of a debug run.
class DebuggerWindow {
  public:
    virtual ~DebuggerWindow() = default;
    virtual void SetCommandText(std::string_view text) = 0;
    // Stores the mode, clears the pending request and re-arms the buttons;
    // paused also refreshes the list of variables.
    virtual void SetMode(int32_t mode) = 0;
    virtual int32_t GetMode() = 0;
    virtual int32_t GetRequest() = 0;
    // The run stopped before `cmd`, which it runs next.
    virtual void PausedAt(CBaseCmd& /*cmd*/) {}
};

class RunHost : public MessageSink {
  public:
    // A modal message box with a choice of buttons (Alert).
    virtual MessageAnswer AskMessage(std::string_view text, std::string_view caption,
                                     MessageIcon icon, MessageButtons buttons) = 0;
    virtual PromptAnswer ShowErrorPrompt(const ErrorPrompt& prompt) = 0;
    // Null when the window cannot be made; the run then goes on without it.
    virtual std::unique_ptr<ProgressWindow> CreateProgressWindow() = 0;
    virtual std::unique_ptr<DebuggerWindow> CreateDebuggerWindow(
        const CVariableStore& variables) = 0;
    // The pause between two polls of a paused debugger.
    virtual void WaitForDebugger() = 0;
    // The debugger's Edit is about to open the dialog of `cmd`.
    virtual void CommandEditing(CBaseCmd& /*cmd*/) {}
    // The debugger's Edit changed `cmd` (its dialog ended with OK), so
    // whatever shows the command must show it anew.
    virtual void CommandEdited(CBaseCmd& /*cmd*/) {}

    // Asked about every 100 ms while a command waits for the program it
    // started: true ends the program, and the command reports a user abort.
    virtual bool AsksToEndProgram() { return false; }

    // The summary at the end of a run, when the script asks for one.
    virtual void ShowRunSummary(RunStatus /*status*/, std::string_view text, MessageIcon icon) {
        ShowMessage(text, icon);
    }

    // When true, the wrapper passes every command's position (in the order
    // the tree lists them, the root being 0) and expanded label to
    // TraceCommand before it runs.
    virtual bool TracesCommands() const { return false; }
    virtual void TraceCommand(size_t /*index*/, std::string_view /*label*/) {}
    // Every report, after its policy decided.
    virtual void RecordReport(const ReportRecord& /*report*/) {}
    // In a dry run: what a command that changes the system would have done
    // (`action`, with its expanded texts) instead of doing it.
    virtual void RecordWould(std::string_view /*action*/, std::string_view /*command*/) {}
    // In a real run: a command changed the system, and the record of it.
    // RecordChange is called only when RecordsChanges answers true.
    virtual bool RecordsChanges() const { return false; }
    virtual void RecordChange(const ChangeRecord& /*change*/) {}
};

}  // namespace tarn
