// RunScript, the four reports and the summary.
#include <array>

#include "platform/last_error.h"
#include "runtime/script.h"

namespace tarn {

namespace {

enum ErrorClass : int32_t {
    CLASS_USER_ABORT = 1,
    CLASS_SCRIPT_ERROR = 2,
    CLASS_EXIT = 3,
    CLASS_SYSTEM_ERROR = 4,
};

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

struct SummaryRow {
    const char* text;
    MessageIcon icon;
};

// Indexed by run status.
constexpr std::array<SummaryRow, 5> kSummaries{{
    {"Script completed OK", MessageIcon::Information},
    {"Script was aborted", MessageIcon::Warning},
    {"Script failed due to a script error", MessageIcon::Warning},
    {"Script was terminated by an Exit command", MessageIcon::Warning},
    {"Script failed due to a system error", MessageIcon::Warning},
}};

// Clears the run's windows and host however the run ends.
class RunScope {
  public:
    RunScope(RunHost*& host, RunHost& current) : mHost(host) { mHost = &current; }
    ~RunScope() { mHost = nullptr; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

  private:
    RunHost*& mHost;
};

}  // namespace

RunStatus CScript::RunScript(RunHost& host, bool debug) {
    RunScope scope(mHost, host);
    mRunProgress = mRoot->mProgress;
    mRunPolicies = mRoot->mError;
    mVariables.ClearValues();

    if (mRunProgress.Progress != 0 && !debug) {
        mProgressWindow = host.CreateProgressWindow();
        if (mProgressWindow != nullptr) {
            mProgressWindow->SetTitle(mRunProgress.Caption);
            mProgressWindow->EnableCancel(mRunProgress.Cancel != 0);
        }
    }
    if (debug) {
        mDebuggerWindow = host.CreateDebuggerWindow(mVariables);
        if (mDebuggerWindow != nullptr) mDebuggerWindow->SetMode(DEBUG_PAUSED);
    }

    const RunStatus status = mRoot->Run(*this);

    mProgressWindow.reset();
    mDebuggerWindow.reset();
    ShowSummary(status);
    return status;
}

bool CScript::Report(int32_t errorClass, int32_t policy, std::string message, const CBaseCmd& cmd) {
    if (policy == POLICY_IGNORE) return false;
    ErrorPrompt prompt;
    prompt.title = PromptTitle(errorClass);
    prompt.message = std::move(message);
    prompt.ask = policy == POLICY_ASK;
    prompt.instructions = prompt.ask ? "Press Terminate to end the script, or press Continue to "
                                       "ignore this message and carry on."
                                     : "Press Terminate to end the script";
    prompt.details = "Exception occurred in the command\n\n" + cmd.GetLabel();
    const PromptAnswer answer = mHost->ShowErrorPrompt(prompt);
    return !(prompt.ask && answer == PromptAnswer::Continue);
}

bool CScript::ReportScriptError(std::string_view message, const CBaseCmd& cmd) {
    return Report(CLASS_SCRIPT_ERROR, mRunPolicies.ProgramError, std::string(message), cmd);
}

bool CScript::ReportSystemError(std::string_view message, const CBaseCmd& cmd, int errorCode) {
    const int code = errorCode != 0 ? errorCode : platform::LastError();
    std::string text(message);
    if (code != 0) text += " - " + platform::ErrorText(code);
    return Report(CLASS_SYSTEM_ERROR, mRunPolicies.SystemError, std::move(text), cmd);
}

bool CScript::ReportUserAbort(const CBaseCmd& cmd) {
    return Report(CLASS_USER_ABORT, mRunPolicies.UserAbort,
                  "Script has been terminated by an Abort", cmd);
}

bool CScript::ReportExit(const CBaseCmd& cmd) {
    return Report(CLASS_EXIT, mRunPolicies.Exit, "Script has been terminated by an Exit command",
                  cmd);
}

RunStatus CScript::ScriptErrorStatus(std::string_view message, const CBaseCmd& cmd) {
    return ReportScriptError(message, cmd) ? RUN_SCRIPT_ERROR : RUN_OK;
}

RunStatus CScript::SystemErrorStatus(std::string_view message, const CBaseCmd& cmd, int errorCode) {
    return ReportSystemError(message, cmd, errorCode) ? RUN_SYSTEM_ERROR : RUN_OK;
}

void CScript::ShowSummary(RunStatus status) {
    if (mRoot->mShowOkAtEnd == 0) return;
    const SummaryRow& row = kSummaries[static_cast<size_t>(status)];
    mHost->ShowMessage(row.text, row.icon);
}

RunStatus CScript::CheckCancel(const CBaseCmd& cmd) {
    if (mProgressWindow == nullptr || !mProgressWindow->CheckCancel()) return RUN_OK;
    return ReportUserAbort(cmd) ? RUN_USER_ABORT : RUN_OK;
}

}  // namespace tarn
