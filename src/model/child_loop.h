#pragma once

#include "model/base_cmd.h"

namespace tarn {

class CScript;

// Runs the children of `container` in order; returns the first nonzero
// status at once, or RUN_OK.
RunStatus RunChildren(CBaseCmd& container, CScript& script);

}  // namespace tarn
