/*
 * Checks and quotes text for unit files, and splits an Exec line back into its words.
 * SplitExecLine undoes QuoteExecWord: joined with blanks, quoted words come back byte for byte,
 * empty ones included. The quoting functions do not look for bad UTF-8 or line breaks; IsUtf8 and
 * HasControlCharacter are separate checks that a caller makes on its own.
 */
#include "schedule/systemd_text.h"

#include <cstdint>

namespace tarn::schedule {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, 0 when it
// cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; 0x80 to
    // 0xBF are continuation bytes and cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes the C escape after a backslash at `text[i]`; advances `i` past it.
bool DecodeEscape(std::string_view text, size_t& i, std::string& out) {
    // A backslash that ends the text has nothing to escape.
    if (i >= text.size()) return false;
    const char c = text[i++];
    switch (c) {
        case 'a':
            out += '\a';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'v':
            out += '\v';
            return true;
        case 's':
            out += ' ';
            return true;
        case '\\':
        case '"':
        case '\'':
            out += c;
            return true;
        case 'x': {
            // Both digits are required: "\x4" at the end of the text fails, while "\x41" gives 4 *
            // 16 + 1 = 65, 'A'.
            if (i + 2 > text.size()) return false;
            const int high = HexValue(text[i]);
            const int low = HexValue(text[i + 1]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            return true;
        }
        default:
            // Other escapes, octal ones such as "\101" among them, make the whole line unreadable
            // rather than being guessed at.
            return false;
    }
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = SequenceLength(lead);
        // A sequence cut off by the end of the text is invalid, and this test also keeps the loop
        // below within bounds.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        // In longer sequences four lead bytes narrow the range of the second byte. For example ED
        // A0 80 has the right shape but would encode U+D800.
        if (length > 2) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if (lead == 0xE0 && second < 0xA0) return false;  // overlong
            if (lead == 0xED && second > 0x9F) return false;  // surrogate
            if (lead == 0xF0 && second < 0x90) return false;  // overlong
            if (lead == 0xF4 && second > 0x8F) return false;  // beyond U+10FFFF
        }
        i += length;
    }
    return true;
}

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

// The word a"b $5% becomes "a\"b $$5%%". The quotes are added even when not needed, so an empty
// word survives as "".
std::string QuoteExecWord(std::string_view word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '%' || c == '$') out += c;
        out += c;
    }
    return out + "\"";
}

// The name is copied unescaped; only the value is treated. Name X with value 5%$a gives "X=5%%$a".
std::string QuoteEnvironment(std::string_view name, std::string_view value) {
    std::string out = "\"";
    out += name;
    out += '=';
    for (char c : value) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '%') out += c;
        out += c;
    }
    return out + "\"";
}

std::string EscapeSpecifiers(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%') out += c;
        out += c;
    }
    return out;
}

// An empty or blank line gives an empty list, not nullopt.
std::optional<std::vector<std::string>> SplitExecLine(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (true) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        std::string word;
        // Holds the quote character that is open, or 0 outside quotes; the other kind of quote is
        // then an ordinary character.
        char quote = 0;
        while (i < line.size() && (quote != 0 || !isBlank(line[i]))) {
            const char c = line[i++];
            if (quote != 0 && c == quote) {
                // A closing quote does not end the word: a"b c"d is the single word ab cd.
                quote = 0;
            } else if (quote == 0 && (c == '"' || c == '\'')) {
                quote = c;
            } else if (c == '\\') {
                if (!DecodeEscape(line, i, word)) return std::nullopt;
            } else if (c == '%' || c == '$') {
                // Doubled, the character itself; else a specifier or a
                // variable, which systemd would replace.
                if (i >= line.size() || line[i] != c) return std::nullopt;
                // "50%%" gives 50%, whereas "%h" has already been refused above.
                word += c;
                ++i;
            } else {
                word += c;
            }
        }
        if (quote != 0) return std::nullopt;
        // Pushed even when empty, since "" is a word of its own.
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace tarn::schedule
