#include "runtime/run_wrapper.h"

#include <cerrno>
#include <new>

#include "platform/termination.h"
#include "runtime/script.h"

namespace tarn {

namespace {

// The debugger's part of the wrapper: stop before the command while paused;
// a running debugger pauses at a breakpoint or after Break.
// Returns RUN_USER_ABORT when a Quit ends the script, else RUN_OK. Never
// inlined: its texts would widen the wrapper's frame, which every level of
// a deep tree has on the stack.
[[gnu::noinline]] RunStatus TalkToDebugger(CBaseCmd& cmd, CScript& script,
                                           DebuggerWindow& debugger) {
    debugger.SetCommandText(script.ExpandText(cmd.GetLabel()));
    if (debugger.GetMode() == DEBUG_RUNNING &&
        (cmd.mBreakpoint || debugger.GetRequest() == REQUEST_BREAK)) {
        debugger.SetMode(DEBUG_PAUSED);
    }
    if (debugger.GetMode() != DEBUG_PAUSED) return RUN_OK;
    debugger.SetMode(DEBUG_PAUSED);
    debugger.PausedAt(cmd);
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
                script.Host()->CommandEditing(cmd);
                if (cmd.EditProperties() != 0) {
                    script.Host()->CommandEdited(cmd);
                    debugger.SetCommandText(script.ExpandText(cmd.GetLabel()));
                }
                debugger.SetMode(DEBUG_PAUSED);
                break;
            default:
                break;
        }
        script.Host()->WaitForDebugger();
    }
}

// The command's expanded label for the host's trace and the progress
// window's status. Never inlined: most runs show neither, and the texts
// would widen the wrapper's frame.
[[gnu::noinline]] void ShowLabel(CBaseCmd& cmd, CScript& script) {
    if (script.TracesCommands()) {
        script.Host()->TraceCommand(script.ShowIndex(cmd), script.ExpandText(cmd.GetLabel()));
    }
    if (script.ShowsStatus()) script.Progress()->SetStatusText(script.ExpandText(cmd.GetLabel()));
}

}  // namespace

RunStatus RunWrapped(CBaseCmd& cmd, CScript& script) {
    // Once a signal asked the program to end, no command starts.
    if (platform::TerminationSignal() != 0) return RUN_USER_ABORT;
    if (script.TracesCommands() || script.ShowsStatus()) ShowLabel(cmd, script);
    if (script.CheckCancel(cmd) != RUN_OK) return RUN_USER_ABORT;
    if (DebuggerWindow* debugger = script.Debugger()) {
        if (TalkToDebugger(cmd, script, *debugger) != RUN_OK) return RUN_USER_ABORT;
    }
    // A signal may have come while the debugger or a prompt waited.
    if (platform::TerminationSignal() != 0) return RUN_USER_ABORT;
    script.CountCommand();
    try {
        return cmd.Execute(script);
    } catch (const std::bad_alloc&) {
        // Running out of memory ends the command, not the program: a system
        // error like any other, which the script's policy decides on. What
        // the command had made is freed by now, so the report has room.
        return script.SystemErrorStatus("Out of memory", cmd, ENOMEM);
    }
}

}  // namespace tarn
