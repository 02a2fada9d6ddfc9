#include "runtime/expand_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "model/word_bytes.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/folders.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// ":date" and ":time": the 6th character separates an optional format.
std::string FormatClock(std::string_view reference, const char* defaultFormat,
                        const ExpansionContext& context) {
    const std::string format =
        reference.size() <= 6 ? std::string(defaultFormat) : std::string(reference.substr(6));
    return platform::FormatLocalTime(context.now(nullptr), format.c_str());
}

// Environment variables: "[:env:NAME]". Only this exact prefix, so
// "[:env]" and "[:envoy]" stay as typed like any unknown built-in.
constexpr std::string_view kEnvironmentPrefix = ":env:";

// A built-in value, or false when the reference names none.
bool BuiltIn(std::string_view reference, const ExpansionContext& context, std::string& value) {
    if (StartsWith(reference, kEnvironmentPrefix)) {
        value = platform::EnvironmentValue(reference.substr(kEnvironmentPrefix.size()));
    } else if (StartsWith(reference, ":date")) {
        value = FormatClock(reference, "%x", context);
    } else if (StartsWith(reference, ":time")) {
        value = FormatClock(reference, "%X", context);
    } else if (StartsWith(reference, ":currentfolder")) {
        value = platform::CurrentFolder();
    } else if (StartsWith(reference, ":systemfolder")) {
        value = platform::SystemFolder();
    } else if (StartsWith(reference, ":tempfolder")) {
        value = platform::TempFolder();
    } else if (StartsWith(reference, ":windowsfolder")) {
        value = platform::WindowsFolder();
    } else if (StartsWith(reference, ":version")) {
        value = context.version;
    } else if (StartsWith(reference, ":title")) {
        value = context.title;
    } else {
        return false;
    }
    return true;
}

// The text being scanned; a variable's value is scanned in a frame of its
// own above the text that referred to it.
struct Frame {
    std::string_view text;
    size_t pos;
    std::string_view variable;  // empty for the text given to ExpandText
};

// The frames of the values being scanned, above the text given to
// ExpandText. Whether a variable is among them is a scan of the stack while
// it is shallow, as it nearly always is, and a set once it is deep.
class ValueStack {
  public:
    ValueStack() = default;
    ValueStack(const ValueStack&) = delete;
    ValueStack& operator=(const ValueStack&) = delete;

    bool Empty() const { return mFrames.empty(); }
    Frame& Top() { return mFrames.back(); }

    bool Contains(std::string_view variable) const {
        if (mVariables) return mVariables->contains(variable);
        return std::any_of(mFrames.begin(), mFrames.end(),
                           [variable](const Frame& frame) { return frame.variable == variable; });
    }

    void Push(std::string_view value, std::string_view variable) {
        mFrames.push_back({value, 0, variable});
        if (mVariables) {
            mVariables->insert(variable);
        } else if (mFrames.size() > kShallowDepth) {
            mVariables = std::make_unique<std::unordered_set<std::string_view>>();
            for (const Frame& frame : mFrames) mVariables->insert(frame.variable);
        }
    }

    void Pop() {
        if (mVariables) mVariables->erase(mFrames.back().variable);
        mFrames.pop_back();
    }

  private:
    static constexpr size_t kShallowDepth = 16;
    std::vector<Frame> mFrames;
    // Once deep; made only then, since most expansions have no frame at all.
    std::unique_ptr<std::unordered_set<std::string_view>> mVariables;
};

// The first `c` in the eight bytes at `at`, or null.
const char* FindCharInWord(const char* at, char c) {
    const uint64_t found = ZeroBytes(LoadWord(at) ^ EachByte(static_cast<uint8_t>(c)));
    return found == 0 ? nullptr : at + FirstMarked(found);
}

// The first `c` in [from, to), or null. Most texts and values are short:
// up to 16 bytes they are looked at here, without a call of memchr, which
// costs more for them than the look itself.
[[gnu::always_inline]] inline const char* FindChar(const char* from, const char* to, char c) {
    const auto size = static_cast<size_t>(to - from);
    if (size < 8) {
        for (; from != to; ++from) {
            if (*from == c) return from;
        }
        return nullptr;
    }
    if (size <= 16) {
        // The first eight bytes, then the last eight, which overlap them.
        if (const char* found = FindCharInWord(from, c)) return found;
        return FindCharInWord(to - 8, c);
    }
    return static_cast<const char*>(std::memchr(from, c, size));
}

// `from`, cut at kMaxExpandedLength, into `to`, whose buffer it reuses.
// Most values are short and fit the buffer they replace: they are copied
// here, the string resized by calls that stay inline within its capacity;
// a longer one is appended to the emptied string. `from` may be in `to` (a
// text that refers to the variable it is expanded into): that case alone
// goes to assign, which allows for it.
[[gnu::always_inline]] inline void CopyExpanded(std::string& to, std::string_view from) {
    from = from.substr(0, kMaxExpandedLength);
    const auto at = reinterpret_cast<uintptr_t>(from.data());
    const auto start = reinterpret_cast<uintptr_t>(to.data());
    if (at >= start && at <= start + to.capacity()) {
        to.assign(from);
        return;
    }
    const size_t size = from.size();
    if (size > 16 || size > to.capacity()) {
        to.clear();
        to.append(from.data(), size);
        return;
    }
    if (to.size() > size) to.erase(size);
    while (to.size() < size) to.push_back('\0');
    char* const out = to.data();
    const char* const in = from.data();
    if (size >= 8) {
        // The first eight bytes and the last eight, which may overlap.
        std::memcpy(out, in, 8);
        std::memcpy(out + size - 8, in + size - 8, 8);
    } else {
        for (size_t k = 0; k < size; ++k) out[k] = in[k];
    }
}

// The two forms most texts have, done without the frames: a text without
// references, and a text that is one reference to a variable whose value
// holds none. False for every other text.
[[gnu::always_inline]] inline bool ExpandSimpleText(std::string_view text,
                                                    const ExpansionContext& context,
                                                    std::string& result) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // A text that starts with its reference needs no search for it.
    const char* const open = begin != end && *begin == '[' ? begin : FindChar(begin, end, '[');
    if (open == nullptr) {
        CopyExpanded(result, text);
        return true;
    }
    if (open != begin || FindChar(begin + 1, end, ']') != end - 1) return false;
    const std::string_view name(begin + 1, text.size() - 2);
    if (name.empty() || name == "[" || name.front() == ':') return false;
    const std::string* value = context.variables.Find(name);
    if (value == nullptr) {
        result.clear();
        return true;
    }
    if (FindChar(value->data(), value->data() + value->size(), '[') != nullptr) return false;
    CopyExpanded(result, *value);
    return true;
}

// The expansion of any text, built apart: `out` may be a value the text
// refers to.
void ExpandFrames(std::string_view text, const ExpansionContext& context, std::string& out) {
    std::string result;
    Frame given{text, 0, {}};
    ValueStack values;
    size_t expansionsLeft = kMaxVariableExpansions;

    auto append = [&result](const char* piece, size_t size) {
        if (size != 0) result.append(piece, std::min(size, kMaxExpandedLength - result.size()));
    };

    while (result.size() < kMaxExpandedLength) {
        Frame& frame = values.Empty() ? given : values.Top();
        const char* const begin = frame.text.data() + frame.pos;
        const char* const end = frame.text.data() + frame.text.size();
        const char* const open = FindChar(begin, end, '[');
        const char* const close = open == nullptr ? nullptr : FindChar(open + 1, end, ']');
        if (close == nullptr) {
            append(begin, end - begin);
            if (values.Empty()) break;
            values.Pop();
            continue;
        }
        append(begin, open - begin);
        const std::string_view reference(open + 1, close - open - 1);
        frame.pos = close + 1 - frame.text.data();

        if (reference == "[") {
            append("[", 1);
        } else if (reference.empty()) {
            // "[]" names no variable.
        } else if (reference.front() != ':') {
            const std::string* value = context.variables.Find(reference);
            if (value != nullptr && !value->empty() && expansionsLeft > 0 &&
                !values.Contains(reference)) {
                --expansionsLeft;
                // A value without '[' is copied whole; it needs no frame.
                if (value->find('[') == std::string::npos) {
                    append(value->data(), value->size());
                } else {
                    values.Push(*value, reference);
                }
            }
        } else if (std::string builtIn; BuiltIn(reference, context, builtIn)) {
            append(builtIn.data(), builtIn.size());
        } else {
            append(open, close - open + 1);
        }
    }
    out = std::move(result);
}

}  // namespace

void ExpandTextInto(std::string_view text, const ExpansionContext& context, std::string& result) {
    if (!ExpandSimpleText(text, context, result)) ExpandFrames(text, context, result);
}

void AppendReferencedNames(std::string_view text, std::vector<std::string_view>& names) {
    const char* pos = text.data();
    const char* const end = pos + text.size();
    while (const char* open = FindChar(pos, end, '[')) {
        const char* const close = FindChar(open + 1, end, ']');
        if (close == nullptr) break;
        const std::string_view reference(open + 1, close - open - 1);
        if (!reference.empty() && reference != "[" && reference.front() != ':') {
            names.push_back(reference);
        }
        pos = close + 1;
    }
}

std::string ExpandText(std::string_view text, const ExpansionContext& context) {
    std::string result;
    ExpandTextInto(text, context, result);
    return result;
}

}  // namespace tarn
