// The items of a List Loop's list: its lines, broken by CR and LF, the
// empty ones left out. The run and the check both go through them.
#pragma once

#include <bit>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/word_bytes.h"

namespace tarn {

class ListItems {
  public:
    explicit ListItems(std::string_view list)
        : mPos(list.data()), mEnd(list.data() + list.size()) {}

    // The next item; false after the last. `hasBracket`: whether the item
    // holds a '[', without which it is its own expansion.
    [[gnu::always_inline]] bool Next(std::string_view& item, bool& hasBracket) {
#if defined(__SSE2__)
        // Most items are short: one look at sixteen bytes finds the item's
        // end, the line breaks after it and its brackets.
        while (mEnd - mPos >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mPos));
            const unsigned breaks = BreaksIn(bytes);
            if (const int leading = std::countr_one(breaks); leading != 0) {
                mPos += leading;
                continue;
            }
            const char* const start = mPos;
            if (breaks == 0) {
                mPos = FindLineBreak(mPos + 16, mEnd);
                item = std::string_view(start, static_cast<size_t>(mPos - start));
                hasBracket = item.find('[') != std::string_view::npos;
                return true;
            }
            const int length = std::countr_zero(breaks);
            mPos += length + std::countr_one(breaks >> length);
            item = std::string_view(start, static_cast<size_t>(length));
            const unsigned brackets =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('['))));
            hasBracket = (brackets & ((1u << length) - 1)) != 0;
            return true;
        }
#endif
        while (mPos != mEnd && IsLineBreak(*mPos)) ++mPos;
        if (mPos == mEnd) return false;
        const char* const start = mPos;
        mPos = FindLineBreak(mPos, mEnd);
        item = std::string_view(start, static_cast<size_t>(mPos - start));
        hasBracket = item.find('[') != std::string_view::npos;
        return true;
    }
    bool Next(std::string_view& item) {
        bool hasBracket = false;
        return Next(item, hasBracket);
    }

  private:
    // Most characters are above '\r', so most take one comparison.
    static bool IsLineBreak(char c) {
        return static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n');
    }

#if defined(__SSE2__)
    // Bit k set when byte k is CR or LF.
    static unsigned BreaksIn(__m128i bytes) {
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
        return static_cast<unsigned>(_mm_movemask_epi8(breaks));
    }
#endif

    // The first line break in [pos, end), or end: sixteen or eight bytes at
    // a time while none of them is one.
    static const char* FindLineBreak(const char* pos, const char* end) {
#if defined(__SSE2__)
        for (; end - pos >= 16; pos += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pos));
            if (const unsigned breaks = BreaksIn(bytes); breaks != 0) {
                return pos + std::countr_zero(breaks);
            }
        }
#endif
        // No byte of the word below 14, as a line break is.
        for (; end - pos >= 8; pos += 8) {
            if (BytesBelow(LoadWord(pos), '\r' + 1) != 0) break;
        }
        while (pos != end && !IsLineBreak(*pos)) ++pos;
        return pos;
    }

    const char* mPos;
    const char* mEnd;
};

}  // namespace tarn
