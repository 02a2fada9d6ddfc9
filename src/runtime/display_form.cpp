#include "runtime/display_form.h"

namespace tarn {

std::string DisplayForm(std::string_view text) {
    if (text.empty()) return "<<blank>>";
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

}  // namespace tarn
