#include "commands/exit_cmd.h"

#include "model/command_editor.h"
#include "runtime/script.h"

namespace tarn {

int32_t CExitCmd::EditProperties() { return EditWithInstalledEditor(*this); }

RunStatus CExitCmd::Execute(CScript& script) {
    const bool failed = mFailed != 0;
    if (!script.ReportExit(*this, failed)) return RUN_OK;
    return failed ? RUN_FAILED : RUN_EXIT;
}

}  // namespace tarn
