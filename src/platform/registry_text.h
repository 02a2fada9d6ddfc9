// The .reg text format of the registry ("Windows Registry Editor Version
// 5.00", and REGEDIT4 on reading): [KEY] sections, each followed by its
// values. docs/registry.md describes what is written and what is read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"

namespace tarn::platform {

struct RegistryExport {
    std::string text;
    std::string error;  // empty on success
};

// The key named by `key` ("HKEY_CURRENT_USER\Software\Tarn", a root name
// alone, names compared without regard to case) with every key below it; all
// four roots without `key`. A root whose database does not exist yet is left
// out of the whole export.
RegistryExport ExportRegistryText(RegistryStore& store,
                                  std::optional<std::string_view> key = std::nullopt);

struct RegistryImportError {
    size_t line;  // 1-based
    std::string message;
    int refusal = 0;  // the store's code when it refused a change; 0 for bad input

    bool operator==(const RegistryImportError&) const = default;
};

// A line that cannot be read costs that line (and the value it belongs to)
// and the rest is imported, as regedit does; under the strict rule it
// refuses the whole text. A text without the header is always refused.
enum class RegistryImportRule { SkipBrokenLines, Strict };

// Reads the whole text first, then makes every change it asks for in one
// transaction per database file. On an error nothing is changed. The lines
// passed over are added to `skipped` in the order of the text, each with
// the message it would give as an error.
std::optional<RegistryImportError> ImportRegistryText(
    RegistryStore& store, std::string_view text,
    RegistryImportRule rule = RegistryImportRule::SkipBrokenLines,
    std::vector<RegistryImportError>* skipped = nullptr);

}  // namespace tarn::platform
