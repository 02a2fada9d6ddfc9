// Eight bytes looked at as one word: how the scans of long texts (a list's
// line breaks, a reference's brackets, the end of a JSON string) pass over
// the bytes they are not looking for.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace tarn {

inline uint64_t LoadWord(const char* at) {
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

constexpr uint64_t EachByte(uint8_t byte) { return 0x0101010101010101u * byte; }

// The top bit of each byte below `limit` (1 to 0x80), no other bit: no
// carry crosses from one byte into the next.
constexpr uint64_t BytesBelow(uint64_t word, uint8_t limit) {
    return ~(((word & EachByte(0x7F)) + EachByte(0x80 - limit)) | word) & EachByte(0x80);
}

constexpr uint64_t ZeroBytes(uint64_t word) { return BytesBelow(word, 1); }

// The place in memory of the first byte that `marks` (not 0) marks.
inline int FirstMarked(uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) {
        return std::countr_zero(marks) / 8;
    } else {
        return std::countl_zero(marks) / 8;
    }
}

}  // namespace tarn
