/*
 * Tests how a CCondition evaluates, how it words its label and how the integer readers parse text.
 * Most of it is tables: a row becomes a condition through MakeCondition, is evaluated against a
 * fresh CScript that holds the row's variables, and is compared with the row's expected result.
 * The readers also have tables of their own, so a parsing fault shows up apart from a wrong
 * comparison. GoogleTest wants unique test names within an instantiation, which is why the names
 * are built from the contents of the rows.
 */
#include "runtime/condition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/script.h"
#include "support/case_name.h"

namespace tarn {
namespace {

CCondition MakeCondition(int32_t interp, int32_t op, std::string exp1, std::string exp2 = {}) {
    CCondition condition;
    condition.mInterp = interp;
    condition.mOperator = op;
    condition.mExp1 = std::move(exp1);
    condition.mExp2 = std::move(exp2);
    return condition;
}

// A condition that has not been filled in counts as true, so it cannot hold anything back by
// itself.
TEST(ConditionTest, ANewConditionIsUnsetAndTrue) {
    const CCondition condition;
    EXPECT_FALSE(condition.IsSet());
    EXPECT_EQ(condition.GetLabel(), "<<No condition>>");
    EXPECT_TRUE(condition.Evaluate(CScript()));
}

struct OperatorCase {
    int32_t interp;
    int32_t op;
    const char* interpName;
    const char* opName;
    bool usesExp2;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failure would show the raw bytes of the struct.
void PrintTo(const OperatorCase& c, std::ostream* os) { *os << c.interpName << ' ' << c.opName; }

// The operator is an index within its interpretation, so the same number means different things: 0
// is "Is Blank" for String but "Equals" for Integer.
const OperatorCase kOperatorCases[] = {
    {INTERP_STRING, 0, "String", "Is Blank", false},
    {INTERP_STRING, 1, "String", "Equals", true},
    {INTERP_INTEGER, 0, "Integer", "Equals", true},
    {INTERP_INTEGER, 1, "Integer", "Does Not Equal", true},
    {INTERP_INTEGER, 2, "Integer", "Is Less Than", true},
    {INTERP_INTEGER, 3, "Integer", "Is Greater Than", true},
    {INTERP_INTEGER, 4, "Integer", "Is Less Than Or Equal To", true},
    {INTERP_INTEGER, 5, "Integer", "Is Greater Than Or Equal To", true},
    {INTERP_LOGICAL, 0, "Logical", "Is \"True\" or \"Yes\"", false},
};

class OperatorTest : public testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTest, NamesAndOperandsMatchTheLabel) {
    const OperatorCase& c = GetParam();
    // The second operand is filled in even for operators that take none, so the label check also
    // proves that it is left out. String with 0 expects "[v] (as String) Is Blank", Integer with 2
    // expects "[v] (as Integer) Is Less Than 7".
    const CCondition condition = MakeCondition(c.interp, c.op, "[v]", "7");
    EXPECT_EQ(condition.HasSecondOperand(), c.usesExp2);
    std::string label = std::string("[v] (as ") + c.interpName + ") " + c.opName;
    if (c.usesExp2) label += " 7";
    EXPECT_EQ(condition.GetLabel(), label);
}

INSTANTIATE_TEST_SUITE_P(Table, OperatorTest, testing::ValuesIn(kOperatorCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, while the
                             // operator names contain blanks and quotes, so the text goes through
                             // CaseName.
                             return test::CaseName(std::string(info.param.interpName) + " " +
                                                   info.param.opName);
                         });

TEST(ConditionTest, LabelShowsOperandsAsTyped) {
    EXPECT_EQ(MakeCondition(INTERP_INTEGER, 2, "[count]", "10").GetLabel(),
              "[count] (as Integer) Is Less Than 10");
    // Blanks in an operand are kept and an empty second operand still leaves its separating blank:
    // " a " followed by " (as String) Equals " gives two blanks after the a and one at the end.
    EXPECT_EQ(MakeCondition(INTERP_STRING, 1, " a ", "").GetLabel(), " a  (as String) Equals ");
    // An empty first expression makes the condition unset, even when a second operand is present.
    EXPECT_EQ(MakeCondition(INTERP_STRING, 0, "", "ignored").GetLabel(), "<<No condition>>");
}

struct EvaluateCase {
    int32_t interp;
    int32_t op;
    const char* exp1;
    const char* exp2;
    // Name and value pairs, set in the script before the condition is evaluated; an operand such
    // as "[x]" then stands for the value of x.
    std::vector<std::pair<const char*, const char*>> variables;
    bool expected;
};

void PrintTo(const EvaluateCase& c, std::ostream* os) {
    *os << c.interp << '/' << c.op << " '" << c.exp1 << "' '" << c.exp2 << '\'';
}

// The interpretation, the operator's index, the operands and the values.
std::string EvaluateCaseName(const testing::TestParamInfo<EvaluateCase>& info) {
    static const char* const kInterps[] = {"String", "Integer", "Logical"};
    const EvaluateCase& c = info.param;
    // Some rows use interpretations outside the table on purpose, such as 3 and -1. The range
    // check keeps them from indexing past kInterps and names them "interp 3" instead.
    std::string text =
        c.interp >= 0 && c.interp < 3 ? kInterps[c.interp] : "interp " + std::to_string(c.interp);
    text += " op " + std::to_string(c.op) + " " + c.exp1 + " vs " + c.exp2;
    // Some rows differ only in their variables, such as "[count]" with 9 and with 10, so the
    // values have to be part of the name.
    for (const auto& [name, value] : c.variables)
        text += std::string(" with ") + name + "=" + value;
    return test::CaseName(text);
}

class EvaluateTest : public testing::TestWithParam<EvaluateCase> {};

TEST_P(EvaluateTest, Evaluates) {
    const EvaluateCase& c = GetParam();
    CScript script;
    // The script is new for each case, so a value set for one row cannot reach another.
    for (const auto& [name, value] : c.variables) script.Variables().SetValue(name, value);
    EXPECT_EQ(MakeCondition(c.interp, c.op, c.exp1, c.exp2).Evaluate(script), c.expected);
}

// Equality is exact: "abc" equals neither "ABC" nor "abc " with its trailing blank. "Is Blank"
// means an empty result once variables are replaced, so a single blank is not blank, while an
// unknown variable and the empty name "[]" are. Whether a condition is set depends on the
// expression as typed: "[a]" is set although its value is empty, whereas "" is unset and therefore
// true.
const EvaluateCase kStringCases[] = {
    {INTERP_STRING, 1, "", "x", {}, true},  // unset
    {INTERP_STRING, 0, "[x]", "", {{"x", ""}}, true},
    {INTERP_STRING, 0, "[x]", "", {{"x", " "}}, false},
    {INTERP_STRING, 0, "[x]", "", {}, true},
    {INTERP_STRING, 0, "[]", "", {}, true},
    {INTERP_STRING, 0, "text", "", {}, false},
    {INTERP_STRING, 1, "abc", "ABC", {}, false},
    {INTERP_STRING, 1, "abc", "abc", {}, true},
    {INTERP_STRING, 1, "abc", "abc ", {}, false},
    {INTERP_STRING, 1, "[a]", "[b]", {{"a", "same"}, {"b", "same"}}, true},
    {INTERP_STRING, 1, "[a]", "", {{"a", ""}}, true},
};
INSTANTIATE_TEST_SUITE_P(String, EvaluateTest, testing::ValuesIn(kStringCases), EvaluateCaseName);

// Operands are compared as numbers, so 9 is less than 10 although it sorts after it as text. A
// number ends at the first character that does not fit, so "12abc" equals 12, and text without a
// number reads as 0, which makes "abc" less than 1. The rows for equal operands separate the
// strict operators 2 and 3 from 4 and 5.
const EvaluateCase kIntegerCases[] = {
    {INTERP_INTEGER, 2, "9", "10", {}, true},
    {INTERP_INTEGER, 2, "abc", "1", {}, true},
    {INTERP_INTEGER, 0, "12abc", "12", {}, true},
    {INTERP_INTEGER, 0, "[e]", "0", {{"e", ""}}, true},
    {INTERP_INTEGER, 0, " 42", "42", {}, true},
    {INTERP_INTEGER, 2, "-7", "3", {}, true},
    {INTERP_INTEGER, 3, "-7", "3", {}, false},
    {INTERP_INTEGER, 2, "[count]", "10", {{"count", "9"}}, true},
    {INTERP_INTEGER, 2, "[count]", "10", {{"count", "10"}}, false},
    {INTERP_INTEGER, 0, "3", "5", {}, false},
    {INTERP_INTEGER, 1, "3", "5", {}, true},
    {INTERP_INTEGER, 1, "5", "5", {}, false},
    {INTERP_INTEGER, 3, "5", "3", {}, true},
    {INTERP_INTEGER, 3, "5", "5", {}, false},
    {INTERP_INTEGER, 4, "5", "5", {}, true},
    {INTERP_INTEGER, 4, "6", "5", {}, false},
    {INTERP_INTEGER, 5, "5", "5", {}, true},
    {INTERP_INTEGER, 5, "4", "5", {}, false},
};
INSTANTIATE_TEST_SUITE_P(Integer, EvaluateTest, testing::ValuesIn(kIntegerCases), EvaluateCaseName);

// Numbers are compared in 64 bits: sizes past 2 GiB and 4 GiB keep their
// order, and texts beyond 64 bits stop at the nearest limit.
const EvaluateCase kWideIntegerCases[] = {
    {INTERP_INTEGER, 2, "5000000000", "1000000000", {}, false},
    {INTERP_INTEGER, 3, "[free]", "1000000000", {{"free", "5000000000"}}, true},
    {INTERP_INTEGER, 3, "2147483648", "2147483647", {}, true},
    {INTERP_INTEGER, 2, "-2147483649", "-2147483648", {}, true},
    {INTERP_INTEGER, 1, "4294967296", "0", {}, true},
    {INTERP_INTEGER, 3, "4294967297", "4294967296", {}, true},
    {INTERP_INTEGER, 2, "-4294967296", "0", {}, true},
    {INTERP_INTEGER, 0, " \t4294967296", "4294967296", {}, true},
    {INTERP_INTEGER, 0, "+4294967296 bytes", "4294967296", {}, true},
    {INTERP_INTEGER, 0, "4294967296abc", "4294967297", {}, false},
    {INTERP_INTEGER, 0, "9223372036854775807", "9223372036854775807", {}, true},
    {INTERP_INTEGER, 3, "9223372036854775807", "9223372036854775806", {}, true},
    {INTERP_INTEGER, 0, "9223372036854775808", "9223372036854775807", {}, true},
    {INTERP_INTEGER, 0, "99999999999999999999999", "9223372036854775807", {}, true},
    {INTERP_INTEGER, 2, "-9223372036854775808", "-9223372036854775807", {}, true},
    {INTERP_INTEGER, 0, "-9223372036854775809", "-9223372036854775808", {}, true},
    {INTERP_INTEGER, 2, "-99999999999999999999999", "9223372036854775807", {}, true},
    {INTERP_INTEGER, 0, "- 4294967296", "0", {}, true},
};
// Several rows turn out wrong if a value is cut to 32 bits. 5000000000 would become 705032704 and
// be less than 1000000000, and 4294967296 would become 0 and equal it. At the limits,
// 9223372036854775808 is expected to equal 9223372036854775807, because the reader stops there
// instead of wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(WideInteger, EvaluateTest, testing::ValuesIn(kWideIntegerCases),
                         EvaluateCaseName);

// The results follow the first letter, y or t in either case, so "yellow" is true while "1" and
// "on" are false. A leading blank is not skipped here, unlike in the integer rows, so " yes" is
// false.
const EvaluateCase kLogicalCases[] = {
    {INTERP_LOGICAL, 0, "Yes", "", {}, true},
    {INTERP_LOGICAL, 0, "TRUE", "", {}, true},
    {INTERP_LOGICAL, 0, "true", "", {}, true},
    {INTERP_LOGICAL, 0, "y", "", {}, true},
    {INTERP_LOGICAL, 0, "t", "", {}, true},
    {INTERP_LOGICAL, 0, "yellow", "", {}, true},
    {INTERP_LOGICAL, 0, "[flag]", "", {{"flag", "Yes"}}, true},
    {INTERP_LOGICAL, 0, "1", "", {}, false},
    {INTERP_LOGICAL, 0, "on", "", {}, false},
    {INTERP_LOGICAL, 0, "no", "", {}, false},
    {INTERP_LOGICAL, 0, "false", "", {}, false},
    {INTERP_LOGICAL, 0, " yes", "", {}, false},
    {INTERP_LOGICAL, 0, "[e]", "", {{"e", ""}}, false},
};
INSTANTIATE_TEST_SUITE_P(Logical, EvaluateTest, testing::ValuesIn(kLogicalCases), EvaluateCaseName);

// Indexes outside the tables are false, also where an in-range operator
// would be true.
const EvaluateCase kOutOfRangeCases[] = {
    {INTERP_STRING, 2, "[e]", "", {}, false},
    {INTERP_STRING, -1, "[e]", "", {}, false},
    {INTERP_INTEGER, 6, "5", "5", {}, false},
    {INTERP_INTEGER, -1, "5", "5", {}, false},
    {INTERP_INTEGER, std::numeric_limits<int32_t>::max(), "5", "5", {}, false},
    {INTERP_LOGICAL, 1, "yes", "", {}, false},
    {INTERP_LOGICAL, -1, "yes", "", {}, false},
    {3, 0, "[e]", "", {}, false},
    {-1, 0, "[e]", "", {}, false},
    {std::numeric_limits<int32_t>::min(), 0, "yes", "", {}, false},
};
// The rows have a non-empty first expression, because an unset condition counts as true and would
// hide the index check. "[e]" has no value here, so String operator 0 would be true for it; with
// interpretation 3 it must be false.
INSTANTIATE_TEST_SUITE_P(OutOfRange, EvaluateTest, testing::ValuesIn(kOutOfRangeCases),
                         EvaluateCaseName);

// The pair -1 and 1 matters because 1 is an operator with a second operand for String and Integer;
// a bad interpretation must not borrow that answer. The label is only checked for leaving "second"
// out, not for its whole wording.
TEST(ConditionTest, OutOfRangeIndexesTakeNoSecondOperand) {
    for (const auto& [interp, op] : std::vector<std::pair<int32_t, int32_t>>{
             {INTERP_STRING, 2}, {INTERP_INTEGER, 6}, {INTERP_INTEGER, -1}, {3, 0}, {-1, 1}}) {
        const CCondition condition = MakeCondition(interp, op, "x", "second");
        EXPECT_FALSE(condition.HasSecondOperand()) << interp << '/' << op;
        EXPECT_EQ(condition.GetLabel().find("second"), std::string::npos) << interp << '/' << op;
    }
}

struct IntegerCase {
    const char* text;
    int32_t value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '\'' << c.text << '\''; }

class ReadIntegerTest : public testing::TestWithParam<IntegerCase> {};

// Leading white space is skipped, one sign may follow, and digits are read up to the first other
// character. A sign has to touch its digits, so "- 5" reads as 0, and leading zeros do not mean
// octal, so "007" is 7.
TEST_P(ReadIntegerTest, ReadsAsPercentD) {
    EXPECT_EQ(ReadInteger(GetParam().text), GetParam().value);
}

// The smallest value is written as -2147483647 - 1, which keeps each step of the expression within
// a 32-bit int. The "text_" prefix gives the names a start that does not depend on the text, which
// is empty in one row.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadIntegerTest,
    testing::Values(IntegerCase{"  42abc", 42}, IntegerCase{"-7", -7}, IntegerCase{"abc", 0},
                    IntegerCase{"+5", 5}, IntegerCase{"", 0}, IntegerCase{"\t\n12", 12},
                    IntegerCase{"007", 7}, IntegerCase{"-", 0}, IntegerCase{"- 5", 0},
                    IntegerCase{"1 2", 1}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1}),
    [](const auto& info) { return "text_" + test::CaseName(info.param.text); });

struct WideIntegerCase {
    const char* text;
    int64_t value;
};

void PrintTo(const WideIntegerCase& c, std::ostream* os) { *os << '\'' << c.text << '\''; }

class ReadInteger64Test : public testing::TestWithParam<WideIntegerCase> {};

// The same reading rules as for ReadInteger, but past the 64-bit range the result stays at the
// nearer limit.
TEST_P(ReadInteger64Test, ReadsAsPercentDInto64Bits) {
    EXPECT_EQ(ReadInteger64(GetParam().text), GetParam().value);
}

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
// The lowest value cannot be written as a plain literal, since 9223372036854775808 without its
// sign does not fit in int64_t.
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// The neighbours of both limits must come out exactly, so clamping may not start one too early.
// 18446744073709551616 is 2 to the power 64 and would wrap to 0 in unchecked arithmetic. The row
// with leading zeros has far more digits than the limit but the same value, so overflow cannot be
// judged by the length of the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadInteger64Test,
    testing::Values(
        WideIntegerCase{"  42abc", 42}, WideIntegerCase{"abc", 0}, WideIntegerCase{"", 0},
        WideIntegerCase{"- 5", 0}, WideIntegerCase{"2147483647", 2147483647},
        WideIntegerCase{"2147483648", 2147483648}, WideIntegerCase{"-2147483648", -2147483648},
        WideIntegerCase{"-2147483649", -2147483649}, WideIntegerCase{"4294967295", 4294967295},
        WideIntegerCase{"\n 4294967296x", 4294967296}, WideIntegerCase{"-4294967296", -4294967296},
        WideIntegerCase{"9223372036854775806", kMax64 - 1},
        WideIntegerCase{"9223372036854775807", kMax64},
        WideIntegerCase{"9223372036854775808", kMax64},
        WideIntegerCase{"18446744073709551616", kMax64},
        WideIntegerCase{"000000000000000000000009223372036854775807", kMax64},
        WideIntegerCase{"-9223372036854775807", kMin64 + 1},
        WideIntegerCase{"-9223372036854775808", kMin64},
        WideIntegerCase{"-9223372036854775809", kMin64},
        WideIntegerCase{"-99999999999999999999999 9", kMin64}),
    [](const auto& info) { return "text_" + test::CaseName(info.param.text); });

}  // namespace
}  // namespace tarn
