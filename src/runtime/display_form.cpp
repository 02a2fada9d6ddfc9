/*
 * Turns user texts into forms whose blanks and line ends can be seen in labels and messages.
 */
#include "runtime/display_form.h"

namespace tarn {

std::string DisplayForm(std::string_view text) {
    if (text.empty()) return "<<blank>>";
    // The empty text has already returned, so front and back exist. Only spaces count: a leading
    // tab adds no quotes.
    if (text.front() == ' ' || text.back() == ' ') {
        std::string quoted;
        quoted.reserve(text.size() + 2);
        quoted += '"';
        quoted += text;
        quoted += '"';
        return quoted;
    }
    return std::string(text);
}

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
