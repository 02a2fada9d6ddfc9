#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarn {

// The four predefined roots, indexed by the commands' Root field.
inline constexpr std::array<std::string_view, 4> kRegistryRootNames{
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// The root's name, or the empty text for an index no dialog writes.
inline std::string_view RegistryRootName(int32_t root) {
    return root >= 0 && root < static_cast<int32_t>(kRegistryRootNames.size())
               ? kRegistryRootNames[static_cast<size_t>(root)]
               : std::string_view();
}

}  // namespace tarn
