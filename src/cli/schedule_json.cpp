/*
 * Turns one schedule into one line of JSON. Top-level values that are absent become null instead
 * of being left out, so a reader finds the same keys for each schedule, in the order they are set
 * here.
 */
#include "cli/schedule_json.h"

#include <nlohmann/json.hpp>

namespace tarn::cli {

namespace {

using Json = nlohmann::ordered_json;

template <typename T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json LastJson(const std::optional<schedule::LastRun>& last) {
    // A schedule without a last run gets null for the whole object.
    if (!last) return nullptr;
    Json object;
    object["run"] = last->run.empty() ? Json(nullptr) : Json(last->run);
    object["status"] = OrNull(last->status);
    object["status_name"] = last->statusName;
    object["time"] = last->time;
    object["changes"] = OrNull(last->changes);
    return object;
}

}  // namespace

std::string ScheduleJsonLine(const schedule::ScheduleEntry& entry) {
    Json object;
    object["name"] = entry.name;
    object["calendar"] = entry.calendar;
    object["script"] = entry.script;
    // The entry marks an unknown next run with "?", which becomes null.
    object["next"] = entry.nextRun == "?" ? Json(nullptr) : Json(entry.nextRun);
    object["last"] = LastJson(entry.last);
    object["random_delay"] = entry.randomDelay.empty() ? Json(nullptr) : Json(entry.randomDelay);
    object["timeout"] = entry.timeout.empty() ? Json(nullptr) : Json(entry.timeout);
    object["properties"] = entry.properties;
    // A log's texts need not be UTF-8; the line stays JSON whatever they hold.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tarn::cli
