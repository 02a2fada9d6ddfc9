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

struct AssignCase {
    const char* name;
    std::vector<Assignment> assigns;  // run in this order
    const char* variable;             // afterwards holds
    const char* expected;
};

const AssignCase kAssignCases[] = {
    {"EmptyValueCreatesTheVariable", {{"x", ""}}, "x", ""},
    {"SumStoredAsTyped", {{"x", "1+2"}}, "x", "1+2"},
    {"SecondOverwritesFirst", {{"x", "first"}, {"x", "second"}}, "x", "second"},
    {"SelfAppendUsesTheOldValue", {{"s", "ab"}, {"s", "[s]x"}}, "s", "abx"},
    {"BuiltInExpanded", {{"v", "<[:version]>"}}, "v", "<Version 1.0>"},
    {"NameUsedAsTyped", {{"a:b", "odd"}}, "a:b", "odd"},
    {"LeadingBlankNamesAnotherVariable", {{"x", "plain"}, {" x", "blank"}}, "x", "plain"},
    {"LeadingBlankVariable", {{"x", "plain"}, {" x", "blank"}}, " x", "blank"},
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
    const std::string* value = script.Variables().Find(GetParam().variable);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, AssignTest, testing::ValuesIn(kAssignCases),
                         [](const testing::TestParamInfo<AssignCase>& info) {
                             return info.param.name;
                         });

// ---- The record and labels that every type has.

using model_test::TextPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

INSTANTIATE_TEST_SUITE_P(
    Assign, CommandRecordTest,
    testing::Values(test::Record("Assign", 0, 5, TextPair("Variable", "") + TextPair("Value", ""))),
    test::RecordCaseName);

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
