/*
 * Converts text between UTF-16 bytes, low byte first, and UTF-8, one code point at a time. Both
 * directions build a new string and report no error: an unpaired surrogate becomes U+FFFD, and a
 * byte that DecodeUtf8 turns down goes through the Windows-1252 lookup instead. A byte order mark
 * gets no special treatment and is converted like other characters.
 */
#include "platform/registry_text_encoding.h"

#include <array>
#include <cstdint>

#include "platform/windows1252.h"

namespace tarn::platform {

namespace {

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendUnit(std::string& out, uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

void AppendUtf16(std::string& out, uint32_t code) {
    if (code < 0x10000) {
        AppendUnit(out, code);
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give
    // 0xDE00.
    code -= 0x10000;
    AppendUnit(out, 0xD800 + (code >> 10));
    AppendUnit(out, 0xDC00 + (code & 0x3FF));
}

// The code point of the valid UTF-8 sequence at the front of `text`, and
// its length; 0 when there is none.
size_t DecodeUtf8(std::string_view text, uint32_t& code) {
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs a non-empty text; the loop in Utf8ToUtf16 sees to that.
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0                 ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 0;
    if (length == 0 || length > 4 || text.size() < length) return 0;
    // The mask keeps the lead's payload bits: C3 A9 starts as 3, then becomes 3 << 6 | 0x29 =
    // 0xE9.
    code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length: E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, and
    // is refused.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid =
        code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? length : 0;
}

}  // namespace

std::string Utf16ToUtf8(std::string_view bytes) {
    std::string out;
    auto unit = [&bytes](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    };
    // An odd byte at the end is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint32_t code = unit(i);
        // A high half joins only a low half that is wholly there; i + 3 is checked before unit(i +
        // 2) reads it.
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string Utf8ToUtf16(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        uint32_t code = 0;
        size_t length = DecodeUtf8(text, code);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[0]);
            code = Windows1252Character(byte);
            // Just this byte is consumed, so decoding resumes at the very next one.
            length = 1;
        }
        AppendUtf16(out, code);
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace tarn::platform
