// The importer reads a text without the blanks between its tokens: blanks
// must never join two tokens, vanish inside a string or move a place that
// a message gives.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "commands/command_factory.h"
#include "commands/comment_cmd.h"
#include "formats/script_json.h"

namespace tarn {
namespace {

// `value` goes in as raw JSON, so a string must bring its own quotes and a case can plant a
// malformed token such as `1 2` where a value belongs.
std::string WithComment(const std::string& value) {
    return "{\"format\": \"tarn-script\", \"version\": 5, \"commands\": [{\"level\": 1, \"type\": "
           "\"Comment\", \"properties\": {\"Comment\": " +
           value + "}}]}";
}

struct BlankCase {
    const char* name;
    std::string json;
    const char* outcome;  // part of the error's text, or the Comment imported
};

void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

// Success and failure both come back as text, so one substring check serves every row. The cast
// relies on the first command being a Comment, which holds for the texts here that import.
std::string Outcome(const std::string& json) {
    try {
        const std::unique_ptr<CRootCmd> root = ImportScriptJson(json, CreateCommand);
        return static_cast<CCommentCmd*>(root->mChild)->mComment;
    } catch (const ScriptJsonError& e) {
        return e.what();
    }
}

const BlankCase kBlankCases[] = {
    {"blanks_inside_a_string_stay", WithComment("\"a  \\\" \\\\  b \""), "a  \" \\  b "},
    {"blanks_everywhere_else_go",
     " \r\n\t{ \"format\" :\n\"tarn-script\" , \"version\"\t:5,\"commands\":[ {\"level\" : 1 ,"
     "\"type\":\"Comment\" , \"properties\" : { \"Comment\" : \"x\" } } ] }\n ",
     "x"},
    {"two_numbers_stay_apart", WithComment("1 2"), "not valid JSON"},
    {"a_split_word_stays_split", WithComment("tr ue"), "not valid JSON"},
    {"a_sign_stays_apart_from_its_digits", WithComment("- 1"), "not valid JSON"},
    {"a_raw_tab_in_a_string_is_refused", WithComment("\"a\tb\""), "not valid JSON"},
    {"a_place_counts_the_blanks", "{\n\n   x", "line 3, column 4"},
    {"a_byte_order_mark_after_a_blank_is_refused", " \xef\xbb\xbf" + WithComment("\"x\""),
     "not valid JSON"},
    {"a_byte_order_mark_first_is_skipped", "\xef\xbb\xbf  " + WithComment("\"x\""), "x"},
};

class ScriptJsonBlanksTest : public testing::TestWithParam<BlankCase> {};

TEST_P(ScriptJsonBlanksTest, ReadAsTheTextItselfReads) {
    const BlankCase& c = GetParam();
    // Taken once and kept, so that a failed check can print the whole message or comment beside
    // the part it looked for.
    const std::string outcome = Outcome(c.json);
    EXPECT_NE(outcome.find(c.outcome), std::string::npos) << outcome;
}

INSTANTIATE_TEST_SUITE_P(Texts, ScriptJsonBlanksTest, testing::ValuesIn(kBlankCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn
