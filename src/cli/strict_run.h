// run --strict-modes: a run that root can trust, as a system unit makes.
#pragma once

#include <memory>
#include <string>

#include "runtime/script.h"

namespace tarn::cli {

// Opens the script at `path` once nothing that the run depends on can be
// changed by anyone but root: this program's file, the registry folder and
// the script, each with every folder above it; the script is read from
// the very file that was checked. Null after the reason was reported, with
// `status` EX_NOPERM (another user could change one of them) or EX_DATAERR
// (the script cannot be read).
std::unique_ptr<CScript> OpenCheckedScriptOrReport(const std::string& path, int& status);

}  // namespace tarn::cli
