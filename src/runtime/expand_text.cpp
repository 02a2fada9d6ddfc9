#include "runtime/expand_text.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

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
            mVariables.emplace();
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
    std::optional<std::unordered_set<std::string_view>> mVariables;  // once deep
};

}  // namespace

std::string ExpandText(std::string_view text, const ExpansionContext& context) {
    if (text.find('[') == std::string_view::npos) {
        return std::string(text.substr(0, kMaxExpandedLength));
    }
    std::string result;
    Frame given{text, 0, {}};
    ValueStack values;
    size_t expansionsLeft = kMaxVariableExpansions;
    std::string builtIn;

    auto append = [&result](std::string_view piece) {
        result.append(piece.substr(0, kMaxExpandedLength - result.size()));
    };

    while (result.size() < kMaxExpandedLength) {
        Frame& frame = values.Empty() ? given : values.Top();
        const std::string_view rest = frame.text.substr(frame.pos);
        const size_t open = rest.find('[');
        const size_t close = open == std::string_view::npos ? open : rest.find(']', open + 1);
        if (close == std::string_view::npos) {
            append(rest);
            if (values.Empty()) break;
            values.Pop();
            continue;
        }
        append(rest.substr(0, open));
        const std::string_view reference = rest.substr(open + 1, close - open - 1);
        frame.pos += close + 1;

        if (reference == "[") {
            append("[");
        } else if (reference.empty()) {
            // "[]" names no variable.
        } else if (reference.front() != ':') {
            const std::string* value = context.variables.Find(reference);
            if (value != nullptr && !value->empty() && expansionsLeft > 0 &&
                !values.Contains(reference)) {
                --expansionsLeft;
                // A value without '[' is copied whole; it needs no frame.
                if (value->find('[') == std::string::npos) {
                    append(*value);
                } else {
                    values.Push(*value, reference);
                }
            }
        } else if (BuiltIn(reference, context, builtIn)) {
            append(builtIn);
        } else {
            append(rest.substr(open, close - open + 1));
        }
    }
    return result;
}

}  // namespace tarn
