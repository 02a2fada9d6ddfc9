/*
 * Recognizes a root key by folding the text before the first backslash and looking it up in
 * kRegistryRootNames, whose index becomes the root's number.
 */
#include "platform/registry_text_syntax.h"

#include "platform/registry_path.h"
#include "platform/registry_store.h"

namespace tarn::platform {

bool SplitRootedKey(std::string_view key, int32_t& root, std::string_view& path) {
    const size_t slash = key.find('\\');
    const std::string folded = FoldName(key.substr(0, slash));
    for (size_t i = 0; i < kRegistryRootNames.size(); ++i) {
        if (folded != kRegistryRootNames[i]) continue;
        root = static_cast<int32_t>(i);
        // `path` is a view into `key` and lives no longer than its text.
        path = slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1);
        return true;
    }
    return false;
}

}  // namespace tarn::platform
