// Writing the registry as .reg text.
#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "platform/last_error.h"
#include "platform/registry_path.h"
#include "platform/registry_text.h"
#include "platform/registry_text_encoding.h"
#include "platform/registry_text_syntax.h"

namespace tarn::platform {

namespace {

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

// Both sides of the format work line by line, and a quoted string has no escape for a line break.
// Such a text therefore needs another way out: IsPlainString sends it to the hex form, and
// Exporter::Key refuses it in a key or value name.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Escapes just the two characters that Parser::Quoted unescapes: C:\a "b" comes out as "C:\\a
// \"b\"".
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
}

// A REG_SZ that is a text and its terminating NUL, with nothing in it that
// a quoted string cannot hold, is written as one.
bool IsPlainString(const RegValue& value) {
    // The reader adds exactly one NUL to a quoted string, so data without a closing NUL, or with
    // another one inside, would not come back byte for byte. The test for empty data keeps back()
    // from being called on it; a lone NUL is plain and gives "".
    if (value.type != REG_SZ || value.data.empty() || value.data.back() != '\0') return false;
    const std::string_view text(value.data.data(), value.data.size() - 1);
    return text.find('\0') == std::string_view::npos && !HasLineBreak(text);
}

// `line` arrives with the name, the "=" and the type already in it, so the first line holds fewer
// bytes than the rest. A continuation line has 2 blanks and 3 characters for each byte: after 25
// bytes it is 77 long, 77 + 4 passes 80, and the backslash ends it at 78. Empty data leaves just
// the prefix.
void AppendHexList(std::string& out, std::string line, std::string_view data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        const bool last = i + 1 == data.size();
        // Room for the byte, its comma and a continuation mark.
        if (line.size() + 4 > kRegistryTextWidth && line.size() > kContinuationIndent.size()) {
            // The backslash comes after a comma, or before the first byte when the name is long.
            // These are the two places where Parser::Bytes accepts it.
            out += line;
            out += "\\\n";
            line = kContinuationIndent;
        }
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0xf];
        if (!last) line += ',';
    }
    out += line;
    out += '\n';
}

void AppendValue(std::string& out, std::string_view name, const RegValue& value) {
    std::string line;
    if (name.empty()) {
        line = "@";
    } else {
        AppendQuoted(line, name);
    }
    line += '=';
    if (IsPlainString(value)) {
        AppendQuoted(line, std::string_view(value.data).substr(0, value.data.size() - 1));
        out += line + '\n';
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        // The data is little-endian whatever the host: 01 02 00 00 gives 0x201, written as
        // dword:00000201. Without the cast to unsigned char, a byte of 0x80 or more could be
        // sign-extended into the higher bits.
        uint32_t number = 0;
        for (size_t i = 0; i < 4; ++i) {
            number |= static_cast<uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
        }
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08" PRIx32, number);
        out += line + digits + '\n';
    } else {
        // The type number goes into the parentheses, so it survives for data that has no form of
        // its own: a REG_SZ that is not plain becomes hex(1): and a REG_DWORD without exactly 4
        // bytes hex(4):.
        char type[32] = "hex:";
        if (value.type != REG_BINARY)
            std::snprintf(type, sizeof type, "hex(%" PRIx32 "):", value.type);
        // A 5.00 file holds expandable and multi-string texts in UTF-16LE.
        const bool text = value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ;
        // The conditional gives a temporary string that lives until the call returns, so the view
        // passed on stays valid.
        AppendHexList(out, line + type, text ? Utf8ToUtf16(value.data) : value.data);
    }
}

// Gathers the text in mText across the recursive calls of Key. Start has to come first, as it
// replaces mText. Once Key has returned false no further key may be written, and Finish hands out
// the error alone.
class Exporter {
  public:
    explicit Exporter(RegistryStore& store) : mStore(store) {}

    // Writes the key and the keys below it; false with the error set.
    bool Key(RegKey root, const std::string& name, std::string_view path) {
        // Stays open during the recursion below, because the enumeration of subkeys goes on with
        // it afterwards. One handle is held for each level of the tree.
        ScopedKey key(mStore);
        if (const int error = key.Open(root, path, RegAccess::Read); error != 0) {
            return Fail("Could not open " + name, error);
        }
        if (HasLineBreak(name)) return Fail("A line break cannot be written in the key " + name, 0);
        mText += '[' + name + "]\n";
        std::string entry;
        for (uint64_t index = 0;; ++index) {
            const int error = mStore.EnumValue(key.Get(), index, kUnlimited, entry);
            if (error == kErrorNoMoreItems) break;
            RegValue value;
            // One code covers both steps: the value is queried only if its name could be read, and
            // a failure of either ends the export rather than leaving the value out.
            const int read =
                error != 0 ? error : mStore.QueryValue(key.Get(), entry, kUnlimited, value);
            if (read != 0) return Fail("Could not read the values of " + name, read);
            if (HasLineBreak(entry)) {
                return Fail("A line break cannot be written in a value name of " + name, 0);
            }
            AppendValue(mText, entry, value);
        }
        // The values have to be written before the first subkey. The reader gives a value to the
        // last [key] line above it, so a value written later would land in the subkey.
        mText += '\n';
        for (uint64_t index = 0;; ++index) {
            const int error = mStore.EnumKey(key.Get(), index, kUnlimited, entry);
            if (error == kErrorNoMoreItems) return true;
            if (error != 0) return Fail("Could not read the subkeys of " + name, error);
            const std::string subpath = std::string(path) + '\\' + entry;
            if (!Key(root, name + '\\' + entry, subpath)) return false;
        }
    }

    // Moves its result out, so it can be used once. Text gathered before a failure is dropped, so
    // a partial export is not taken for a whole one.
    RegistryExport Finish() {
        if (!mError.empty()) return {{}, std::move(mError)};
        return {std::move(mText), {}};
    }

    void Start() { mText = std::string(kRegistryTextHeader) + "\n\n"; }

  private:
    // Returns false so that callers can leave in one statement. An `error` of 0 stands for a
    // refusal made here, which has no system text to add.
    bool Fail(std::string message, int error) {
        mError = std::move(message);
        if (error != 0) mError += " - " + ErrorText(error);
        return false;
    }

    RegistryStore& mStore;
    std::string mText;
    std::string mError;
};

// The path as the keys are stored, whatever case it was typed in; the typed
// path where a part does not exist (the export then says so).
std::string StoredPath(RegistryStore& store, RegKey root, std::string_view path) {
    std::string stored;
    std::string_view rest = path;
    while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\\'), rest.size());
        const std::string_view part = rest.substr(0, end);
        // The last part has no backslash after it; without the min, one character more than `rest`
        // holds would be removed.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        ScopedKey key(store);
        std::string name;
        const std::string folded = FoldName(part);
        bool found = false;
        if (key.Open(root, stored, RegAccess::Read) == 0) {
            // `found` is tested before the next EnumKey call can overwrite `name`, so `name` still
            // holds the match, in its stored case, when the loop ends.
            for (uint64_t index = 0; !found; ++index) {
                if (store.EnumKey(key.Get(), index, kUnlimited, name) != 0) break;
                found = FoldName(name) == folded;
            }
        }
        stored += (stored.empty() ? "" : "\\") + (found ? name : std::string(part));
    }
    return stored;
}

}  // namespace

RegistryExport ExportRegistryText(RegistryStore& store, std::optional<std::string_view> key) {
    Exporter exporter(store);
    exporter.Start();
    if (key.has_value()) {
        int32_t root = 0;
        std::string_view path;
        if (!SplitRootedKey(*key, root, path)) {
            return {{}, "Unknown root key in \"" + std::string(*key) + "\""};
        }
        const std::string stored = StoredPath(store, PredefinedKey(root), path);
        std::string name(RegistryRootName(root));
        if (!stored.empty()) name += '\\' + stored;
        // The result can be ignored, as a failure is kept in the exporter and comes out of Finish.
        exporter.Key(PredefinedKey(root), name, stored);
        return exporter.Finish();
    }
    for (int32_t root = 0; root < static_cast<int32_t>(kRegistryRootNames.size()); ++root) {
        RegKey probe{};
        // A root that the store does not have is left out. Any other error goes on to Key, which
        // opens the root again and reports the failure.
        const int error = store.OpenKey(PredefinedKey(root), {}, RegAccess::Read, probe);
        if (error == ENOENT) continue;
        if (error == 0) store.CloseKey(probe);
        if (!exporter.Key(PredefinedKey(root), std::string(RegistryRootName(root)), {})) break;
    }
    return exporter.Finish();
}

}  // namespace tarn::platform
