/*
 * Finds the newest end event in a log of one JSON object per line and words it as a short text.
 * LastResult loads the whole log but parses from the last line backwards, so it stops at the first
 * match.
 */
#include "schedule/last_run.h"

#include <nlohmann/json.hpp>

#include "schedule/unit_files.h"

namespace tarn::schedule {

namespace {

std::string TextOf(const nlohmann::json& event, const char* key) {
    const auto found = event.find(key);
    return found != event.end() && found->is_string() ? found->get<std::string>() : "?";
}

}  // namespace

std::string LastResult(const std::string& logPath) {
    std::string text;
    if (!ReadWholeFile(logPath, text)) return "never";
    size_t end = text.size();
    while (end > 0) {
        const size_t start = text.rfind('\n', end - 1);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        // With exceptions off, a blank or half-written line parses to a discarded value, which is
        // no object, and the search moves on. The empty piece after a final line break goes the
        // same way.
        const nlohmann::json event =
            nlohmann::json::parse(text.substr(from, end - from), nullptr, false);
        if (event.is_object() && TextOf(event, "event") == "end") {
            std::string result = TextOf(event, "status_name");
            if (event.contains("status") && event["status"].is_number_integer()) {
                result += " (status " + std::to_string(event["status"].get<int>()) + ")";
            }
            return result + " at " + TextOf(event, "time");
        }
        if (start == std::string::npos) break;
        end = start;
    }
    return "never";
}

}  // namespace tarn::schedule
