// The two readers ImportScriptJson tries in turn, apart so that tests can
// hold one against the other, and so that import, which has tried the quick
// one on a file in pieces, goes on to the full one alone.
#pragma once

#include <memory>
#include <string_view>

#include "model/command_factory.h"
#include "model/root_cmd.h"

namespace tarn {

// The quick reader of the plain text an export writes: the script, or
// nullptr, keeping nothing, when the text holds anything it leaves to the
// full reader (a fault of the JSON among them). Raises ScriptJsonError for
// a fault of the script only, as the full reader would.
std::unique_ptr<CRootCmd> ImportPlainScriptJson(std::string_view text, CommandFactory factory);

// The full reader: any text, and the place of a fault of the JSON.
std::unique_ptr<CRootCmd> ImportAnyScriptJson(std::string_view text, CommandFactory factory);

}  // namespace tarn
