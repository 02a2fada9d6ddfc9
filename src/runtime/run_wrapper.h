// The common run wrapper through which every command runs: progress status,
// Cancel, the debugger, then the command's Execute.
#pragma once

#include "model/base_cmd.h"

namespace tarn {

class CScript;

RunStatus RunWrapped(CBaseCmd& cmd, CScript& script);

// RunChildren (model/child_loop.h) with the wrapper called directly rather
// than through CBaseCmd::Run, the one every CScript installs: for a loop,
// whose children run again and again.
inline RunStatus RunChildrenWrapped(CBaseCmd& container, CScript& script) {
    for (CBaseCmd* child = container.mChild; child != nullptr; child = child->mNext) {
        const RunStatus status = RunWrapped(*child, script);
        if (status != RUN_OK) return status;
    }
    return RUN_OK;
}

}  // namespace tarn
