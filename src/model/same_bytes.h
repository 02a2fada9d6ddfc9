// Comparing short byte strings, the step every lookup by name ends with.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarn {

// Equal byte strings. Property names, type tags and variable names are
// short: up to 16 bytes they are compared with two loads each, which stay
// inside both.
inline bool SameBytes(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    const auto same = [p, q](size_t at, auto word) {
        auto other = word;
        std::memcpy(&word, p + at, sizeof word);
        std::memcpy(&other, q + at, sizeof other);
        return word == other;
    };
    if (n >= 8) {
        if (n > 16) return std::memcmp(p, q, n) == 0;
        return same(0, uint64_t{}) && same(n - 8, uint64_t{});
    }
    if (n >= 4) return same(0, uint32_t{}) && same(n - 4, uint32_t{});
    return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

}  // namespace tarn
