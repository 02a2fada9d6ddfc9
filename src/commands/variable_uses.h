// Which texts of a command are expanded when it runs and which variables
// it sets, by command type.
#pragma once

#include <string_view>
#include <vector>

namespace tarn {

class CBaseCmd;

// Appends the texts `command` expands when it runs (each line of a list
// loop's list on its own); fields its action does not use are left out.
void AppendExpandedTexts(const CBaseCmd& command, std::vector<std::string_view>& texts);
// Appends the names of the variables `command` may set, empty ones left out.
void AppendSetNames(const CBaseCmd& command, std::vector<std::string_view>& names);

}  // namespace tarn
