// Key paths and names of the registry: splitting and case folding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn::platform {

// The name as the store compares it: ASCII letters upper-cased, every other
// byte kept.
std::string FoldName(std::string_view name);

// The names of a '\'-separated path, a leading '\' ignored; empty for an
// empty path. False when a name is empty (two separators in a row, or one
// at the end).
bool SplitKeyPath(std::string_view path, std::vector<std::string_view>& names);

}  // namespace tarn::platform
