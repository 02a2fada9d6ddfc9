// Name patterns of folder searches.
#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.h"

namespace tarn::platform {
namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" against \"" << c.name << '"';
}

class WildcardTest : public testing::TestWithParam<MatchCase> {};

TEST_P(WildcardTest, Matches) {
    EXPECT_EQ(MatchesWildcard(GetParam().pattern, GetParam().name), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardTest,
    testing::Values(
        // "*.*" is every name, with or without a dot, "." and ".." too.
        MatchCase{"*.*", "readme", true}, MatchCase{"*.*", "a.b.c", true},
        MatchCase{"*.*", ".", true}, MatchCase{"*.*", "..", true}, MatchCase{"*", "anything", true},
        MatchCase{"*", "", true},
        // '*' is any run, also an empty one, anywhere in the pattern.
        MatchCase{"*.txt", "notes.txt", true}, MatchCase{"*.txt", ".txt", true},
        MatchCase{"*.txt", "notes.txt.bak", false}, MatchCase{"a*b*c", "abc", true},
        MatchCase{"a*b*c", "aXXbYYc", true}, MatchCase{"a*b*c", "aXXbYY", false},
        MatchCase{"*a*a", "banana", true}, MatchCase{"**", "x", true},
        // '?' is exactly one character, a whole UTF-8 sequence.
        MatchCase{"?", "a", true}, MatchCase{"?", "", false}, MatchCase{"?", "ab", false},
        MatchCase{"file?.log", "file1.log", true}, MatchCase{"file?.log", "file.log", false},
        MatchCase{"caf?", "caf\xC3\xA9", true}, MatchCase{"??", "\xC3\xA9", false},
        MatchCase{"*?", "\xE2\x82\xAC", true},
        // Everything else stands for itself, case-sensitively.
        MatchCase{"Makefile", "Makefile", true}, MatchCase{"Makefile", "makefile", false},
        MatchCase{"*.TXT", "notes.txt", false}, MatchCase{"a.b", "aXb", false},
        MatchCase{"", "x", false}, MatchCase{"", "", true}),
    [](const auto& info) {
        return test::CaseName(info.param.pattern) + "_on_" + test::CaseName(info.param.name);
    });

}  // namespace
}  // namespace tarn::platform
