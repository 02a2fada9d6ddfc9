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

    // The next item; false after the last.
    bool Next(std::string_view& item) {
#if defined(__SSE2__)
        // Most items are short: one look at sixteen bytes finds the item's
        // end and the line breaks after it.
        while (mEnd - mPos >= 16) {
            const unsigned breaks = BreaksIn16(mPos);
            if (const int leading = std::countr_one(breaks); leading != 0) {
                mPos += leading;
                continue;
            }
            const char* const start = mPos;
            if (breaks == 0) {
                mPos = FindLineBreak(mPos + 16, mEnd);
            } else {
                const int length = std::countr_zero(breaks);
                mPos += length + std::countr_one(breaks >> length);
                item = std::string_view(start, static_cast<size_t>(length));
                return true;
            }
            item = std::string_view(start, static_cast<size_t>(mPos - start));
            return true;
        }
#endif
        while (mPos != mEnd && IsLineBreak(*mPos)) ++mPos;
        if (mPos == mEnd) return false;
        const char* const start = mPos;
        mPos = FindLineBreak(mPos, mEnd);
        item = std::string_view(start, static_cast<size_t>(mPos - start));
        return true;
    }

  private:
    // Most characters are above '\r', so most take one comparison.
    static bool IsLineBreak(char c) {
        return static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n');
    }

#if defined(__SSE2__)
    // Bit k set when the byte at pos + k is CR or LF.
    static unsigned BreaksIn16(const char* pos) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pos));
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
            if (const unsigned breaks = BreaksIn16(pos); breaks != 0) {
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
