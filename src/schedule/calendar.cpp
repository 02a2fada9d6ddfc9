/*
 * Validates a calendar expression by running systemd-analyze on it and reads the coming run times
 * out of the lines the tool prints. CheckCalendar first refuses text that is empty, not UTF-8 or
 * holds control characters, then sorts the tool's answer into missing, refused or valid. The times
 * are parsed for a valid answer only.
 */
#include "schedule/calendar.h"

#include <sstream>

#include "schedule/system_tool.h"
#include "schedule/systemd_text.h"

namespace tarn::schedule {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The times of "Next elapse: ..." and "Iter. #N: ..." lines.
std::vector<std::string> RunTimes(const std::string& out) {
    std::vector<std::string> times;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.rfind("Next elapse:", 0) == 0 || trimmed.rfind("Iter. #", 0) == 0) {
            // The first colon ends the label, so colons in the time stay: "Iter. #2: Tue 10:00"
            // gives "Tue 10:00".
            times.push_back(Trimmed(trimmed.substr(trimmed.find(':') + 1)));
        }
    }
    return times;
}

}  // namespace

CalendarCheck CheckCalendar(const std::string& calendar, int count) {
    CalendarCheck check;
    if (calendar.empty() || HasControlCharacter(calendar) || !IsUtf8(calendar)) {
        check.result = CalendarCheck::Result::Refused;
        check.message = "the calendar \"" + calendar + "\" is not a calendar expression";
        return check;
    }
    // The "--" ends the options, so a calendar that starts with a dash is still read as an
    // expression.
    const ToolResult tool = RunTool(
        {"systemd-analyze", "calendar", "--iterations=" + std::to_string(count), "--", calendar});
    // The result keeps its default, NoChecker.
    if (!tool.started) {
        check.message =
            "systemd-analyze is not installed, so the calendar cannot be checked "
            "(Debian's package systemd has it)";
        return check;
    }
    if (tool.status != 0) {
        check.result = CalendarCheck::Result::Refused;
        const std::string reason = Trimmed(tool.err);
        check.message = "systemd refuses the calendar \"" + calendar + "\"" +
                        (reason.empty() ? std::string() : ": " + reason);
        return check;
    }
    check.result = CalendarCheck::Result::Valid;
    check.nextRuns = RunTimes(tool.out);
    return check;
}

}  // namespace tarn::schedule
