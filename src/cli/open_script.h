// Opening the script a subcommand was given.
#pragma once

#include <memory>
#include <string>

#include "runtime/script.h"

namespace tarn::cli {

// "-" names standard input wherever a subcommand reads a file.
std::string InputPath(const std::string& path);

// The script at `path` ("-": standard input), either a script file or its
// JSON form, told apart by content: JSON starts with '{' after any
// blanks, a script file never does. Null after the loader's messages and
// the reason were reported on stderr (the subcommand then exits with
// EX_DATAERR).
std::unique_ptr<CScript> OpenScriptOrReport(const std::string& path);

}  // namespace tarn::cli
