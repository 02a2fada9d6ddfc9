#include "runtime/expand_text.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/folders.h"
#include "runtime/expansion_steps.h"
#include "runtime/variable_store.h"

namespace tarn {

namespace {

using expansion::CopyExpanded;
using expansion::FindChar;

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

// A variable's value quoted for the POSIX shell: "[:sh:NAME]".
constexpr std::string_view kShellQuotePrefix = ":sh:";

// `raw` in single quotes, each quote in it closed, escaped and reopened.
std::string ShellQuoted(std::string_view raw) {
    std::string quoted;
    quoted.reserve(raw.size() + 2);
    quoted += '\'';
    for (const char c : raw) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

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
    // For the value of a "[:sh:NAME]": where its expansion starts in the
    // result, to be quoted when the frame ends.
    size_t quoteFrom = std::string::npos;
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

    void Push(std::string_view value, std::string_view variable,
              size_t quoteFrom = std::string::npos) {
        mFrames.push_back({value, 0, variable, quoteFrom});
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

    // Where the outermost value still to be quoted starts; npos for none.
    size_t OpenQuoteStart() const {
        for (const Frame& frame : mFrames) {
            if (frame.quoteFrom != std::string::npos) return frame.quoteFrom;
        }
        return std::string::npos;
    }

  private:
    static constexpr size_t kShallowDepth = 16;
    std::vector<Frame> mFrames;
    // Once deep; made only then, since most expansions have no frame at all.
    std::unique_ptr<std::unordered_set<std::string_view>> mVariables;
};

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
    // A quoted value is appended whole or not at all: a cut one could end
    // in the middle of a quote. The expansion ends where one does not fit.
    bool full = false;
    auto appendQuoted = [&result, &full](std::string_view raw) {
        const std::string quoted = ShellQuoted(raw);
        if (quoted.size() > kMaxExpandedLength - result.size()) {
            full = true;
        } else {
            result += quoted;
        }
    };
    // The value of the variable `name`, or null when its reference yields
    // the empty text.
    auto valueToExpand = [&](std::string_view name) -> const std::string* {
        const std::string* value = context.variables.Find(name);
        if (value == nullptr || value->empty() || expansionsLeft == 0 || values.Contains(name)) {
            return nullptr;
        }
        --expansionsLeft;
        return value;
    };

    while (!full && result.size() < kMaxExpandedLength) {
        Frame& frame = values.Empty() ? given : values.Top();
        const char* const begin = frame.text.data() + frame.pos;
        const char* const end = frame.text.data() + frame.text.size();
        const char* const open = FindChar(begin, end, '[');
        const char* const close = open == nullptr ? nullptr : FindChar(open + 1, end, ']');
        if (close == nullptr) {
            append(begin, end - begin);
            if (values.Empty()) break;
            const size_t quoteFrom = values.Top().quoteFrom;
            values.Pop();
            if (quoteFrom != std::string::npos) {
                const std::string raw = result.substr(quoteFrom);
                result.resize(quoteFrom);
                appendQuoted(raw);
            }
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
            if (const std::string* value = valueToExpand(reference)) {
                // A value without '[' is copied whole; it needs no frame.
                if (value->find('[') == std::string::npos) {
                    append(value->data(), value->size());
                } else {
                    values.Push(*value, reference);
                }
            }
        } else if (StartsWith(reference, kShellQuotePrefix)) {
            const std::string_view name = reference.substr(kShellQuotePrefix.size());
            const std::string* value = valueToExpand(name);
            if (value == nullptr) {
                appendQuoted({});
            } else if (value->find('[') == std::string::npos) {
                appendQuoted(*value);
            } else {
                values.Push(*value, name, result.size());
            }
        } else if (std::string builtIn; BuiltIn(reference, context, builtIn)) {
            append(builtIn.data(), builtIn.size());
        } else {
            append(open, close - open + 1);
        }
    }
    // A value cut by the limit before it could be quoted is left out.
    if (const size_t unquoted = values.OpenQuoteStart(); unquoted != std::string::npos) {
        result.resize(unquoted);
    }
    out = std::move(result);
}

}  // namespace

void ExpandTextInto(std::string_view text, const ExpansionContext& context, std::string& result) {
    if (!ExpandSimpleText(text, context, result)) ExpandFrames(text, context, result);
}

void AppendVariableReferences(std::string_view text, std::vector<VariableReference>& references) {
    const char* pos = text.data();
    const char* const end = pos + text.size();
    while (const char* open = FindChar(pos, end, '[')) {
        const char* const close = FindChar(open + 1, end, ']');
        if (close == nullptr) break;
        const std::string_view reference(open + 1, close - open - 1);
        if (!reference.empty() && reference != "[" && reference.front() != ':') {
            references.push_back({reference, false});
        } else if (StartsWith(reference, kShellQuotePrefix) &&
                   reference.size() > kShellQuotePrefix.size()) {
            references.push_back({reference.substr(kShellQuotePrefix.size()), true});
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
