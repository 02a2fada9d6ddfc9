#include "formats/json_stream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarn {

namespace {

// What is written is gathered into pieces of this size.
constexpr size_t kBufferSize = 1 << 16;

// The least room left in the buffer before a piece is put in.
constexpr size_t kRoom = 256;

constexpr std::string_view kBlanks =
    "                                                                ";

// A member's separator and indent, a literal key quoted, and its ": ".
static_assert(2 + kBlanks.size() + JsonLiteral::kLongest + 4 <= kRoom);

// The longest escape, "\u001f".
constexpr size_t kLongestEscape = 6;

// The escape of each byte that needs one, or null: the two that JSON
// quotes, the control characters with short forms, and \u00XX for the
// others below 0x20. Every other byte of valid UTF-8 stands as it is.
constexpr std::array<const char*, 256> kEscapes = [] {
    std::array<const char*, 256> escapes{};
    constexpr std::array<const char*, 32> kControls{
        "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
        "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
        "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
        "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
    for (size_t i = 0; i < kControls.size(); ++i) escapes[i] = kControls[i];
    escapes['"'] = "\\\"";
    escapes['\\'] = "\\\\";
    return escapes;
}();

// Whether each byte needs an escape: below 0x20, a quote or a backslash.
constexpr std::array<uint8_t, 256> kNeedsEscape = [] {
    std::array<uint8_t, 256> needs{};
    for (size_t i = 0; i < needs.size(); ++i) needs[i] = kEscapes[i] != nullptr ? 1 : 0;
    return needs;
}();

char* EscapeBytes(char* out, const char* at, const char* end) {
    for (; at != end; ++at) {
        const char* escape = kEscapes[static_cast<unsigned char>(*at)];
        if (escape == nullptr) {
            *out++ = *at;
            continue;
        }
        while (*escape != '\0') *out++ = *escape++;
    }
    return out;
}

// Writes `text` escaped at `out`, which has room for its longest escape;
// returns the end. Most texts need no escape: their bytes are copied
// without a branch each, and copied again one by one only when one of them
// turns out to need an escape.
char* EscapeInto(char* out, std::string_view text) {
    uint8_t needs = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        out[i] = byte;
        needs |= kNeedsEscape[static_cast<unsigned char>(byte)];
    }
    if (needs == 0) return out + text.size();
    return EscapeBytes(out, text.data(), text.data() + text.size());
}

// The longest text whose escaped form, quoted, fits the room with an indent
// and a separator.
constexpr size_t kShortText = (kRoom - kBlanks.size() - 8) / kLongestEscape;

}  // namespace

JsonStream::JsonStream(std::ostream& out)
    : mOut(out), mBuffer(std::make_unique<char[]>(kBufferSize)) {}

void JsonStream::Flush() {
    mOut.write(mBuffer.get(), static_cast<std::streamsize>(mUsed));
    mUsed = 0;
}

// Every small piece (a bracket, a separator, an indent of up to
// kBlanks.size(), a number) fits the room this leaves, so the pieces go in
// without a check each.
char* JsonStream::Room() {
    if (kBufferSize - mUsed < kRoom) Flush();
    return mBuffer.get() + mUsed;
}

// The whole row, a copy of known size, of which the indent keeps enough;
// an indent longer than the row goes in row by row, out of line.
char* JsonStream::Indent(char* out) {
    const size_t blanks = 2 * mHasItems.size();
    if (blanks > kBlanks.size()) return LongIndent(out, blanks);
    std::memcpy(out, kBlanks.data(), kBlanks.size());
    return out + blanks;
}

char* JsonStream::LongIndent(char* out, size_t blanks) {
    while (blanks > kBlanks.size()) {
        std::memcpy(out, kBlanks.data(), kBlanks.size());
        Done(out + kBlanks.size());
        blanks -= kBlanks.size();
        out = Room();
    }
    std::memcpy(out, kBlanks.data(), kBlanks.size());
    return out + blanks;
}

void JsonStream::Finish() {
    char* out = Room();
    *out++ = '\n';
    Done(out);
    Flush();
}

void JsonStream::Open(char bracket) {
    char* out = Room();
    *out++ = bracket;
    Done(out);
    mHasItems.push_back(0);
}

void JsonStream::NextItem() {
    char* out = Room();
    if (mHasItems.back() != 0) *out++ = ',';
    *out++ = '\n';
    mHasItems.back() = 1;
    Done(Indent(out));
}

void JsonStream::Close(char bracket) {
    const bool hadItems = mHasItems.back() != 0;
    mHasItems.pop_back();
    char* out = Room();
    if (hadItems) {
        *out++ = '\n';
        out = Indent(out);
    }
    *out++ = bracket;
    Done(out);
}

void JsonStream::OpenObject() { Open('{'); }
void JsonStream::CloseObject() { Close('}'); }
void JsonStream::OpenArray() { Open('['); }
void JsonStream::CloseArray() { Close(']'); }
void JsonStream::Element() { NextItem(); }

char* JsonStream::StartMember() {
    char* out = Room();
    if (mHasItems.back() != 0) *out++ = ',';
    *out++ = '\n';
    mHasItems.back() = 1;
    return Indent(out);
}

void JsonStream::Key(std::string_view key) {
    char* out = StartMember();
    if (key.size() > kShortText) {
        Done(out);
        String(key);
        out = Room();
    } else {
        *out++ = '"';
        out = EscapeInto(out, key);
        *out++ = '"';
    }
    EndKey(out);
}

void JsonStream::String(std::string_view text) {
    // In pieces whose escaped form fits the buffer at its worst, so that the
    // bytes go in without a check each.
    constexpr size_t kPiece = (kBufferSize - kRoom) / kLongestEscape;
    char* out = Room();
    *out++ = '"';
    if (text.size() <= kShortText) {
        out = EscapeInto(out, text);
        *out++ = '"';
        Done(out);
        return;
    }
    Done(out);
    for (size_t at = 0; at < text.size(); at += kPiece) PutEscaped(text.substr(at, kPiece));
    out = Room();
    *out++ = '"';
    Done(out);
}

void JsonStream::PutEscaped(std::string_view piece) {
    if (kBufferSize - mUsed < piece.size() * kLongestEscape) Flush();
    Done(EscapeInto(mBuffer.get() + mUsed, piece));
}

void JsonStream::Number(int64_t value) {
    char* const out = Room();
    Done(std::to_chars(out, out + kRoom, value).ptr);
}

}  // namespace tarn
