// The quick reader of the JSON form against the full one: wherever the
// quick one reads a text through, both must make the same script or raise
// the same message; wherever it is not sure, it must leave the text to the
// full one, which then reads it as if the quick one had never tried.
#include "formats/script_json_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "commands/command_factory.h"
#include "formats/script_json.h"
#include "model/script_file.h"
#include "support/file_bytes.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

using Reader = std::unique_ptr<CRootCmd> (*)(std::string_view, CommandFactory);

// "left" when the reader gave the text up, else the stored bytes of the
// script or the message.
std::string Outcome(Reader reader, const std::string& json) {
    try {
        const std::unique_ptr<CRootCmd> root = reader(json, CreateCommand);
        if (root == nullptr) return "left";
        return "script " + StoreScriptImage(*root);
    } catch (const ScriptJsonError& e) {
        return std::string("error ") + e.what();
    }
}

std::string Document(const std::string& commands, const std::string& more = "") {
    return "{\"format\": \"tarn-script\", \"version\": 5," + more + " \"commands\": [" + commands +
           "]}";
}

std::string Comment(const std::string& value, int level = 1) {
    return "{\"level\": " + std::to_string(level) +
           ", \"type\": \"Comment\", \"properties\": {\"Comment\": " + value + "}}";
}

std::string WithComment(const std::string& value) { return Document(Comment(value)); }

// The quick reader over `text` handed on in pieces of at most `piece` bytes,
// the last `broken` ones (if any) a fault of reading instead.
std::unique_ptr<CRootCmd> ImportInPieces(std::string_view text, size_t piece, size_t broken = 0) {
    size_t at = 0;
    const TextPieces pieces = [&](char* to, size_t room) -> ptrdiff_t {
        if (broken != 0 && at + broken >= text.size()) return -1;
        const size_t count = std::min({room, piece, text.size() - at});
        std::copy_n(text.data() + at, count, to);
        at += count;
        return static_cast<ptrdiff_t>(count);
    };
    return ImportPlainScriptJson(pieces, CreateCommand);
}

template <size_t kPiece>
std::unique_ptr<CRootCmd> ImportInPiecesOf(std::string_view text, CommandFactory) {
    return ImportInPieces(text, kPiece);
}

// The sizes of piece a text in pieces is read in, from a byte at a time to
// more than the reader's window at once.
const Reader kPieceReaders[] = {ImportInPiecesOf<1>, ImportInPiecesOf<7>, ImportInPiecesOf<4096>,
                                ImportInPiecesOf<size_t{1} << 20>};

struct ReadCase {
    const char* name;
    std::string json;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Texts the quick reader reads through, scripts and faults of a script.
const ReadCase kQuickCases[] = {
    {"escapes", WithComment(R"("q\" b\\ s\/ \b\f\n\r\t end")")},
    {"two_byte_utf8", WithComment("\"caf\xc3\xa9 \xc2\x80 \xdf\xbf\"")},
    {"three_byte_utf8", WithComment("\"\xe0\xa0\x80 \xe2\x82\xac \xed\x9f\xbf \xef\xbf\xbf\"")},
    {"four_byte_utf8", WithComment("\"\xf0\x90\x80\x80 \xf3\xbf\xbf\xbf \xf4\x8f\xbf\xbf\"")},
    {"delete_character", WithComment("\"a\x7f\"")},
    {"empty_string", WithComment("\"\"")},
    {"blanks_everywhere",
     " \r\n\t{ \"format\" :\n\"tarn-script\" , \"version\"\t:5,\"commands\":[ {\"level\" : 1 ,"
     "\"type\":\"Comment\" , \"properties\" : { \"Comment\" : \"x\" } } ] }\n "},
    {"no_blanks_at_all",
     R"({"format":"tarn-script","version":5,"commands":[{"level":1,"type":"Comment"}]})"},
    {"nested_commands", Document("{\"level\": 1, \"type\": \"If\"}, " + Comment("\"in\"", 2) +
                                 ", " + Comment("\"out\"", 1))},
    {"settings", Document(Comment("\"x\""), " \"settings\": {\"mShowOkAtEnd\": 0},")},
    {"no_commands", Document("")},
    {"empty_object", "{}"},
    {"document_a_list", "[1, true, false, null, \"x\", {}, []]"},
    {"document_a_number", "7"},
    {"document_a_string", "\"x\""},
    {"level_zero", Document(Comment("\"x\"", 0))},
    {"level_negative", Document(Comment("\"x\"", -3))},
    {"level_minus_zero", Document("{\"level\": -0, \"type\": \"Comment\"}")},
    {"level_of_18_digits", Document("{\"level\": 999999999999999999, \"type\": \"Comment\"}")},
    {"level_too_deep_here", Document(Comment("\"x\"", 2))},
    {"level_a_string", Document("{\"level\": \"1\", \"type\": \"Comment\"}")},
    {"level_null", Document("{\"level\": null, \"type\": \"Comment\"}")},
    {"level_true", Document("{\"level\": true, \"type\": \"Comment\"}")},
    {"level_a_list", Document("{\"level\": [1, [2]], \"type\": \"Comment\"}")},
    {"comment_a_number", WithComment("12")},
    {"comment_an_object", WithComment("{\"a\": [], \"b\": {}}")},
    {"unknown_type", Document("{\"level\": 1, \"type\": \"Nothing\"}")},
    {"unknown_key", Document(Comment("\"x\""), " \"extra\": [],")},
    {"wrong_format", "{\"format\": \"tarn\", \"version\": 5, \"commands\": []}"},
    {"wrong_version", "{\"format\": \"tarn-script\", \"version\": 4, \"commands\": []}"},
    {"commands_not_a_list", "{\"format\": \"tarn-script\", \"version\": 5, \"commands\": {}}"},
    {"settings_not_an_object", Document("", " \"settings\": 1,")},
    {"fault_then_more_commands",
     Document(Comment("\"x\"", 3) + ", " + Comment("\"y\"") + ", " + Comment("\"z\""))},
};

class QuickReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(QuickReaderTest, ReadsAsTheFullReader) {
    const std::string quick = Outcome(ImportPlainScriptJson, GetParam().json);
    ASSERT_NE(quick, "left");
    EXPECT_EQ(quick, Outcome(ImportAnyScriptJson, GetParam().json));
    for (const Reader inPieces : kPieceReaders) {
        EXPECT_EQ(Outcome(inPieces, GetParam().json), quick);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, QuickReaderTest, testing::ValuesIn(kQuickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts the quick reader leaves to the full one, each for a reason of its own.
const ReadCase kLeftCases[] = {
    {"unicode_escape", WithComment(R"("\u00e9")")},
    {"unknown_escape", WithComment(R"("\x")")},
    {"escape_at_the_end", "\"\\"},
    {"fraction", Document("{\"level\": 1.0, \"type\": \"Comment\"}")},
    {"exponent", Document("{\"level\": 1e0, \"type\": \"Comment\"}")},
    {"capital_exponent", Document("{\"level\": 1E0, \"type\": \"Comment\"}")},
    {"integer_of_19_digits", Document("{\"level\": 1000000000000000000, \"type\": \"Comment\"}")},
    {"integer_beyond_64_bits",
     Document("{\"level\": 18446744073709551616, \"type\": \"Comment\"}")},
    {"negative_of_19_digits", Document("{\"level\": -9223372036854775808, \"type\": \"Comment\"}")},
    {"leading_zero", Document("{\"level\": 01, \"type\": \"Comment\"}")},
    {"sign_alone", WithComment("-")},
    {"sign_then_blank", WithComment("- 1")},
    {"plus_sign", WithComment("+1")},
    {"number_then_letter", WithComment("1x")},
    {"short_literal", WithComment("tru")},
    {"literal_then_letter", WithComment("truex")},
    {"capital_literal", WithComment("True")},
    {"two_values", WithComment("1 2")},
    {"missing_comma", "{\"format\": \"tarn-script\" \"version\": 5}"},
    {"missing_colon", "{\"format\" \"tarn-script\"}"},
    {"trailing_comma_in_object", "{\"format\": \"tarn-script\",}"},
    {"trailing_comma_in_list", Document(Comment("\"x\"") + ",")},
    {"wrong_bracket", "{\"commands\": [}"},
    {"key_not_a_string", "{format: 1}"},
    {"unclosed_document", "{\"format\": \"tarn-script\""},
    {"unclosed_string", "{\"format\": \"tarn-script"},
    {"text_after_the_document", Document("") + " x"},
    {"second_document", Document("") + Document("")},
    {"empty_text", ""},
    {"blanks_only", " \n"},
    {"byte_order_mark", "\xef\xbb\xbf" + Document("")},
    {"raw_tab_in_a_string", WithComment("\"a\tb\"")},
    {"raw_line_break_in_a_string", WithComment("\"a\nb\"")},
    {"nul_in_a_string", WithComment(std::string("\"a\0b\"", 5))},
    {"continuation_byte_first", WithComment("\"\x80\"")},
    {"overlong_two_bytes", WithComment("\"\xc1\xbf\"")},
    {"overlong_three_bytes", WithComment("\"\xe0\x9f\xbf\"")},
    {"surrogate", WithComment("\"\xed\xa0\x80\"")},
    {"overlong_four_bytes", WithComment("\"\xf0\x8f\xbf\xbf\"")},
    {"beyond_the_last_code_point", WithComment("\"\xf4\x90\x80\x80\"")},
    {"lead_byte_f5", WithComment("\"\xf5\x80\x80\x80\"")},
    {"sequence_cut_short", WithComment("\"\xe2\x82\"")},
    {"sequence_cut_by_the_end", "\"\xe2\x82"},
    {"non_ascii_outside_a_string", WithComment("\xc3\xa9")},
    {"key_twice", "{\"format\": \"tarn-script\", \"format\": \"tarn-script\"}"},
    {"nested_too_deep", WithComment("{\"a\": {\"b\": {\"c\": {\"d\": 1}}}}")},
    // The last command's escape comes after the tree holds the others.
    {"left_after_commands",
     Document(Comment("\"a\"") + ", " + Comment("\"b\"") + ", " + Comment(R"("\u0063")"))},
};

class LeftToTheFullReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(LeftToTheFullReaderTest, ReadAsIfOnlyTheFullReaderRead) {
    const std::string& json = GetParam().json;
    EXPECT_EQ(Outcome(ImportPlainScriptJson, json), "left");
    EXPECT_EQ(Outcome(ImportScriptJson, json), Outcome(ImportAnyScriptJson, json));
    for (const Reader inPieces : kPieceReaders) {
        EXPECT_EQ(Outcome(inPieces, json), "left");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LeftToTheFullReaderTest, testing::ValuesIn(kLeftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fuzz inputs of the JSON form, seeds and past faults.
std::vector<fs::path> FuzzInputs() {
    std::vector<fs::path> paths;
    for (const char* folder : {"corpus/script_json", "regressions/script_json"}) {
        const fs::path dir = fs::path(TARN_FUZZ_DIR) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Bytes a change puts in: JSON's own, those that start or end its tokens,
// and some that no JSON text holds in that place.
const std::string kChangeBytes = std::string(
                                     "\"\\{}[],:-+0159.eEtfnu/ \t\n\x01\x7f\x80\xbf\xc2\xc3"
                                     "\xe0\xed\xef\xf0\xf4\xff") +
                                 '\0';

// A copy of `text` with a byte replaced, put in or taken out, a piece
// doubled or the end cut off.
std::string Mutated(const std::string& text, std::mt19937& random) {
    std::string mutated = text;
    const auto at = [&](size_t size) {
        return std::uniform_int_distribution<size_t>(0, size == 0 ? 0 : size - 1)(random);
    };
    const char byte = kChangeBytes[at(kChangeBytes.size())];
    const size_t place = at(mutated.size());
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0:
            if (!mutated.empty()) mutated[place] = byte;
            break;
        case 1:
            mutated.insert(place, 1, byte);
            break;
        case 2:
            if (!mutated.empty()) mutated.erase(place, 1);
            break;
        case 3:
            mutated.insert(place, mutated.substr(place, 1 + at(16)));
            break;
        default:
            mutated.resize(place);
            break;
    }
    return mutated;
}

// A text whose pieces end in a fault of reading is left to the full reader,
// wherever the fault comes, never taken for a text that ended there.
TEST(TextInPiecesTest, AFaultOfReadingLeavesTheText) {
    const std::string json = Document(Comment("\"x\"") + ", " + Comment("\"y\""));
    ASSERT_NE(Outcome(ImportInPiecesOf<3>, json), "left");
    for (size_t broken = 1; broken <= json.size(); ++broken) {
        EXPECT_EQ(ImportInPieces(json, 3, broken), nullptr) << broken << " bytes unread";
    }
}

class FuzzInputTest : public testing::TestWithParam<fs::path> {};

TEST_P(FuzzInputTest, AndItsMutantsReadAsByTheFullReader) {
    const std::string text = test::FileBytes(GetParam());
    ASSERT_FALSE(text.empty()) << GetParam();
    const bool seed = GetParam().parent_path().parent_path().filename() == "corpus";
    const std::string quick = Outcome(ImportPlainScriptJson, text);
    if (seed) {
        EXPECT_NE(quick, "left") << "a seed is a plain export";
    }
    if (quick != "left") {
        EXPECT_EQ(quick, Outcome(ImportAnyScriptJson, text));
    }

    std::mt19937 random(static_cast<uint32_t>(text.size()));
    size_t read = 0;
    for (int i = 0; i < 400; ++i) {
        std::string mutated = text;
        for (int changes = 1 + i % 3; changes > 0; --changes) mutated = Mutated(mutated, random);
        const std::string mutant = Outcome(ImportPlainScriptJson, mutated);
        ASSERT_EQ(Outcome(kPieceReaders[i % std::size(kPieceReaders)], mutated), mutant)
            << "mutant " << i << " in pieces:\n"
            << mutated;
        if (mutant == "left") continue;
        ++read;
        ASSERT_EQ(mutant, Outcome(ImportAnyScriptJson, mutated)) << "mutant " << i << ":\n"
                                                                 << mutated;
    }
    // Else the comparison above proved nothing for a seed's mutants.
    if (seed) {
        EXPECT_GT(read, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FuzzInputTest, testing::ValuesIn(FuzzInputs()),
                         [](const auto& info) {
                             std::string name =
                                 info.param.parent_path().parent_path().filename().string() + "_" +
                                 info.param.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace tarn
