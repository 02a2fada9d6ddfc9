// The clipboard decoder: a root record without the file header. A decoded
// tree must store to a record that decodes back and stores to the same bytes.
#include <string>

#include "commands/command_factory.h"
#include "fuzz_support.h"
#include "model/script_file.h"

using namespace tarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadResult loaded = LoadRootRecord(fuzz::AsText(data, size), CreateCommand);
    if (loaded.root == nullptr) return 0;

    const std::string stored = StoreRootRecord(*loaded.root);
    LoadResult reloaded = LoadRootRecord(stored, CreateCommand);
    fuzz::Require(reloaded.root != nullptr, "a stored record decodes");
    fuzz::Require(StoreRootRecord(*reloaded.root) == stored,
                  "a decoded record stores to the same bytes");
    return 0;
}
