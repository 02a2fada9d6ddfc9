#include "commands/script_check.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "commands/command_checks.h"
#include "commands/command_types.h"
#include "commands/field_rules.h"
#include "commands/file_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "model/root_cmd.h"
#include "model/same_bytes.h"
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

const CommandType* TypeOf(std::string_view tag) {
    const CommandType* type = FindCommandType(tag);
    if (type == nullptr) std::abort();  // a tag of the table's own
    return type;
}

// The types some rules look for, compared by their row.
struct KnownTypes {
    const CommandType* run = TypeOf("Run");
    const CommandType* execute = TypeOf("Execute");
    const CommandType* exit = TypeOf("Exit");
    const CommandType* fileLoop = TypeOf("Floop");
    const CommandType* regLoop = TypeOf("RegLoop");
};

// What the commands before the one being checked tell about it. The check
// is one walk over the tree: a variable read before the command that sets
// it is reported for the time being and dropped at the end.
struct Context {
    const CRootCmd& root;
    std::unordered_set<std::string_view> setNames;  // so far, by a command or before the run
    std::unordered_set<const CBaseCmd*> afterExit;  // commands an Exit keeps from running
    KnownTypes known;
    // Names lately found in setNames, by a cheap hash: most commands read
    // and set names the ones before them did, and this spares their hashing.
    mutable std::array<std::string_view, 64> recentlySet{};

    static size_t RecentSlot(std::string_view name) {
        const auto first = static_cast<unsigned char>(name.front());
        const auto last = static_cast<unsigned char>(name.back());
        return (name.size() * 7 + first * 3 + last) % 64;
    }

    // Whether a command seen so far, or the run, sets `name` (not empty).
    bool IsSet(std::string_view name) const {
        std::string_view& recent = recentlySet[RecentSlot(name)];
        if (SameBytes(recent, name)) return true;
        if (!setNames.contains(name)) return false;
        recent = name;
        return true;
    }

    void Set(std::string_view name) {
        if (name.empty() || SameBytes(recentlySet[RecentSlot(name)], name)) return;
        setNames.insert(name);
    }
    // The loops around the command being checked, outermost first.
    std::vector<LoopVariable> loops;
    // Lists reused from command to command, so that most need no memory.
    mutable std::vector<std::string_view> texts, reported;
    mutable std::vector<VariableReference> references;
};

struct Finding {
    std::string text;
    bool warning = false;
    std::string_view unset = {};  // the variable read, while no command seen so far sets it
};

// The command being checked, its type looked up once for all rules.
struct Subject {
    const CBaseCmd& command;
    const CommandType* type;  // null for a tag the table does not know
    const CommandChecks* checks;
};

using Problems = std::vector<Finding>;

bool IsProgram(const Subject& subject, const Context& context) {
    return subject.type == context.known.run || subject.type == context.known.execute;
}

void CheckFields(const Subject& subject, const Context&, Problems& problems) {
    const CommandChecks* checks = subject.checks;
    const CBaseCmd& command = subject.command;
    if (checks == nullptr) return;
    for (const FieldCheck& check : checks->fields) {
        std::string problem = FieldProblem(*check.rule, check.value(command));
        if (!problem.empty()) problems.push_back({std::move(problem)});
    }
}

void CheckReads(const Subject& subject, const Context& context, Problems& problems) {
    const CommandChecks* checks = subject.checks;
    if (checks == nullptr || checks->texts == nullptr) return;
    std::vector<std::string_view>& texts = context.texts;
    std::vector<VariableReference>& references = context.references;
    std::vector<std::string_view>& reported = context.reported;
    texts.clear();
    references.clear();
    reported.clear();
    checks->texts(subject.command, texts);
    for (std::string_view text : texts) AppendVariableReferences(text, references);
    for (const VariableReference& reference : references) {
        const std::string_view name = reference.name;
        if (context.IsSet(name)) continue;
        if (std::any_of(reported.begin(), reported.end(),
                        [name](std::string_view other) { return SameBytes(other, name); })) {
            continue;
        }
        reported.push_back(name);
        constexpr std::string_view kBefore = "the variable \"", kAfter = "\" is read but never set";
        std::string text;
        text.reserve(kBefore.size() + name.size() + kAfter.size());
        text.append(kBefore).append(name).append(kAfter);
        problems.push_back({std::move(text), false, name});
    }
}

void CheckAfterExit(const Subject& subject, const Context& context, Problems& problems) {
    if (!context.afterExit.empty() && context.afterExit.contains(&subject.command)) {
        problems.push_back({"it can never run: an Exit comes before it at the same level"});
    }
}

void CheckEmptyContainer(const Subject& subject, const Context& context, Problems& problems) {
    const CBaseCmd& command = subject.command;
    // An empty script is a new one, not a fault of a command.
    if (&command == &context.root) return;
    if (command.mIsContainer != 0 && command.mChild == nullptr) {
        problems.push_back({"it holds no commands"});
    }
}

void CheckUnwaitedExitCode(const Subject& subject, const Context& context, Problems& problems) {
    if (!IsProgram(subject, context)) return;
    const auto& program = static_cast<const ProgramCmd&>(subject.command);
    if (program.mWait != 0 || program.mVariable.empty()) return;
    problems.push_back({"the exit-code variable \"" + program.mVariable +
                        "\" always holds 0: the script does not wait for the program"});
}

// A file or key name that a loop puts into a command line or shell script
// as it is can end a quote and add words or commands of its own.
void CheckUnquotedLoopVariables(const Subject& subject, const Context& context,
                                Problems& problems) {
    if (context.loops.empty() || !IsProgram(subject, context)) return;
    std::vector<VariableReference>& references = context.references;
    std::vector<std::string_view>& reported = context.reported;
    references.clear();
    reported.clear();
    AppendVariableReferences(static_cast<const ProgramCmd&>(subject.command).mCommand, references);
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

// Each rule in turn, called directly so that the small ones are inlined.
void CheckCommand(const Subject& subject, const Context& context, Problems& problems) {
    CheckFields(subject, context, problems);
    CheckReads(subject, context, problems);
    CheckAfterExit(subject, context, problems);
    CheckEmptyContainer(subject, context, problems);
    CheckUnwaitedExitCode(subject, context, problems);
    CheckUnquotedLoopVariables(subject, context, problems);
}

// The variable of a File Loop or Registry Loop; empty for any other command.
std::string_view LoopVariableOf(const Subject& subject, const Context& context) {
    if (subject.type == context.known.fileLoop) {
        return static_cast<const CFileLoopCmd&>(subject.command).mVariable;
    }
    if (subject.type == context.known.regLoop) {
        return static_cast<const CRegLoopCmd&>(subject.command).mVariable;
    }
    return {};
}

// What `subject` tells about the commands after it: the variables it sets
// and, for the first Exit of a level, the commands after it, later Exits
// included.
void Survey(const Subject& subject, bool exitEnds, Context& context,
            std::vector<std::string_view>& names) {
    if (subject.checks != nullptr && subject.checks->names != nullptr) {
        names.clear();
        subject.checks->names(subject.command, names);
        for (std::string_view name : names) context.Set(name);
    }
    if (exitEnds && subject.type == context.known.exit &&
        !context.afterExit.contains(&subject.command)) {
        for (const CBaseCmd* next = subject.command.mNext; next != nullptr; next = next->mNext) {
            context.afterExit.insert(next);
        }
    }
}

// A read problem is kept at `place` in the problems found while `name` is
// not set by any command seen so far.
struct UnsetRead {
    size_t place;
    std::string_view name;
};

// Drops the read problems of the variables that a command after the reader
// sets, keeping the order of the rest.
void DropLaterSet(std::vector<Problem>& found, std::span<const UnsetRead> reads,
                  const Context& context) {
    size_t kept = reads.empty() ? found.size() : reads.front().place;
    const UnsetRead* read = reads.data();
    const UnsetRead* const end = read + reads.size();
    for (size_t i = kept; i < found.size(); ++i) {
        if (read != end && read->place == i) {
            const bool setLater = context.setNames.contains(read->name);
            ++read;
            if (setLater) continue;
        }
        if (kept != i) found[kept] = std::move(found[i]);
        ++kept;
    }
    found.resize(kept);
}

}  // namespace

std::vector<Problem> CheckScript(const CRootCmd& root, std::span<const std::string> defined) {
    Context context{root, {defined.begin(), defined.end()}, {}, {}, {}, {}, {}, {}, {}};
    const bool exitEnds = root.mError.Exit == POLICY_TERMINATE;
    std::vector<Problem> found;
    std::vector<UnsetRead> unsetReads;
    std::vector<std::string_view> names;
    size_t index = 0;
    Problems problems;
    ForEachInTree(static_cast<const CBaseCmd&>(root), [&](const CBaseCmd& node, size_t depth) {
        // A loop at this depth or deeper holds the commands before this one only.
        while (!context.loops.empty() && context.loops.back().depth >= depth) {
            context.loops.pop_back();
        }
        const CommandType* type = FindCommandType(node.Tag());
        const Subject subject{node, type, type == nullptr ? nullptr : type->checks};
        Survey(subject, exitEnds, context, names);
        problems.clear();
        CheckCommand(subject, context, problems);
        if (!problems.empty()) {
            std::string label = node.GetLabel();
            for (Finding& problem : problems) {
                if (!problem.unset.empty()) unsetReads.push_back({found.size(), problem.unset});
                // The last one takes the label itself.
                found.push_back({index, &node,
                                 &problem == &problems.back() ? std::move(label) : label,
                                 std::move(problem.text), problem.warning});
            }
        }
        if (const std::string_view loop = LoopVariableOf(subject, context); !loop.empty()) {
            context.loops.push_back({depth, loop});
        }
        ++index;
    });
    DropLaterSet(found, unsetReads, context);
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
