// CScript: one document's script: the tree, its variables and its title.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/root_cmd.h"
#include "runtime/expand_text.h"
#include "runtime/run_host.h"
#include "runtime/variable_store.h"

namespace tarn {

// A variable that a run starts with (tarn-cli's -D NAME=VALUE).
struct Definition {
    std::string name;
    std::string value;  // as typed: expanded at each use
};

class CScript {
  public:
    // A new script: a root with default settings and no variables.
    CScript();
    // A loaded tree; the names its commands use are declared.
    explicit CScript(std::unique_ptr<CRootCmd> root);

    CRootCmd& Root() { return *mRoot; }
    const CRootCmd& Root() const { return *mRoot; }
    CVariableStore& Variables() { return mVariables; }
    const CVariableStore& Variables() const { return mVariables; }

    // The name under which the document shows the script (":title").
    const std::string& Title() const { return mTitle; }
    void SetTitle(std::string title) { mTitle = std::move(title); }

    std::string ExpandText(std::string_view text) const;
    // The same into `result`, whose buffer is reused; `result` may be a
    // variable's value (tarn::ExpandTextInto).
    void ExpandTextInto(std::string_view text, std::string& result) const {
        tarn::ExpandTextInto(text, ExpansionContext{mVariables, mRoot->mVersion.Version, mTitle},
                             result);
    }

    // Runs the whole script through `host`: a debug run under the debugger
    // window, otherwise with the progress window when the script asks for
    // one. The variables start empty but for `definitions`. Shows the
    // summary; returns the run status.
    RunStatus RunScript(RunHost& host, bool debug, std::span<const Definition> definitions = {});

    // The reports apply the policy of their class and answer whether the
    // script must end. `cmd` is the command whose label Details shows.
    bool ReportScriptError(std::string_view message, const CBaseCmd& cmd);
    // `errorCode` 0 means the thread's last platform error.
    bool ReportSystemError(std::string_view message, const CBaseCmd& cmd, int errorCode);
    bool ReportUserAbort(const CBaseCmd& cmd);
    // `failed`: the Exit ends the run as a failure.
    bool ReportExit(const CBaseCmd& cmd, bool failed = false);
    void ShowSummary(RunStatus status);
    // A question that the host gave no answer (MessageAnswer::None): says
    // so, naming `cmd`, and returns RUN_USER_ABORT, whatever the policy.
    RunStatus EndUnanswered(std::string_view question, const CBaseCmd& cmd);
    // A report and the status its command returns: the class's status when
    // the script must end, RUN_OK when it goes on.
    RunStatus ScriptErrorStatus(std::string_view message, const CBaseCmd& cmd);
    RunStatus SystemErrorStatus(std::string_view message, const CBaseCmd& cmd, int errorCode);

    // During a run: the windows it uses (null when it has none) and the
    // settings copied from the root when it started.
    RunHost* Host() const { return mHost; }
    ProgressWindow* Progress() const { return mProgressWindow.get(); }
    DebuggerWindow* Debugger() const { return mDebuggerWindow.get(); }
    // Whether the progress window's status follows the commands as they
    // start: the script asks for it and the window has the field.
    bool ShowsStatus() const { return mShowsStatus; }
    // Whether the host traces every command (RunHost::TracesCommands).
    bool TracesCommands() const { return mTracesCommands; }

    // Asks the progress window whether Cancel was pressed; if so, reports a
    // user abort. RUN_USER_ABORT when the script must end, else RUN_OK.
    // Inline: the wrapper asks before every command.
    RunStatus CheckCancel(const CBaseCmd& cmd) {
        if (mProgressWindow == nullptr || !mProgressWindow->CheckCancel()) return RUN_OK;
        return ReportUserAbort(cmd) ? RUN_USER_ABORT : RUN_OK;
    }

    // A dry run: the commands that change the system (files, the registry,
    // programs) check what a real run checks first, then call Would instead
    // of acting; the commands that only read run as always.
    void SetDryRun(bool dryRun) { mDryRun = dryRun; }
    bool DryRun() const { return mDryRun; }
    // Tells the host what `cmd` would have done.
    void Would(std::string_view action, const CBaseCmd& cmd);
    // A dry run took the exit code of `cmd`, a program it did not start, as
    // 0; the summary names each such command once.
    void AssumeExitCode(const CBaseCmd& cmd);
    // Their positions in the tree's order, in the order they first ran.
    std::vector<size_t> AssumedExitCodes() const;
    // A real run: `cmd` changed the system as `action` says (the text a dry
    // run's Would gives); not `complete` when it failed after changing
    // something.
    void Changed(std::string_view action, const CBaseCmd& cmd, bool complete = true);
    uint64_t Changes() const { return mChanges; }

    // The commands of this run that were started, the root included.
    void CountCommand() { ++mCommandsRun; }
    uint64_t CommandsRun() const { return mCommandsRun; }
    // The command's position in the tree's order (the root is 0), as
    // tarn-cli show --numbers prints it.
    size_t ShowIndex(const CBaseCmd& cmd) const;

  private:
    bool Report(int32_t errorClass, int32_t policy, std::string message, const CBaseCmd& cmd,
                bool failed = false);

    std::unique_ptr<CRootCmd> mRoot;
    CVariableStore mVariables;
    std::string mTitle;

    RunHost* mHost = nullptr;
    std::unique_ptr<ProgressWindow> mProgressWindow;
    std::unique_ptr<DebuggerWindow> mDebuggerWindow;
    ProgressSettings mRunProgress;
    ErrorPolicies mRunPolicies;
    // Asked once as the run starts: the wrapper asks before every command.
    bool mShowsStatus = false;
    bool mTracesCommands = false;
    uint64_t mCommandsRun = 0;
    uint64_t mChanges = 0;
    std::vector<const CBaseCmd*> mAssumed;
    bool mDryRun = false;
    // Filled at the first need during a run; the tree does not change shape
    // while it runs.
    mutable std::unordered_map<const CBaseCmd*, size_t> mShowIndex;
};

// Declares, in `store`, the variables that every command of the tree
// declares after loading.
void DeclareTreeVariables(CBaseCmd& top, CVariableStore& store);

}  // namespace tarn
