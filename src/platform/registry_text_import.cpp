// Reading .reg text into the registry.
#include <vector>

#include "platform/last_error.h"
#include "platform/registry_path.h"
#include "platform/registry_text.h"
#include "platform/registry_text_encoding.h"
#include "platform/registry_text_syntax.h"

namespace tarn::platform {

namespace {

constexpr std::string_view kBlanks = " \t";

// The result is a view into the same text. A text of blanks alone returns early, which keeps npos
// out of the arithmetic below.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

void TrimLeft(std::string_view& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    text.remove_prefix(first == std::string_view::npos ? text.size() : first);
}

// Only `text` is folded, so `prefix` must already be in the form that FoldName gives; the callers
// pass capitals.
bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && FoldName(text.substr(0, prefix.size())) == prefix;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 1 to `most` hex digits from the front of `text`.
bool ReadHex(std::string_view& text, size_t most, uint32_t& number) {
    size_t count = 0;
    number = 0;
    // Stops at the digit limit or at the first other character and leaves the rest for the caller
    // to judge. With `most` as 2, 1f,a0 gives 31 and leaves ,a0, while 123 gives 0x12 and leaves
    // 3. The callers ask for at most 8 digits, which just fit into 32 bits.
    while (count < text.size() && count < most && HexDigit(text[count]) >= 0) {
        number = number * 16 + static_cast<uint32_t>(HexDigit(text[count]));
        ++count;
    }
    text.remove_prefix(count);
    return count != 0;
}

bool IsBlankOrComment(std::string_view line) {
    return line.empty() || line.front() == ';' || line.front() == '#';
}

// Whether nothing but blanks, or blanks and a comment, is left of a line.
bool EndsTheLine(std::string_view text) {
    TrimLeft(text);
    return text.empty() || text.front() == ';';
}

class Parser {
  public:
    Parser(std::string_view text, RegistryImportRule rule) : mRule(rule) {
        // Lines end with CR LF, LF or a lone CR (old Mac tools).
        while (!text.empty()) {
            const size_t end = text.find_first_of("\r\n");
            mLines.push_back(Trim(text.substr(0, end)));
            if (end == std::string_view::npos) break;
            const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crLf ? 2 : 1));
        }
    }

    // False when the whole text is refused; Error() says why.
    bool Parse() {
        if (mLines.empty() ||
            (mLines[0] != kRegistryTextHeader && mLines[0] != kRegistryText4Header)) {
            return Fail("The first line must be \"" + std::string(kRegistryTextHeader) +
                        "\" or \"" + std::string(kRegistryText4Header) + "\"");
        }
        mWide = mLines[0] == kRegistryTextHeader;
        for (mLine = 1; mLine < mLines.size(); ++mLine) {
            const std::string_view line = mLines[mLine];
            if (IsBlankOrComment(line)) continue;
            const bool read = line.front() == '[' ? Section(line)
                              : line.front() == '@' || line.front() == '"'
                                  ? Value(line)
                                  : Fail("Unexpected text");
            if (read) continue;
            if (mRule == RegistryImportRule::Strict) return false;
            mSkipped.push_back(mError);
            // mLine is the line that failed, which may be a later line of
            // a list of bytes. When it was meant as a key line, the values
            // after it have no key until the next one.
            if (mLines[mLine].starts_with('[')) {
                mSection = Current{};
                mSection.keySkipped = true;
            }
        }
        return true;
    }

    const std::vector<RegChange>& Changes() const { return mChanges; }
    size_t LineOf(size_t change) const { return mChangeLines[change]; }
    const RegistryImportError& Error() const { return mError; }
    const std::vector<RegistryImportError>& Skipped() const { return mSkipped; }

  private:
    bool Fail(std::string message) {
        // mLine counts from 0, the reported line from 1.
        mError = {mLine + 1, std::move(message)};
        return false;
    }

    // Both vectors grow together, so the index of a change that fails in the store also finds its
    // line through LineOf.
    void Add(RegChange change) {
        mChanges.push_back(std::move(change));
        mChangeLines.push_back(mLine + 1);
    }

    // The key is the text up to the last ']', as regedit takes it; what
    // follows (a comment, a stray backslash) is passed over.
    bool Section(std::string_view line) {
        const size_t close = line.rfind(']');
        if (close == std::string_view::npos) return Fail("A key line needs a closing \"]\"");
        std::string_view key = line.substr(1, close - 1);
        const bool deletion = !key.empty() && key.front() == '-';
        if (deletion) key.remove_prefix(1);
        int32_t root = 0;
        std::string_view path;
        if (!SplitRootedKey(key, root, path)) {
            return Fail("Unknown root key in \"" + std::string(key) + "\"");
        }
        std::vector<std::string_view> names;
        if (!SplitKeyPath(path, names)) return Fail("The key name has an empty part");
        if (deletion && names.empty()) return Fail("A root key cannot be deleted");
        mSection = Current{true, deletion, false, root, std::string(path)};
        Add({deletion ? RegChange::Kind::DeleteTree : RegChange::Kind::CreateKey,
             root,
             std::string(path),
             {},
             {}});
        return true;
    }

    bool Value(std::string_view line) {
        if (!mSection.open) {
            return Fail(mSection.keySkipped ? "The key line before this value was skipped"
                                            : "A value must follow a [key] line");
        }
        if (mSection.deleted) return Fail("A deleted key cannot have values");
        std::string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else if (!Quoted(line, name)) {
            return false;
        }
        TrimLeft(line);
        if (line.empty() || line.front() != '=') return Fail("Expected \"=\" after the value name");
        line.remove_prefix(1);
        TrimLeft(line);

        RegChange change{RegChange::Kind::SetValue, mSection.root, mSection.path, name, {}};
        if (line == "-") {
            change.kind = RegChange::Kind::DeleteValue;
        } else if (!line.empty() && line.front() == '"') {
            if (!Quoted(line, change.value.data)) return false;
            if (!EndsTheLine(line)) return Fail("Unexpected text after the string");
            change.value.type = REG_SZ;
            change.value.data += '\0';
        } else if (StartsWithFolded(line, "DWORD:")) {
            line.remove_prefix(6);
            TrimLeft(line);
            uint32_t number = 0;
            if (!ReadHex(line, 8, number) || !EndsTheLine(line)) {
                return Fail("A dword needs 1 to 8 hex digits");
            }
            change.value.type = REG_DWORD;
            for (int i = 0; i < 4; ++i) change.value.data += static_cast<char>(number >> (8 * i));
        } else if (StartsWithFolded(line, "HEX")) {
            line.remove_prefix(3);
            change.value.type = REG_BINARY;
            if (!line.empty() && line.front() == '(') {
                line.remove_prefix(1);
                if (!ReadHex(line, 8, change.value.type) || line.empty() || line.front() != ')') {
                    return Fail("The type in hex(...) must be 1 to 8 hex digits");
                }
                line.remove_prefix(1);
            }
            if (line.empty() || line.front() != ':') return Fail("Expected \":\" after hex");
            line.remove_prefix(1);
            if (!Bytes(line, change.value.data)) return false;
            // The store keeps these texts in UTF-8, as it keeps plain strings;
            // a 5.00 file gives them in UTF-16LE, a REGEDIT4 one as they are.
            const bool text =
                change.value.type == REG_EXPAND_SZ || change.value.type == REG_MULTI_SZ;
            if (text && mWide && change.value.data.size() % 2 == 0) {
                change.value.data = Utf16ToUtf8(change.value.data);
            }
        } else {
            return Fail("Unknown kind of value");
        }
        Add(std::move(change));
        return true;
    }

    // A string in double quotes with \\ and \" escapes, taken from the front
    // of `text`.
    bool Quoted(std::string_view& text, std::string& out) {
        // Starts at 1 to pass over the opening quote, which the callers have checked. `text` is
        // moved on only when the closing quote is found, so on success it begins right after that
        // quote.
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '"') {
                text.remove_prefix(i + 1);
                return true;
            }
            if (text[i] == '\\') {
                if (i + 1 == text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
                    return Fail("Only \\\\ and \\\" may follow a backslash in a string");
                }
                // Moves to the escaped character, which is then added as it stands. Without this
                // step an escaped quote would be taken for the closing one; a\"b gives a"b.
                ++i;
            }
            out += text[i];
        }
        return Fail("A string is not closed on its line");
    }

    // Comma-separated hex bytes, which a comment may follow; a line that
    // ends with a backslash (and maybe a comment) goes on on the next line
    // that is neither blank nor a comment.
    bool Bytes(std::string_view text, std::string& data) {
        bool needByte = false;  // after a comma
        for (;;) {
            TrimLeft(text);
            if (text.starts_with('\\') && EndsTheLine(text.substr(1)) &&
                (needByte || data.empty())) {
                const size_t continued = mLine;
                if (!NextListLine()) {
                    mLine = continued;
                    return Fail("The list of bytes goes on past the end of the text");
                }
                text = mLines[mLine];
                continue;
            }
            if (EndsTheLine(text)) {
                if (needByte) return Fail("Expected a byte after \",\"");
                // How regedit reads a comment after an empty list is not
                // known, so the value is not taken.
                if (data.empty() && !text.empty()) return Fail("Expected a hex byte");
                return true;
            }
            uint32_t byte = 0;
            if (!ReadHex(text, 2, byte)) return Fail("Expected a hex byte");
            data += static_cast<char>(byte);
            if (EndsTheLine(text)) return true;
            TrimLeft(text);
            if (text.front() != ',') return Fail("Expected \",\" between the bytes");
            text.remove_prefix(1);
            needByte = true;
        }
    }

    // Moves to the next line that is neither blank nor a comment; false at
    // the end of the text.
    bool NextListLine() {
        while (++mLine < mLines.size()) {
            if (!IsBlankOrComment(mLines[mLine])) return true;
        }
        return false;
    }

    struct Current {
        bool open = false;
        bool deleted = false;
        bool keySkipped = false;  // the last key line was skipped
        int32_t root = 0;
        std::string path;
    };

    RegistryImportRule mRule;
    std::vector<std::string_view> mLines;
    size_t mLine = 0;    // index into mLines
    bool mWide = false;  // a 5.00 file, whose texts in hex are UTF-16LE
    Current mSection;
    std::vector<RegChange> mChanges;
    std::vector<size_t> mChangeLines;
    std::vector<RegistryImportError> mSkipped;
    RegistryImportError mError{0, {}, 0};
};

const char* Failure(RegChange::Kind kind) {
    switch (kind) {
        case RegChange::Kind::CreateKey:
            return "Could not create the key ";
        case RegChange::Kind::DeleteTree:
            return "Could not delete the key ";
        case RegChange::Kind::SetValue:
            return "Could not set a value of ";
        case RegChange::Kind::DeleteValue:
            return "Could not delete a value of ";
    }
    return "";
}

}  // namespace

std::optional<RegistryImportError> ImportRegistryText(RegistryStore& store, std::string_view text,
                                                      RegistryImportRule rule,
                                                      std::vector<RegistryImportError>* skipped) {
    std::string decoded;
    if (text.starts_with("\xFF\xFE")) {
        decoded = Utf16ToUtf8(text.substr(2));
        text = decoded;
    } else if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    Parser parser(text, rule);
    if (!parser.Parse()) return parser.Error();
    if (skipped != nullptr) {
        skipped->insert(skipped->end(), parser.Skipped().begin(), parser.Skipped().end());
    }
    size_t failed = 0;
    const int error = store.ApplyChanges(parser.Changes(), failed);
    if (error == 0) return std::nullopt;
    const RegChange& change = parser.Changes()[failed];
    std::string key(RegistryRootName(change.root));
    if (!change.path.empty()) key += '\\' + change.path;
    return RegistryImportError{parser.LineOf(failed),
                               Failure(change.kind) + key + " - " + ErrorText(error), error};
}

}  // namespace tarn::platform
