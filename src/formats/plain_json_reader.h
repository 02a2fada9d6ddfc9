// A quick reader of the plain JSON that an export writes, for the handler
// that nlohmann's sax_parse drives: it makes the same calls for a text it
// reads through (but hands each key and string over as a std::string_view,
// valid during the call only), and stops, with false, at anything it leaves to that
// reader: any fault of the text, \u escapes, fractions and exponents,
// integers of more than 18 digits. A text it stops at is read again, from
// the start and by a fresh handler, by that reader, whose messages give the
// place of a fault; so it must never accept a text that reader refuses,
// nor read one differently. It reads a text held whole, or one that comes
// in pieces into a small window of its own, so that a long file is never
// in memory at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/text_pieces.h"
#include "model/word_bytes.h"

namespace tarn {

template <class Handler>
class PlainJsonReader {
  public:
    PlainJsonReader(std::string_view text, Handler& handler)
        : mAt(text.data()), mEnd(text.data() + text.size()), mHandler(handler) {}

    PlainJsonReader(const TextPieces& pieces, Handler& handler)
        : mAt(nullptr),
          mEnd(nullptr),
          mHandler(handler),
          mPieces(&pieces),
          mWindow(std::make_unique<char[]>(kWindowSize)) {
        mAt = mEnd = mWindow.get();
    }

    // Whether the whole text was read, every value handed to the handler.
    bool Read() {
        for (;;) {
            SkipBlanks();
            if (!Have(1)) return false;
            if (*mAt == '{') {
                ++mAt;
                if (!mHandler.start_object(kUnknownSize)) return false;
                SkipBlanks();
                if (Have(1) && *mAt == '}') {
                    ++mAt;
                    if (!mHandler.end_object()) return false;
                } else {
                    mOpen.push_back('}');
                    if (!Key()) return false;
                    continue;
                }
            } else if (*mAt == '[') {
                ++mAt;
                if (!mHandler.start_array(kUnknownSize)) return false;
                SkipBlanks();
                if (Have(1) && *mAt == ']') {
                    ++mAt;
                    if (!mHandler.end_array()) return false;
                } else {
                    mOpen.push_back(']');
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // After a value: commas and closing brackets up to the next value.
            for (;;) {
                SkipBlanks();
                if (mOpen.empty()) return !Have(1) && !mBroken;
                if (!Have(1)) return false;
                const char c = *mAt++;
                if (c == ',') {
                    if (mOpen.back() == '}' && !Key()) return false;
                    break;
                }
                if (c != mOpen.back()) return false;
                mOpen.pop_back();
                if (!(c == '}' ? mHandler.end_object() : mHandler.end_array())) return false;
            }
        }
    }

  private:
    // What sax_parse gives start_object and start_array.
    static constexpr size_t kUnknownSize = static_cast<size_t>(-1);
    // Beyond, an integer may not fit 64 bits: that reader makes it a float.
    static constexpr ptrdiff_t kMaxDigits = 18;
    // The window a text in pieces is read into; no value need fit in it.
    static constexpr size_t kWindowSize = size_t{64} << 10;

    // A byte of a string taken as it is: printable ASCII, quote and
    // backslash aside (DEL included, as that reader has it).
    static constexpr std::array<bool, 256> kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();

    static bool IsBlank(char c) {
        constexpr uint64_t kBlanks =
            uint64_t{1} << ' ' | uint64_t{1} << '\n' | uint64_t{1} << '\r' | uint64_t{1} << '\t';
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' && (kBlanks >> byte & 1) != 0;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsPlain(char c) { return kPlain[static_cast<unsigned char>(c)]; }

    // Eight bytes at a time where eight are left: half of an indented text
    // is runs of blanks, and most of a string's bytes are plain. The top bit
    // of each byte that is not plain, no other bit.
    static uint64_t NotPlainBytes(uint64_t word) {
        return BytesBelow(word, 0x20) | (word & EachByte(0x80)) | ZeroBytes(word ^ EachByte('"')) |
               ZeroBytes(word ^ EachByte('\\'));
    }

    // Whether `count` bytes from mAt are in the window (fewer only at the
    // text's end): of a text in pieces, the bytes not yet read move to the
    // window's start and more are read after them.
    bool Have(ptrdiff_t count) { return mEnd - mAt >= count || Refill(count); }

    [[gnu::noinline]] bool Refill(ptrdiff_t count) {
        if (mPieces == nullptr || mPiecesEnded) return false;
        char* const window = mWindow.get();
        auto filled = static_cast<size_t>(mEnd - mAt);
        std::memmove(window, mAt, filled);
        mAt = window;
        ptrdiff_t got = 1;
        while (static_cast<ptrdiff_t>(filled) < count && got > 0) {
            got = (*mPieces)(window + filled, kWindowSize - filled);
            if (got > 0) filled += static_cast<size_t>(got);
        }
        mEnd = window + filled;
        mPiecesEnded = got <= 0;
        mBroken = got < 0;
        return static_cast<ptrdiff_t>(filled) >= count;
    }

    // After the first blank, the rest of an indent eight at a time.
    void SkipBlanks() {
        while (Have(1) && IsBlank(*mAt)) {
            ++mAt;
            while (mEnd - mAt >= 8) {
                const uint64_t notSpaces = LoadWord(mAt) ^ EachByte(' ');
                if (notSpaces != 0) {
                    mAt += FirstMarked(notSpaces);
                    break;
                }
                mAt += 8;
            }
        }
    }

    // The end of the plain bytes from `at`.
    const char* PlainEnd(const char* at) const {
        while (mEnd - at >= 8) {
            const uint64_t stops = NotPlainBytes(LoadWord(at));
            if (stops != 0) return at + FirstMarked(stops);
            at += 8;
        }
        while (at != mEnd && IsPlain(*at)) ++at;
        return at;
    }

    // A member's key and its colon, from the blanks before it.
    [[gnu::always_inline]] bool Key() {
        SkipBlanks();
        std::string_view key;
        if (!String(key) || !mHandler.key(key)) return false;
        // As an export writes it: the colon and a space.
        if (mEnd - mAt >= 2 && mAt[0] == ':' && mAt[1] == ' ') {
            mAt += 2;
            return true;
        }
        SkipBlanks();
        if (!Have(1) || *mAt != ':') return false;
        ++mAt;
        return true;
    }

    bool Scalar() {
        switch (*mAt) {
            case '"': {
                std::string_view text;
                return String(text) && mHandler.string(text);
            }
            case 't':
                return Word("true") && mHandler.boolean(true);
            case 'f':
                return Word("false") && mHandler.boolean(false);
            case 'n':
                return Word("null") && mHandler.null();
            default:
                return Number();
        }
    }

    // A literal, which must end where a value may.
    bool Word(std::string_view word) {
        Have(static_cast<ptrdiff_t>(word.size()) + 1);  // its end, and the byte after
        if (static_cast<size_t>(mEnd - mAt) < word.size() ||
            std::string_view(mAt, word.size()) != word) {
            return false;
        }
        mAt += word.size();
        return AtValueEnd();
    }

    // The byte after a literal or a number is in the window, or the text
    // ended before it.
    bool AtValueEnd() const {
        if (mAt == mEnd) return true;
        const char c = *mAt;
        return IsBlank(c) || c == ',' || c == '}' || c == ']';
    }

    bool Number() {
        Have(kMaxDigits + 3);  // a sign, one digit too many, and the byte after
        const bool negative = *mAt == '-';
        if (negative) ++mAt;
        const char* const digits = mAt;
        if (mAt == mEnd || !IsDigit(*mAt)) return false;
        if (*mAt == '0') {
            ++mAt;
        } else {
            while (mAt != mEnd && IsDigit(*mAt)) ++mAt;
        }
        if (mAt - digits > kMaxDigits || !AtValueEnd()) return false;
        uint64_t value = 0;
        for (const char* d = digits; d != mAt; ++d)
            value = value * 10 + static_cast<uint64_t>(*d - '0');
        // "-0" too is a signed integer there.
        return negative ? mHandler.number_integer(-static_cast<int64_t>(value))
                        : mHandler.number_unsigned(value);
    }

    // From the opening quote: `text` is the string, in the window where it
    // stands there as it is (until the window moves), else in mText. Most
    // strings are a run of plain bytes in the window, read inline.
    [[gnu::always_inline]] bool String(std::string_view& text) {
        if (!Have(1) || *mAt != '"') return false;
        const char* const start = mAt + 1;
        const char* const end = PlainEnd(start);
        if (end != mEnd && *end == '"') {
            text = std::string_view(start, static_cast<size_t>(end - start));
            mAt = end + 1;
            return true;
        }
        mAt = end;
        return StringWithStops(start, text);
    }

    // The rest of a string from `start`, where its plain bytes stop at mAt
    // before its end: an escape, a sequence of UTF-8, or the window's end.
    [[gnu::noinline]] bool StringWithStops(const char* start, std::string_view& text) {
        mText.assign(start, static_cast<size_t>(mAt - start));
        for (;;) {
            if (mAt == mEnd) {
                if (!Have(1)) return false;
            } else {
                const auto c = static_cast<unsigned char>(*mAt);
                if (c == '"') {
                    ++mAt;
                    text = mText;
                    return true;
                }
                if (c == '\\') {
                    if (!Escape()) return false;
                } else if (c >= 0x80) {
                    if (!Utf8Sequence()) return false;
                } else {
                    return false;  // a control character
                }
            }
            const char* const run = mAt;
            mAt = PlainEnd(mAt);
            mText.append(run, static_cast<size_t>(mAt - run));
        }
    }

    bool Escape() {
        if (!Have(2)) return false;
        char meant = 0;
        switch (mAt[1]) {
            case '"':
            case '\\':
            case '/':
                meant = mAt[1];
                break;
            case 'b':
                meant = '\b';
                break;
            case 'f':
                meant = '\f';
                break;
            case 'n':
                meant = '\n';
                break;
            case 'r':
                meant = '\r';
                break;
            case 't':
                meant = '\t';
                break;
            default:
                return false;  // \u among them
        }
        mText.push_back(meant);
        mAt += 2;
        return true;
    }

    // One well-formed UTF-8 sequence, copied: the second byte's range
    // depends on the first (no overlong forms, surrogates or code points
    // beyond U+10FFFF), the others are 0x80-0xBF.
    bool Utf8Sequence() {
        const auto lead = static_cast<unsigned char>(*mAt);
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        ptrdiff_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (!Have(length)) return false;
        for (ptrdiff_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(mAt[i]);
            if (next < low || next > high) return false;
            low = 0x80;
            high = 0xBF;
        }
        mText.append(mAt, static_cast<size_t>(length));
        mAt += length;
        return true;
    }

    const char* mAt;
    const char* mEnd;
    Handler& mHandler;
    const TextPieces* mPieces = nullptr;  // of a text in pieces
    std::unique_ptr<char[]> mWindow;
    bool mPiecesEnded = false;
    bool mBroken = false;     // they ended in a fault
    std::vector<char> mOpen;  // the closing bracket of each open object or array
    std::string mText;        // the string or key being read, where it is not as it stands
};

// Reads `text` through `handler` as sax_parse would; false when it left the
// text to that reader (the handler may then have seen a part of it).
template <class Handler, class Text>
bool ReadPlainJson(const Text& text, Handler& handler) {
    return PlainJsonReader<Handler>(text, handler).Read();
}

}  // namespace tarn
