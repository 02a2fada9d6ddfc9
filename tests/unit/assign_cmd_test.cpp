// Assign: the value stored is the expanded text, nothing computed.
#include "commands/assign_cmd.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "command_cases.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using test::AddChild;

struct Assignment {
    const char* variable;
    const char* value;
};

// The assigns of a case share one script, so earlier ones set up what later ones refer to. Only
// the variable named last is checked, after the whole run.
struct AssignCase {
    const char* name;
    std::vector<Assignment> assigns;  // run in this order
    const char* variable;             // afterwards holds
    const char* expected;
};

// In a value, [name] is replaced by that variable's value and [[] stands for a plain bracket. In
// OneReferenceWhoseValueRefersOn, "[[]c]" is stored in a as "[c]"; reading [a] then expands that
// in turn and gives "deep". SelfAppendUsesTheOldValue expands "[s]x" with s still "ab", then
// stores "abx". The two LeadingBlank rows run the same assigns and check one variable each, as "x"
// and " x" are separate names. For it's, the :sh: form closes the quote, adds an escaped one and
// opens it again.
const AssignCase kAssignCases[] = {
    {"EmptyValueCreatesTheVariable", {{"x", ""}}, "x", ""},
    {"SumStoredAsTyped", {{"x", "1+2"}}, "x", "1+2"},
    {"SecondOverwritesFirst", {{"x", "first"}, {"x", "second"}}, "x", "second"},
    {"SelfAppendUsesTheOldValue", {{"s", "ab"}, {"s", "[s]x"}}, "s", "abx"},
    {"BuiltInExpanded", {{"v", "<[:version]>"}}, "v", "<Version 1.0>"},
    {"NameUsedAsTyped", {{"a:b", "odd"}}, "a:b", "odd"},
    {"LeadingBlankNamesAnotherVariable", {{"x", "plain"}, {" x", "blank"}}, "x", "plain"},
    {"LeadingBlankVariable", {{"x", "plain"}, {" x", "blank"}}, " x", "blank"},
    {"OneReferenceCopiesTheValue", {{"a", "text"}, {"x", "[a]"}}, "x", "text"},
    {"OneReferenceToALongValue",
     {{"a", "0123456789abcdefghij"}, {"x", "[a]"}},
     "x",
     "0123456789abcdefghij"},
    {"OneReferenceToItself", {{"x", "keep"}, {"x", "[x]"}}, "x", "keep"},
    {"OneReferenceToNoVariableIsEmpty", {{"x", "before"}, {"x", "[nothing]"}}, "x", ""},
    {"OneReferenceWhoseValueRefersOn", {{"c", "deep"}, {"a", "[[]c]"}, {"x", "[a]"}}, "x", "deep"},
    {"EmptyReferenceIsEmpty", {{"x", "before"}, {"x", "[]"}}, "x", ""},
    {"EscapedBracketAlone", {{"x", "[[]"}}, "x", "["},
    {"BuiltInAlone", {{"v", "[:version]"}}, "v", "Version 1.0"},
    {"ShellQuotedAlone", {{"a", "it's"}, {"x", "[:sh:a]"}}, "x", "'it'\\''s'"},
    {"ReferenceWithABracketInItsName", {{"a[b", "odd"}, {"x", "[a[b]"}}, "x", "odd"},
};

class AssignTest : public testing::TestWithParam<AssignCase> {};

TEST_P(AssignTest, StoresTheExpandedValue) {
    CScript script;
    script.Root().mProgress.Progress = 0;
    for (const Assignment& a : GetParam().assigns) {
        auto& assign = AddChild<CAssignCmd>(script.Root());
        assign.mVariable = a.variable;
        assign.mValue = a.value;
    }
    test::ScriptedHost host;
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    // Find gives a null pointer for a variable that does not exist, which keeps an empty value
    // apart from a missing one. EmptyValueCreatesTheVariable depends on that, and the ASSERT
    // guards the dereference below.
    const std::string* value = script.Variables().Find(GetParam().variable);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, AssignTest, testing::ValuesIn(kAssignCases),
                         [](const testing::TestParamInfo<AssignCase>& info) {
                             // The name is used as it stands, so each case needs its own, made of
                             // letters, digits and underscores.
                             return info.param.name;
                         });

// The Assign keeps what it found in its text between runs: a text changed
// in place, to one of the same length too, is expanded as it now reads.
TEST(AssignEditTest, AChangedValueIsExpandedAsItNowReads) {
    CScript script;
    script.Root().mProgress.Progress = 0;
    script.Variables().SetValue("a", "from a");
    script.Variables().SetValue("b", "from b");
    auto& assign = AddChild<CAssignCmd>(script.Root());
    assign.mVariable = "x";
    test::ScriptedHost host;
    // The order matters, since each step follows a different text in the same command. "[a]" to
    // "[b]" keeps the length, so a check of length alone would miss the change and store "from a"
    // again. Later steps move between a lone reference, a reference with text after it, plain text
    // and a quoted reference, and the last returns to "[a]" after a name that has no variable.
    const std::pair<const char*, const char*> kSteps[] = {
        {"[a]", "from a"},       {"[b]", "from b"}, {"[a]!", "from a!"}, {"plain", "plain"},
        {"[:sh:b]", "'from b'"}, {"[b]", "from b"}, {"[nothing]", ""},   {"[a]", "from a"},
    };
    for (const auto& [value, expected] : kSteps) {
        assign.mValue = value;
        // Execute is called directly on the one command, so whatever it kept from the previous
        // text is still there when the new one is expanded.
        ASSERT_EQ(assign.Execute(script), RUN_OK);
        EXPECT_EQ(script.Variables().GetValue("x"), expected) << value;
    }
}

TEST(AssignEditTest, AReferenceToNoVariableMakesNone) {
    CScript script;
    script.Root().mProgress.Progress = 0;
    auto& assign = AddChild<CAssignCmd>(script.Root());
    assign.mVariable = "x";
    assign.mValue = "[ghost]";
    test::ScriptedHost host;
    EXPECT_EQ(script.RunScript(host, false), RUN_OK);
    // The run has read [ghost] as empty text. Find must still give null, as reading a name may not
    // create the variable.
    EXPECT_EQ(script.Variables().Find("ghost"), nullptr);
    // Made later, the variable is found.
    script.Variables().SetValue("ghost", "boo");
    // The command met the name once while it had no variable. This second execution must look
    // again, so x goes from empty to "boo".
    EXPECT_EQ(assign.Execute(script), RUN_OK);
    EXPECT_EQ(script.Variables().GetValue("x"), "boo");
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

INSTANTIATE_TEST_SUITE_P(
    Assign, CommandRecordTest,
    testing::Values(test::Record("Assign", 0, 5, TextPair("Variable", "") + TextPair("Value", ""))),
    test::RecordCaseName);

// A name with a blank at its edge is quoted, so " x" cannot be taken for x, and an empty name or
// value shows as <<blank>>. The sum stays 1+2, as in the stored value.
INSTANTIATE_TEST_SUITE_P(
    Assign, CommandLabelTest,
    testing::Values(test::LabelCase{"EmptyValue", test::With<CAssignCmd>([](CAssignCmd& c) {
                                        c.mVariable = "x";
                                    }),
                                    "x = <<blank>>"},
                    test::LabelCase{"AsTyped", test::With<CAssignCmd>([](CAssignCmd& c) {
                                        c.mVariable = " x";
                                        c.mValue = "1+2";
                                    }),
                                    "\" x\" = 1+2"},
                    test::LabelCase{"Empty", test::With<CAssignCmd>(), "<<blank>> = <<blank>>"}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
