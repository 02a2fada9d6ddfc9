// CommandFactory: how a load makes a command from its type tag.
#pragma once

#include <memory>
#include <string_view>

namespace tarn {

class CBaseCmd;

// A new, empty command from its type tag; an unknown tag raises
// ArchiveError (BadFormat). The model knows no command class: whoever loads
// a script hands the archive the factory of the classes it knows.
using CommandFactory = std::unique_ptr<CBaseCmd> (*)(std::string_view tag);

}  // namespace tarn
