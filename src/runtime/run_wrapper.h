// The common run wrapper through which every command runs: progress status,
// Cancel, the debugger, then the command's Execute.
#pragma once

#include "model/base_cmd.h"

namespace tarn {

class CScript;

RunStatus RunWrapped(CBaseCmd& cmd, CScript& script);

}  // namespace tarn
