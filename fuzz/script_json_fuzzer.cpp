// The JSON importer of tarn-cli. Only ScriptJsonError may leave it; a script
// it accepts must export to a text that imports to the same script.
#include <memory>
#include <string>

#include "commands/command_factory.h"
#include "formats/script_json.h"
#include "fuzz_support.h"
#include "model/script_file.h"

using namespace tarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CRootCmd> imported;
    try {
        imported = ImportScriptJson(fuzz::AsText(data, size), CreateCommand);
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
