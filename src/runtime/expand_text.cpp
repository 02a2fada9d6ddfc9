#include "runtime/expand_text.h"

#include <unordered_set>
#include <vector>

#include "platform/clock.h"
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

// A built-in value, or false when the reference names none.
bool BuiltIn(std::string_view reference, const ExpansionContext& context, std::string& value) {
    if (StartsWith(reference, ":date")) {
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

}  // namespace

std::string ExpandText(std::string_view text, const ExpansionContext& context) {
    std::string result;
    std::vector<Frame> frames{{text, 0, {}}};
    std::unordered_set<std::string_view> expanding;
    size_t expansionsLeft = kMaxVariableExpansions;
    std::string builtIn;

    auto append = [&result](std::string_view piece) {
        result.append(piece.substr(0, kMaxExpandedLength - result.size()));
    };

    while (!frames.empty() && result.size() < kMaxExpandedLength) {
        Frame& frame = frames.back();
        const std::string_view rest = frame.text.substr(frame.pos);
        const size_t open = rest.find('[');
        const size_t close = open == std::string_view::npos ? open : rest.find(']', open + 1);
        if (close == std::string_view::npos) {
            append(rest);
            expanding.erase(frame.variable);
            frames.pop_back();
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
                expanding.insert(reference).second) {
                --expansionsLeft;
                frames.push_back({*value, 0, reference});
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
