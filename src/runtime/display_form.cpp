/*
 * Makes user texts recognizable in labels and messages: an empty text gets a placeholder, blanks
 * at either end get quotes, and line ends become escapes.
 */
#include "runtime/display_form.h"

#include <algorithm>

namespace tarn {

std::string WithDisplayForm(std::string_view prefix, std::string_view text) {
    constexpr std::string_view kBlank = "<<blank>>";
    const bool quoted = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    std::string form;
    // Reserves for the longer of the quoted text and the nine-character placeholder, so none of
    // the appends below has to reallocate.
    form.reserve(prefix.size() + std::max(text.size() + 2, kBlank.size()));
    form += prefix;
    if (text.empty()) {
        form += kBlank;
    } else if (quoted) {
        form.append(1, '"').append(text).append(1, '"');
    } else {
        form += text;
    }
    return form;
}

std::string DisplayForm(std::string_view text) { return WithDisplayForm({}, text); }

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace tarn
