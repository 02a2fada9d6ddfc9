// The common run wrapper through which every command runs: progress status,
// Cancel, the debugger, then the command's Execute.
#pragma once

#include <cstdint>

namespace tarn {

class CBaseCmd;
class CScript;

int32_t RunWrapped(CBaseCmd& cmd, CScript& script);

}  // namespace tarn
