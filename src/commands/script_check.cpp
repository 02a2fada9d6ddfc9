#include "commands/script_check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "commands/file_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "model/root_cmd.h"
#include "model/tree_walk.h"
#include "runtime/expand_text.h"

namespace tarn {

namespace {

constexpr std::string_view kWarningPrefix = "warning: ";

// A File Loop's or Registry Loop's variable, for the commands below it.
struct LoopVariable {
    size_t depth;  // the loop's
    std::string_view name;
};

// What the whole tree tells about each of its commands.
struct Context {
    const CRootCmd& root;
    std::unordered_set<std::string_view> setNames;  // by a command or before the run
    std::unordered_set<const CBaseCmd*> afterExit;  // commands an Exit keeps from running
    // The loops around the command being checked, outermost first.
    std::vector<LoopVariable> loops;
    // Lists reused from command to command, so that most need no memory.
    mutable std::vector<std::string_view> texts, reported;
    mutable std::vector<VariableReference> references;
};

struct Finding {
    std::string text;
    bool warning = false;
};

using Problems = std::vector<Finding>;
using Rule = void (*)(const CBaseCmd& command, const CommandChecks* checks, const Context& context,
                      Problems& problems);

void CheckFields(const CBaseCmd& command, const CommandChecks* checks, const Context&,
                 Problems& problems) {
    if (checks == nullptr) return;
    for (const FieldCheck& check : checks->fields) {
        std::string problem = FieldProblem(*check.rule, check.value(command));
        if (!problem.empty()) problems.push_back({std::move(problem)});
    }
}

void CheckReads(const CBaseCmd& command, const CommandChecks* checks, const Context& context,
                Problems& problems) {
    if (checks == nullptr || checks->texts == nullptr) return;
    std::vector<std::string_view>& texts = context.texts;
    std::vector<VariableReference>& references = context.references;
    std::vector<std::string_view>& reported = context.reported;
    texts.clear();
    references.clear();
    reported.clear();
    checks->texts(command, texts);
    for (std::string_view text : texts) AppendVariableReferences(text, references);
    for (const VariableReference& reference : references) {
        const std::string_view name = reference.name;
        if (context.setNames.contains(name)) continue;
        if (std::find(reported.begin(), reported.end(), name) != reported.end()) continue;
        reported.push_back(name);
        problems.push_back({"the variable \"" + std::string(name) + "\" is read but never set"});
    }
}

void CheckAfterExit(const CBaseCmd& command, const CommandChecks*, const Context& context,
                    Problems& problems) {
    if (context.afterExit.contains(&command)) {
        problems.push_back({"it can never run: an Exit comes before it at the same level"});
    }
}

void CheckEmptyContainer(const CBaseCmd& command, const CommandChecks*, const Context& context,
                         Problems& problems) {
    // An empty script is a new one, not a fault of a command.
    if (&command == &context.root) return;
    if (command.mIsContainer != 0 && command.mChild == nullptr) {
        problems.push_back({"it holds no commands"});
    }
}

bool IsProgram(const CBaseCmd& command) {
    const std::string_view tag = command.Tag();
    return tag == "Run" || tag == "Execute";
}

void CheckUnwaitedExitCode(const CBaseCmd& command, const CommandChecks*, const Context&,
                           Problems& problems) {
    if (!IsProgram(command)) return;
    const auto& program = static_cast<const ProgramCmd&>(command);
    if (program.mWait != 0 || program.mVariable.empty()) return;
    problems.push_back({"the exit-code variable \"" + program.mVariable +
                        "\" always holds 0: the script does not wait for the program"});
}

// A file or key name that a loop puts into a command line or shell script
// as it is can end a quote and add words or commands of its own.
void CheckUnquotedLoopVariables(const CBaseCmd& command, const CommandChecks*,
                                const Context& context, Problems& problems) {
    if (context.loops.empty() || !IsProgram(command)) return;
    std::vector<VariableReference>& references = context.references;
    std::vector<std::string_view>& reported = context.reported;
    references.clear();
    reported.clear();
    AppendVariableReferences(static_cast<const ProgramCmd&>(command).mCommand, references);
    for (const VariableReference& reference : references) {
        const std::string_view name = reference.name;
        if (reference.shellQuoted) continue;
        if (std::none_of(context.loops.begin(), context.loops.end(),
                         [name](const LoopVariable& loop) { return loop.name == name; })) {
            continue;
        }
        if (std::find(reported.begin(), reported.end(), name) != reported.end()) continue;
        reported.push_back(name);
        const std::string quoted(name);
        problems.push_back({"the loop variable \"" + quoted +
                                "\" is put unquoted into the command as [" + quoted +
                                "]: write [:sh:" + quoted + "]",
                            true});
    }
}

constexpr Rule kRules[] = {&CheckFields,           &CheckReads,
                           &CheckAfterExit,        &CheckEmptyContainer,
                           &CheckUnwaitedExitCode, &CheckUnquotedLoopVariables};

// The variable of a File Loop or Registry Loop; empty for any other command.
std::string_view LoopVariableOf(const CBaseCmd& command) {
    const std::string_view tag = command.Tag();
    if (tag == "Floop") return static_cast<const CFileLoopCmd&>(command).mVariable;
    if (tag == "RegLoop") return static_cast<const CRegLoopCmd&>(command).mVariable;
    return {};
}

Context Survey(const CRootCmd& root, std::span<const std::string> defined) {
    Context context{root, {defined.begin(), defined.end()}, {}, {}, {}, {}, {}};
    const bool exitEnds = root.mError.Exit == POLICY_TERMINATE;
    std::vector<std::string_view> names;
    ForEachInTree(static_cast<const CBaseCmd&>(root), [&](const CBaseCmd& node, size_t) {
        if (const CommandChecks* checks = ChecksOf(node); checks != nullptr && checks->names) {
            checks->names(node, names);
        }
        // The first Exit of a level marks all after it, later ones included.
        if (exitEnds && node.Tag() == "Exit" && !context.afterExit.contains(&node)) {
            for (const CBaseCmd* next = node.mNext; next != nullptr; next = next->mNext) {
                context.afterExit.insert(next);
            }
        }
    });
    context.setNames.insert(names.begin(), names.end());
    return context;
}

}  // namespace

std::vector<Problem> CheckScript(const CRootCmd& root, std::span<const std::string> defined) {
    Context context = Survey(root, defined);
    std::vector<Problem> found;
    size_t index = 0;
    Problems problems;
    ForEachInTree(static_cast<const CBaseCmd&>(root), [&](const CBaseCmd& node, size_t depth) {
        // A loop at this depth or deeper holds the commands before this one only.
        while (!context.loops.empty() && context.loops.back().depth >= depth) {
            context.loops.pop_back();
        }
        problems.clear();
        const CommandChecks* checks = ChecksOf(node);
        for (Rule rule : kRules) rule(node, checks, context, problems);
        if (!problems.empty()) {
            const std::string label = node.GetLabel();
            for (Finding& problem : problems) {
                found.push_back({index, &node, label, std::move(problem.text), problem.warning});
            }
        }
        if (const std::string_view loop = LoopVariableOf(node); !loop.empty()) {
            context.loops.push_back({depth, loop});
        }
        ++index;
    });
    return found;
}

std::string ProblemLine(const Problem& problem) {
    std::string line = std::string(problem.warning ? kWarningPrefix : "") +
                       std::to_string(problem.index) + ' ' + problem.label + ": " + problem.text;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

std::string ProblemText(const Problem& problem) {
    return problem.warning ? std::string(kWarningPrefix) + problem.text : problem.text;
}

bool HasFaults(std::span<const Problem> problems) {
    return std::any_of(problems.begin(), problems.end(),
                       [](const Problem& problem) { return !problem.warning; });
}

}  // namespace tarn
