/*
 * Turns script trees into JSON and back, and checks that nothing is lost on the way and that
 * faulty JSON is refused with a message that says what is wrong and where. Trees are compared
 * through StoreScriptImage, so a lost property or a misplaced command shows up as differing bytes
 * without a list of fields to keep up. The layout of the export is checked separately, by parsing
 * it with ordered_json. Two tables drive the parameterised suites: one pairs the bytes of a text
 * with its JSON form, the other pairs a faulty document with part of the expected message.
 */
#include "formats/script_json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "commands/alert_cmd.h"
#include "commands/command_factory.h"
#include "commands/command_types.h"
#include "commands/comment_cmd.h"
#include "commands/exit_cmd.h"
#include "commands/if_cmd.h"
#include "model/command_factory.h"
#include "model/file_format.h"
#include "model/script_file.h"
#include "tree_checks.h"

namespace tarn {
namespace {

using model_test::AppendChild;
using model_test::WellFormed;
using Json = nlohmann::ordered_json;

// Texts that must come back byte for byte, valid UTF-8 or not.
const std::array<std::string, 7> kAwkwardTexts{
    "Grüße [name]",       std::string("nul\0inside", 10), "\xff\xfe not UTF-8",
    "line\r\nbreak\ttab", "\xed\xa0\x80 a surrogate",     "\"quoted\" \\ back",
    "\xf0\x9f\x98\x80",
};

// Gives every property of a record a value no new command has: words
// counting from the 32-bit extremes, texts from kAwkwardTexts.
class Scrambler : public PropertyVisitor {
  public:
    // The first two words get the lowest and the highest int32_t, later ones their index times -7:
    // the third is 2 * -7 = -14, the fourth -21. As the values differ from one another, an import
    // that swaps two words changes the stored bytes.
    void Word(const char*, int32_t& value) override {
        static constexpr std::array<int32_t, 2> kExtremes{std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()};
        value = mWords < kExtremes.size() ? kExtremes[mWords] : static_cast<int32_t>(mWords) * -7;
        ++mWords;
    }
    // Goes round the list of seven: the eighth text has index 7 % 7 = 0 and gets the first one
    // again. Texts seven apart are therefore equal, unlike words.
    void Text(const char*, std::string& value) override {
        value = kAwkwardTexts[mTexts++ % kAwkwardTexts.size()];
    }
    // Visits the nested record with this same object, so its fields take the next values in turn
    // instead of starting again from the extremes.
    void Record(const char*, PropertyRecord& value) override { value.VisitProperties(*this); }

  private:
    // Both counts run on over all records visited. One Scrambler must serve a whole script, else
    // each command would begin with the same values and a mix-up between commands could go unseen.
    size_t mWords = 0;
    size_t mTexts = 0;
};

// Every command type a script holds, each with scrambled properties; each
// container holds the commands after it, so the containers nest inside one
// another, and a last comment goes back to the top level.
std::unique_ptr<CRootCmd> MakeScrambledScript() {
    auto root = std::make_unique<CRootCmd>();
    Scrambler scrambler;
    // The root's own properties are the script's settings, so they are scrambled too and must
    // survive along with the commands.
    root->VisitProperties(scrambler);
    CBaseCmd* container = root.get();
    for (const CommandType& type : CommandTypes()) {
        // The types passed over here get no round trip from this script.
        if (!type.Insertable()) continue;
        std::unique_ptr<CBaseCmd> command = type.make();
        command->VisitProperties(scrambler);
        // The tree takes ownership in the move, and AppendChild hands back a plain pointer to the
        // command in its new place. Later commands go into it if it is a container, else beside
        // it.
        CBaseCmd* added = AppendChild(*container, std::move(command));
        if (added->mIsContainer != 0) container = added;
    }
    // Drops from the innermost container straight to level 1, so an import has to close all the
    // open containers at once to place this command.
    AppendChild(*root, model_test::Comment("back at the top"));
    return root;
}

// Both arguments are pasted in as raw JSON. `commands` is the inside of the list, with commas
// between its items, and empty text gives an empty list; `settings` is a whole value, so a test
// can pass "[]" to get one of the wrong kind.
std::string Document(const std::string& commands, const std::string& settings = "{}") {
    return R"({"format": "tarn-script", "version": 5, "settings": )" + settings +
           R"(, "commands": [)" + commands + "]}";
}

// Returns the message of a refused import. A text that imports gives "(no error)", which holds
// none of the messages the tests look for, so an unexpected success fails them. An exception of
// another type is not caught and fails the test by itself.
std::string ImportError(const std::string& json) {
    try {
        ImportScriptJson(json, CreateCommand);
    } catch (const ScriptJsonError& e) {
        return e.what();
    }
    return "(no error)";
}

// Equal stored bytes show that the import kept the content, and the second export shows that the
// JSON form is stable: exporting what was imported gives the same text. WellFormed checks the tree
// itself.
TEST(ScriptJsonTest, EveryCommandSurvivesTheRoundTripByteForByte) {
    const std::unique_ptr<CRootCmd> original = MakeScrambledScript();
    const std::string json = ExportScriptJson(*original);
    const std::unique_ptr<CRootCmd> imported = ImportScriptJson(json, CreateCommand);
    EXPECT_TRUE(WellFormed(*imported));
    EXPECT_EQ(StoreScriptImage(*imported), StoreScriptImage(*original));
    EXPECT_EQ(ExportScriptJson(*imported), json);
}

TEST(ScriptJsonTest, ExportListsCommandsAsAFlatOutline) {
    CRootCmd root;
    root.mProgress.Caption = "Working";
    CIfCmd* test = AppendChild(root, std::make_unique<CIfCmd>());
    test->mConditions[0].mExp1 = "[x]";
    AppendChild(*test, std::make_unique<CAlertCmd>());
    AppendChild(root, model_test::Comment("done"));

    const Json document = Json::parse(ExportScriptJson(root));
    EXPECT_EQ(document["format"], "tarn-script");
    EXPECT_EQ(document["version"], 5);
    EXPECT_EQ(document["settings"].size(), 12u);
    EXPECT_EQ(document["settings"]["mProgress.Caption"], "Working");
    // ordered_json keeps keys in the order of the text, so begin() is the setting that was written
    // first.
    EXPECT_EQ(document["settings"].begin().key(), "mProgress.AutoStatus");
    const Json& commands = document["commands"];
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0]["level"], 1);
    EXPECT_EQ(commands[0]["type"], "If");
    // Objects of ordered_json compare as sequences, so this also pins the order in which a
    // condition's four fields are written.
    EXPECT_EQ(commands[0]["properties"]["Condition"],
              Json::parse(R"({"Condition": 0, "Interp": 0, "Exp1": "[x]", "Exp2": ""})"));
    // The Alert is the If's child, yet it stands in the same list. Only its level of 2 says that
    // it belongs inside, and the next command's level of 1 closes the If again.
    EXPECT_EQ(commands[1]["level"], 2);
    EXPECT_EQ(commands[1]["type"], "Alert");
    EXPECT_EQ(commands[2]["level"], 1);
    EXPECT_EQ(commands[2]["properties"], Json::parse(R"({"Comment": "done"})"));
}

// Neither command has a "properties" key at all. The expected tree takes its Alert from the
// constructor and its Exit from the factory, so the import must agree with both.
TEST(ScriptJsonTest, LeftOutPropertiesKeepTheDefaultsOfANewCommand) {
    const std::unique_ptr<CRootCmd> imported = ImportScriptJson(
        Document(R"({"level": 1, "type": "Alert"}, {"level": 1, "type": "Exit"})"), CreateCommand);
    CRootCmd expected;
    AppendChild(expected, std::make_unique<CAlertCmd>());
    AppendChild(expected, CreateCommand("Exit"));
    EXPECT_EQ(StoreScriptImage(*imported), StoreScriptImage(expected));
}

// The file holds an Exit's Failed only when it is set; the JSON form always
// lists it, and either way the round trip keeps the bytes.
TEST(ScriptJsonTest, ExitListsFailedWhichTheFileHoldsOnlyWhenSet) {
    for (const int32_t failed : {0, 1}) {
        CRootCmd root;
        AppendChild(root, std::make_unique<CExitCmd>())->mFailed = failed;
        const std::string json = ExportScriptJson(root);
        // A braced list of one pair that starts with a string becomes an object, here {"Failed":
        // 0} and then {"Failed": 1}.
        EXPECT_EQ(Json::parse(json)["commands"][0]["properties"], Json({{"Failed", failed}}));
        EXPECT_EQ(StoreScriptImage(*ImportScriptJson(json, CreateCommand)), StoreScriptImage(root));
    }
}

// With both "settings" and "commands" left out, the import must equal a new root: the two keys are
// optional, while "format" and "version" are not.
TEST(ScriptJsonTest, AnEmptyDocumentIsAnEmptyScript) {
    CRootCmd expected;
    EXPECT_EQ(StoreScriptImage(
                  *ImportScriptJson(R"({"format": "tarn-script", "version": 5})", CreateCommand)),
              StoreScriptImage(expected));
}

TEST(ScriptJsonTest, HexTextsAcceptBothCasesAndAnyBytes) {
    const std::unique_ptr<CRootCmd> imported = ImportScriptJson(
        Document(
            R"({"level": 1, "type": "Comment", "properties": {"Comment": {"hex": "41fFaB"}}})"),
        CreateCommand);
    // The pairs 41, fF and aB give the bytes 0x41, 0xff and 0xab. Two of the pairs mix the cases
    // within one byte.
    EXPECT_EQ(static_cast<CCommentCmd*>(imported->mChild)->mComment, "A\xff\xab");
}

// One text, given as the bytes a command holds and as the JSON that must stand for them.
struct TextCase {
    const char* name;
    std::string bytes;
    const char* json;  // the value export writes
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The first four are valid UTF-8 and stay strings, even with a NUL or control characters inside.
// The other six are not and take the hex form, one for each way of being invalid: in "caf\xe9" the
// last byte opens a three-byte sequence that does not follow, so the whole text is written as 63
// 61 66 e9.
const TextCase kTextCases[] = {
    {"ascii", "plain", R"("plain")"},
    {"two_byte", "\xc3\xa9t\xc3\xa9", R"("été")"},
    {"four_byte", "\xf0\x9f\x98\x80", R"("😀")"},
    {"nul_and_controls", std::string("a\0b\r\n", 5), R"("a\u0000b\r\n")"},
    {"latin1", "caf\xe9", R"({"hex": "636166e9"})"},
    {"overlong_slash", "\xc0\xaf", R"({"hex": "c0af"})"},
    {"surrogate", "\xed\xa0\x80", R"({"hex": "eda080"})"},
    {"above_unicode", "\xf4\x90\x80\x80", R"({"hex": "f4908080"})"},
    {"cut_short", "\xe2\x82", R"({"hex": "e282"})"},
    {"lone_continuation", "\x80", R"({"hex": "80"})"},
};

// Instantiated tests run under Texts/TextFormTest, so the plain TEST further down can use the same
// suite name without a clash of fixtures.
class TextFormTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextFormTest, ExportChoosesTheFormAndImportRestoresTheBytes) {
    const TextCase& c = GetParam();
    CRootCmd root;
    auto comment = std::make_unique<CCommentCmd>();
    comment->mComment = c.bytes;
    AppendChild(root, std::move(comment));

    const std::string json = ExportScriptJson(root);
    // Both sides are parsed before they are compared, so it does not matter how the export spells
    // an escape, only which value it stands for.
    EXPECT_EQ(Json::parse(json)["commands"][0]["properties"]["Comment"], Json::parse(c.json));
    const std::unique_ptr<CRootCmd> imported = ImportScriptJson(json, CreateCommand);
    EXPECT_EQ(static_cast<CCommentCmd*>(imported->mChild)->mComment, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextFormTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A byte above 0x7f at each place of texts of each length to past two
// eight-byte words: alone it asks for the hex form, in a whole sequence the
// text stands as it is.
TEST(TextFormTest, SeesAByteAboveAsciiAtEachPlace) {
    // The return type is a plain value, so the property is copied out before the parsed document
    // it belongs to is destroyed.
    const auto exported = [](const std::string& text) {
        CRootCmd root;
        auto comment = std::make_unique<CCommentCmd>();
        comment->mComment = text;
        AppendChild(root, std::move(comment));
        return Json::parse(ExportScriptJson(root))["commands"][0]["properties"]["Comment"];
    };
    // Lengths of 1 to 17 cover texts shorter than a word, exactly one or two words, and those with
    // bytes left over.
    for (size_t size = 1; size <= 17; ++size) {
        EXPECT_TRUE(exported(std::string(size, 'a')).is_string()) << size;
        for (size_t place = 0; place < size; ++place) {
            std::string text(size, 'a');
            // 0xff occurs nowhere in valid UTF-8, so this one byte must turn the whole text to hex
            // wherever it stands.
            text[place] = '\xff';
            EXPECT_TRUE(exported(text).is_object()) << size << " bytes, at " << place;
            // The two-byte sequence needs a place after this one, so the last place is tried with
            // the lone byte only.
            if (place + 1 == size) continue;
            // Overwrites the 0xff and the letter after it, which keeps the length. With 9 bytes
            // and place 7 the sequence lies across the end of the first eight-byte word.
            text.replace(place, 2, "\xc3\xa9");
            EXPECT_EQ(exported(text), text) << size << " bytes, at " << place;
        }
    }
}

struct ErrorCase {
    const char* name;
    std::string json;
    const char* message;  // part of the error's text
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Commands are counted from 1 in the messages. A level may be at most one more than that of the
// command before, or 1 for the first: after levels 1 and 2, a 4 is refused with "at most 3". A
// level within that limit can still fail, with a message of its own, when the command before
// cannot hold others. Integers too large even for 64 signed bits must be reported as out of range,
// not as the wrong type.
const ErrorCase kErrorCases[] = {
    {"not_json", "{\"format\": ", "not valid JSON"},
    {"invalid_utf8_in_json", "{\"format\": \"\xff\"}", "not valid JSON"},
    {"number_beyond_double", R"({"format": "tarn-script", "version": 1e400})", "not valid JSON"},
    {"not_an_object", "[]", "the document must be a JSON object"},
    {"wrong_format", R"({"format": "tarn", "version": 5})", R"("format" must be "tarn-script")"},
    {"no_format", R"({"version": 5})", R"("format" must be "tarn-script")"},
    {"wrong_version", R"({"format": "tarn-script", "version": 4})", R"("version" must be 5)"},
    {"version_as_text", R"({"format": "tarn-script", "version": "5"})", R"("version" must be 5)"},
    {"unknown_document_key", R"({"format": "tarn-script", "version": 5, "author": "me"})",
     R"(the document: unknown key "author")"},
    {"settings_not_object", Document("", "[]"), R"("settings" must be an object)"},
    {"unknown_setting", Document("", R"({"mProgress.caption": "x"})"),
     R"(settings: unknown property "mProgress.caption")"},
    {"setting_of_wrong_type", Document("", R"({"mProgress.Caption": 3})"),
     R"(settings: property "mProgress.Caption" must be a string or {"hex")"},
    {"commands_not_list", R"({"format": "tarn-script", "version": 5, "commands": {}})",
     R"("commands" must be a list)"},
    {"command_not_object", Document(R"({"level": 1, "type": "Exit"}, 7)"),
     "command 2 must be an object"},
    {"no_type", Document(R"({"level": 1})"), R"(command 1: "type" must be a string)"},
    {"unknown_type", Document(R"({"level": 1, "type": "Exit"}, {"level": 1, "type": "alert"})"),
     R"(command 2: unknown command type "alert")"},
    {"unknown_command_key", Document(R"({"level": 1, "type": "Exit", "label": "Exit"})"),
     R"(command 1 ("Exit"): unknown key "label")"},
    {"unknown_property", Document(R"({"level": 1, "type": "Exit"}, {"level": 1, "type": "Alert",
                  "properties": {"Titel": "x"}})"),
     R"(command 2 ("Alert"): unknown property "Titel")"},
    {"legacy_name_is_not_a_property",
     Document(R"({"level": 1, "type": "Alert", "properties": {"ShowCancel": 1}})"),
     R"(command 1 ("Alert"): unknown property "ShowCancel")"},
    {"properties_not_object", Document(R"({"level": 1, "type": "Exit", "properties": []})"),
     R"(command 1 ("Exit"): "properties" must be an object)"},
    {"word_as_text", Document(R"({"level": 1, "type": "Alert", "properties": {"Type": "1"}})"),
     R"(command 1 ("Alert"): property "Type" must be an integer)"},
    {"word_as_fraction", Document(R"({"level": 1, "type": "Alert", "properties": {"Type": 1.5}})"),
     R"(property "Type" must be an integer)"},
    {"word_as_bool", Document(R"({"level": 1, "type": "Alert", "properties": {"Type": true}})"),
     R"(property "Type" must be an integer)"},
    {"word_above_int32",
     Document(R"({"level": 1, "type": "Alert", "properties": {"Type": 2147483648}})"),
     R"(property "Type" is outside the 32-bit range)"},
    {"word_below_int32",
     Document(R"({"level": 1, "type": "Alert", "properties": {"Type": -2147483649}})"),
     R"(property "Type" is outside the 32-bit range)"},
    {"word_above_int64",
     Document(R"({"level": 1, "type": "Alert", "properties": {"Type": 18446744073709551615}})"),
     R"(property "Type" is outside the 32-bit range)"},
    {"text_as_number", Document(R"({"level": 1, "type": "Alert", "properties": {"Message": 12}})"),
     R"(command 1 ("Alert"): property "Message" must be a string or {"hex")"},
    {"hex_with_other_key",
     Document(R"({"level": 1, "type": "Alert", "properties": {"Message": {"hex": "41", "x": 1}}})"),
     R"(property "Message" must be a string or {"hex")"},
    {"hex_odd_length",
     Document(R"({"level": 1, "type": "Alert", "properties": {"Message": {"hex": "414"}}})"),
     R"(property "Message" has a "hex" that is not an even number of hexadecimal digits)"},
    {"hex_not_digits",
     Document(R"({"level": 1, "type": "Alert", "properties": {"Message": {"hex": "4g"}}})"),
     R"(property "Message" has a "hex")"},
    {"condition_not_object",
     Document(R"({"level": 1, "type": "If", "properties": {"Condition2": "[x]"}})"),
     R"(command 1 ("If"): property "Condition2" must be an object)"},
    {"condition_unknown_key",
     Document(R"({"level": 1, "type": "While", "properties": {"Condition": {"Exp3": ""}}})"),
     R"(command 1 ("While"): property "Condition": unknown property "Exp3")"},
    {"condition_word_wrong",
     Document(R"({"level": 1, "type": "If", "properties": {"Condition": {"Interp": "1"}}})"),
     R"(property "Condition": property "Interp" must be an integer)"},
    {"no_level", Document(R"({"type": "Exit"})"),
     R"(command 1 ("Exit"): "level" must be an integer of 1 or more)"},
    {"level_zero", Document(R"({"level": 0, "type": "Exit"})"), R"("level" must be an integer)"},
    {"level_negative", Document(R"({"level": -1, "type": "Exit"})"), R"("level" must be)"},
    {"level_as_text", Document(R"({"level": "1", "type": "Exit"})"), R"("level" must be)"},
    {"first_command_too_deep", Document(R"({"level": 2, "type": "Exit"})"),
     R"(command 1 ("Exit"): level 2 is too deep here (at most 1))"},
    {"level_skipped", Document(R"({"level": 1, "type": "If"}, {"level": 2, "type": "If"},
                  {"level": 4, "type": "Exit"})"),
     R"(command 3 ("Exit"): level 4 is too deep here (at most 3))"},
    {"inside_a_leaf", Document(R"({"level": 1, "type": "Assign"}, {"level": 2, "type": "Exit"})"),
     R"(command 2 ("Exit"): level 2 puts it inside "Assign", which cannot hold commands)"},
    {"beside_a_root_command",
     Document(R"({"level": 1, "type": "Root"}, {"level": 1, "type": "Exit"})"),
     R"(command 2 ("Exit"): "Root" cannot be followed by a command at its level)"},
    {"level_beyond_the_limit", Document(R"({"level": 10001, "type": "Exit"})"),
     R"(command 1 ("Exit"): "level" is deeper than the 10000 levels a script may nest)"},
    {"nesting_deeper_than_a_script", std::string(30000, '[') + std::string(30000, ']'),
     "the JSON nests deeper than a script's 6 levels"},
    {"a_hex_text_one_level_too_deep",
     Document(
         R"({"level": 1, "type": "If", "properties": {"Condition": {"Exp1": {"hex": [{}]}}}})"),
     "the JSON nests deeper than a script's 6 levels"},
    {"duplicate_document_key", R"({"format": "tarn-script", "version": 5, "version": 5})",
     R"(the key "version" appears twice in one object)"},
    {"duplicate_property",
     Document(R"({"level": 1, "type": "Alert", "properties": {"Title": "a", "Title": "b"}})"),
     R"(the key "Title" appears twice in one object)"},
    // Past sixteen keys an object's keys are looked up in a set.
    {"duplicate_key_after_many",
     Document(R"({"level": 1, "type": "Alert", "properties": {"a": 0, "bb": 0, "ccc": 0,
                  "dddd": 0, "eeeee": 0, "ffffffff": 0, "ggggggggg": 0, "hhhhhhhhhhhhhhhh": 0,
                  "iiiiiiiiiiiiiiiii": 0, "j": 0, "k": 0, "l": 0, "m": 0, "n": 0, "o": 0,
                  "p": 0, "q": 0, "r": 0, "ggggggggg": 1}})"),
     R"(the key "ggggggggg" appears twice in one object)"},
};

class ImportErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ImportErrorTest, NamesWhatIsWrongAndWhere) {
    const ErrorCase& c = GetParam();
    const std::string message = ImportError(c.json);
    // Looks for a part only, so a case can leave out the prefix that names the command or the end
    // of a long message.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Errors, ImportErrorTest, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A hex text inside a condition is as deep as a script's form goes.
TEST(ScriptJsonTest, TheDeepestFormIsAccepted) {
    // The six levels are the document, the list of commands, the command, its properties, the
    // condition and the hex object.
    const std::string json = Document(
        R"({"level": 1, "type": "If", "properties": {"Condition": {"Exp1": {"hex": "41"}}}})");
    EXPECT_EQ(ImportError(json), "(no error)");
}

// An outline of Ifs, each inside the one before.
std::string NestedIfs(size_t depth) {
    // A depth of 2 gives an If at level 1 and an If at level 2, side by side in the list. The JSON
    // stays flat however deep the script is, so these texts meet the limit on script levels and
    // not the one on JSON nesting.
    std::string commands;
    for (size_t level = 1; level <= depth; ++level) {
        if (level > 1) commands += ',';
        commands += R"({"level": )" + std::to_string(level) + R"(, "type": "If"})";
    }
    return Document(commands);
}

TEST(ScriptJsonTest, TheDeepestNestingALoaderAcceptsRoundTrips) {
    const std::unique_ptr<CRootCmd> imported =
        ImportScriptJson(NestedIfs(format::kMaxNestingDepth), CreateCommand);
    const std::string json = ExportScriptJson(*imported);
    EXPECT_EQ(StoreScriptImage(*ImportScriptJson(json, CreateCommand)),
              StoreScriptImage(*imported));

    // Counted apart from the comparison above, which would also hold if both imports had lost the
    // same levels. Each If has a single child, so following mChild alone passes through them all.
    size_t depth = 0;
    for (const CBaseCmd* node = imported->mChild; node != nullptr; node = node->mChild) ++depth;
    EXPECT_EQ(depth, format::kMaxNestingDepth);
}

TEST(ScriptJsonTest, OneLevelDeeperIsRefused) {
    // In this outline a command's number equals its level, so an error at command 10001 shows that
    // the 10000 before it were accepted.
    EXPECT_NE(ImportError(NestedIfs(format::kMaxNestingDepth + 1)).find("command 10001"),
              std::string::npos);
}

}  // namespace
}  // namespace tarn
