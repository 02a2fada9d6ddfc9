#pragma once

#include <cstdint>

namespace tarn {

class CBaseCmd;
class CScript;

// Runs the children of `container` in order; returns the first nonzero
// status at once, or RUN_OK.
int32_t RunChildren(CBaseCmd& container, CScript& script);

}  // namespace tarn
