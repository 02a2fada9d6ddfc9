/*
 * Walks a command tree twice without running it. Survey first gathers what depends on the whole
 * tree, the names that get set and the commands behind an Exit, into a Context. CheckScript then
 * visits the commands again and passes each one with its CommandChecks through the rules in
 * kRules. One walk would not do, because a loop can read a variable that a command further down
 * sets. The rules append bare texts to a shared list, which CheckScript turns into Problem entries
 * with index and label.
 */
#include "commands/script_check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "commands/command_checks.h"
#include "commands/field_rules.h"
#include "commands/program_cmd.h"
#include "model/root_cmd.h"
#include "model/tree_walk.h"
#include "runtime/expand_text.h"

namespace tarn {

namespace {

// What the whole tree tells about each of its commands.
struct Context {
    const CRootCmd& root;
    // These are views, not copies: the strings behind `defined` and the commands' own strings must
    // stay unchanged while the Context is in use.
    std::unordered_set<std::string_view> setNames;  // by a command or before the run
    std::unordered_set<const CBaseCmd*> afterExit;  // commands an Exit keeps from running
    // Lists reused from command to command, so that most need no memory.
    mutable std::vector<std::string_view> texts, names, reported;
};

using Problems = std::vector<std::string>;
using Rule = void (*)(const CBaseCmd& command, const CommandChecks* checks, const Context& context,
                      Problems& problems);

void CheckFields(const CBaseCmd& command, const CommandChecks* checks, const Context&,
                 Problems& problems) {
    if (checks == nullptr) return;
    for (const FieldCheck& check : checks->fields) {
        // An empty text means that the stored value passes the rule.
        std::string problem = FieldProblem(*check.rule, check.value(command));
        if (!problem.empty()) problems.push_back(std::move(problem));
    }
}

void CheckReads(const CBaseCmd& command, const CommandChecks* checks, const Context& context,
                Problems& problems) {
    if (checks == nullptr || checks->texts == nullptr) return;
    std::vector<std::string_view>& texts = context.texts;
    std::vector<std::string_view>& names = context.names;
    std::vector<std::string_view>& reported = context.reported;
    // The lists still hold the entries of the command checked before. Clearing them keeps their
    // memory for this one.
    texts.clear();
    names.clear();
    reported.clear();
    checks->texts(command, texts);
    for (std::string_view text : texts) AppendReferencedNames(text, names);
    for (std::string_view name : names) {
        if (context.setNames.contains(name)) continue;
        // A name read several times by one command gives one problem; another command that reads
        // it reports it again.
        if (std::find(reported.begin(), reported.end(), name) != reported.end()) continue;
        reported.push_back(name);
        problems.push_back("the variable \"" + std::string(name) + "\" is read but never set");
    }
}

void CheckAfterExit(const CBaseCmd& command, const CommandChecks*, const Context& context,
                    Problems& problems) {
    if (context.afterExit.contains(&command)) {
        problems.emplace_back("it can never run: an Exit comes before it at the same level");
    }
}

void CheckEmptyContainer(const CBaseCmd& command, const CommandChecks*, const Context& context,
                         Problems& problems) {
    // An empty script is a new one, not a fault of a command.
    if (&command == &context.root) return;
    if (command.mIsContainer != 0 && command.mChild == nullptr) {
        problems.emplace_back("it holds no commands");
    }
}

void CheckUnwaitedExitCode(const CBaseCmd& command, const CommandChecks*, const Context&,
                           Problems& problems) {
    const std::string_view tag = command.Tag();
    // The tags guard the cast below: these two are the types that are stored as a ProgramCmd.
    if (tag != "Run" && tag != "Execute") return;
    const auto& program = static_cast<const ProgramCmd&>(command);
    if (program.mWait != 0 || program.mVariable.empty()) return;
    problems.push_back("the exit-code variable \"" + program.mVariable +
                       "\" always holds 0: the script does not wait for the program");
}

// The order here is the order in which the problems of one command are reported.
constexpr Rule kRules[] = {&CheckFields, &CheckReads, &CheckAfterExit, &CheckEmptyContainer,
                           &CheckUnwaitedExitCode};

Context Survey(const CRootCmd& root, std::span<const std::string> defined) {
    Context context{root, {defined.begin(), defined.end()}, {}, {}, {}, {}};
    // An Exit marks the commands behind it only under this policy of the root; under another one
    // afterExit stays empty.
    const bool exitEnds = root.mError.Exit == POLICY_TERMINATE;
    std::vector<std::string_view> names;
    ForEachInTree(static_cast<const CBaseCmd&>(root), [&](const CBaseCmd& node, size_t) {
        if (const CommandChecks* checks = ChecksOf(node); checks != nullptr && checks->names) {
            checks->names(node, names);
        }
        // The first Exit of a level marks all after it, later ones included.
        if (exitEnds && node.Tag() == "Exit" && !context.afterExit.contains(&node)) {
            // Only the siblings are marked, not what they contain. In the level Exit, While,
            // Write, the While and the Write are marked but the children of the While are not, so
            // a skipped container gives one problem instead of one for each command in it.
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
    const Context context = Survey(root, defined);
    std::vector<Problem> found;
    size_t index = 0;
    Problems problems;
    ForEachInTree(static_cast<const CBaseCmd&>(root), [&](const CBaseCmd& node, size_t) {
        problems.clear();
        const CommandChecks* checks = ChecksOf(node);
        for (Rule rule : kRules) rule(node, checks, context, problems);
        if (!problems.empty()) {
            // The label is built only for a command with problems, and once for all of them.
            const std::string label = node.GetLabel();
            for (std::string& text : problems) {
                // The moved-from texts are not read again; the list is cleared before the next
                // command.
                found.push_back({index, &node, label, std::move(text)});
            }
        }
        // Commands without problems count too, so the index is the place in the whole walk and not
        // in the list of problems.
        ++index;
    });
    return found;
}

// Index 4, label "L" and text "T" give "4 L: T". Each line break character is replaced by itself,
// so a "\r\n" in a label leaves two blanks.
std::string ProblemLine(const Problem& problem) {
    std::string line = std::to_string(problem.index) + ' ' + problem.label + ": " + problem.text;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

}  // namespace tarn
