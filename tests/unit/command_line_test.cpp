// Splitting a command line into words by shell quoting, with nothing
// expanded.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/last_error.h"

namespace tarn {
namespace {

using Words = std::vector<std::string>;

// One row of the splitting table: `words` must come out in exactly this order and number. `name`
// becomes part of the test's name, so it must be unique and hold letters, digits or underscores
// only.
struct SplitCase {
    const char* name;
    std::string line;
    Words words;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// Quotes group text but do not separate words: a'b c'"d e"f has no blank outside its quotes, so a,
// b c, d e and f join into the one word "ab cd ef".
const SplitCase kSplitCases[] = {
    {"Empty", "", {}},
    {"OnlyBlanks", " \t\n ", {}},
    {"BlanksTabsAndLineBreaksSeparate", "  a\tb\nc   d ", {"a", "b", "c", "d"}},
    {"SingleQuotesKeepEverything", R"('a "b" \c $d')", {R"(a "b" \c $d)"}},
    {"DoubleQuotesKeepBlanks", R"("a  b" c)", {"a  b", "c"}},
    {"DoubleQuoteEscapes", R"("\$ \` \" \\")", {R"($ ` " \)"}},
    {"OtherBackslashesStayInDoubleQuotes", R"("\a\n\'")", {R"(\a\n\')"}},
    {"BackslashOutsideQuotes", R"(a\ b \"c\" \\ \')", {"a b", R"("c")", R"(\)", "'"}},
    {"QuotedPartsJoin", R"(a'b c'"d e"f)", {"ab cd ef"}},
    {"EmptyDoubleQuotesAreAWord", R"(a "" b)", {"a", "", "b"}},
    {"EmptySingleQuotesAreAWord", "''", {""}},
    {"QuotesClosedAroundAnEscapedQuoteJoin",
     R"(ls 'it'\''s a '\''name'\''')",
     {"ls", "it's a 'name'"}},
    {"LineContinuationOutsideQuotes", "a\\\nb c \\\n d", {"ab", "c", "d"}},
    {"LineContinuationInDoubleQuotes", "\"a\\\nb\"", {"ab"}},
    {"LineBreakInsideQuotesStays", "'a\nb' \"c\nd\"", {"a\nb", "c\nd"}},
    {"NothingIsExpanded",
     "$HOME ~ * ~/x $(id) `id` ${A}",
     {"$HOME", "~", "*", "~/x", "$(id)", "`id`", "${A}"}},
    {"OperatorsArePlainText", "a|b ; c&& d>e <f", {"a|b", ";", "c&&", "d>e", "<f"}},
    {"HashStartsNoComment", "echo #not a comment", {"echo", "#not", "a", "comment"}},
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesTheWords) {
    // Starting with a word in the list shows that the split replaces the caller's words; one that
    // only appended would fail even for the empty line.
    Words words{"left over"};
    ASSERT_TRUE(platform::SplitCommandLine(GetParam().line, words));
    EXPECT_EQ(words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitCommandLineTest, testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnbalancedCase {
    const char* name;
    std::string line;
};

void PrintTo(const UnbalancedCase& c, std::ostream* os) { *os << c.name; }

// Each line ends inside a quote or an escape. In echo '"' " the first double quote is plain text
// within single quotes, so the last one opens a string that nothing closes.
const UnbalancedCase kUnbalancedCases[] = {
    {"OpenSingleQuote", "echo 'abc"},
    {"OpenDoubleQuote", "echo \"abc"},
    {"EscapedClosingDoubleQuote", R"(echo "abc\")"},
    {"DoubleQuoteInsideSingleQuotes", R"(echo '"' ")"},
    {"TrailingBackslash", "echo abc\\"},
};

class UnbalancedCommandLineTest : public testing::TestWithParam<UnbalancedCase> {};

TEST_P(UnbalancedCommandLineTest, FailsWithInvalidArgument) {
    // Cleared first, so that the EINVAL seen below can only come from this call.
    platform::SetLastError(0);
    Words words{"left over"};
    EXPECT_FALSE(platform::SplitCommandLine(GetParam().line, words));
    // Neither the old content nor the words read before the failure, such as echo, may stay.
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(platform::LastError(), EINVAL);
}

INSTANTIATE_TEST_SUITE_P(Lines, UnbalancedCommandLineTest, testing::ValuesIn(kUnbalancedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn
