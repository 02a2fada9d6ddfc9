// The JSON importer of tarn-cli. Only ScriptJsonError may leave it; a script
// it accepts must export to a text that imports to the same script; the
// quick reader must read a text in pieces as it reads it whole, and where it
// reads a text through, the full reader must make the same script of it or
// give the same message.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "commands/command_factory.h"
#include "formats/script_json.h"
#include "formats/script_json_readers.h"
#include "fuzz_support.h"
#include "model/script_file.h"

using namespace tarn;

namespace {

using Reader = std::unique_ptr<CRootCmd> (*)(std::string_view, CommandFactory);

// Empty when the reader left the text, else the stored script or the message.
template <class Read>
std::string Outcome(const Read& read) {
    try {
        const std::unique_ptr<CRootCmd> root = read();
        return root == nullptr ? std::string() : "script " + StoreScriptImage(*root);
    } catch (const ScriptJsonError& e) {
        return std::string("error ") + e.what();
    }
}

std::string Outcome(Reader reader, std::string_view text) {
    return Outcome([&] { return reader(text, CreateCommand); });
}

// The quick reader over the text handed on `piece` bytes at a time.
std::string OutcomeInPieces(std::string_view text, size_t piece) {
    size_t at = 0;
    const TextPieces pieces = [&](char* to, size_t room) {
        const size_t count = std::min({room, piece, text.size() - at});
        std::copy_n(text.data() + at, count, to);
        at += count;
        return static_cast<ptrdiff_t>(count);
    };
    return Outcome([&] { return ImportPlainScriptJson(pieces, CreateCommand); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const std::string quick = Outcome(ImportPlainScriptJson, text);
    fuzz::Require(OutcomeInPieces(text, 1 + size % 13) == quick,
                  "the quick reader reads a text in pieces as the text whole");
    if (!quick.empty()) {
        fuzz::Require(quick == Outcome(ImportAnyScriptJson, text),
                      "the quick reader reads a text as the full reader");
    }

    std::unique_ptr<CRootCmd> imported;
    try {
        imported = ImportScriptJson(text, CreateCommand);
    } catch (const ScriptJsonError&) {
        return 0;
    }

    const std::string exported = ExportScriptJson(*imported);
    std::unique_ptr<CRootCmd> reimported;
    try {
        reimported = ImportScriptJson(exported, CreateCommand);
    } catch (const ScriptJsonError&) {
        fuzz::Require(false, "an exported script imports");
    }
    fuzz::Require(ExportScriptJson(*reimported) == exported,
                  "a reimported script exports to the same text");
    fuzz::Require(StoreScriptImage(*reimported) == StoreScriptImage(*imported),
                  "a reimported script stores to the same bytes");
    return 0;
}
