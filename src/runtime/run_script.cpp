// RunScript, the four reports and the summary.
#include <algorithm>
#include <array>

#include "model/tree_walk.h"
#include "platform/last_error.h"
#include "platform/registry_store.h"
#include "platform/termination.h"
#include "runtime/script.h"

namespace tarn {

namespace {

// CLASS_USER_ABORT has no case of its own and takes "Abort" from the default, as would a class
// added without a case here.
const char* PromptTitle(int32_t errorClass) {
    switch (errorClass) {
        case CLASS_SCRIPT_ERROR:
            return "Script Error";
        case CLASS_EXIT:
            return "Exit";
        case CLASS_SYSTEM_ERROR:
            return "System Error";
        default:
            return "Abort";
    }
}

// ShowSummary uses the run status as the index with no range check, so the rows of the table below
// must keep the numeric order of RunStatus, and a new status needs a row.
struct SummaryRow {
    const char* text;
    MessageIcon icon;
};

// Indexed by run status.
constexpr std::array<SummaryRow, 6> kSummaries{{
    {"Script completed OK", MessageIcon::Information},
    {"Script was aborted", MessageIcon::Warning},
    {"Script failed due to a script error", MessageIcon::Warning},
    {"Script was terminated by an Exit command", MessageIcon::Warning},
    {"Script failed due to a system error", MessageIcon::Warning},
    {"Script was ended as failed by an Exit command", MessageIcon::Warning},
}};

// Clears the run's windows and host however the run ends.
class RunScope {
  public:
    // The parameter is the script's own host pointer, taken by reference, so the destructor nulls
    // that very field even when the run leaves by an exception.
    RunScope(RunHost*& host, RunHost& current) : mHost(host) { mHost = &current; }
    ~RunScope() { mHost = nullptr; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

  private:
    RunHost*& mHost;
};

// A dry run reads the registry without making any of its files.
class RegistryPreview {
  public:
    // The switch belongs to the store that platform::Registry() returns, not to the script, so it
    // would outlast the run if the destructor did not turn it off. With `on` false neither end
    // touches it.
    explicit RegistryPreview(bool on) : mOn(on) {
        if (mOn) platform::Registry().SetPreview(true);
    }
    ~RegistryPreview() {
        if (mOn) platform::Registry().SetPreview(false);
    }
    RegistryPreview(const RegistryPreview&) = delete;
    RegistryPreview& operator=(const RegistryPreview&) = delete;

  private:
    bool mOn;
};

}  // namespace

RunStatus CScript::RunScript(RunHost& host, bool debug, std::span<const Definition> definitions) {
    RunScope scope(mHost, host);
    // These are copies: an edit of the root from the debugger does not change the policies that
    // the reports of this run apply. ShowSummary, in contrast, reads mShowOkAtEnd from the root
    // itself.
    mRunProgress = mRoot->mProgress;
    mRunPolicies = mRoot->mError;
    mVariables.ClearValues();
    // Comes after ClearValues, which would wipe the definitions. Of two with the same name the
    // later wins: A=1 then A=2 starts the run with 2.
    for (const Definition& definition : definitions) {
        mVariables.SetValue(definition.name, definition.value);
    }
    mCommandsRun = 0;
    mChanges = 0;
    mAssumed.clear();
    // The index is keyed by command address and the tree may have been edited since the last run,
    // so it is built afresh at the next ShowIndex.
    mShowIndex.clear();

    // A host that returns no window does not stop the run; CheckCancel then finds a null pointer
    // and answers RUN_OK.
    if (mRunProgress.Progress != 0 && !debug) {
        mProgressWindow = host.CreateProgressWindow();
        if (mProgressWindow != nullptr) {
            mProgressWindow->SetTitle(mRunProgress.Caption);
            mProgressWindow->EnableCancel(mRunProgress.Cancel != 0);
        }
    }
    if (debug) {
        // Starting paused makes TalkToDebugger stop before the first command instead of waiting
        // for a breakpoint.
        mDebuggerWindow = host.CreateDebuggerWindow(mVariables);
        if (mDebuggerWindow != nullptr) mDebuggerWindow->SetMode(DEBUG_PAUSED);
    }
    // The null test comes first for the later calls here and also for ShowLabel, which uses
    // Progress() unchecked once ShowsStatus() is true.
    mShowsStatus = mProgressWindow != nullptr && mRunProgress.AutoStatus != 0 &&
                   mRunProgress.Status != 0 && mProgressWindow->HasStatusField();
    mTracesCommands = host.TracesCommands();

    RunStatus status = RUN_OK;
    {
        // Lives only in this block, so the preview is off again before the summary is shown.
        const RegistryPreview preview(mDryRun);
        status = mRoot->Run(*this);
    }
    // A signal that asks the program to end is a user abort, whatever the
    // policy and wherever it came.
    if (platform::TerminationSignal() != 0) status = RUN_USER_ABORT;

    // The windows go before the summary appears, and the two flags go with them, since a true
    // mShowsStatus without a window would lead ShowLabel to a null pointer. mHost stays set until
    // the return because ShowSummary needs it.
    mProgressWindow.reset();
    mDebuggerWindow.reset();
    mShowsStatus = false;
    mTracesCommands = false;
    ShowSummary(status);
    return status;
}

// Returns true when the script must end. POLICY_IGNORE gives false without a prompt; POLICY_ASK
// gives false only for the answer Continue; under other policies the prompt merely informs and the
// result is true.
bool CScript::Report(int32_t errorClass, int32_t policy, std::string message, const CBaseCmd& cmd,
                     bool failed) {
    ReportOutcome outcome = ReportOutcome::Terminate;
    // Once a signal asked the program to end, nothing is asked any more.
    if (platform::TerminationSignal() != 0) {
        outcome = ReportOutcome::Terminate;
    } else if (policy == POLICY_IGNORE) {
        outcome = ReportOutcome::Ignore;
    } else {
        ErrorPrompt prompt;
        prompt.title = PromptTitle(errorClass);
        prompt.message = message;
        prompt.ask = policy == POLICY_ASK;
        prompt.instructions = prompt.ask
                                  ? "Press Terminate to end the script, or press Continue to "
                                    "ignore this message and carry on."
                                  : "Press Terminate to end the script";
        prompt.details = "Exception occurred in the command\n\n" + cmd.GetLabel();
        const PromptAnswer answer = mHost->ShowErrorPrompt(prompt);
        if (prompt.ask && answer == PromptAnswer::Continue) outcome = ReportOutcome::Continue;
    }
    // Ignored reports are recorded too, so the host gets a record whatever the outcome. The label
    // is expanded here, while the prompt's details show it as written.
    mHost->RecordReport({errorClass, message, ExpandText(cmd.GetLabel()), outcome, failed});
    return outcome == ReportOutcome::Terminate;
}

// Goes around Report, which under POLICY_ASK would put one more question to the host. After a
// signal nothing is shown or recorded.
RunStatus CScript::EndUnanswered(std::string_view question, const CBaseCmd& cmd) {
    const std::string label = ExpandText(cmd.GetLabel());
    const std::string message = "No answer may be given to the question \"" +
                                std::string(question) + "\" of the command " + label +
                                "; the run ends";
    // A signal that ended the wait for an answer has said enough.
    if (platform::TerminationSignal() != 0) return RUN_USER_ABORT;
    mHost->ShowMessage(message, MessageIcon::Stop);
    mHost->RecordReport({CLASS_USER_ABORT, message, label, ReportOutcome::Terminate});
    return RUN_USER_ABORT;
}

bool CScript::ReportScriptError(std::string_view message, const CBaseCmd& cmd) {
    return Report(CLASS_SCRIPT_ERROR, mRunPolicies.ProgramError, std::string(message), cmd);
}

bool CScript::ReportSystemError(std::string_view message, const CBaseCmd& cmd, int errorCode) {
    // Read before the text is built, because the allocations and calls that follow could replace
    // the thread's last error. If both codes are 0, the message stands alone without the " - "
    // suffix.
    const int code = errorCode != 0 ? errorCode : platform::LastError();
    std::string text(message);
    if (code != 0) text += " - " + platform::ErrorText(code);
    return Report(CLASS_SYSTEM_ERROR, mRunPolicies.SystemError, std::move(text), cmd);
}

bool CScript::ReportUserAbort(const CBaseCmd& cmd) {
    return Report(CLASS_USER_ABORT, mRunPolicies.UserAbort,
                  "Script has been terminated by an Abort", cmd);
}

// `failed` changes the text and the flag in the record; whether the script ends still depends on
// the Exit policy alone.
bool CScript::ReportExit(const CBaseCmd& cmd, bool failed) {
    return Report(CLASS_EXIT, mRunPolicies.Exit,
                  failed ? "Script has been ended as failed by an Exit command"
                         : "Script has been terminated by an Exit command",
                  cmd, failed);
}

// RUN_OK after an ignored error is what lets a loop such as RunChildrenWrapped go on to the next
// command.
RunStatus CScript::ScriptErrorStatus(std::string_view message, const CBaseCmd& cmd) {
    return ReportScriptError(message, cmd) ? RUN_SCRIPT_ERROR : RUN_OK;
}

RunStatus CScript::SystemErrorStatus(std::string_view message, const CBaseCmd& cmd, int errorCode) {
    return ReportSystemError(message, cmd, errorCode) ? RUN_SYSTEM_ERROR : RUN_OK;
}

// Uses mHost unchecked, so it must be called while a run has its host set. A zero mShowOkAtEnd
// silences the summary of failed runs as well.
void CScript::ShowSummary(RunStatus status) {
    if (mRoot->mShowOkAtEnd == 0) return;
    const SummaryRow& row = kSummaries[static_cast<size_t>(status)];
    if (!mDryRun) {
        mHost->ShowRunSummary(status, row.text, row.icon);
        return;
    }
    std::string text = std::string(row.text) + " (dry run: nothing was changed)";
    for (const CBaseCmd* cmd : mAssumed) {
        text += "\nassumed exit code 0: " + std::to_string(ShowIndex(*cmd)) + " " + cmd->GetLabel();
    }
    mHost->ShowRunSummary(status, text, row.icon);
}

void CScript::Would(std::string_view action, const CBaseCmd& cmd) {
    if (mHost != nullptr) mHost->RecordWould(action, ExpandText(cmd.GetLabel()));
}

// A command inside a loop that runs five times gets one entry, at the place of its first run.
void CScript::AssumeExitCode(const CBaseCmd& cmd) {
    if (std::find(mAssumed.begin(), mAssumed.end(), &cmd) == mAssumed.end()) {
        mAssumed.push_back(&cmd);
    }
}

std::vector<size_t> CScript::AssumedExitCodes() const {
    std::vector<size_t> indexes;
    for (const CBaseCmd* cmd : mAssumed) indexes.push_back(ShowIndex(*cmd));
    return indexes;
}

// The count goes up before the host is asked, so Changes() is right even for a host that keeps no
// records; such a host is spared the label and the index.
void CScript::Changed(std::string_view action, const CBaseCmd& cmd, bool complete) {
    ++mChanges;
    if (mHost == nullptr || !mHost->RecordsChanges()) return;
    const std::string label = ExpandText(cmd.GetLabel());
    mHost->RecordChange({ShowIndex(cmd), action, label, complete});
}

size_t CScript::ShowIndex(const CBaseCmd& cmd) const {
    if (mShowIndex.empty()) {
        // The size is taken before the insertion, so each node gets the number of nodes visited
        // before it: 0, 1, 2 and so on.
        ForEachInTree(static_cast<const CBaseCmd&>(*mRoot), [this](const CBaseCmd& node, size_t) {
            mShowIndex.emplace(&node, mShowIndex.size());
        });
    }
    const auto found = mShowIndex.find(&cmd);
    // A command outside the tree gets 0, the same number as the root.
    return found != mShowIndex.end() ? found->second : 0;
}

}  // namespace tarn
