// CreateCommand: a new, empty command from its type tag.
#pragma once

#include <memory>
#include <string_view>

namespace tarn {

class CBaseCmd;

// Exact, case-sensitive match; an unknown tag raises ArchiveError
// (BadFormat). The table of tags lives with the command classes
// (commands/command_factory.cpp).
std::unique_ptr<CBaseCmd> CreateCommand(std::string_view tag);

}  // namespace tarn
