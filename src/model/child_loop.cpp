/*
 * Runs a sibling chain by iteration, so its length costs no stack.
 */
#include "model/child_loop.h"

#include "model/base_cmd.h"

namespace tarn {

RunStatus RunChildren(CBaseCmd& container, CScript& script) {
    // Reads mNext only after the child has run.
    for (CBaseCmd* child = container.mChild; child != nullptr; child = child->mNext) {
        const RunStatus status = child->Run(script);
        if (status != RUN_OK) return status;
    }
    return RUN_OK;
}

}  // namespace tarn
