/*
 * Splits key paths into views of the caller's text, which must outlive them, and folds names byte
 * by byte without regard to locale.
 */
#include "platform/registry_path.h"

namespace tarn::platform {

std::string FoldName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

bool SplitKeyPath(std::string_view path, std::vector<std::string_view>& names) {
    names.clear();
    if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    if (path.empty()) return true;
    for (;;) {
        const size_t end = path.find('\\');
        const std::string_view name = path.substr(0, end);
        // `a\b\` leaves an empty rest after b and fails here, with a and b already in `names`.
        if (name.empty()) return false;
        names.push_back(name);
        if (end == std::string_view::npos) return true;
        path.remove_prefix(end + 1);
    }
}

}  // namespace tarn::platform
