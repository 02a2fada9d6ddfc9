// Checking a calendar expression with systemd's own parser, and the times
// it gives.
#pragma once

#include <string>
#include <vector>

namespace tarn::schedule {

struct CalendarCheck {
    enum class Result { Valid, Refused, NoChecker } result = Result::NoChecker;
    std::vector<std::string> nextRuns;  // as systemd prints them
    std::string message;                // why it was refused, or the missing tool
};

// Asks `systemd-analyze calendar` for the next `count` run times of
// `calendar`.
CalendarCheck CheckCalendar(const std::string& calendar, int count);

// The calendar choices offered by name.
inline constexpr const char* kCalendarChoices[] = {"hourly", "daily", "weekly", "monthly"};

}  // namespace tarn::schedule
