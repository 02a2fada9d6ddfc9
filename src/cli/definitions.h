// -D NAME=VALUE, as run, debug and check take it.
#pragma once

#include <string>
#include <vector>

#include "runtime/script.h"

namespace tarn::cli {

// The first '=' ends the name, which follows the rules of every variable
// name. False after a message on stderr.
bool ParseDefinitions(const std::vector<std::string>& defines, std::vector<Definition>& out);

// Their names, in order.
std::vector<std::string> DefinedNames(const std::vector<Definition>& definitions);

}  // namespace tarn::cli
