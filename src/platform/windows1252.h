// Windows-1252, the encoding of texts written on Windows: the character of
// each byte.
#pragma once

#include <array>

namespace tarn::platform {

// Bytes 0x80 to 0x9F differ from Latin-1; the five that Windows-1252 leaves
// open map to the control characters of the same numbers, as Windows maps
// them.
inline constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

}  // namespace tarn::platform
