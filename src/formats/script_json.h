// The JSON form of a script file, described in docs/json-format.md: the
// root's settings and a flat outline of every command with every property.
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "formats/text_pieces.h"
#include "model/command_factory.h"
#include "model/root_cmd.h"

namespace tarn {

// A JSON text that does not describe a script; the message names the
// command (counted from 1) and the key at fault.
class ScriptJsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The value of the document's "format".
inline constexpr std::string_view kScriptJsonFormat = "tarn-script";

// The whole script as an indented JSON text ending in a line break.
std::string ExportScriptJson(CRootCmd& root);
// The same text written to `out` as the tree is walked, without the whole
// text or a document of it in memory.
void WriteScriptJson(CRootCmd& root, std::ostream& out);

// The script that `text` describes. A property left out keeps the value a
// new command has; commands are made by `factory`. Raises ScriptJsonError.
std::unique_ptr<CRootCmd> ImportScriptJson(std::string_view text, CommandFactory factory);

// The same from a text that comes in pieces, read as it comes and never
// held whole, as far as the quick reader of the text an export writes
// goes: nullptr when the text holds anything it leaves to the full reader
// (a fault of the JSON among them, or of reading the pieces), which needs
// the whole text. Raises ScriptJsonError for a fault of the script only.
std::unique_ptr<CRootCmd> ImportPlainScriptJson(const TextPieces& pieces, CommandFactory factory);

}  // namespace tarn
