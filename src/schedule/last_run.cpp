#include "schedule/last_run.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "schedule/unit_files.h"

namespace tarn::schedule {

namespace {

using nlohmann::json;

std::string TextOf(const json& event, const char* key) {
    const auto found = event.find(key);
    return found != event.end() && found->is_string() ? found->get<std::string>() : "?";
}

std::string RunOf(const json& event) {
    const auto found = event.find("run");
    return found != event.end() && found->is_string() ? found->get<std::string>() : "";
}

// "2026-12-21T15:04:05.123+01:00" as seconds since the epoch.
std::optional<double> EpochOf(const std::string& time) {
    int year, month, day, hour, minute, second, millis, offsetHours, offsetMinutes;
    char sign;
    if (std::sscanf(time.c_str(), "%d-%d-%dT%d:%d:%d.%d%c%d:%d", &year, &month, &day, &hour,
                    &minute, &second, &millis, &sign, &offsetHours, &offsetMinutes) != 10 ||
        (sign != '+' && sign != '-')) {
        return std::nullopt;
    }
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    const double offset = (offsetHours * 60.0 + offsetMinutes) * 60.0;
    return static_cast<double>(timegm(&utc)) + millis / 1000.0 + (sign == '+' ? -offset : offset);
}

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// When process `pid` started, in seconds since the epoch, from
// /proc/PID/stat (in clock ticks since boot) and the boot time.
std::optional<double> ProcessStart(int64_t pid) {
    std::string stat, machine;
    if (pid <= 0 || !ReadWholeFile("/proc/" + std::to_string(pid) + "/stat", stat) ||
        !ReadWholeFile("/proc/stat", machine)) {
        return std::nullopt;
    }
    // The name in parentheses may hold blanks; the fields after it start
    // with the state (field 3), and the start time is field 22.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const size_t boot = machine.find("\nbtime ");
    if (!fields || boot == std::string::npos) return std::nullopt;
    const double ticks = std::stod(field);
    const double bootTime = std::stod(machine.substr(boot + 7));
    return bootTime + ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The run of `start` still runs: the same host, and a process of its pid
// that started before the event (a pid used again, after a reboot or
// not, started later). A second allows for the boot time's rounding.
bool StillRuns(const json& start) {
    const auto pid = start.find("pid");
    const std::optional<double> time = EpochOf(TextOf(start, "time"));
    if (pid == start.end() || !pid->is_number_integer() || !time ||
        TextOf(start, "host") != HostName()) {
        return false;
    }
    const std::optional<double> started = ProcessStart(pid->get<int64_t>());
    return started && *started <= *time + 1.0;
}

LastRun Finished(const json& end, const std::string& run) {
    LastRun last;
    last.run = run;
    const auto status = end.find("status");
    if (status != end.end() && status->is_number_integer()) last.status = status->get<int>();
    last.statusName = TextOf(end, "status_name");
    last.time = TextOf(end, "time");
    const auto changes = end.find("changes");
    if (changes != end.end() && changes->is_number_unsigned()) {
        last.changes = changes->get<uint64_t>();
    }
    return last;
}

LastRun Open(const json& start) {
    LastRun last;
    last.run = RunOf(start);
    last.statusName = StillRuns(start) ? "running" : "unfinished";
    last.time = TextOf(start, "time");
    return last;
}

}  // namespace

std::optional<LastRun> ReadLastRun(const std::string& logPath) {
    std::string text;
    if (!ReadWholeFile(logPath, text)) return std::nullopt;
    // From the end back to the last start; the ends met on the way are
    // those after it.
    std::vector<json> ends;
    size_t stop = text.size();
    while (stop > 0) {
        const size_t lineBreak = text.rfind('\n', stop - 1);
        const size_t from = lineBreak == std::string::npos ? 0 : lineBreak + 1;
        json event = json::parse(text.substr(from, stop - from), nullptr, false);
        stop = lineBreak == std::string::npos ? 0 : lineBreak;
        if (!event.is_object()) continue;
        const std::string kind = TextOf(event, "event");
        if (kind == "end") {
            ends.push_back(std::move(event));
        } else if (kind == "start") {
            const std::string run = RunOf(event);
            // Nearest first; an older log's end has no id.
            for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
                if (RunOf(*end) == run) return Finished(*end, run);
            }
            return Open(event);
        }
    }
    // A log that begins within a run (rotated) still has its end.
    if (!ends.empty()) return Finished(ends.front(), RunOf(ends.front()));
    return std::nullopt;
}

std::string LastResultText(const std::optional<LastRun>& last) {
    if (!last) return "never";
    if (last->statusName == "running") return "running since " + last->time;
    if (last->statusName == "unfinished") return "unfinished, started at " + last->time;
    std::string result = last->statusName;
    if (last->status) result += " (status " + std::to_string(*last->status) + ")";
    return result + " at " + last->time;
}

}  // namespace tarn::schedule
