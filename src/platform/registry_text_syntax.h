// What the .reg writer and reader share: the headers and key names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarn::platform {

inline constexpr std::string_view kRegistryTextHeader = "Windows Registry Editor Version 5.00";
inline constexpr std::string_view kRegistryText4Header = "REGEDIT4";
// Long hex lists are continued on the next line, so that no line of them
// is wider than this.
inline constexpr size_t kRegistryTextWidth = 80;
inline constexpr std::string_view kContinuationIndent = "  ";

// Splits "HKEY_CURRENT_USER\Software" into the root's index and the path
// below it (empty for the root alone). The root's name is compared without
// regard to case. False for an unknown root.
bool SplitRootedKey(std::string_view key, int32_t& root, std::string_view& path);

}  // namespace tarn::platform
