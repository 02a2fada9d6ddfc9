// How .reg import reads a text line by line, as regedit does: comments and
// blanks where it allows them, and broken lines that cost only themselves
// and their value. Each case is read in both versions of the format, in
// UTF-8 and UTF-16LE, with each kind of line end, and under the strict rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry_text.h"
#include "platform/registry_text_encoding.h"
#include "registry_text_fixture.h"

namespace tarn::platform {
namespace {

// Runs a table of short .reg texts through ImportRegistryText and compares what ends up in the
// store with what each case lists. A case gives only the lines after the key line; Written puts a
// header and the key K in front and casts the text into one of the twelve forms from AllForms. For
// each form LineTest empties the registry, imports under SkipBrokenLines, checks the skipped lines
// and the store, then empties it again and imports under Strict. One expectation serves all twelve
// forms, so a body may only hold text that both versions of the format read alike.
constexpr int32_t kUser = 1;

// Strings are stored with their closing NUL as part of the data, so Sz("x") is two bytes long.
std::string Sz(const std::string& text) { return text + '\0'; }

// Lowest byte first, as a REG_DWORD is stored: 0x1234 gives 34 12 00 00. The bytes are added one
// at a time because a string made from a plain literal would end at the first zero.
std::string Dword(uint32_t number) {
    std::string data;
    for (int i = 0; i < 4; ++i) data += static_cast<char>(number >> (8 * i));
    return data;
}

// A value below HKEY_CURRENT_USER.
struct Stored {
    std::string key;
    std::string name;
    uint32_t type;
    std::string data;
};

struct Place {
    std::string key;
    std::string name;
};

struct LineCase {
    const char* name;
    // From line 4 on, after the header, a blank line and
    // [HKEY_CURRENT_USER\K] on line 3.
    std::string body;
    // Every value of each key named here (K always), in their order.
    std::vector<Stored> kept;
    // Speaks for places that kept cannot cover, such as b in K\Old after the line that deletes
    // that key. In K itself the exact list of names already rules out strays.
    std::vector<Place> dropped = {};
    // In the order of the text, with lines counted from 1 at the header. When this is empty the
    // strict import must succeed as well; otherwise the first entry is the error it must return.
    std::vector<RegistryImportError> skipped = {};
    std::string absentKey = {};  // a key that must not be made
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Stands for each faulty dword in BrokenDwords, not just the number with nine digits: zz, two
// groups of digits and no digits at all give the same message. These constants must stay above the
// table, which copies them while the program starts.
const std::string kTooLong = "A dword needs 1 to 8 hex digits";
const std::string kBadByte = "Expected a hex byte";
const std::string kKeySkipped = "The key line before this value was skipped";

const LineCase kLineCases[] = {
    // Comments.
    {"CommentAfterAString",
     "\"a\"=\"x\";note\n\"b\"=\"y\"  ;note\n\"c\"=\"z\"\t; note\n",
     {{"K", "a", REG_SZ, Sz("x")}, {"K", "b", REG_SZ, Sz("y")}, {"K", "c", REG_SZ, Sz("z")}}},
    {"SemicolonInsideQuotesIsText", "\"a;b\"=\"x;y\" ;note\n", {{"K", "a;b", REG_SZ, Sz("x;y")}}},
    {"CommentAfterADword",
     "\"a\"=dword:00000004;note\n\"b\"=dword:1234 ;5678\n",
     {{"K", "a", REG_DWORD, Dword(4)}, {"K", "b", REG_DWORD, Dword(0x1234)}}},
    {"CommentAfterTheLastByte",
     "\"a\"=hex:01,02;note\n\"b\"=hex:03 ;note\n\"c\"=hex(b):01,02,03,04,05,06,07,08\t;note\n",
     {{"K", "a", REG_BINARY, "\x01\x02"},
      {"K", "b", REG_BINARY, "\x03"},
      {"K", "c", 0xb, "\x01\x02\x03\x04\x05\x06\x07\x08"}}},
    {"CommentLines",
     "; note\n# note\n  ;indented\n\t# indented\n\"a\"=\"1\"\n",
     {{"K", "a", REG_SZ, Sz("1")}}},
    {"ACommentLineEndingInABackslashDoesNotContinue",
     "; note \\\n\"a\"=\"1\"\n# note\\\n\"b\"=\"2\"\n",
     {{"K", "a", REG_SZ, Sz("1")}, {"K", "b", REG_SZ, Sz("2")}}},
    {"CommentLinesInsideAListOfBytes",
     "\"a\"=hex:01,\\\n; note\n  # note \\\n  02\n",
     {{"K", "a", REG_BINARY, "\x01\x02"}}},
    {"CommentAfterAContinuation",
     "\"a\"=hex:63,6f,6e,\\;note\n  74\n\"b\"=hex:01,\\ ;note\n  02\n",
     {{"K", "a", REG_BINARY, "cont"}, {"K", "b", REG_BINARY, "\x01\x02"}}},
    {"BlankLinesInsideAListOfBytes",
     "\"a\"=hex:01,\\\n\n  \t\n  02\n",
     {{"K", "a", REG_BINARY, "\x01\x02"}}},
    // Blanks.
    {"BlanksAfterDword",
     "\"a\"=dword: 1\n\"b\"=dword:\t 2\n",
     {{"K", "a", REG_DWORD, Dword(1)}, {"K", "b", REG_DWORD, Dword(2)}}},
    {"BlanksAroundTheEqualsSignAndBeforeAName",
     "\"a\" = \"1\"\n  @\t=\t\"2\"\n\t\"b\" =hex: 01\n",
     {{"K", "a", REG_SZ, Sz("1")}, {"K", "", REG_SZ, Sz("2")}, {"K", "b", REG_BINARY, "\x01"}}},
    {"IndentedKeyLine",
     "  [HKEY_CURRENT_USER\\K\\Sub]\n\t\"a\"=\"1\"\n",
     {{"K\\Sub", "a", REG_SZ, Sz("1")}}},
    {"MixedLineEnds",
     "\"a\"=\"1\"\r\"b\"=\"2\"\r\n\"c\"=\"3\"\n",
     {{"K", "a", REG_SZ, Sz("1")}, {"K", "b", REG_SZ, Sz("2")}, {"K", "c", REG_SZ, Sz("3")}}},
    // Broken lines.
    {"UnclosedString",
     "\"a\"=\"1\n\"b\"=\"2\"\n",
     {{"K", "b", REG_SZ, Sz("2")}},
     {{"K", "a"}},
     {{4, "A string is not closed on its line"}}},
    {"UnclosedName",
     "\"a=1\n\"b\"=\"2\"\n",
     {{"K", "b", REG_SZ, Sz("2")}},
     {{"K", "a=1"}},
     {{4, "A string is not closed on its line"}}},
    {"DataOfNoKnownKind",
     "\"a\"=#\"x\"\n\"b\"=qword:1\n\"c\"=\"3\"\n",
     {{"K", "c", REG_SZ, Sz("3")}},
     {{"K", "a"}, {"K", "b"}},
     {{4, "Unknown kind of value"}, {5, "Unknown kind of value"}}},
    {"UnknownEscape",
     "\"a\"=\"C:\\temp\"\n\"b\\q\"=\"2\"\n\"c\"=\"3\"\n",
     {{"K", "c", REG_SZ, Sz("3")}},
     {{"K", "a"}},
     {{4, "Only \\\\ and \\\" may follow a backslash in a string"},
      {5, "Only \\\\ and \\\" may follow a backslash in a string"}}},
    {"TextAfterAString",
     "\"a\"=\"1\" x\n\"b\"=\"2\" #x\n\"c\"=\"3\"\n",
     {{"K", "c", REG_SZ, Sz("3")}},
     {{"K", "a"}, {"K", "b"}},
     {{4, "Unexpected text after the string"}, {5, "Unexpected text after the string"}}},
    {"BrokenDwords",
     "\"a\"=dword:zz\n\"b\"=dword:123456789\n\"c\"=dword:12 34\n\"d\"=dword: ;1\n\"e\"=dword:5\n",
     {{"K", "e", REG_DWORD, Dword(5)}},
     {{"K", "a"}, {"K", "b"}, {"K", "c"}, {"K", "d"}},
     {{4, kTooLong}, {5, kTooLong}, {6, kTooLong}, {7, kTooLong}}},
    {"BrokenLists",
     "\"a\"=hex:00,zz\n\"b\"=hex:00,\n\"c\"=hex:00 01\n\"d\"=hex(zz):00\n\"e\"=hex 00\n"
     "\"f\"=hex:00,;note\n\"g\"=hex: ;note\n\"h\"=hex:05\n",
     {{"K", "h", REG_BINARY, "\x05"}},
     {{"K", "a"}, {"K", "b"}, {"K", "c"}, {"K", "d"}, {"K", "e"}, {"K", "f"}, {"K", "g"}},
     {{4, kBadByte},
      {5, "Expected a byte after \",\""},
      {6, "Expected \",\" between the bytes"},
      {7, "The type in hex(...) must be 1 to 8 hex digits"},
      {8, "Expected \":\" after hex"},
      {9, "Expected a byte after \",\""},
      {10, kBadByte}}},
    {"BadByteOnAContinuation",
     "\"a\"=hex:00,\\\n  zz,\\\n  01\n\"b\"=\"2\"\n",
     {{"K", "b", REG_SZ, Sz("2")}},
     {{"K", "a"}},
     {{5, kBadByte}, {6, "Unexpected text"}}},
    {"ContinuedListThenAValue",
     "\"a\"=hex:00,\\\n\"b\"=\"2\"\n\"c\"=\"3\"\n",
     {{"K", "c", REG_SZ, Sz("3")}},
     {{"K", "a"}, {"K", "b"}},
     {{5, kBadByte}}},
    {"ContinuedListThenAKeyLine",
     "\"a\"=hex:00,\\\n[HKEY_CURRENT_USER\\K\\Sub]\n\"b\"=\"2\"\n"
     "[HKEY_CURRENT_USER\\K\\Other]\n\"c\"=\"3\"\n",
     {{"K\\Other", "c", REG_SZ, Sz("3")}},
     {{"K", "a"}, {"K", "b"}},
     {{5, kBadByte}, {6, kKeySkipped}},
     "K\\Sub"},
    {"ContinuedPastTheEnd",
     "\"b\"=\"2\"\n\"a\"=hex:00,\\\n; note\n\n",
     {{"K", "b", REG_SZ, Sz("2")}},
     {{"K", "a"}},
     {{5, "The list of bytes goes on past the end of the text"}}},
    {"BrokenKeyLines",
     "\"a\"=\"1\"\n[HKEY_NOWHERE\\A]\n\"b\"=\"2\"\n[HKEY_CURRENT_USER\\K\\New\n\"c\"=\"3\"\n"
     "[HKEY_CURRENT_USER\\K\\Sub]\n\"d\"=\"4\"\n",
     {{"K", "a", REG_SZ, Sz("1")}, {"K\\Sub", "d", REG_SZ, Sz("4")}},
     {{"K", "b"}, {"K", "c"}},
     {{5, "Unknown root key in \"HKEY_NOWHERE\\A\""},
      {6, kKeySkipped},
      {7, "A key line needs a closing \"]\""},
      {8, kKeySkipped}},
     "K\\New"},
    {"ValueOfADeletedKey",
     "\"a\"=\"1\"\n[-HKEY_CURRENT_USER\\K\\Old]\n\"b\"=\"2\"\n[HKEY_CURRENT_USER\\K]\n\"c\"="
     "\"3\"\n",
     {{"K", "a", REG_SZ, Sz("1")}, {"K", "c", REG_SZ, Sz("3")}},
     {{"K", "b"}, {"K\\Old", "b"}},
     {{6, "A deleted key cannot have values"}}},
    {"DeletionFollowedByAComment",
     "\"a\"=\"1\"\n\"a\"=- ;note\n",
     {{"K", "a", REG_SZ, Sz("1")}},
     {},
     {{5, "Unknown kind of value"}}},
    {"StrayText",
     "hello\n\"a\"=\"1\"\n",
     {{"K", "a", REG_SZ, Sz("1")}},
     {},
     {{4, "Unexpected text"}}},
    {"TheKeyStaysWhenItsOnlyValueIsBroken",
     "\"a\"=\"1\n",
     {},
     {{"K", "a"}},
     {{4, "A string is not closed on its line"}}},
};

// One way of writing a case's text down.
struct Form {
    std::string header;
    bool utf16;
    std::string lineEnd;
};

std::vector<Form> AllForms() {
    std::vector<Form> forms;
    for (const char* header : {"REGEDIT4", "Windows Registry Editor Version 5.00"}) {
        for (const bool utf16 : {false, true}) {
            for (const char* lineEnd : {"\n", "\r\n", "\r"})
                forms.push_back({header, utf16, lineEnd});
        }
    }
    return forms;
}

std::string Written(const Form& form, const std::string& body) {
    std::string text;
    for (const char c : form.header + "\n\n[HKEY_CURRENT_USER\\K]\n" + body) {
        // Only a line feed is replaced; a carriage return in a body passes through. MixedLineEnds
        // meets this in the CR LF form, where its \r\n becomes \r\r\n, which merely adds a blank
        // line.
        if (c == '\n') {
            text += form.lineEnd;
        } else {
            text += c;
        }
    }
    // The byte order mark goes on after the conversion, because these two bytes are already
    // UTF-16LE and would not be valid UTF-8 input.
    return form.utf16 ? "\xff\xfe" + Utf8ToUtf16(text) : text;
}

// The registry fixture already brings testing::Test with it, so only WithParamInterface is added;
// TestWithParam would bring in that base a second time.
class LineTest : public test::RegistryTextFixture, public testing::WithParamInterface<LineCase> {
  protected:
    // Compares both ways: each kept value must be there with its type and data, and the names in
    // each key must match the list exactly, order included, so an extra value fails too. K is
    // checked even when kept is empty.
    void ExpectStore(const LineCase& c) {
        std::vector<std::string> keys{"K"};
        for (const Stored& value : c.kept) {
            if (std::find(keys.begin(), keys.end(), value.key) == keys.end()) {
                keys.push_back(value.key);
            }
        }
        for (const std::string& key : keys) {
            std::vector<std::string> names;
            for (const Stored& value : c.kept) {
                if (value.key != key) continue;
                names.push_back(value.name);
                const auto stored = ValueOf(kUser, key, value.name);
                // Guards the reads of the optional below. An ASSERT leaves only this function, so
                // the caller still goes on to the strict import.
                ASSERT_TRUE(stored.has_value()) << key << " " << value.name;
                EXPECT_EQ(stored->type, value.type) << value.name;
                EXPECT_EQ(stored->data, value.data) << value.name;
            }
            EXPECT_EQ(ValueNames(kUser, key), names) << key;
        }
        for (const Place& place : c.dropped) {
            EXPECT_FALSE(ValueOf(kUser, place.key, place.name).has_value())
                << place.key << " " << place.name;
        }
        if (!c.absentKey.empty()) {
            EXPECT_FALSE(KeyExists(kUser, c.absentKey));
        }
    }
};

TEST_P(LineTest, KeepsWhatRegeditKeepsAndNamesEachLineItSkips) {
    const LineCase& c = GetParam();
    for (const Form& form : AllForms()) {
        SCOPED_TRACE(form.header + (form.utf16 ? ", UTF-16LE" : ", UTF-8") +
                     (form.lineEnd == "\n"   ? ", LF"
                      : form.lineEnd == "\r" ? ", CR"
                                             : ", CR LF"));
        const std::string text = Written(form, c.body);
        Wipe();
        std::vector<RegistryImportError> skipped;
        ASSERT_EQ(ImportRegistryText(Store(), text, RegistryImportRule::SkipBrokenLines, &skipped),
                  std::nullopt);
        EXPECT_EQ(skipped, c.skipped);
        ExpectStore(c);

        // The strict rule gives the same registry when no line is skipped,
        // and refuses the whole text at the first one otherwise.
        const std::string imported = Export();
        Wipe();
        const auto error = ImportRegistryText(Store(), text, RegistryImportRule::Strict);
        if (c.skipped.empty()) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(Export(), imported);
        } else {
            EXPECT_EQ(error, c.skipped.front());
            // The line for K comes before any broken one and is good in itself, so its absence
            // shows that a refused text leaves nothing behind, not even its good part.
            EXPECT_FALSE(KeyExists(kUser, "K"));
        }
    }
}

// These become part of the test names, so they must be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LineTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::platform
