// Comparing variable names, the step every lookup ends with. Names are
// short: up to 16 bytes take two loads each, which may overlap.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarn {

[[gnu::always_inline]] inline uint64_t LoadNameWord(const char* bytes) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

[[gnu::always_inline]] inline uint64_t LoadNameHalfWord(const char* bytes) {
    uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

[[gnu::always_inline]] inline bool SameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* const p = a.data();
    const char* const q = b.data();
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8) {
            if (LoadNameWord(p + i) != LoadNameWord(q + i)) return false;
        }
        return LoadNameWord(p + n - 8) == LoadNameWord(q + n - 8);
    }
    if (n >= 4) {
        return LoadNameHalfWord(p) == LoadNameHalfWord(q) &&
               LoadNameHalfWord(p + n - 4) == LoadNameHalfWord(q + n - 4);
    }
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return false;
    }
    return true;
}

}  // namespace tarn
