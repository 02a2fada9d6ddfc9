/*
 * Running asks the script's ReportExit: true gives RUN_EXIT, false lets the run continue.
 */
#include "commands/exit_cmd.h"

#include "model/command_editor.h"
#include "runtime/script.h"

namespace tarn {

int32_t CExitCmd::EditProperties() { return EditWithInstalledEditor(*this); }

RunStatus CExitCmd::Execute(CScript& script) {
    return script.ReportExit(*this) ? RUN_EXIT : RUN_OK;
}

}  // namespace tarn
