#include "model/base_cmd.h"

namespace tarn {

int32_t CBaseCmd::Run(CScript& script) { return Execute(script); }

}  // namespace tarn
