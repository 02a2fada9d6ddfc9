// tarn-cli debug's break N and delete N: breakpoints on the commands as
// tarn-cli show numbers them, the root being 0.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarn {
class CBaseCmd;
}

namespace tarn::cli {

struct BreakpointReply {
    std::string text;  // one line, without its end
    bool error;
};

// Sets (`on`) or clears the breakpoint of the command whose number
// `argument` is; `commands` are the script's in show order. `verb` names
// the debugger's command in the reply to a bad argument.
BreakpointReply ChangeBreakpoint(std::span<CBaseCmd* const> commands, std::string_view verb,
                                 std::string_view argument, bool on);

}  // namespace tarn::cli
