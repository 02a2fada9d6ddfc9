#include "commands/while_cmd.h"

#include "model/child_loop.h"
#include "model/command_editor.h"
#include "runtime/script.h"

namespace tarn {

int32_t CWhileCmd::EditProperties() { return EditWithInstalledEditor(*this); }

RunStatus CWhileCmd::Execute(CScript& script) {
    // The wrapper checks Cancel before each child; checking once more per
    // iteration lets a While without children be cancelled too.
    for (bool first = true; PassesTest(script); first = false) {
        if (!first) {
            const RunStatus cancelled = script.CheckCancel(*this);
            if (cancelled != RUN_OK) return cancelled;
        }
        const RunStatus status = RunChildren(*this, script);
        if (status != RUN_OK) return status;
    }
    return RUN_OK;
}

}  // namespace tarn
