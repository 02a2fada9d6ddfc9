// Problems a script has that show without running it: each rule of the
// property dialogs applied to the stored values, variables read but never
// set, commands that an Exit keeps from running, containers without
// commands, and exit-code variables of programs nobody waits for; and the
// warnings, which do not keep a script from running: a loop's file or key
// name put unquoted into a program's command line or shell script.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace tarn {

class CBaseCmd;
class CRootCmd;

struct Problem {
    size_t index;             // the command's place in display order, the root 0
    const CBaseCmd* command;  // valid only as long as the tree is unchanged
    std::string label;        // the command's label when the check ran
    std::string text;         // what is wrong
    bool warning = false;     // a risk, not a fault
};

// Every problem of the tree below `root`, in display order and for each
// command in the order of the rules. `defined` are the names set before a
// run starts (tarn-cli's -D).
std::vector<Problem> CheckScript(const CRootCmd& root, std::span<const std::string> defined = {});

// "INDEX LABEL: TEXT" on one line, "warning: " before it for a warning:
// line breaks become blanks.
std::string ProblemLine(const Problem& problem);

// TEXT, "warning: " before it for a warning.
std::string ProblemText(const Problem& problem);

// Whether any of `problems` is more than a warning.
bool HasFaults(std::span<const Problem> problems);

}  // namespace tarn
