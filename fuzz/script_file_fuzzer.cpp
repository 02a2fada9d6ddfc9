// The script file loader, fed what opening and showing a file does with it:
// load, declare the variables, label every command. A loaded tree must store
// to an image that loads back and stores to the same bytes.
#include <memory>
#include <string>

#include "commands/command_factory.h"
#include "fuzz_support.h"
#include "model/script_file.h"
#include "model/tree_walk.h"
#include "runtime/script.h"

using namespace tarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilentSink messages;
    LoadResult loaded = LoadScriptImage(fuzz::AsText(data, size), CreateCommand, messages);
    if (loaded.root == nullptr) return 0;

    const std::string stored = StoreScriptImage(*loaded.root);
    CScript script(std::move(loaded.root));
    ForEachInTree(static_cast<CBaseCmd&>(script.Root()),
                  [](CBaseCmd& node, size_t) { static_cast<void>(node.GetLabel()); });

    LoadResult reloaded = LoadScriptImage(stored, CreateCommand, messages);
    fuzz::Require(reloaded.root != nullptr, "a stored image loads");
    fuzz::Require(StoreScriptImage(*reloaded.root) == stored,
                  "a reloaded image stores to the same bytes");
    return 0;
}
