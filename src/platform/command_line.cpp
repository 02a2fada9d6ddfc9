/*
 * Splits a line in one pass, building the current word while pos moves forward. The flag inWord,
 * not the word's length, decides whether a word is stored. Errors leave through Unbalanced, so a
 * failed split returns no partial list.
 */
#include "platform/command_line.h"

#include <cerrno>

#include "platform/last_error.h"

namespace tarn::platform {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool EscapableInDoubleQuotes(char c) {
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

// Appends the double-quoted text that starts after the quote at `pos`;
// `pos` ends after the closing quote. False when there is none.
bool TakeDoubleQuoted(std::string_view line, size_t& pos, std::string& word) {
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        // Before any other character the backslash is kept: \a gives two characters, \$ only the
        // dollar sign.
        if (c == '\\' && pos + 1 < line.size() && EscapableInDoubleQuotes(line[pos + 1])) {
            ++pos;
            if (line[pos] != '\n') word += line[pos];
            continue;
        }
        word += c;
    }
    return false;
}

// Returns false so that a caller can pass its result straight on.
bool Unbalanced(std::vector<std::string>& words) {
    words.clear();
    SetLastError(EINVAL);
    return false;
}

}  // namespace

bool SplitCommandLine(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        if (IsSeparator(c)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            word.clear();
            inWord = false;
            ++pos;
            continue;
        }
        if (c == '\\') {
            if (pos + 1 == line.size()) return Unbalanced(words);
            // A continued line neither starts nor ends a word.
            if (line[pos + 1] != '\n') {
                word += line[pos + 1];
                inWord = true;
            }
            pos += 2;
            continue;
        }
        // Set before the quotes are examined, so that "" adds no characters yet still yields an
        // empty word.
        inWord = true;
        if (c == '\'') {
            const size_t close = line.find('\'', pos + 1);
            if (close == std::string_view::npos) return Unbalanced(words);
            // For 'ab' at pos 0, close is 3, so two characters from 1 are taken and pos becomes 4.
            word.append(line.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else if (c == '"') {
            if (!TakeDoubleQuoted(line, pos, word)) return Unbalanced(words);
        } else {
            word += c;
            ++pos;
        }
    }
    // The last word has no separator after it to store it.
    if (inWord) words.push_back(std::move(word));
    return true;
}

}  // namespace tarn::platform
