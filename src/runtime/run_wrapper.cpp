// The common run wrapper through which every command runs.
#include "model/base_cmd.h"
#include "runtime/script.h"

namespace tarn {

namespace {

// The debugger's part of the wrapper: stop before the command while paused.
// Returns RUN_USER_ABORT when a Quit ends the script, else RUN_OK.
int32_t TalkToDebugger(CBaseCmd& cmd, CScript& script, DebuggerWindow& debugger) {
    debugger.SetCommandText(script.ExpandText(cmd.GetLabel()));
    if (debugger.GetMode() == DEBUG_RUNNING && debugger.GetRequest() == REQUEST_BREAK) {
        debugger.SetMode(DEBUG_PAUSED);
    }
    if (debugger.GetMode() != DEBUG_PAUSED) return RUN_OK;
    debugger.SetMode(DEBUG_PAUSED);
    for (;;) {
        switch (debugger.GetRequest()) {
            case REQUEST_STEP:
                debugger.SetMode(DEBUG_PAUSED);
                return RUN_OK;
            case REQUEST_RUN:
                debugger.SetMode(DEBUG_RUNNING);
                return RUN_OK;
            case REQUEST_QUIT:
                if (script.ReportUserAbort(cmd)) return RUN_USER_ABORT;
                debugger.SetMode(DEBUG_PAUSED);
                break;
            case REQUEST_EDIT:
                if (cmd.EditProperties() != 0) script.Host()->CommandEdited(cmd);
                debugger.SetMode(DEBUG_PAUSED);
                break;
            default:
                break;
        }
        script.Host()->WaitForDebugger();
    }
}

}  // namespace

int32_t CBaseCmd::Run(CScript& script) {
    RunHost* host = script.Host();
    if (host != nullptr && host->TracesCommands()) {
        host->TraceCommand(script.ExpandText(GetLabel()));
    }
    if (ProgressWindow* progress = script.Progress()) {
        const ProgressSettings& settings = script.RunProgressSettings();
        if (settings.AutoStatus != 0 && settings.Status != 0 && progress->HasStatusField()) {
            progress->SetStatusText(script.ExpandText(GetLabel()));
        }
        if (script.CheckCancel(*this) != RUN_OK) return RUN_USER_ABORT;
    }
    if (DebuggerWindow* debugger = script.Debugger()) {
        if (TalkToDebugger(*this, script, *debugger) != RUN_OK) return RUN_USER_ABORT;
    }
    return Execute(script);
}

}  // namespace tarn
