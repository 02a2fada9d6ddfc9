/*
 * Plays the user for a run: what the run shows goes into the host's records, and what it asks is
 * answered from the test's queues. The two window classes keep nothing but a reference to the
 * host, so the records outlast the windows, and the host must outlive them. A debugger poll goes
 * from GetRequest through TakeDebugRequest to PressDebugButton, which sets the pending request;
 * SetMode clears that request and arms the window for one more press.
 */
#include "support/scripted_host.h"

#include <algorithm>

namespace tarn::test {

namespace {

// The order counts: AskMessage takes the first entry when no answer is queued, so OkCancel gives
// Ok and YesNo gives Yes.
std::vector<MessageAnswer> Offered(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return {MessageAnswer::Ok};
        case MessageButtons::OkCancel:
            return {MessageAnswer::Ok, MessageAnswer::Cancel};
        case MessageButtons::YesNo:
            return {MessageAnswer::Yes, MessageAnswer::No};
        case MessageButtons::YesNoCancel:
            return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    }
    return {};
}

// Break is the only button of a running debugger; paused, it is the only
// one disabled.
bool IsEnabled(DebugRequest request, int32_t mode) {
    // With Break in DEBUG_RUNNING both sides are true, with Step they differ, so only Break is
    // enabled. Any mode other than DEBUG_RUNNING is treated as paused.
    return (request == REQUEST_BREAK) == (mode == DEBUG_RUNNING);
}

}  // namespace

std::string RequestName(int32_t request) {
    switch (request) {
        case REQUEST_NONE:
            return "none";
        case REQUEST_STEP:
            return "Step";
        case REQUEST_RUN:
            return "Run";
        case REQUEST_BREAK:
            return "Break";
        case REQUEST_QUIT:
            return "Quit";
        case REQUEST_EDIT:
            return "Edit";
        default:
            return std::to_string(request);
    }
}

class ScriptedProgressWindow : public ProgressWindow {
  public:
    explicit ScriptedProgressWindow(ScriptedHost& host) : mHost(host) {}
    void SetTitle(std::string_view title) override { mHost.progress.titles.emplace_back(title); }
    void EnableCancel(bool enabled) override { mHost.progress.cancelEnabled.push_back(enabled); }
    void SetStatusText(std::string_view text) override {
        mHost.progress.statusTexts.emplace_back(text);
    }
    bool CheckCancel() override { return mHost.TakeCancel(); }

  private:
    ScriptedHost& mHost;
};

class ScriptedDebuggerWindow : public DebuggerWindow {
  public:
    explicit ScriptedDebuggerWindow(ScriptedHost& host) : mHost(host) {}
    void SetCommandText(std::string_view text) override {
        // Kept besides the log entry because TakeDebugRequest names this command when it throws.
        mHost.mCommandText = text;
        mHost.debugLog.push_back("text: " + mHost.mCommandText);
    }
    void SetMode(int32_t mode) override { mHost.SetDebugMode(mode); }
    int32_t GetMode() override { return mHost.mDebugMode; }
    int32_t GetRequest() override { return mHost.TakeDebugRequest(); }

  private:
    ScriptedHost& mHost;
};

void ScriptedHost::ShowMessage(std::string_view text, MessageIcon icon) {
    messages.push_back({std::string(text), icon});
}

MessageAnswer ScriptedHost::AskMessage(std::string_view text, std::string_view caption,
                                       MessageIcon icon, MessageButtons buttons) {
    asks.push_back({std::string(text), std::string(caption), icon, buttons});
    const std::vector<MessageAnswer> offered = Offered(buttons);
    if (askAnswers.empty()) return offered.front();
    const MessageAnswer answer = askAnswers.front();
    askAnswers.pop_front();
    // None passes although no box offers it. Any other answer must be one of the buttons, so a
    // Cancel queued for a YesNo box throws.
    if (answer != MessageAnswer::None &&
        std::find(offered.begin(), offered.end(), answer) == offered.end()) {
        throw ScriptedHostError("the queued answer is not a button of the message box '" +
                                std::string(text) + "'");
    }
    return answer;
}

PromptAnswer ScriptedHost::ShowErrorPrompt(const ErrorPrompt& prompt) {
    prompts.push_back(prompt);
    // Runs before the queue is looked at, so the callback sees the run as it stands at the prompt
    // and can still queue the answer.
    if (onPrompt) onPrompt(prompt);
    if (promptAnswers.empty()) return PromptAnswer::Terminate;
    const PromptAnswer answer = promptAnswers.front();
    promptAnswers.pop_front();
    return answer;
}

std::unique_ptr<ProgressWindow> ScriptedHost::CreateProgressWindow() {
    // Counted first, so a request answered with null is counted too.
    ++progressWindowRequests;
    if (failProgressWindow) return nullptr;
    return std::make_unique<ScriptedProgressWindow>(*this);
}

std::unique_ptr<DebuggerWindow> ScriptedHost::CreateDebuggerWindow(const CVariableStore&) {
    // A new window starts without a request and unarmed: presses are only logged until the first
    // SetMode. Polls already queued are kept.
    mDebugMode = DEBUG_PAUSED;
    mPendingRequest = REQUEST_NONE;
    mArmed = false;
    return std::make_unique<ScriptedDebuggerWindow>(*this);
}

bool ScriptedHost::TakeCancel() {
    ++progress.checks;
    // The count has already gone up, so the first check is number 1. erase removes the number it
    // finds, so CancelBeforeCheck(2) gives false, true, false.
    return mCancelBefore.erase(progress.checks) > 0;
}

void ScriptedHost::SetDebugMode(int32_t mode) {
    mDebugMode = mode;
    mPendingRequest = REQUEST_NONE;
    mArmed = true;
    debugLog.push_back(mode == DEBUG_RUNNING  ? "mode: running"
                       : mode == DEBUG_PAUSED ? "mode: paused"
                                              : "mode: " + std::to_string(mode));
}

int32_t ScriptedHost::TakeDebugRequest() {
    // A skipped poll stays at the front of the queue for the next pause, and the call below
    // returns whatever request is pending.
    const bool skipped = pollsWhilePausedOnly && mDebugMode == DEBUG_RUNNING;
    if (!mPolls.empty() && !skipped) {
        // The first press that counts disarms the window: on an armed, paused window {Step, Run}
        // makes Step the request and logs Run as ignored.
        for (const DebugRequest request : mPolls.front()) PressDebugButton(request);
        mPolls.pop_front();
    } else if (mDebugMode != DEBUG_RUNNING) {
        throw ScriptedHostError("the debugger waits at '" + mCommandText +
                                "' and the test queued no further press");
    }
    // Reading does not clear the request; it is returned again until the next SetMode or a new
    // debugger window resets it.
    debugLog.push_back("request: " + RequestName(mPendingRequest));
    return mPendingRequest;
}

void ScriptedHost::PressDebugButton(DebugRequest request) {
    // Tested before mArmed, so a disabled button is logged as disabled even on an unarmed window,
    // and pressing it does not use up the one press that counts.
    if (!IsEnabled(request, mDebugMode)) {
        debugLog.push_back("disabled: " + RequestName(request));
    } else if (!mArmed) {
        debugLog.push_back("ignored: " + RequestName(request));
    } else {
        mPendingRequest = request;
        mArmed = false;
    }
}

}  // namespace tarn::test
