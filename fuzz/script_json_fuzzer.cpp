// The JSON importer of tarn-cli. Only ScriptJsonError may leave it; a script
// it accepts must export to a text that imports to the same script; where
// the quick reader reads a text through, the full reader must make the same
// script of it or give the same message.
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
std::string Outcome(Reader reader, std::string_view text) {
    try {
        const std::unique_ptr<CRootCmd> root = reader(text, CreateCommand);
        return root == nullptr ? std::string() : "script " + StoreScriptImage(*root);
    } catch (const ScriptJsonError& e) {
        return std::string("error ") + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    if (const std::string quick = Outcome(ImportPlainScriptJson, text); !quick.empty()) {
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
