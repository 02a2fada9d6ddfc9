// Expected stream bytes, spelled out by hand so that tests never compare the
// writer with itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::model_test {

inline std::string Word(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

inline std::string Str(std::string_view text) {
    const size_t n = text.size();
    std::string out;
    if (n < 0xFF) {
        out += static_cast<char>(n);
    } else if (n < 0xFFFF) {
        out += '\xFF';
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
    } else {
        out += "\xFF\xFF\xFF";
        out += Word(static_cast<int32_t>(n));
    }
    out += text;
    return out;
}

inline std::string WordPair(std::string_view name, int32_t value) {
    return Str(name) + Word(value);
}
inline std::string TextPair(std::string_view name, std::string_view value) {
    return Str(name) + Str(value);
}
inline std::string End() {
    return "\x03"
           "End";
}

// "KEST" and "TARN" as little-endian words, then the version.
inline std::string Header(int32_t version = 5) { return std::string("TSEKNRAT") + Word(version); }

// The root's twelve pairs with their defaults, and "End".
inline std::string DefaultRootPairs() {
    return WordPair("mProgress.AutoStatus", 1) + WordPair("mProgress.Progress", 1) +
           WordPair("mProgress.Status", 1) + TextPair("mProgress.Caption", "Progress") +
           WordPair("mProgress.Cancel", 1) + WordPair("mError.UserAbort", 0) +
           WordPair("mError.ProgramError", 0) + WordPair("mError.SystemError", 0) +
           WordPair("mError.Exit", 0) + TextPair("mVersion.Version", "Version 1.0") +
           TextPair("mVersion.Description", "") + WordPair("mShowOkAtEnd", 1) + End();
}

// A condition record with its defaults.
inline std::string DefaultCondition() {
    return WordPair("Condition", 0) + WordPair("Interp", 0) + TextPair("Exp1", "") +
           TextPair("Exp2", "") + End();
}

// A leaf record without siblings: tag, two zero flags, pairs, "End".
inline std::string LeafRecord(std::string_view tag, const std::string& pairs) {
    return Str(tag) + Word(0) + Word(0) + pairs + End();
}

// A whole file whose root holds `firstChild` (a complete record, or empty for
// none) and ends with `rootPairs` (which must close with "End").
inline std::string ScriptFile(const std::string& firstChild,
                              const std::string& rootPairs = DefaultRootPairs(),
                              int32_t version = 5) {
    return Header(version) + Word(0) + Word(firstChild.empty() ? 0 : 1) + firstChild + rootPairs;
}

}  // namespace tarn::model_test
