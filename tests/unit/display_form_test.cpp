/*
 * Checks the form in which a value is shown to the user: empty text gets a placeholder, and text
 * with a blank at either end is put in quotes so that the blank can be seen.
 */
#include "runtime/display_form.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.h"

namespace tarn {
namespace {

struct DisplayCase {
    const char* text;
    const char* shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << '\'' << c.text << '\''; }

// Quotes already in the text are neither escaped nor doubled, and inner blanks alone add none.
const DisplayCase kDisplayCases[] = {
    {"", "<<blank>>"},
    {"plain", "plain"},
    {" leading", "\" leading\""},
    {"trailing ", "\"trailing \""},
    {" both ", "\" both \""},
    {" ", "\" \""},
    {"inner blank", "inner blank"},
    {"\"quoted\"", "\"quoted\""},
};

class DisplayFormTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFormTest, QuotesOnlyBlankEdges) {
    EXPECT_EQ(DisplayForm(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, DisplayFormTest, testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return test::CaseName(info.param.text); });

}  // namespace
}  // namespace tarn
