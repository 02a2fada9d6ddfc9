// The .reg importer of tarn-cli. It parses the whole text before it changes
// anything, so a store that only checks the changes it is handed stands in
// for the database here: every change must name a root and a key path the
// store can take. Each text is imported under both rules: where no line is
// skipped they must agree, and otherwise the strict rule refuses the text
// at the first line skipped without handing the store anything.
#include <algorithm>
#include <cerrno>
#include <vector>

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
        handed.assign(changes.begin(), changes.end());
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

    std::vector<RegChange> handed;
};

bool SameChanges(const std::vector<RegChange>& a, const std::vector<RegChange>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.kind == y.kind && x.root == y.root && x.path == y.path && x.name == y.name &&
               x.value.type == y.value.type && x.value.data == y.value.data;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    ChangeCheckingStore store;
    std::vector<RegistryImportError> skipped;
    const auto error =
        ImportRegistryText(store, text, RegistryImportRule::SkipBrokenLines, &skipped);
    if (error.has_value()) fuzz::Require(error->line >= 1, "an error names a line");
    for (size_t i = 0; i < skipped.size(); ++i) {
        fuzz::Require(skipped[i].line > (i == 0 ? 1 : skipped[i - 1].line),
                      "skipped lines come after the header, each once, in order");
    }

    ChangeCheckingStore strictStore;
    const auto strictError = ImportRegistryText(strictStore, text, RegistryImportRule::Strict);
    if (skipped.empty()) {
        fuzz::Require(strictError == error, "without a skipped line both rules end alike");
        fuzz::Require(SameChanges(strictStore.handed, store.handed),
                      "without a skipped line both rules make the same changes");
    } else {
        fuzz::Require(strictError == skipped.front(),
                      "the strict rule refuses the text at the first line skipped");
        fuzz::Require(strictStore.handed.empty(), "a refused text changes nothing");
    }
    return 0;
}
