// Checking a time span (such as "30min" or "1h 30s") with systemd's own
// parser.
#pragma once

#include <string>

namespace tarn::schedule {

struct SpanCheck {
    enum class Result { Valid, Refused, NoChecker } result = Result::NoChecker;
    std::string message;  // why it was refused, or the missing tool
};

// Asks `systemd-analyze timespan` whether systemd reads `span`; `option`
// names it in the message ("--timeout").
SpanCheck CheckTimeSpan(const std::string& span, const std::string& option);

}  // namespace tarn::schedule
