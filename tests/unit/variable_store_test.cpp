/*
 * Checks the rule for variable names, the store that maps names to texts, and a reference object
 * reused across names and stores. Reading a missing variable through GetValue or Find creates
 * nothing, whereas SetValue, Declare and VariableRef::Value do create it. Declare drops invalid
 * names silently, but SetValue takes a name unchecked. Many tests pass a fallback such as
 * "default" to tell an empty variable from a missing one.
 */
#include "runtime/variable_store.h"

#include <gtest/gtest.h>

#include <memory>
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

// GoogleTest finds this by argument-dependent lookup and prints a failing case as 'a:b' required
// instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '\'' << c.name << (c.required ? "' required" : "' optional");
}

const char* const kEmpty = "Variable name cannot be empty";
// The two blanks after "name" are part of the expected text, which is compared exactly.
const char* const kBad = "Variable name  must not include any ':' or ']' characters";

// `required` matters only for the empty name. ':' and ']' are refused anywhere, even in an
// optional name, while '[' is accepted, so "[x]" fails because of its closing bracket.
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
    // The whole list is compared: a passing name must show nothing, a failing one exactly one
    // warning.
    std::vector<RecordingSink::Shown> expected;
    if (c.message != nullptr) expected.push_back({c.message, MessageIcon::Warning});
    EXPECT_EQ(sink.shown, expected);
}

TEST_P(CheckNameTest, GivesTheSameAnswerWithoutASink) {
    const NameCase& c = GetParam();
    EXPECT_EQ(CheckName(c.name, nullptr, c.required), c.passes);
}

// The empty name occurs twice in the table, and the suffix keeps the two test names distinct.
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

// "a:b" is a name that CheckName refuses, so callers that need the rule must check before they
// set.
TEST(VariableStoreTest, SetValueDoesNotCheckTheName) {
    CVariableStore store;
    store.SetValue("a:b", "x");
    EXPECT_EQ(store.GetValue("a:b", "default"), "x");
}

TEST(VariableStoreTest, DeclareCreatesAnEmptyVariable) {
    CVariableStore store;
    store.Declare("result");
    ASSERT_NE(store.Find("result"), nullptr);
    // Had Declare made nothing, this would return "default".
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
    // Upper case sorts before '[' (0x5B), '_' (0x5F) and lower case, and "a" comes before "a b"
    // because a prefix sorts first.
    EXPECT_EQ(store.SortedNames(), (std::vector<std::string>{"B", "[x", "_", "a", "a b", "b"}));
}

// Names of every length up to well past the hash's word loads, and many of
// them, so that the table grows several times.
std::string NumberedName(size_t i) {
    // The padding is i % 41 copies of one letter: 43 gives "v43rr" and 41 gives plain "v41". The
    // number ends where the letters start, so no two names are equal. Below 20000 the lengths run
    // from 2 to 46.
    std::string name = "v" + std::to_string(i);
    name.append(i % 41, static_cast<char>('a' + i % 26));
    return name;
}

TEST(VariableStoreTest, ManyVariablesKeepTheirValuesAndPlaces) {
    constexpr size_t kCount = 20000;
    CVariableStore store;
    store.SetValue("first", "1");
    // Taken before the table grows, to be compared with a fresh lookup afterwards.
    const std::string* first = store.Find("first");
    for (size_t i = 0; i < kCount; ++i) store.SetValue(NumberedName(i), std::to_string(i));
    EXPECT_EQ(store.Size(), kCount + 1);
    EXPECT_EQ(store.Find("first"), first) << "a value does not move when the table grows";
    for (size_t i = 0; i < kCount; ++i) {
        const std::string name = NumberedName(i);
        ASSERT_EQ(store.GetValue(name, "missing"), std::to_string(i)) << name;
        std::string nearMiss = name;
        // Flips the lowest bit of the last byte: "v43rr" becomes "v43rs". "v41" becomes "v40",
        // which is not stored either, as number 40 carries 40 letters of padding.
        nearMiss.back() ^= 1;
        ASSERT_EQ(store.Find(nearMiss), nullptr) << nearMiss;
        ASSERT_EQ(store.Find(name + "x"), nullptr) << name;
    }
}

TEST(VariableStoreTest, NamesThatShareTheirEndsAreApart) {
    CVariableStore store;
    // The pairs differ in one place only: the last byte (abcdefgh, abcdefgi), the first (abcdefgh,
    // bbcdefgh), or the middle of 17 bytes whose first and last eight are equal.
    const std::vector<std::string> names{"",
                                         "a",
                                         "ab",
                                         "abc",
                                         "abcd",
                                         "abce",
                                         "abcdefgh",
                                         "abcdefgi",
                                         "bbcdefgh",
                                         "abcdefghi",
                                         "xbcdefghi",
                                         "abcdefgh-abcdefgh",
                                         "abcdefgh_abcdefgh"};
    // All values are set before any is read, so two names taken for one would show as an
    // overwritten value.
    for (const std::string& name : names) store.SetValue(name, "=" + name);
    for (const std::string& name : names) EXPECT_EQ(store.GetValue(name, "missing"), "=" + name);
}

TEST(VariableRefTest, FollowsItsNameAndItsStore) {
    auto store = std::make_unique<CVariableStore>();
    store->SetValue("a", "1");
    store->SetValue("b", "2");
    VariableRef ref;
    EXPECT_EQ(ref.Value(*store, "a"), "1");
    // Value returns a reference into the store, so the assignment changes the variable itself.
    ref.Value(*store, "b") = "two";
    EXPECT_EQ(store->GetValue("b"), "two");
    EXPECT_EQ(store->GetValue("a"), "1");
    EXPECT_EQ(ref.Value(*store, "new"), "") << "a missing variable is made";
    EXPECT_EQ(store->Find("new")->size(), 0u);

    // A store made where the last one was (as the heap tends to place it) is
    // another store all the same.
    store.reset();
    // A reference that went by the store's address alone could still use a string of the destroyed
    // store here.
    store = std::make_unique<CVariableStore>();
    store->SetValue("b", "fresh");
    EXPECT_EQ(ref.Value(*store, "b"), "fresh");
    CVariableStore other;
    // Same name, but a second store that lives beside the first: the write must not land in the
    // first one.
    ref.Value(other, "b") = "other";
    EXPECT_EQ(store->GetValue("b"), "fresh");
    EXPECT_EQ(other.GetValue("b"), "other");
}

}  // namespace
}  // namespace tarn
