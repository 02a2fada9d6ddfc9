// The items of a List Loop's list: its lines, broken by CR and LF, the
// empty ones left out. The run and the check both go through them.
#pragma once

#include <string_view>

#include "model/word_bytes.h"

namespace tarn {

class ListItems {
  public:
    explicit ListItems(std::string_view list)
        : mPos(list.data()), mEnd(list.data() + list.size()) {}

    // The next item; false after the last.
    bool Next(std::string_view& item) {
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

    // The first line break in [pos, end), or end: eight bytes at a time
    // while none of them is below 14, as a line break is.
    static const char* FindLineBreak(const char* pos, const char* end) {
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
