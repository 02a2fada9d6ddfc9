/*
 * Runs a container's children in list order; the first status other than RUN_OK skips the rest and
 * goes back to the caller.
 */
#include "runtime/child_loop.h"

#include "model/root_cmd.h"

namespace tarn {

int32_t RunChildren(CBaseCmd& container, CScript& script) {
    for (CBaseCmd* child = container.mChild; child != nullptr; child = child->mNext) {
        const int32_t status = child->Run(script);
        if (status != RUN_OK) return status;
    }
    return RUN_OK;
}

int32_t CRootCmd::Execute(CScript& script) { return RunChildren(*this, script); }

}  // namespace tarn
