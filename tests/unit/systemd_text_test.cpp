/*
 * Checks the helpers that write and read text for systemd units. Words are quoted, joined into a
 * line and split again, and hand-written lines go through the splitter alone. The remaining tests
 * compare environment and path values with their exact escaped form, and sort texts by valid UTF-8
 * and by control characters. The tables drive parameterized tests, one per row, and no state is
 * shared between them.
 */
#include "schedule/systemd_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarn::schedule {
namespace {

struct WordCase {
    const char* name;
    std::string word;
};

// Words that systemd would change if they were written as they are.
const WordCase kWords[] = {
    {"blanks", "/srv/night job/a  b.trn"},
    {"double_quote", "say \"hi\""},
    {"single_quote", "it's"},
    {"percent", "100% %n %%"},
    {"dollar", "$HOME ${USER} $$"},
    {"backslash", "C:\\temp\\ and \\\\ and \\n"},
    {"trailing_backslash", "end\\"},
    {"utf8", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},
    {"option_like", "-D"},
    {"semicolon", ";"},
    {"empty", ""},
};

class ExecWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(ExecWordTest, SplitsBackIntoTheSameWordAmongOthers) {
    const std::string& word = GetParam().word;
    // The word stands between two others so that damage to its neighbours shows too: an unclosed
    // quote would swallow "last", and an empty word written without quotes would vanish and leave
    // two words instead of three.
    const std::string line = QuoteExecWord("/usr/bin/tarn-cli") + " " + QuoteExecWord(word) + " " +
                             QuoteExecWord("last");
    const auto words = SplitExecLine(line);
    ASSERT_TRUE(words.has_value()) << line;
    EXPECT_EQ(*words, (std::vector<std::string>{"/usr/bin/tarn-cli", word, "last"})) << line;
}

INSTANTIATE_TEST_SUITE_P(Words, ExecWordTest, ::testing::ValuesIn(kWords),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    const char* line;
    // No value means that the splitter must refuse the whole line, which differs from a list
    // holding an empty word, as in the empty_quotes row.
    std::optional<std::vector<std::string>> words;
};

// Lines as a person writes them in a unit, so the splitter is checked
// against the rules and not only against the quoting above.
const LineCase kLines[] = {
    {"plain", "/bin/echo a  b", {{"/bin/echo", "a", "b"}}},
    {"tabs_and_ends", "\t/bin/echo\ta ", {{"/bin/echo", "a"}}},
    {"double_quotes", "/bin/echo \"a b\" c", {{"/bin/echo", "a b", "c"}}},
    {"single_quotes", "/bin/echo 'a \"b\"'", {{"/bin/echo", "a \"b\""}}},
    {"quotes_join", "/bin/echo a\"b c\"d", {{"/bin/echo", "ab cd"}}},
    {"c_escapes", "/bin/echo \"a\\tb\" \\x41", {{"/bin/echo", "a\tb", "A"}}},
    {"doubled_percent_and_dollar", "/bin/echo 100%% $$HOME", {{"/bin/echo", "100%", "$HOME"}}},
    {"empty_quotes", "/bin/echo \"\"", {{"/bin/echo", ""}}},
    {"open_double_quote", "/bin/echo \"a b", std::nullopt},
    {"open_single_quote", "/bin/echo 'a", std::nullopt},
    {"bad_escape", "/bin/echo \\q", std::nullopt},
    {"short_hex_escape", "/bin/echo \\x4", std::nullopt},
    {"specifier", "/bin/echo %n", std::nullopt},
    {"variable", "/bin/echo $HOME", std::nullopt},
    {"braced_variable", "/bin/echo \"${HOME}\"", std::nullopt},
    {"lone_percent_at_the_end", "/bin/echo 100%", std::nullopt},
};

class ExecLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ExecLineTest, SplitsAsSystemdDoes) {
    EXPECT_EQ(SplitExecLine(GetParam().line), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Lines, ExecLineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemdText, EnvironmentQuotesButKeepsDollars) {
    EXPECT_EQ(QuoteEnvironment("TARN_REGISTRY_DIR", "/a b/\"x\"\\100%$HOME"),
              "\"TARN_REGISTRY_DIR=/a b/\\\"x\\\"\\\\100%%$HOME\"");
}

TEST(SystemdText, SpecifiersAreTheOnlyEscapesOfAPathValue) {
    // Only % changes, to %%. Quotes, backslashes and $ pass through, so this result cannot stand
    // in for a quoted word.
    EXPECT_EQ(EscapeSpecifiers("/srv/100% \"q\" \\ $x"), "/srv/100%% \"q\" \\ $x");
}

struct Utf8Case {
    const char* name;
    std::string text;
    bool valid;
};

// The invalid rows include sequences whose lead and continuation bytes look right but whose value
// is not allowed. C0 AF would give 0x2F, a slash that needs only one byte, and F4 90 80 80 would
// give 0x110000, one past the last code point.
const Utf8Case kUtf8[] = {
    {"ascii", "/srv/a.trn", true},
    {"two_bytes", "caf\xc3\xa9", true},
    {"four_bytes", "\xf0\x9f\x98\x80", true},
    {"latin1", "caf\xe9.trn", false},
    {"cut_sequence", "\xe2\x82", false},
    {"overlong_slash", "\xc0\xaf", false},
    {"overlong_three", "\xe0\x80\xaf", false},
    {"surrogate", "\xed\xa0\x80", false},
    {"beyond_unicode", "\xf4\x90\x80\x80", false},
    {"stray_continuation", "a\x80", false},
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, TellsValidFromInvalid) { EXPECT_EQ(IsUtf8(GetParam().text), GetParam().valid); }

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test, ::testing::ValuesIn(kUtf8),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemdText, ControlCharactersAreFound) {
    EXPECT_TRUE(HasControlCharacter("a\nb"));
    // 0x7F counts as a control character although it lies above the printable range.
    EXPECT_TRUE(HasControlCharacter("a\x7f"));
    // Bytes from 0x80 up must not count. They are negative where char is signed, so a plain
    // comparison with 0x20 would wrongly catch them.
    EXPECT_FALSE(HasControlCharacter("a b\xc3\xa9"));
}

}  // namespace
}  // namespace tarn::schedule
