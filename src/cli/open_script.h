// Opening the script a subcommand was given.
#pragma once

#include <memory>
#include <string>

#include "runtime/script.h"

namespace tarn::cli {

// The loaded script, or null after the loader's messages and the reason
// were reported on stderr (the subcommand then exits with EX_DATAERR).
std::unique_ptr<CScript> OpenScriptOrReport(const std::string& path);

}  // namespace tarn::cli
