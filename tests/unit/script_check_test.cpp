// The checks a script gets without running: one case per kind of problem,
// each with the commands that must and must not be named.
#include "commands/script_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/command_checks.h"
#include "commands/command_factory.h"
#include "commands/command_types.h"
#include "formats/script_json.h"
#include "model/root_cmd.h"
#include "support/case_name.h"

namespace tarn {
namespace {

// Turns small command lists in JSON into command trees, checks them without running them and
// compares the problem lines with the expected ones. A case goes from CheckCase through
// CheckLines, which adds the format header, imports the tree, calls CheckScript and makes one line
// of each problem. The number in a line is the command's place counted from 1 across all levels,
// without the root, so a child added by WITH_CHILD takes a number too. The tests after the table
// look at the list of command types and at how a Problem becomes text and is counted as a fault.
struct CheckCase {
    const char* name;
    const char* commands;  // the JSON list of the commands
    // The whole list must match, in order, so a command that has no line here must not be
    // reported. Lines follow the command numbers, and one command can have several: for "reg [k]
    // [f]" the warning for k comes before the one for f, as in the text.
    std::vector<std::string> expected;
    // Names that count as set although no command sets them. In the case of reads that nothing
    // sets, [defined] is listed here and so gives no line.
    std::vector<std::string> defined = {};
    // A JSON object with the root's settings. With mError.Exit at 1 an Exit asks first, so the
    // command after it may still run and is not reported; with the default "{}" the same script
    // would give a line for it.
    const char* settings = "{}";
};

// The settings and the commands are pasted into the JSON as they stand, so each must be a complete
// JSON value: an object and a list. CheckScript gets only the tree and the defined names, and the
// programs named in the cases are never started.
std::vector<std::string> CheckLines(const CheckCase& c) {
    const std::string json =
        std::string(R"({"format": "tarn-script", "version": 5, "settings": )") + c.settings +
        R"(, "commands": )" + c.commands + "}";
    const std::unique_ptr<CRootCmd> root = ImportScriptJson(json, CreateCommand);
    std::vector<std::string> lines;
    // The problems keep the order in which CheckScript returns them. Sorting here would hide a
    // change in that order, and would put "10 ..." before "6 ...".
    for (const Problem& problem : CheckScript(*root, c.defined)) {
        lines.push_back(ProblemLine(problem));
    }
    return lines;
}

class ScriptCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ScriptCheck, NamesEachProblem) { EXPECT_EQ(CheckLines(GetParam()), GetParam().expected); }

// A container with a child, so that it has no problem of its own.
#define WITH_CHILD R"(, {"level": 2, "type": "Comment", "properties": {"Comment": "c"}})"

// Some absent lines matter as much as those listed. [y][y] gives one line, not two, as a name is
// reported once for a command. A read before the command that sets the variable, like [late], is
// no problem, nor is [unused] in a text that the chosen action or condition does not use. The Exit
// at 3 ends only its own level: it stops 4 but not 5, while the Exit at 5 stops both 6 and 7. Loop
// variables are warned about only inside their loop, so command 10 with [f] and [k] gives nothing,
// and neither does the list loop's [x].
const CheckCase kCases[] = {
    {"dialog rules on stored texts",
     R"([{"level": 1, "type": "File", "properties": {"Action": 3, "Source": ""}},
         {"level": 1, "type": "File", "properties": {"Action": 3, "Source": "a"}},
         {"level": 1, "type": "Write", "properties": {"File": "", "Message": "m"}},
         {"level": 1, "type": "Run", "properties": {"Command": ""}},
         {"level": 1, "type": "Execute", "properties": {"Command": ""}},
         {"level": 1, "type": "RegAccess", "properties": {"Item": ""}},
         {"level": 1, "type": "Finfo", "properties": {"File": "", "Variable": ""}}])",
     {"1 Delete <<blank>>: the source is empty",
      "3 Write to file <<blank>>: the file name is empty",
      "4 Run <<blank>>: the command line is empty",
      "6 Create registry key HKEY_CLASSES_ROOT\\<<blank>>: the key is empty",
      "7 Get Read Only Attribute information for <<blank>>: the result variable has no name",
      "7 Get Read Only Attribute information for <<blank>>: the item is empty"}},
    {"dialog rules on variable names",
     R"([{"level": 1, "type": "Assign", "properties": {"Variable": "", "Value": "1"}},
         {"level": 1, "type": "Assign", "properties": {"Variable": "a:b", "Value": "1"}},
         {"level": 1, "type": "Alert", "properties": {"Message": "m", "Variable": ""}},
         {"level": 1, "type": "Alert", "properties": {"Message": "m", "Variable": "x]"}},
         {"level": 1, "type": "Run", "properties": {"Command": "true", "Variable": ""}},
         {"level": 1, "type": "Sysinfo", "properties": {"Variable": ""}},
         {"level": 1, "type": "Lloop", "properties": {"List": "a", "Variable": ""}})" WITH_CHILD
     R"(,
         {"level": 1, "type": "Floop", "properties": {"Variable": "f:"}})" WITH_CHILD R"(,
         {"level": 1, "type": "RegLoop", "properties": {"Variable": ""}})" WITH_CHILD R"(])",
     {"1 <<blank>> = 1: the variable has no name",
      "2 a:b = 1: the variable \"a:b\" has a ':' or ']' in its name",
      "4 Information: m: the answer variable \"x]\" has a ':' or ']' in its name",
      "6 Get No of Processors information: the result variable has no name",
      "7 For all items in list: the loop variable has no name",
      "9 For all files *.* in current folder: the loop variable \"f:\" has a ':' or ']' "
      "in its name",
      "11 For all registry keys in HKEY_CLASSES_ROOT\\<<blank>>: the loop variable has no name"}},
    {"reads of variables nothing sets",
     R"([{"level": 1, "type": "Assign", "properties": {"Variable": "x", "Value": "[y][y] [z]"}},
         {"level": 1, "type": "Write", "properties": {"File": "[x]", "Message": "[:date] [[] [] [:nothing]"}},
         {"level": 1, "type": "Alert", "properties": {"Message": "[answer] [defined]", "Variable": "answer"}},
         {"level": 1, "type": "Lloop", "properties": {"List": "[item]\n[gap\n]", "Variable": "item"}})" WITH_CHILD
     R"(,
         {"level": 1, "type": "If", "properties": {
            "Condition": {"Condition": 1, "Interp": 0, "Exp1": "[x]", "Exp2": "[two]"},
            "Condition2": {"Condition": 0, "Interp": 0, "Exp1": "[x]", "Exp2": "[unused]"}}})" WITH_CHILD
     R"(,
         {"level": 1, "type": "File", "properties": {"Action": 3, "Source": "[x]", "Dest": "[unused]"}},
         {"level": 1, "type": "RegAccess", "properties": {"Action": 2, "Mode": 1, "Item": "k", "Value": "[got]", "ValueVar": "notset"}},
         {"level": 1, "type": "RegAccess", "properties": {"Action": 3, "Mode": 1, "Item": "[notset]", "ValueVar": "got"}}])",
     {"1 x = [y][y] [z]: the variable \"y\" is read but never set",
      "1 x = [y][y] [z]: the variable \"z\" is read but never set",
      "6 If [x] (as String) Equals [two] AND [x] (as String) Is Blank: the variable \"two\" is "
      "read but never set",
      "10 Get value of registry item HKEY_CLASSES_ROOT\\[notset]\\<<blank>>: the variable "
      "\"notset\" is read but never set"},
     {"defined"}},
    {"commands after an exit",
     R"([{"level": 1, "type": "Comment", "properties": {"Comment": "before"}},
         {"level": 1, "type": "If", "properties": {}},
         {"level": 2, "type": "Exit", "properties": {}},
         {"level": 2, "type": "Comment", "properties": {"Comment": "in the If"}},
         {"level": 1, "type": "Exit", "properties": {}},
         {"level": 1, "type": "Comment", "properties": {"Comment": "after"}},
         {"level": 1, "type": "Exit", "properties": {}}])",
     {"4 in the If: it can never run: an Exit comes before it at the same level",
      "6 after: it can never run: an Exit comes before it at the same level",
      "7 Exit: it can never run: an Exit comes before it at the same level"}},
    {"an exit that asks ends nothing",
     R"([{"level": 1, "type": "Exit", "properties": {}},
         {"level": 1, "type": "Comment", "properties": {"Comment": "after"}}])",
     {},
     {},
     R"({"mError.Exit": 1})"},
    {"containers without commands",
     R"([{"level": 1, "type": "If", "properties": {}},
         {"level": 1, "type": "While", "properties": {}})" WITH_CHILD R"(,
         {"level": 1, "type": "Lloop", "properties": {"Variable": "v"}},
         {"level": 1, "type": "Floop", "properties": {"Variable": "v"}},
         {"level": 1, "type": "RegLoop", "properties": {"Variable": "v"}}])",
     {"1 If <<No condition>>: it holds no commands",
      "4 For all items in list: it holds no commands",
      "5 For all files *.* in current folder: it holds no commands",
      "6 For all registry keys in HKEY_CLASSES_ROOT\\<<blank>>: it holds no commands"}},
    {"an empty script has no problem", "[]", {}},
    {"exit codes of programs nobody waits for",
     R"([{"level": 1, "type": "Run", "properties": {"Command": "a", "Wait": 0, "Variable": "rc"}},
         {"level": 1, "type": "Run", "properties": {"Command": "b", "Wait": 1, "Variable": "rc"}},
         {"level": 1, "type": "Run", "properties": {"Command": "c", "Wait": 0, "Variable": ""}},
         {"level": 1, "type": "Execute", "properties": {"Command": "d", "Wait": 0, "Variable": "code"}}])",
     {"1 Run a: the exit-code variable \"rc\" always holds 0: the script does not wait for the "
      "program",
      "4 Execute command script: the exit-code variable \"code\" always holds 0: the script does "
      "not wait for the program"}},
    {"loop variables put unquoted into a program",
     R"([{"level": 1, "type": "Floop", "properties": {"Variable": "f"}},
         {"level": 2, "type": "Execute", "properties": {"Command": "ls -l \"[f]\" [:sh:f]\n[f] [x]"}},
         {"level": 2, "type": "Run", "properties": {"Command": "cat [:sh:f]"}},
         {"level": 2, "type": "Write", "properties": {"File": "out", "Message": "[f]"}},
         {"level": 2, "type": "RegLoop", "properties": {"Variable": "k"}},
         {"level": 3, "type": "If", "properties": {}},
         {"level": 4, "type": "Run", "properties": {"Command": "reg [k] [f]"}},
         {"level": 2, "type": "Lloop", "properties": {"List": "a", "Variable": "x"}},
         {"level": 3, "type": "Run", "properties": {"Command": "echo [x]"}},
         {"level": 1, "type": "Run", "properties": {"Command": "echo [f] [k]"}}])",
     {"warning: 2 Execute command script: the loop variable \"f\" is put unquoted into the command "
      "as "
      "[f]: write [:sh:f]",
      "warning: 7 Run reg [k] [f]: the loop variable \"k\" is put unquoted into the command as "
      "[k]: write [:sh:k]",
      "warning: 7 Run reg [k] [f]: the loop variable \"f\" is put unquoted into the command as "
      "[f]: write [:sh:f]"}},
    {"a read before the command that sets it",
     R"([{"level": 1, "type": "Assign", "properties": {"Variable": "a1b", "Value": "[late]"}},
         {"level": 1, "type": "Alert", "properties": {"Message": "[late][never] [late]", "Variable": "x]"}},
         {"level": 1, "type": "Write", "properties": {"File": "[a1b]", "Message": "[a2b] [late]"}},
         {"level": 1, "type": "Assign", "properties": {"Variable": "late", "Value": "[b] [a1b]"}}])",
     {"2 Information: [late][never] [late]: the answer variable \"x]\" has a ':' or ']' in its "
      "name",
      "2 Information: [late][never] [late]: the variable \"never\" is read but never set",
      "3 Write to file [a1b]: the variable \"a2b\" is read but never set",
      "4 late = [b] [a1b]: the variable \"b\" is read but never set"}},
    {"a quoted reference is a read",
     R"([{"level": 1, "type": "Run", "properties": {"Command": "ls [:sh:unset] [:sh:]"}}])",
     {"1 Run ls [:sh:unset] [:sh:]: the variable \"unset\" is read but never set"}},
};

// The case names are phrases with spaces, which gtest does not accept in test names, so CaseName
// has to convert them. Two cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Kinds, ScriptCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return test::CaseName(info.param.name); });

// The names of the texts a command stores.
class TextNames : public PropertyVisitor {
  public:
    // Numbers are passed over: only texts can hold references to variables.
    void Word(const char*, int32_t&) override {}
    void Text(const char* name, std::string&) override { names.emplace_back(name); }
    // Goes into nested records with the same visitor. The conditions of an If keep Exp1 and Exp2
    // in such records, and without this step a type with texts only there would seem to have none.
    void Record(const char*, PropertyRecord& value) override { value.VisitProperties(*this); }

    std::vector<std::string> names;
};

// Every row names its checks, and a type that stores a text has checks of
// its own: a new type without them would pass every check unseen. A
// comment's text is never expanded; the root's are the script's settings.
TEST(CommandChecks, EveryTypeWithTextsHasItsOwn) {
    // The views point at string literals, which live as long as the program, so the set may hold
    // them without copies.
    const std::set<std::string_view> kTextsNeverRead{"Comment", "Root"};
    // Goes through the table itself, so a type added to it is tested without a change here.
    for (const CommandType& type : CommandTypes()) {
        const std::unique_ptr<CBaseCmd> command = type.make();
        // A null pointer ends the whole test at once; rows after it are not looked at until it is
        // set.
        ASSERT_NE(type.checks, nullptr) << type.tag << ": point it at kNoChecks when it has none";
        // Compares addresses, not contents: a row without checks must point at kNoChecks itself,
        // since a separate empty object would count as checks of its own. Types that have checks
        // are skipped, so the texts are collected only for the rest.
        if (type.checks != &kNoChecks || kTextsNeverRead.contains(type.tag)) continue;
        TextNames texts;
        command->VisitProperties(texts);
        EXPECT_TRUE(texts.names.empty()) << type.tag << " stores texts but has no checks";
    }
}

// One problem is one line, whatever the label holds.
TEST(ProblemLine, KeepsToOneLine) {
    // CR and LF each become one space, which is why the expected line has two between "first" and
    // "second". The parts follow as number, label, colon and text.
    const Problem problem{12, nullptr, "first\r\nsecond", "it holds no commands"};
    EXPECT_EQ(ProblemLine(problem), "12 first  second: it holds no commands");
}

// Only a problem that is more than a warning fails a check.
TEST(HasFaults, CountsProblemsButNotWarnings) {
    // The last value marks a warning. The fault below leaves it out and so gets the default, which
    // is not a warning.
    const Problem warning{1, nullptr, "Run ls [f]", "w", true};
    const Problem fault{2, nullptr, "If", "it holds no commands"};
    EXPECT_FALSE(HasFaults(std::vector<Problem>{}));
    EXPECT_FALSE(HasFaults(std::vector<Problem>{warning, warning}));
    // One fault is enough, even when a warning comes before it, so the search must not stop at the
    // first problem.
    EXPECT_TRUE(HasFaults(std::vector<Problem>{warning, fault}));
    // ProblemText leaves out the number and the label but keeps the "warning: " mark. In a full
    // line that mark stands before the number, as in "warning: 7 Run reg [k] [f]: ...".
    EXPECT_EQ(ProblemText(warning), "warning: w");
    EXPECT_EQ(ProblemText(fault), "it holds no commands");
}

}  // namespace
}  // namespace tarn
