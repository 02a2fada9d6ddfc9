/*
 * Screens a time span locally, then lets systemd-analyze judge it, turning the tool's exit status
 * into a result and a message for the user.
 */
#include "schedule/time_span.h"

#include "schedule/system_tool.h"
#include "schedule/systemd_text.h"

namespace tarn::schedule {

SpanCheck CheckTimeSpan(const std::string& span, const std::string& option) {
    SpanCheck check;
    const std::string refused = option + " \"" + span + "\" is not a time span";
    if (span.empty() || HasControlCharacter(span) || !IsUtf8(span)) {
        check.result = SpanCheck::Result::Refused;
        check.message = refused;
        return check;
    }
    // The "--" keeps a span that starts with '-' from being read as an option.
    const ToolResult tool = RunTool({"systemd-analyze", "timespan", "--", span});
    // The result stays NoChecker, so a caller can tell an unchecked span from a refused one.
    if (!tool.started) {
        check.message = "systemd-analyze is not installed, so " + option +
                        " cannot be checked (Debian's package systemd has it)";
        return check;
    }
    if (tool.status != 0) {
        check.result = SpanCheck::Result::Refused;
        check.message = refused + " systemd reads (such as 30s, 5min or 1h 30min)";
        return check;
    }
    check.result = SpanCheck::Result::Valid;
    return check;
}

}  // namespace tarn::schedule
