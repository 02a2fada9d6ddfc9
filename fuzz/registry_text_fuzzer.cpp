// The .reg importer of tarn-cli. It parses the whole text before it changes
// anything, so a store that only checks the changes it is handed stands in
// for the database here: every change must name a root and a key path the
// store can take.
#include <cerrno>

#include "fuzz_support.h"
#include "platform/registry_text.h"

using namespace tarn;
using namespace tarn::platform;

namespace {

class ChangeCheckingStore : public RegistryStore {
  public:
    int CreateKey(RegKey, std::string_view, RegKey&) override { return EINVAL; }
    int OpenKey(RegKey, std::string_view, RegAccess, RegKey&) override { return EINVAL; }
    int CloseKey(RegKey) override { return EINVAL; }
    int DeleteKey(RegKey, std::string_view) override { return EINVAL; }
    int EnumKey(RegKey, uint64_t, uint64_t, std::string&) override { return EINVAL; }
    int EnumValue(RegKey, uint64_t, uint64_t, std::string&) override { return EINVAL; }
    int QueryValue(RegKey, std::string_view, uint64_t, RegValue&) override { return EINVAL; }
    int SetValue(RegKey, std::string_view, const RegValue&) override { return EINVAL; }
    int DeleteValue(RegKey, std::string_view) override { return EINVAL; }

    int ApplyChanges(std::span<const RegChange> changes, size_t& failed) override {
        for (const RegChange& change : changes) {
            fuzz::Require(change.root >= 0 && change.root < 4, "a change names one of the roots");
            fuzz::Require(change.path.find('\n') == std::string::npos,
                          "a key path holds no line break");
        }
        // Every other import is refused as a store would refuse it, so the
        // error path with its line number is fuzzed too.
        if (!changes.empty() && changes.size() % 2 == 0) {
            failed = changes.size() - 1;
            return EACCES;
        }
        return 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChangeCheckingStore store;
    const auto error = ImportRegistryText(store, fuzz::AsText(data, size));
    if (error.has_value()) fuzz::Require(error->line >= 1, "an error names a line");
    return 0;
}
