/*
 * Runs the children once and passes on their status; a failed test gives RUN_OK instead.
 */
#include "commands/if_cmd.h"

#include "model/child_loop.h"
#include "model/command_editor.h"

namespace tarn {

int32_t CIfCmd::EditProperties() { return EditWithInstalledEditor(*this); }

RunStatus CIfCmd::Execute(CScript& script) {
    return PassesTest(script) ? RunChildren(*this, script) : RUN_OK;
}

}  // namespace tarn
