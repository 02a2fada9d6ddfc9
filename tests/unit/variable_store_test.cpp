#include "runtime/variable_store.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "recording_sink.h"
#include "support/case_name.h"

namespace tarn {
namespace {

using model_test::RecordingSink;

struct NameCase {
    const char* name;
    bool required;
    bool passes;
    const char* message;  // null when nothing is shown
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '\'' << c.name << (c.required ? "' required" : "' optional");
}

const char* const kEmpty = "Variable name cannot be empty";
const char* const kBad = "Variable name  must not include any ':' or ']' characters";

const NameCase kNameCases[] = {
    {"", false, true, nullptr},
    {"", true, false, kEmpty},
    {"count", true, true, nullptr},
    {"[", true, true, nullptr},
    {"a[b", true, true, nullptr},
    {" leading", true, true, nullptr},
    {"inner blank", true, true, nullptr},
    {"trailing ", true, true, nullptr},
    {" ", true, true, nullptr},
    {":date", true, false, kBad},
    {":", false, false, kBad},
    {"a:b", true, false, kBad},
    {"end:", true, false, kBad},
    {"]", true, false, kBad},
    {"a]", false, false, kBad},
    {"]b", true, false, kBad},
    {"[x]", true, false, kBad},
};

class CheckNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CheckNameTest, ShowsTheWarningOnlyOnFailure) {
    const NameCase& c = GetParam();
    RecordingSink sink;
    EXPECT_EQ(CheckName(c.name, &sink, c.required), c.passes);
    std::vector<RecordingSink::Shown> expected;
    if (c.message != nullptr) expected.push_back({c.message, MessageIcon::Warning});
    EXPECT_EQ(sink.shown, expected);
}

TEST_P(CheckNameTest, GivesTheSameAnswerWithoutASink) {
    const NameCase& c = GetParam();
    EXPECT_EQ(CheckName(c.name, nullptr, c.required), c.passes);
}

INSTANTIATE_TEST_SUITE_P(Names, CheckNameTest, testing::ValuesIn(kNameCases), [](const auto& info) {
    return test::CaseName(info.param.name) + (info.param.required ? "_required" : "_optional");
});

TEST(VariableStoreTest, GetValueFallsBackWithoutCreating) {
    CVariableStore store;
    EXPECT_EQ(store.GetValue("missing", "default"), "default");
    EXPECT_EQ(store.GetValue("missing"), "");
    EXPECT_EQ(store.Find("missing"), nullptr);
    EXPECT_TRUE(store.Empty());
}

TEST(VariableStoreTest, SetValueCreatesAndReplaces) {
    CVariableStore store;
    store.SetValue("count", "1");
    store.SetValue("count", "2");
    EXPECT_EQ(store.GetValue("count", "default"), "2");
    EXPECT_EQ(store.Size(), 1u);
}

TEST(VariableStoreTest, NamesAreCaseSensitive) {
    CVariableStore store;
    store.SetValue("Count", "upper");
    store.SetValue("count", "lower");
    EXPECT_EQ(store.GetValue("Count"), "upper");
    EXPECT_EQ(store.GetValue("count"), "lower");
}

TEST(VariableStoreTest, SetValueDoesNotCheckTheName) {
    CVariableStore store;
    store.SetValue("a:b", "x");
    EXPECT_EQ(store.GetValue("a:b", "default"), "x");
}

TEST(VariableStoreTest, DeclareCreatesAnEmptyVariable) {
    CVariableStore store;
    store.Declare("result");
    ASSERT_NE(store.Find("result"), nullptr);
    EXPECT_EQ(store.GetValue("result", "default"), "");
}

TEST(VariableStoreTest, DeclareKeepsAnExistingValue) {
    CVariableStore store;
    store.SetValue("result", "kept");
    store.Declare("result");
    EXPECT_EQ(store.GetValue("result"), "kept");
    EXPECT_EQ(store.Size(), 1u);
}

TEST(VariableStoreTest, DeclareIgnoresInvalidNames) {
    CVariableStore store;
    store.Declare("a:b");
    store.Declare("x]");
    store.Declare("");
    EXPECT_TRUE(store.Empty());
}

TEST(VariableStoreTest, ClearValuesEmptiesValuesAndKeepsNames) {
    CVariableStore store;
    store.SetValue("a", "1");
    store.SetValue("b", "2");
    store.Declare("c");
    store.ClearValues();
    EXPECT_EQ(store.SortedNames(), (std::vector<std::string>{"a", "b", "c"}));
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(store.GetValue(name, "default"), "");
}

TEST(VariableStoreTest, SortedNamesAreInByteOrder) {
    CVariableStore store;
    for (const char* name : {"b", "a", "_", "B", "a b", "[x"}) store.SetValue(name, "v");
    EXPECT_EQ(store.SortedNames(), (std::vector<std::string>{"B", "[x", "_", "a", "a b", "b"}));
}

}  // namespace
}  // namespace tarn
