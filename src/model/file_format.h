// Constants of the script stream, shared by its reader and its writer.
// docs/file-format.md describes the layout byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarn::format {

inline constexpr uint32_t kMagic1 = 0x4B455354;  // "KEST"
inline constexpr uint32_t kMagic2 = 0x5441524E;  // "TARN"
inline constexpr uint32_t kCurrentVersion = 5;
inline constexpr uint32_t kOldestUpgradableVersion = 3;
inline constexpr size_t kHeaderSize = 12;

// Closes every property pair list.
inline constexpr std::string_view kEnd = "End";

// String length prefixes: one byte below 0xFF, else 0xFF and a 16-bit
// length below 0xFFFF, else 0xFF 0xFFFF and a 32-bit length.
inline constexpr uint8_t kLongLengthMarker = 0xFF;
inline constexpr uint16_t kHugeLengthMarker = 0xFFFF;
inline constexpr size_t kMaxShortLength = 254;
inline constexpr size_t kMaxMediumLength = 65533;

// Deepest nesting of containers a loader accepts (top-level commands are at
// depth 1). Sibling chains have no limit; see docs/file-format.md.
inline constexpr size_t kMaxNestingDepth = 10000;

}  // namespace tarn::format
