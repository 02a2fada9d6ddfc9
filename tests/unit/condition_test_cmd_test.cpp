/*
 * Tests how the If and While commands join four optional conditions, each with its own Not flag,
 * into one result and one label. The tables write the conditions and flags as short strings, one
 * character per slot, which the tests unpack into a command before calling PassesTest or GetLabel.
 * The last part feeds both commands to the shared record and label suites, with the expected
 * record built pair by pair.
 */
#include "commands/condition_test_cmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "command_cases.h"
#include "commands/if_cmd.h"
#include "commands/while_cmd.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/case_name.h"

namespace tarn {
namespace {

// One character per condition: 'T' set and true, 'F' set and false, '-' not
// set; and one digit per Not flag.
struct TestCase {
    // Both strings need a character for every slot, because Fill indexes them up to
    // kConditionCount without checking their length.
    const char* conditions;
    const char* nots;
    // 0 asks for all set conditions and 1 for any of them; other values have rows of their own.
    int32_t andOr;
    bool passes;
};

void PrintTo(const TestCase& c, std::ostream* os) {
    *os << c.conditions << " not " << c.nots << " AndOr " << c.andOr;
}

// The conditions ('-' as 'n'), the Not flags and the join.
std::string CombinationName(const char* conditions, const char* nots, int32_t andOr) {
    std::string name(conditions);
    // A hyphen is not allowed in a GoogleTest name. "-T-F" with flags "0000" and join 0 becomes
    // "nTnF_not_0000_all".
    std::replace(name.begin(), name.end(), '-', 'n');
    name += std::string("_not_") + nots + "_";
    switch (andOr) {
        case 0:
            return name + "all";
        case 1:
            return name + "any";
        default:
            return name + test::CaseName("join " + std::to_string(andOr));
    }
}

// Unset slots keep their empty first expression but still receive their Not flag, so the rows can
// show that a flag on an unset condition has no effect.
void Fill(ConditionTestCmd& cmd, const TestCase& c) {
    for (size_t i = 0; i < ConditionTestCmd::kConditionCount; ++i) {
        if (c.conditions[i] != '-') {
            // The operator stays at its default index 0, which for Logical is the test for "True"
            // or "Yes"; "yes" therefore makes the condition true and "no" makes it false.
            cmd.mConditions[i].mInterp = INTERP_LOGICAL;
            cmd.mConditions[i].mExp1 = c.conditions[i] == 'T' ? "yes" : "no";
        }
        // Turns the digit into its number, so '2' becomes 2 and a row can use a flag that is
        // neither 0 nor 1.
        cmd.mNot[i] = c.nots[i] - '0';
    }
    cmd.mAndOr = c.andOr;
}

class PassesTestTest : public testing::TestWithParam<TestCase> {};

TEST_P(PassesTestTest, CombinesTheSetConditions) {
    CIfCmd cmd;
    Fill(cmd, GetParam());
    // An empty script is enough, since the expressions are plain words without variables.
    EXPECT_EQ(cmd.PassesTest(CScript()), GetParam().passes);
}

// Not is applied to a condition before the join. "TT--" with flags "0100" becomes true and false,
// which fails for all and passes for any; "FF--" with "1100" becomes true twice and passes for
// all.
INSTANTIATE_TEST_SUITE_P(
    Combinations, PassesTestTest,
    testing::Values(
        // No condition set: passes, whatever the flags say.
        TestCase{"----", "0000", 0, true}, TestCase{"----", "1111", 1, true},
        TestCase{"----", "0000", 2, true},
        // All: only conditions 2 and 4 count, with or without Not on the others.
        TestCase{"-T-T", "0000", 0, true}, TestCase{"-T-F", "0000", 0, false},
        TestCase{"-F-T", "0000", 0, false}, TestCase{"-T-T", "1010", 0, true},
        // Any.
        TestCase{"-F-T", "0000", 1, true}, TestCase{"FT--", "0000", 1, true},
        TestCase{"-F-F", "0000", 1, false}, TestCase{"FFFF", "0000", 1, false},
        // Other AndOr values fail once a condition is set.
        TestCase{"TTTT", "0000", 2, false}, TestCase{"T---", "0000", -1, false},
        // Not inverts a set condition; any non-zero flag counts.
        TestCase{"F---", "1000", 0, true}, TestCase{"T---", "1000", 0, false},
        TestCase{"T-F-", "0010", 0, true}, TestCase{"TT--", "0100", 0, false},
        TestCase{"TT--", "0100", 1, true}, TestCase{"FF--", "1100", 0, true},
        TestCase{"---F", "0002", 0, true}),
    [](const auto& info) {
        return CombinationName(info.param.conditions, info.param.nots, info.param.andOr);
    });

// The same command is asked twice with only the variable changed in between, so a result kept from
// the first call would fail. Without a value "[x]" is blank and passes; with "1" it no longer
// does.
TEST(PassesTestTest, EvaluatesWithTheCurrentValues) {
    CScript script;
    CWhileCmd cmd;
    cmd.mConditions[1].mExp1 = "[x]";  // String "Is Blank"
    EXPECT_TRUE(cmd.PassesTest(script));
    script.Variables().SetValue("x", "1");
    EXPECT_FALSE(cmd.PassesTest(script));
}

struct LabelCase {
    const char* conditions;  // 'x' set, '-' not set
    const char* nots;
    int32_t andOr;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.conditions << " not " << c.nots << " AndOr " << c.andOr;
}

class ConditionTestLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ConditionTestLabelTest, ListsTheSetConditions) {
    const LabelCase& c = GetParam();
    CIfCmd cmd;
    for (size_t i = 0; i < ConditionTestCmd::kConditionCount; ++i) {
        // The text carries the slot's number, so the expected label shows which slots were listed
        // and in what order. Interpretation and operator stay at their defaults, which read "(as
        // String) Is Blank".
        if (c.conditions[i] != '-') cmd.mConditions[i].mExp1 = "c" + std::to_string(i + 1);
        cmd.mNot[i] = c.nots[i] - '0';
    }
    cmd.mAndOr = c.andOr;
    EXPECT_EQ(cmd.GetLabel(), c.label);
}

// Unset slots leave no trace in the label, neither a joining word nor their NOT. Join 0 reads AND,
// while 1 and the other values tried read OR.
INSTANTIATE_TEST_SUITE_P(
    Labels, ConditionTestLabelTest,
    testing::Values(
        LabelCase{"----", "1111", 0, "If <<No condition>>"},
        LabelCase{"-x-x", "1010", 0, "If c2 (as String) Is Blank AND c4 (as String) Is Blank"},
        LabelCase{"xx--", "0100", 0, "If c1 (as String) Is Blank AND NOT c2 (as String) Is Blank"},
        LabelCase{"x-x-", "1000", 1, "If NOT c1 (as String) Is Blank OR c3 (as String) Is Blank"},
        LabelCase{"x--x", "0000", 2, "If c1 (as String) Is Blank OR c4 (as String) Is Blank"}),
    [](const auto& info) {
        return CombinationName(info.param.conditions, info.param.nots, info.param.andOr);
    });

// The quotes go around the whole text after the command's name, not around the operand alone, so
// the leading blank stays visible.
TEST(ConditionTestLabelTest, QuotesAConditionThatBeginsWithABlank) {
    CWhileCmd cmd;
    cmd.mConditions[0].mExp1 = " [x]";
    EXPECT_EQ(cmd.GetLabel(), "While \" [x] (as String) Is Blank\"");
}

// ---- The record and labels that every type has.

using model_test::DefaultCondition;
using model_test::Str;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

// The order is part of the expectation: four conditions, then the four Not flags, then the join.
// The first of each group has no number in its name, so the second slot is "Condition2" and
// "Not2".
std::string ConditionPairs() {
    return Str("Condition") + DefaultCondition() + Str("Condition2") + DefaultCondition() +
           Str("Condition3") + DefaultCondition() + Str("Condition4") + DefaultCondition() +
           WordPair("Not", 0) + WordPair("Not2", 0) + WordPair("Not3", 0) + WordPair("Not4", 0) +
           WordPair("AndOr", 0);
}

INSTANTIATE_TEST_SUITE_P(IfAndWhile, CommandRecordTest,
                         testing::Values(test::Record("If", 1, 8, ConditionPairs()),
                                         test::Record("While", 1, 12, ConditionPairs())),
                         test::RecordCaseName);

// Conditions 2 and 4 set (the others unset but negated), joined by `andOr`.
template <typename Command>
test::MakeCommand SecondAndFourth(int32_t andOr, int32_t notFourth) {
    // The lambda captures by value because it is kept in the returned object and runs after this
    // function's parameters are gone.
    return test::With<Command>([=](Command& c) {
        c.mConditions[1].mExp1 = "[a]";
        c.mConditions[3].mExp1 = "[n]";
        c.mConditions[3].mInterp = INTERP_INTEGER;
        c.mConditions[3].mOperator = 2;
        c.mConditions[3].mExp2 = "10";
        // Slots 1 and 3 are negated but unset, so a stray NOT in the label would reveal that their
        // flags were used.
        c.mNot[0] = 1;
        c.mNot[2] = 1;
        c.mNot[3] = notFourth;
        c.mAndOr = andOr;
    });
}

INSTANTIATE_TEST_SUITE_P(
    IfAndWhile, CommandLabelTest,
    testing::Values(
        test::LabelCase{"IfWithoutConditions", test::With<CIfCmd>(), "If <<No condition>>"},
        test::LabelCase{"WhileWithoutConditions", test::With<CWhileCmd>(),
                        "While <<No condition>>"},
        test::LabelCase{"IfSecondAndFourth", SecondAndFourth<CIfCmd>(0, 0),
                        "If [a] (as String) Is Blank AND [n] (as Integer) Is Less Than 10"},
        test::LabelCase{"WhileAnyNegated", SecondAndFourth<CWhileCmd>(1, 1),
                        "While [a] (as String) Is Blank OR NOT [n] (as Integer) Is Less Than 10"},
        test::LabelCase{"OtherAndOrReadsOr", SecondAndFourth<CIfCmd>(5, 0),
                        "If [a] (as String) Is Blank OR [n] (as Integer) Is Less Than 10"}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
