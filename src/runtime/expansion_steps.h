// The steps of an expansion that run for nearly every text, shared by
// ExpandText and the forms that commands keep of their texts.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "model/word_bytes.h"
#include "runtime/expand_text.h"

namespace tarn::expansion {

// The first `c` in the eight bytes at `at`, or null.
inline const char* FindCharInWord(const char* at, char c) {
    const uint64_t found = ZeroBytes(LoadWord(at) ^ EachByte(static_cast<uint8_t>(c)));
    return found == 0 ? nullptr : at + FirstMarked(found);
}

// The first `c` in [from, to), or null. Most texts and values are short:
// up to 16 bytes they are looked at here, without a call of memchr, which
// costs more for them than the look itself.
[[gnu::always_inline]] inline const char* FindChar(const char* from, const char* to, char c) {
    const auto size = static_cast<size_t>(to - from);
    if (size < 4) {
        for (; from != to; ++from) {
            if (*from == c) return from;
        }
        return nullptr;
    }
    if (size < 8) {
        // The first four bytes and the last four, which may overlap, as
        // one word in that order.
        uint32_t head = 0;
        uint32_t tail = 0;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, to - 4, 4);
        const uint64_t word = std::endian::native == std::endian::little
                                  ? head | uint64_t{tail} << 32
                                  : uint64_t{head} << 32 | tail;
        const uint64_t found = ZeroBytes(word ^ EachByte(static_cast<uint8_t>(c)));
        if (found == 0) return nullptr;
        const int at = FirstMarked(found);
        return at < 4 ? from + at : to - 8 + at;
    }
    if (size <= 16) {
        // The first eight bytes, then the last eight, which overlap them.
        if (const char* found = FindCharInWord(from, c)) return found;
        return FindCharInWord(to - 8, c);
    }
    return static_cast<const char*>(std::memchr(from, c, size));
}

inline bool HasReference(std::string_view text) {
    return FindChar(text.data(), text.data() + text.size(), '[') != nullptr;
}

// `from`, cut at kMaxExpandedLength, into `to`, whose buffer it reuses.
// Most values are short and fit the buffer they replace: they are copied
// here, the string resized by calls that stay inline within its capacity;
// a longer one is appended to the emptied string. `from` may be in `to` (a
// text that refers to the variable it is expanded into): that case alone
// goes to assign, which allows for it.
[[gnu::always_inline]] inline void CopyExpanded(std::string& to, std::string_view from) {
    if (from.size() > kMaxExpandedLength) from.remove_suffix(from.size() - kMaxExpandedLength);
    const auto at = reinterpret_cast<uintptr_t>(from.data());
    const auto start = reinterpret_cast<uintptr_t>(to.data());
    if (at >= start && at <= start + to.capacity()) {
        to.assign(from);
        return;
    }
    const size_t size = from.size();
    if (size > 16 || size > to.capacity()) {
        to.clear();
        to.append(from.data(), size);
        return;
    }
    if (to.size() > size) to.erase(size);
    while (to.size() < size) to.push_back('\0');
    char* const out = to.data();
    const char* const in = from.data();
    if (size >= 8) {
        // The first eight bytes and the last eight, which may overlap.
        std::memcpy(out, in, 8);
        std::memcpy(out + size - 8, in + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + size - 4, in + size - 4, 4);
    } else {
        for (size_t k = 0; k < size; ++k) out[k] = in[k];
    }
}

}  // namespace tarn::expansion
