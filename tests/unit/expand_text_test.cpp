#include "runtime/expand_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/script.h"
#include "runtime/variable_store.h"
#include "support/case_name.h"

namespace tarn {
namespace {

// 1998-01-15 13:05:09 UTC, a Thursday.
constexpr std::time_t kThursday = 884869509;

// What FakeClock returns. Tests may move it forward; SetUp sets it back, so no test sees another's
// time.
std::time_t gNow = kThursday;

// Has the signature and behaviour of std::time, including the optional output pointer, so it can
// stand in as the clock of the context.
std::time_t FakeClock(std::time_t* out) {
    if (out != nullptr) *out = gNow;
    return gNow;
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
  public:
    // Keeps the name as a pointer, so the caller's string must outlive the object; the uses here
    // pass literals.
    ScopedEnv(const char* name, const char* value) : mName(name) {
        // Copied before the change, because setenv and unsetenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) mOld = old;
        Apply(value);
    }
    // A variable that did not exist before is removed again instead of being left empty.
    ~ScopedEnv() { Apply(mOld ? mOld->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Apply(const char* value) {
        if (value != nullptr) {
            setenv(mName, value, 1);
        } else {
            unsetenv(mName);
        }
        // Makes the C library read TZ again, since a changed variable alone need not affect later
        // local times.
        tzset();
    }
    const char* mName;
    std::optional<std::string> mOld;
};

class ExpandTextTest : public testing::Test {
  protected:
    // Gives the tests a plain value, one that refers to another variable, a name with a bracket in
    // it, and an empty value.
    void SetUp() override {
        gNow = kThursday;
        mStore.SetValue("name", "World");
        mStore.SetValue("greeting", "Hello [name]");
        mStore.SetValue("a[b", "AB");
        mStore.SetValue("empty", "");
    }

    std::string Expand(std::string_view text) const {
        return ExpandText(text, ExpansionContext{mStore, mVersion, mTitle, &FakeClock});
    }

    // Fixes the time zone, so that the expected clock times do not depend on the machine.
    ScopedEnv mUtc{"TZ", "UTC"};
    CVariableStore mStore;
    std::string mVersion = "Version 2.5";
    std::string mTitle = "Backup.trn";
};

struct ExpandCase {
    const char* text;
    const char* expanded;
};

// The quotes make an empty text or a trailing space visible in a failure message.
void PrintTo(const ExpandCase& c, std::ostream* os) { *os << '\'' << c.text << '\''; }

class ExpandCaseTest : public ExpandTextTest, public testing::WithParamInterface<ExpandCase> {};

TEST_P(ExpandCaseTest, Expands) { EXPECT_EQ(Expand(GetParam().text), GetParam().expanded); }

const ExpandCase kGrammarCases[] = {
    {"", ""},
    {"plain", "plain"},
    {"[", "["},
    {"abc[", "abc["},
    {"]", "]"},
    {"a]b:c ", "a]b:c "},
    {"[[]", "["},
    {"[[][[]", "[["},
    {"[]", ""},
    {"x[]y", "xy"},
    {"[name]", "World"},
    {"[greeting]!", "Hello World!"},
    {"[name] and [name]", "World and World"},
    {"a[[]b]", "a[b]"},
    {"[missing]x", "x"},
    {"[empty]x", "x"},
    {"[Name]", ""},
    {"[:foo]", "[:foo]"},
    {"[:]", "[:]"},
    {"50% [off", "50% [off"},
    {"[name] [unterminated", "World [unterminated"},
    {"[a[b]]", "AB]"},
    // A bracket in the last bytes of a short text only.
    {"abcd[]", "abcd"},
    {"abcde[]", "abcde"},
    {"ab[]cd", "abcd"},
};
INSTANTIATE_TEST_SUITE_P(Grammar, ExpandCaseTest, testing::ValuesIn(kGrammarCases),
                         [](const auto& info) { return test::CaseName(info.param.text); });

// Several names match by their beginning, so "[:titlebar]" still gives the title. After date or
// time one character is skipped, whatever it is, and the rest is the format: "[:timeX%S]" drops
// the X and formats "%S" as "09". With nothing left, as in "[:dates]", the default form applies.
const ExpandCase kBuiltInCases[] = {
    {"[:date]", "01/15/98"},
    {"[:date:]", "01/15/98"},
    {"[:dates]", "01/15/98"},
    {"[:date:%d/%m/%Y]", "15/01/1998"},
    {"[:date %Y]", "1998"},
    {"[:date:%Y-%m-%d]", "1998-01-15"},
    {"[:date:%d]]", "15]"},
    {"[:date:%A, %B %e]", "Thursday, January 15"},
    {"[:time]", "13:05:09"},
    {"[:time:]", "13:05:09"},
    {"[:time:%H%M]", "1305"},
    {"[:timeX%S]", "09"},
    {"at [:time:%H:%M] on [:date]", "at 13:05 on 01/15/98"},
    {"[:Date]", "[:Date]"},
    {"[:now]", "[:now]"},
    {"[:systemfolder]", "/usr/bin"},
    {"[:windowsfolder]", "/etc"},
    {"[:version]", "Version 2.5"},
    {"[:title]", "Backup.trn"},
    {"[:titlebar]", "Backup.trn"},
};
INSTANTIATE_TEST_SUITE_P(BuiltIns, ExpandCaseTest, testing::ValuesIn(kBuiltInCases),
                         [](const auto& info) { return test::CaseName(info.param.text); });

// [:env:NAME]: the environment variable's value, never expanded again.
struct EnvironmentCase {
    const char* name;
    const char* text;
    const char* expanded;
};

class EnvironmentTest : public ExpandTextTest, public testing::WithParamInterface<EnvironmentCase> {
  protected:
    // Lets a row reach the environment value through a variable. Variable values are expanded
    // again, but the text that comes from the environment inside them is not.
    EnvironmentTest() { mStore.SetValue("indirect", "<[:env:TARN_TEST_ENV]>"); }

    // The value contains a reference to a variable that exists, so a second expansion would show
    // "World" in the result.
    ScopedEnv mSet{"TARN_TEST_ENV", "[name] at 50%"};
    ScopedEnv mUnset{"TARN_TEST_UNSET", nullptr};
};

TEST_P(EnvironmentTest, Expands) { EXPECT_EQ(Expand(GetParam().text), GetParam().expanded); }

INSTANTIATE_TEST_SUITE_P(
    Environment, EnvironmentTest,
    testing::Values(EnvironmentCase{"set", "<[:env:TARN_TEST_ENV]>", "<[name] at 50%>"},
                    EnvironmentCase{"unset", "<[:env:TARN_TEST_UNSET]>", "<>"},
                    EnvironmentCase{"no_name", "<[:env:]>", "<>"},
                    EnvironmentCase{"without_colon", "[:env]", "[:env]"},
                    EnvironmentCase{"other_prefix", "[:environment]", "[:environment]"},
                    EnvironmentCase{"case_matters", "[:ENV:TARN_TEST_ENV]", "[:ENV:TARN_TEST_ENV]"},
                    EnvironmentCase{"in_a_variable", "[indirect]", "<[name] at 50%>"}),
    [](const auto& info) { return std::string(info.param.name); });

// [:sh:NAME]: the value of NAME, expanded as [NAME] would be, in single
// quotes for the shell.
struct ShellQuoteCase {
    const char* name;
    const char* text;
    const char* expanded;
};

class ShellQuoteTest : public ExpandTextTest, public testing::WithParamInterface<ShellQuoteCase> {
  protected:
    ShellQuoteTest() {
        mStore.SetValue("quote", "it's");
        mStore.SetValue("hostile", "$(id>x)`id` \"a\"\n;b");
        mStore.SetValue("nested", "<[:sh:quote]>");
        mStore.SetValue("self", "<[:sh:self]>");
    }
};

TEST_P(ShellQuoteTest, Expands) { EXPECT_EQ(Expand(GetParam().text), GetParam().expanded); }

INSTANTIATE_TEST_SUITE_P(
    ShellQuote, ShellQuoteTest,
    testing::Values(ShellQuoteCase{"plain", "ls [:sh:name]", "ls 'World'"},
                    ShellQuoteCase{"single_quote", "[:sh:quote]", R"('it'\''s')"},
                    ShellQuoteCase{"hostile", "[:sh:hostile]", "'$(id>x)`id` \"a\"\n;b'"},
                    ShellQuoteCase{"expanded_first", "[:sh:greeting]", "'Hello World'"},
                    ShellQuoteCase{"quoted_twice", "[:sh:nested]",
                                   R"('<'\''it'\''\'\'''\''s'\''>')"},
                    ShellQuoteCase{"self_reference", "[:sh:self]", R"('<'\'''\''>')"},
                    ShellQuoteCase{"unknown", "a [:sh:missing] b", "a '' b"},
                    ShellQuoteCase{"empty", "[:sh:empty]", "''"},
                    ShellQuoteCase{"no_name", "[:sh:]", "''"},
                    ShellQuoteCase{"without_colon", "[:sh]", "[:sh]"},
                    ShellQuoteCase{"other_prefix", "[:shell]", "[:shell]"},
                    ShellQuoteCase{"case_matters", "[:SH:name]", "[:SH:name]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A quoted value that the length limit would cut is left out whole, and
// the expansion ends there: a cut one would leave its quote open.
TEST_F(ExpandTextTest, AQuotedValueIsNeverCut) {
    mStore.SetValue("huge", std::string(kMaxExpandedLength - 1, 'h'));
    EXPECT_EQ(Expand("ab[:sh:huge]cd"), "ab");
    mStore.SetValue("big", std::string(1u << 20, 'y'));
    std::string manyReferences;
    for (size_t i = 0; i <= kMaxExpandedLength >> 20; ++i) manyReferences += "[big]";
    mStore.SetValue("many", manyReferences);
    EXPECT_EQ(Expand("<[:sh:many]>"), "<");
    mStore.SetValue("fits", std::string(kMaxExpandedLength - 3, 'f'));
    EXPECT_EQ(Expand("<[:sh:fits]>"), "<'" + std::string(kMaxExpandedLength - 3, 'f') + "'");
}

TEST(VariableReferences, NameThePlainAndTheQuotedReferences) {
    std::vector<VariableReference> found;
    AppendVariableReferences("[a] [:sh:b] [:sh:] [:sh] [:env:c] [[] [] [:date] [d", found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "a");
    EXPECT_FALSE(found[0].shellQuoted);
    EXPECT_EQ(found[1].name, "b");
    EXPECT_TRUE(found[1].shellQuoted);
}

// A format of 127 characters is used whole, while one of 128 yields nothing rather than a
// shortened text. The angle brackets show that the text around it survives.
TEST_F(ExpandTextTest, ADateFormatIsLimitedTo127Characters) {
    const std::string fits(127, 'x');
    const std::string tooLong(128, 'x');
    EXPECT_EQ(Expand("[:date:" + fits + "]"), fits);
    EXPECT_EQ(Expand("<[:date:" + tooLong + "]>"), "<>");
    EXPECT_EQ(Expand("<[:time:" + tooLong + "]>"), "<>");
}

// Restores the process's locale when it goes.
class ScopedLocale {
  public:
    // A null locale only asks for the current one. The name is copied because later setlocale
    // calls may overwrite the returned string.
    ScopedLocale() : mSaved(std::setlocale(LC_ALL, nullptr)) {}
    ~ScopedLocale() { std::setlocale(LC_ALL, mSaved.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // Selects the environment's locale, or else a common one, whose date
    // forms differ from those of "C"; false when none is installed.
    bool SelectNonCLocale() {
        const std::string c = DateForms();
        for (const char* name : {"", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "en_GB.UTF-8",
                                 "ru_RU.UTF-8", "ja_JP.UTF-8"}) {
            // An installed locale may format dates just as "C" does and would then prove nothing,
            // so the forms are compared as well.
            if (std::setlocale(LC_ALL, name) != nullptr && DateForms() != c) return true;
        }
        // An earlier attempt may have selected a locale without meeting the second condition, so
        // the saved one is put back.
        std::setlocale(LC_ALL, mSaved.c_str());
        return false;
    }

  private:
    static std::string DateForms() {
        std::tm parts{};
        gmtime_r(&kThursday, &parts);
        char buffer[128];
        // strftime returns the length without the NUL, which becomes the string's length. The
        // buffer is filled before the string constructor copies from it, as arguments are
        // evaluated first.
        return std::string(buffer, std::strftime(buffer, sizeof buffer, "%x %X %A %B", &parts));
    }
    std::string mSaved;
};

TEST_F(ExpandTextTest, FormatsInTheCLocaleWhateverLocaleIsSelected) {
    ScopedLocale locale;
    // Skipping returns from the test, and the destructor of locale still restores the process.
    if (!locale.SelectNonCLocale()) GTEST_SKIP() << "no locale with other date forms installed";
    EXPECT_EQ(Expand("[:date] [:time] [:date:%A %B]"), "01/15/98 13:05:09 Thursday January");
}

TEST_F(ExpandTextTest, ReadsTheClockAtEveryExpansion) {
    mStore.SetValue("stamp", "[:time]");
    EXPECT_EQ(Expand("[stamp]"), "13:05:09");
    // From 13:05:09, 61 seconds lead to 13:06:10, which changes both the minutes and the seconds.
    // The variable holds the reference and not a time, so each use asks the clock again.
    gNow += 61;
    EXPECT_EQ(Expand("[stamp]"), "13:06:10");
}

struct TempFolderCase {
    const char* tmpdir;  // null: unset
    const char* folder;
};

void PrintTo(const TempFolderCase& c, std::ostream* os) {
    *os << "TMPDIR " << (c.tmpdir != nullptr ? "'" + std::string(c.tmpdir) + "'" : "unset");
}

class TempFolderTest : public ExpandTextTest, public testing::WithParamInterface<TempFolderCase> {};

// A path without a final slash gets one, and one that has it, even "/" alone, gets no second. An
// empty TMPDIR counts as unset and gives "/tmp/".
TEST_P(TempFolderTest, EndsWithASlash) {
    ScopedEnv tmpdir("TMPDIR", GetParam().tmpdir);
    EXPECT_EQ(Expand("[:tempfolder]"), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Tmpdir, TempFolderTest,
                         testing::Values(TempFolderCase{nullptr, "/tmp/"},
                                         TempFolderCase{"", "/tmp/"},
                                         TempFolderCase{"/var/scratch", "/var/scratch/"},
                                         TempFolderCase{"/var/scratch/", "/var/scratch/"},
                                         TempFolderCase{"/", "/"}),
                         [](const auto& info) {
                             // Null has to be handled first, since it cannot be turned into a
                             // string.
                             return info.param.tmpdir == nullptr
                                        ? std::string("unset")
                                        : test::CaseName(info.param.tmpdir);
                         });

TEST_F(ExpandTextTest, CurrentFolderIsReadAfresh) {
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    EXPECT_EQ(Expand("[:currentfolder]"), saved);
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(Expand("[:currentfolder]"), "/");
    // The folder must be restored for later tests. The check just before it is an EXPECT, which
    // does not end the test, so this line is reached even if that check fails.
    ASSERT_EQ(chdir(saved), 0);
}

// Each value here looks like a reference or an escape and must come out letter for letter, unlike
// the value of a variable.
TEST_F(ExpandTextTest, BuiltInValuesAreNotExpandedAgain) {
    mVersion = "[name]";
    mTitle = "[[]";
    ScopedEnv tmpdir("TMPDIR", "/t/[name]");
    EXPECT_EQ(Expand("[:version] [:title] [:tempfolder]"), "[name] [[] /t/[name]/");
}

TEST_F(ExpandTextTest, VariableValuesAreExpandedAgain) {
    // "[[]" becomes "[" and "x]" follows as plain text. The "[x]" this produces is not scanned
    // again; otherwise it would vanish as an unknown variable.
    mStore.SetValue("escaped", "[[]x]");
    mStore.SetValue("builtin", "[:version]");
    EXPECT_EQ(Expand("[escaped] [builtin]"), "[x] Version 2.5");
}

TEST_F(ExpandTextTest, AnUnterminatedValueDoesNotReachIntoTheReferringText) {
    // The open bracket in the value must not pair with a closing one in the text that refers to
    // it, so each value is parsed on its own.
    mStore.SetValue("open", "50% [off");
    EXPECT_EQ(Expand("([open]) [name]"), "(50% [off) World");
}

TEST_F(ExpandTextTest, ASelfReferenceEnds) {
    // A variable met again while its own value is being expanded counts as empty, so the inner
    // reference leaves only "<>".
    mStore.SetValue("self", "<[self]>");
    EXPECT_EQ(Expand("[self]"), "<>");
}

TEST_F(ExpandTextTest, MutualRecursionEnds) {
    mStore.SetValue("a", "a[b]");
    mStore.SetValue("b", "b[a]");
    // "[a]" gives "a" and enters b, which gives "b" and refers to a again; a is still in progress
    // and adds nothing, so the result is "ab".
    EXPECT_EQ(Expand("[a]"), "ab");
    EXPECT_EQ(Expand("[b]"), "ba");
}

TEST_F(ExpandTextTest, AVariableMayBeUsedAgainAfterItsExpansionEnds) {
    mStore.SetValue("a", "[b]");
    mStore.SetValue("b", "[a]!");
    // Each "[a]" goes through b to an "[a]" in progress, which is empty, and leaves "!". The
    // second reference gives another, because a is no longer in progress once the first has ended.
    EXPECT_EQ(Expand("[a][a]"), "!!");
    mStore.SetValue("pair", "[name]-[name]");
    EXPECT_EQ(Expand("[pair]/[pair]"), "World-World/World-World");
}

TEST_F(ExpandTextTest, ALongChainOfVariablesExpandsFully) {
    // Each value refers to the next, so the references are nested 100,000 deep. An expansion that
    // used a stack frame for each level could overflow the stack.
    constexpr int kLength = 100'000;
    for (int i = 0; i < kLength; ++i) {
        mStore.SetValue("v" + std::to_string(i), "x[v" + std::to_string(i + 1) + "]");
    }
    mStore.SetValue("v" + std::to_string(kLength), "end");
    EXPECT_EQ(Expand("[v0]"), std::string(kLength, 'x') + "end");
}

TEST_F(ExpandTextTest, ExponentialExpansionIsBounded) {
    // Each level refers twice to the next, which would give 2 to the power of 40 letters without a
    // bound on the number of expansions.
    constexpr int kLevels = 40;
    for (int i = 0; i < kLevels; ++i) {
        const std::string next = "[l" + std::to_string(i + 1) + "]";
        mStore.SetValue("l" + std::to_string(i), next + next);
    }
    mStore.SetValue("l" + std::to_string(kLevels), "x");
    const std::string result = Expand("[l0]end");
    // Needed before the subtraction below, which would wrap around on a shorter result.
    ASSERT_GT(result.size(), 3u);
    // An expansion adds at most one letter, and the 3 are for "end", which must still be copied
    // after the bound is reached.
    EXPECT_LE(result.size(), kMaxVariableExpansions + 3);
    EXPECT_EQ(result.substr(result.size() - 3), "end");
    EXPECT_EQ(result.find_first_not_of('x'), result.size() - 3);
}

TEST_F(ExpandTextTest, TheResultIsCutAtTheLengthLimit) {
    mStore.SetValue("big", std::string(1u << 20, 'y'));
    std::string manyReferences;
    // The shift counts the whole blocks of 1 MiB in the limit, and the "<=" adds one reference
    // more, so the total is sure to exceed it.
    for (size_t i = 0; i <= kMaxExpandedLength >> 20; ++i) manyReferences += "[big]";
    const std::string result = Expand(manyReferences);
    EXPECT_EQ(result.size(), kMaxExpandedLength);
    EXPECT_EQ(result.find_first_not_of('y'), std::string::npos);

    // The limit holds for plain text and for a single oversized value too, not just for a sum of
    // many values.
    EXPECT_EQ(Expand(std::string(kMaxExpandedLength + 10, 'z')).size(), kMaxExpandedLength);
    mStore.SetValue("huge", std::string(kMaxExpandedLength + 10, 'h'));
    EXPECT_EQ(Expand("[huge]").size(), kMaxExpandedLength);
}

// ExpandTextInto may write into a variable's own value, also when the text
// refers to that variable, directly or through another one.
struct IntoCase {
    const char* name;
    const char* target;  // the variable whose value receives the expansion
    const char* text;
    const char* expanded;
};

// The target's old value must still be readable while the new one is formed: "[name][name]" into
// name gives "WorldWorld". The last row writes to a variable that does not exist beforehand, so
// its own reference adds nothing.
const IntoCase kIntoCases[] = {
    {"PlainText", "name", "plain", "plain"},
    {"EmptyText", "name", "", ""},
    {"OwnValue", "name", "[name]", "World"},
    {"OwnValueTwice", "name", "[name][name]", "WorldWorld"},
    {"OwnValueInside", "name", "<[name]>", "<World>"},
    {"OwnValueThroughAnother", "name", "[greeting]", "Hello World"},
    {"AnUnknownVariable", "name", "[missing]", ""},
    {"AnEmptyVariable", "name", "[empty]", ""},
    {"AnotherVariable", "greeting", "[name]", "World"},
    {"AValueWithReferences", "name", "[greeting]!", "Hello World!"},
    {"ABuiltIn", "name", "[:version]", "Version 2.5"},
    {"TheEscape", "name", "[[]", "["},
    {"ANewVariable", "fresh", "[fresh]<[name]>", "<World>"},
};

class ExpandIntoTest : public ExpandTextTest, public testing::WithParamInterface<IntoCase> {};

TEST_P(ExpandIntoTest, ReadsTheValuesBeforeItReplacesOne) {
    const IntoCase& c = GetParam();
    VariableRef target;
    // This reference leads into the store that the expansion reads from, so source and destination
    // can be the same string.
    std::string& value = target.Value(mStore, c.target);
    ExpandTextInto(c.text, ExpansionContext{mStore, mVersion, mTitle, &FakeClock}, value);
    // Reads back through the store by name, which shows that the write reached the variable and
    // not a copy.
    EXPECT_EQ(mStore.GetValue(c.target), c.expanded);
}

INSTANTIATE_TEST_SUITE_P(Targets, ExpandIntoTest, testing::ValuesIn(kIntoCases),
                         [](const testing::TestParamInfo<IntoCase>& info) {
                             return info.param.name;
                         });

TEST(ScriptExpandTextTest, UsesTheScriptsVariablesVersionAndTitle) {
    CScript script;
    script.SetTitle("Nightly.trn");
    script.Variables().SetValue("host", "alpha");
    EXPECT_EQ(script.ExpandText("[:version] of [:title] on [host]"),
              "Version 1.0 of Nightly.trn on alpha");
    // Changing the version after the first expansion shows that it is read at each call and not
    // kept from the start.
    script.Root().mVersion.Version = "Build 7";
    EXPECT_EQ(script.ExpandText("[:version]"), "Build 7");
}

}  // namespace
}  // namespace tarn
