// A JSON text without most of the blanks between its tokens, for a reader
// that spends as much on a blank as on any other character: an indented
// text is half blanks. Blanks inside strings stay, and one stays wherever
// two tokens would otherwise touch that are not set apart by a bracket,
// comma, colon or quote, so the reader sees the same tokens and accepts the
// same texts; only the places its messages give differ.
#pragma once

#include <cstddef>
#include <iterator>

namespace tarn {

class JsonTokenChars {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    JsonTokenChars() = default;
    // Blanks at the start stay: a byte-order mark is only one as the
    // first byte.
    JsonTokenChars(const char* at, const char* end) : mAt(at), mEnd(end) {}

    reference operator*() const { return *mAt; }
    JsonTokenChars& operator++() {
        const char c = *mAt++;
        if (mInString) {
            if (mEscaped) {
                mEscaped = false;
            } else if (c == '\\') {
                mEscaped = true;
            } else if (c == '"') {
                mInString = false;
            }
        } else if (c == '"') {
            mInString = true;
        }
        if (!mInString && mAt != mEnd && IsBlank(*mAt)) SkipBlanks(c);
        return *this;
    }
    JsonTokenChars operator++(int) {
        JsonTokenChars before = *this;
        ++*this;
        return before;
    }
    bool operator==(const JsonTokenChars& other) const { return mAt == other.mAt; }

  private:
    static bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    static bool SetsApart(char c) {
        return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
    }

    // From a blank after `before`: to the next token, or to the last blank
    // before it when the two would touch.
    void SkipBlanks(char before) {
        const char* next = mAt;
        while (next != mEnd && IsBlank(*next)) ++next;
        const bool apart = next == mEnd || SetsApart(before) || SetsApart(*next);
        mAt = apart ? next : next - 1;
    }

    const char* mAt = nullptr;
    const char* mEnd = nullptr;
    bool mInString = false;
    bool mEscaped = false;
};

}  // namespace tarn
