// The fixed sizes the registry commands work with.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarn {

// The longest key path, after expansion, that the commands accept.
inline constexpr size_t kMaxRegistryPath = 260;
// The buffer for a subkey or value name during a walk, and for the data of
// Get value.
inline constexpr uint64_t kRegistryBuffer = 260;

}  // namespace tarn
