// Name patterns of file searches.
#pragma once

#include <string_view>

namespace tarn::platform {

// Whether `name` matches `pattern`: '*' stands for any run of characters,
// '?' for exactly one (a whole UTF-8 sequence), everything else for itself,
// case-sensitively. "*.*" matches every name, dotted or not, as it does on
// Windows.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace tarn::platform
