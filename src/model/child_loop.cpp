#include "model/child_loop.h"

#include "model/base_cmd.h"

namespace tarn {

int32_t RunChildren(CBaseCmd& container, CScript& script) {
    for (CBaseCmd* child = container.mChild; child != nullptr; child = child->mNext) {
        const int32_t status = child->Run(script);
        if (status != RUN_OK) return status;
    }
    return RUN_OK;
}

}  // namespace tarn
