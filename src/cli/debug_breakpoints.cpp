/*
 * Parses the number given to break or delete, checks it against the command list and only then
 * writes that command's flag, so an error reply leaves the breakpoints as they were.
 */
#include "cli/debug_breakpoints.h"

#include <charconv>
#include <optional>

#include "model/base_cmd.h"

namespace tarn::cli {

namespace {

// Only plain digits: "+1", "-0" and "1x" name no command.
std::optional<size_t> Number(std::string_view text) {
    size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no plus sign, and no minus for an unsigned type. A number too large for
    // size_t sets error; for "1x" stop ends short of end.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

BreakpointReply ChangeBreakpoint(std::span<CBaseCmd* const> commands, std::string_view verb,
                                 std::string_view argument, bool on) {
    // `commands` must hold at least the root, as size() - 1 wraps for an empty span. With three
    // commands this is "2".
    const std::string last = std::to_string(commands.size() - 1);
    const std::optional<size_t> number = Number(argument);
    if (!number) {
        return {std::string(verb) + " takes the number of a command, 0 to " + last +
                    " in the order tarn-cli show lists them",
                true};
    }
    const std::string shown = std::to_string(*number);
    if (*number >= commands.size()) {
        return {"There is no command " + shown + ": the script's are numbered 0 to " + last, true};
    }
    CBaseCmd& command = *commands[*number];
    // Deleting where no breakpoint is set changes nothing and is not an error.
    if (!on && !command.mBreakpoint) return {"No breakpoint at " + shown, false};
    command.mBreakpoint = on;
    return {
        (on ? "Breakpoint at " : "Deleted the breakpoint at ") + shown + ": " + command.GetLabel(),
        false};
}

}  // namespace tarn::cli
