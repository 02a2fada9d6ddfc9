// CreateCommand: the factory of every command class of the program.
#pragma once

#include <memory>
#include <string_view>

namespace tarn {

class CBaseCmd;

// Exact, case-sensitive match; an unknown tag raises ArchiveError
// (BadFormat). Its type is the model's CommandFactory.
std::unique_ptr<CBaseCmd> CreateCommand(std::string_view tag);

}  // namespace tarn
