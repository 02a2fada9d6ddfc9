// The .reg text of the registry: what export writes, what import reads, the
// round trip between them, and bad input that changes nothing.
#include "platform/registry_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/last_error.h"
#include "registry_text_fixture.h"

namespace tarn::platform {
namespace {

using Names = std::vector<std::string>;

// Checks the .reg text both ways against the store that the fixture opens. Export tests fill the
// registry and compare the text to the letter; import tests feed in a text and look at the keys
// and values it leaves. Round trips export, empty the registry with Wipe, import the text and
// compare again, so that nothing left over can pass for imported data. Each table of cases drives
// a parameterized suite, and the bad input is read under both import rules.
constexpr int32_t kUser = 1;
constexpr int32_t kMachine = 2;
// Made with a count, since a "\0" literal would give an empty string. The tables below copy this
// and kHeader while the program starts, so both must stay above them.
const std::string kNul(1, '\0');
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

using RegistryTextTest = test::RegistryTextFixture;

TEST_F(RegistryTextTest, ExportWritesEachKindOfValueInItsForm) {
    const std::string key = "Software\\Tarn";
    PutValue(kUser, key, "", REG_SZ, "Default text" + kNul);
    PutValue(kUser, key, "Quote\"Back\\slash", REG_SZ, "C:\\Temp \"x\"" + kNul);
    PutValue(kUser, key, "Count", REG_DWORD, std::string("\x2a\0\0\0", 4));
    PutValue(kUser, key, "Bytes", REG_BINARY, "\x01\xff");
    PutValue(kUser, key, "Path", REG_EXPAND_SZ, "%HOME%" + kNul);
    // The quoted form stands for text on one line plus a closing NUL. Data that does not fit goes
    // out as hex(1): a line feed inside, no NUL at the end, or no data at all. That keeps Empty
    // apart from EmptyText, whose single NUL is an ordinary empty string.
    PutValue(kUser, key, "Lines", REG_SZ, "a\nb" + kNul);
    PutValue(kUser, key, "NoNul", REG_SZ, "abc");
    PutValue(kUser, key, "Empty", REG_SZ, "");
    PutValue(kUser, key, "EmptyText", REG_SZ, kNul);
    PutValue(kUser, key, "Short", REG_DWORD, "\x01\x02");
    PutValue(kUser, key, "Other", 0x1b, kNul);
    PutValue(kUser, key, "Multi", REG_MULTI_SZ, "a" + kNul + "\xc3\xa9" + kNul + kNul);
    // A lone 80 is not valid UTF-8. It goes out as ac,20, that is U+20AC, the euro sign this byte
    // stands for in Windows-1252.
    PutValue(kUser, key, "Windows text", REG_EXPAND_SZ, "\x80" + kNul);
    PutValue(kUser, key + "\\Sub", "x", REG_DWORD, "\xff\xff\xff\xff");
    MakeKey(kUser, key + "\\Sub\\Deeper");
    // Lies outside the exported key, so a trace of it in the text fails the comparison.
    MakeKey(kUser, "Elsewhere");

    EXPECT_EQ(Export("hkey_current_user\\Software\\Tarn"),
              kHeader +
                  "[HKEY_CURRENT_USER\\Software\\Tarn]\n"
                  "@=\"Default text\"\n"
                  "\"Quote\\\"Back\\\\slash\"=\"C:\\\\Temp \\\"x\\\"\"\n"
                  "\"Count\"=dword:0000002a\n"
                  "\"Bytes\"=hex:01,ff\n"
                  "\"Path\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\n"
                  "\"Lines\"=hex(1):61,0a,62,00\n"
                  "\"NoNul\"=hex(1):61,62,63\n"
                  "\"Empty\"=hex(1):\n"
                  "\"EmptyText\"=\"\"\n"
                  "\"Short\"=hex(4):01,02\n"
                  "\"Other\"=hex(1b):00\n"
                  "\"Multi\"=hex(7):61,00,00,00,e9,00,00,00,00,00\n"
                  "\"Windows text\"=hex(2):ac,20,00,00\n"
                  "\n"
                  "[HKEY_CURRENT_USER\\Software\\Tarn\\Sub]\n"
                  "\"x\"=dword:ffffffff\n"
                  "\n"
                  "[HKEY_CURRENT_USER\\Software\\Tarn\\Sub\\Deeper]\n"
                  "\n");
}

TEST_F(RegistryTextTest, ExportOfEverythingGoesRootByRootLeavingOutMissingFiles) {
    MakeKey(kUser, "B");
    // Made after B but listed before it: keys are sorted without regard to case, whereas by byte
    // value B (42) would come ahead of a (61).
    MakeKey(kUser, "a");
    EXPECT_EQ(Export(), kHeader +
                            "[HKEY_CURRENT_USER]\n\n"
                            "[HKEY_CURRENT_USER\\a]\n\n"
                            "[HKEY_CURRENT_USER\\B]\n\n");
    // The first key under this root makes three more roots appear in the export, though two of
    // them have no keys yet.
    MakeKey(kMachine, "M");
    EXPECT_EQ(Export(), kHeader +
                            "[HKEY_CLASSES_ROOT]\n\n"
                            "[HKEY_CURRENT_USER]\n\n"
                            "[HKEY_CURRENT_USER\\a]\n\n"
                            "[HKEY_CURRENT_USER\\B]\n\n"
                            "[HKEY_LOCAL_MACHINE]\n\n"
                            "[HKEY_LOCAL_MACHINE\\M]\n\n"
                            "[HKEY_USERS]\n\n");
}

TEST_F(RegistryTextTest, LongHexListsGoOnOverLinesOfAtMost80Characters) {
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i);
    PutValue(kUser, "K", "Blob", REG_BINARY, bytes);
    const std::string text = Export("HKEY_CURRENT_USER\\K");
    std::istringstream lines(text);
    std::string line;
    int continued = 0;
    bool previousContinues = false;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        if (previousContinues) {
            EXPECT_EQ(line.substr(0, 2), "  ") << line;
        }
        previousContinues = !line.empty() && line.back() == '\\';
        continued += previousContinues;
    }
    // Two hundred bytes take 599 characters, as two digits each with commas between. With at most
    // 80 to a line that needs at least eight lines, hence seven that end in a backslash.
    EXPECT_GE(continued, 7);
    Wipe();
    ASSERT_EQ(Import(text), std::nullopt);
    EXPECT_EQ(ValueOf(kUser, "K", "Blob")->data, bytes);
}

TEST_F(RegistryTextTest, ExportThenImportGivesTheSameRegistry) {
    // The backslash before the quote separates keys, so this is a key named "Quoted", quotes
    // included, below Odd]Name. The bracket inside the name is why a key line has to be read up to
    // its last one.
    PutValue(kUser, "Software\\Odd]Name\\\"Quoted\"", "", REG_SZ, "default" + kNul);
    PutValue(kUser, "Software\\Odd]Name", "back\\slash", REG_SZ, "\xc3\xa9t\xe9" + kNul);
    PutValue(kUser, "Software\\Odd]Name", "nul", REG_SZ, std::string("a\0b\0", 4));
    PutValue(kUser, "Software\\Odd]Name", "Blob", REG_BINARY, std::string(150, '\x7f'));
    PutValue(kUser, "Software\\Odd]Name", "[brackets] = \"x\"", REG_DWORD, "\0\0\0\x80");
    PutValue(kMachine, "System\\Multi", "m", REG_MULTI_SZ, "a" + kNul + "b" + kNul + kNul);
    // The type uses all 32 bits and so fills the eight hex digits that hex(...) allows, while the
    // empty data leaves nothing after the colon.
    PutValue(kMachine, "System\\Multi", "huge type", 0xfedcba98, "");
    MakeKey(0, ".trn\\Shell");
    MakeKey(3, "S-1-5-18");
    const std::string first = Export();
    Wipe();
    ASSERT_EQ(Import(first), std::nullopt);
    EXPECT_EQ(Export(), first);
    // Equal texts would not reveal something the first export had already lost, so the bytes are
    // checked here too, including the NUL in the middle. The lower-case path shows that keys are
    // found whatever the case of their names.
    EXPECT_EQ(ValueOf(kUser, "software\\odd]name", "nul")->data, std::string("a\0b\0", 4));
}

TEST_F(RegistryTextTest, ImportReadsRegedit4WithCommentsContinuationsAndDeletions) {
    PutValue(kUser, "Old\\Tree\\Below", "x", REG_SZ, kNul);
    PutValue(kUser, "Keep", "gone", REG_SZ, kNul);
    PutValue(kUser, "Keep", "stays", REG_SZ, kNul);
    // Import insists that no line is skipped, so deleting a key or value that is not there has to
    // count as success. The list for h runs over three lines as 41 42 43 00, and under REGEDIT4
    // these are the stored bytes as they stand: ABC and a NUL.
    const std::string text =
        "REGEDIT4\r\n"
        "\r\n"
        "; a comment\r\n"
        "[-HKEY_CURRENT_USER\\Old]\r\n"
        "[-HKEY_CURRENT_USER\\Never\\There]\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Keep]\r\n"
        "\"gone\"=-\r\n"
        "\"not there\"=-\r\n"
        "  @ = \"spaced\"  \r\n"
        "\"n\"=DWORD:ff\r\n"
        "\"h\"=HEX(2):41, 42,\\\r\n"
        "    43,\\\r\n"
        "  00\r\n"
        "\"e\"=hex:\r\n"
        "[HKEY_LOCAL_MACHINE\\New\\Deep]\r\n";
    ASSERT_EQ(Import(text), std::nullopt);
    EXPECT_FALSE(KeyExists(kUser, "Old"));
    // A value that was there before keeps its place at the front; new ones follow in the order of
    // the text.
    EXPECT_EQ(ValueNames(kUser, "Keep"), (Names{"stays", "", "n", "h", "e"}));
    EXPECT_EQ(ValueOf(kUser, "Keep", "")->data, "spaced" + kNul);
    EXPECT_EQ(ValueOf(kUser, "Keep", "n")->data, std::string("\xff\0\0\0", 4));
    EXPECT_EQ(ValueOf(kUser, "Keep", "h")->type, REG_EXPAND_SZ);
    EXPECT_EQ(ValueOf(kUser, "Keep", "h")->data, "ABC" + kNul);
    EXPECT_EQ(ValueOf(kUser, "Keep", "e")->data, "");
    EXPECT_TRUE(KeyExists(kMachine, "New\\Deep"));
}

TEST_F(RegistryTextTest, ImportReadsTheUtf16TextThatRegeditWrites) {
    const std::string utf8 =
        kHeader + "[HKEY_CURRENT_USER\\Caf\xc3\xa9]\r\n\"\xf0\x9f\x99\x82\"=\"1\"\r\n";
    std::string utf16 = "\xff\xfe";
    // Every character here is below U+0800 or the one smiley; encode by hand.
    const std::u16string wide =
        u"Windows Registry Editor Version 5.00\n\n"
        u"[HKEY_CURRENT_USER\\Caf\u00e9]\r\n\"\U0001F642\"=\"1\"\r\n";
    // Low byte first, to match the ff fe mark. The smiley is two units in the wide literal, d83d
    // and de42, so it goes out as 3d d8 42 de. As the program's own converter takes no part here,
    // a fault in it cannot cancel itself out.
    for (const char16_t unit : wide) {
        utf16 += static_cast<char>(unit & 0xff);
        utf16 += static_cast<char>(unit >> 8);
    }
    ASSERT_EQ(Import(utf16), std::nullopt);
    EXPECT_EQ(ValueNames(kUser, "Caf\xc3\xa9"), Names{"\xf0\x9f\x99\x82"});
    Wipe();
    ASSERT_EQ(Import("\xef\xbb\xbf" + utf8), std::nullopt) << "UTF-8 with a byte order mark";
    EXPECT_EQ(ValueNames(kUser, "Caf\xc3\xa9"), Names{"\xf0\x9f\x99\x82"});
}

// Expandable and multi-string data is kept in UTF-8 whichever version of
// the format gave it: 5.00 files hold it in UTF-16LE, REGEDIT4 ones as it is.
struct TextDataCase {
    const char* name;
    std::string text;
    uint32_t type;
    std::string stored;
};

void PrintTo(const TextDataCase& c, std::ostream* os) { *os << c.name; }

// In MultiStringFrom5 the units are 0061, 0000, 00e9, d83d, de42, 0000 and 0000: two strings, then
// the empty one that ends the list. In UTF-8 that is stored as 61 00 c3 a9 f0 9f 99 82 00 00.
// Plain hex is binary and stays 41 00, although those two bytes would also read as a UTF-16LE
// letter.
const TextDataCase kTextDataCases[] = {
    {"ExpandableFrom5", kHeader + "[HKEY_CURRENT_USER\\K]\n\"v\"=hex(2):43,00,3a,00,5c,00,00,00\n",
     REG_EXPAND_SZ, "C:\\" + kNul},
    {"ExpandableFromRegedit4", "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=hex(2):43,3a,5c,00\n",
     REG_EXPAND_SZ, "C:\\" + kNul},
    {"MultiStringFrom5",
     kHeader + "[HKEY_CURRENT_USER\\K]\n\"v\"=hex(7):61,00,00,00,e9,00,3d,d8,42,de,00,00,00,00\n",
     REG_MULTI_SZ, "a" + kNul + "\xc3\xa9\xf0\x9f\x99\x82" + kNul + kNul},
    {"MultiStringFromRegedit4", "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=hex(7):61,00,62,00,00\n",
     REG_MULTI_SZ, "a" + kNul + "b" + kNul + kNul},
    {"BinaryFrom5StaysAsGiven", kHeader + "[HKEY_CURRENT_USER\\K]\n\"v\"=hex:41,00\n", REG_BINARY,
     "A" + kNul},
};

// GetParam has one type per fixture class, so each table of cases needs a class of its own on top
// of the shared fixture.
class TextDataTest : public RegistryTextTest, public testing::WithParamInterface<TextDataCase> {};

TEST_P(TextDataTest, IsStoredInOneEncodingAndExportsAsItWasRead) {
    const TextDataCase& c = GetParam();
    ASSERT_EQ(Import(c.text), std::nullopt);
    const auto value = ValueOf(kUser, "K", "v");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.stored);
    // The export (always 5.00) reads back as the same value.
    const std::string exported = Export("HKEY_CURRENT_USER\\K");
    Wipe();
    // The REGEDIT4 cases come back by the UTF-16LE route this time, so both routes have to agree
    // on the stored bytes.
    ASSERT_EQ(Import(exported), std::nullopt);
    EXPECT_EQ(ValueOf(kUser, "K", "v")->data, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextDataTest, testing::ValuesIn(kTextDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

// regedit takes a key line's text up to its last ']' as the key and passes
// over the rest, which real files have.
struct KeyLineCase {
    const char* name;
    std::string line;
    const char* key;  // below HKEY_CURRENT_USER
    bool exists;      // after the import
};

void PrintTo(const KeyLineCase& c, std::ostream* os) { *os << c.name; }

class KeyLineTest : public RegistryTextTest, public testing::WithParamInterface<KeyLineCase> {};

TEST_P(KeyLineTest, TextAfterTheClosingBracketIsPassedOver) {
    // Gives the deletion case something to remove, with a key below it. Without this its key would
    // be absent from the start and the test would prove nothing.
    MakeKey(kUser, "Software\\Demo\\Old");
    // Passing over the rest means no report either: Import fails the test if the line lands among
    // the skipped ones.
    ASSERT_EQ(Import(kHeader + GetParam().line + "\n"), std::nullopt);
    EXPECT_EQ(KeyExists(kUser, GetParam().key), GetParam().exists);
}

const KeyLineCase kKeyLineCases[] = {
    {"Comment", "[HKEY_CURRENT_USER\\Software\\New] ; note", "Software\\New", true},
    {"StrayBackslashAfterADeletion", "[-HKEY_CURRENT_USER\\Software\\Demo]\\", "Software\\Demo",
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyLineTest, testing::ValuesIn(kKeyLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string text;
    size_t line;
    std::string message;
};

// Each starts with changes that would succeed, to show that none is made.
const std::string kGoodStart = kHeader + "[HKEY_CURRENT_USER\\New]\n\"a\"=\"1\"\n";  // lines 1-4

const BadCase kBadCases[] = {
    {"NoHeader", "[HKEY_CURRENT_USER\\A]\n", 1,
     "The first line must be \"Windows Registry Editor Version 5.00\" or \"REGEDIT4\""},
    {"EmptyText", "", 1,
     "The first line must be \"Windows Registry Editor Version 5.00\" or \"REGEDIT4\""},
    {"UnknownRoot", kGoodStart + "[HKEY_NOWHERE\\A]\n", 5,
     "Unknown root key in \"HKEY_NOWHERE\\A\""},
    {"UnclosedKey", kGoodStart + "[HKEY_CURRENT_USER\\A\n", 5, "A key line needs a closing \"]\""},
    {"EmptyPartOfAKey", kGoodStart + "[HKEY_CURRENT_USER\\A\\\\B]\n", 5,
     "The key name has an empty part"},
    {"DeletingARoot", kGoodStart + "[-HKEY_LOCAL_MACHINE]\n", 5, "A root key cannot be deleted"},
    {"ValueBeforeAnyKey", kHeader + "\"a\"=\"b\"\n", 3, "A value must follow a [key] line"},
    {"ValueOfADeletedKey", kGoodStart + "[-HKEY_CURRENT_USER\\Old]\n\"a\"=\"b\"\n", 6,
     "A deleted key cannot have values"},
    {"NoEqualsSign", kGoodStart + "\"a\" \"b\"\n", 5, "Expected \"=\" after the value name"},
    {"UnclosedName", kGoodStart + "\"abc=1\n", 5, "A string is not closed on its line"},
    {"UnclosedString", kGoodStart + "\"abc\"=\"1\n", 5, "A string is not closed on its line"},
    {"UnknownEscape", kGoodStart + "\"a\"=\"C:\\temp\"\n", 5,
     "Only \\\\ and \\\" may follow a backslash in a string"},
    {"TextAfterAString", kGoodStart + "\"a\"=\"b\" c\n", 5, "Unexpected text after the string"},
    {"DwordWithoutDigits", kGoodStart + "\"a\"=dword:\n", 5, "A dword needs 1 to 8 hex digits"},
    {"DwordTooLong", kGoodStart + "\"a\"=dword:123456789\n", 5, "A dword needs 1 to 8 hex digits"},
    {"BadHexType", kGoodStart + "\"a\"=hex(zz):00\n", 5,
     "The type in hex(...) must be 1 to 8 hex digits"},
    {"HexWithoutColon", kGoodStart + "\"a\"=hex 00\n", 5, "Expected \":\" after hex"},
    {"BadByte", kGoodStart + "\"a\"=hex:00,zz\n", 5, "Expected a hex byte"},
    {"ByteTooLong", kGoodStart + "\"a\"=hex:001\n", 5, "Expected \",\" between the bytes"},
    {"TrailingComma", kGoodStart + "\"a\"=hex:00,\n", 5, "Expected a byte after \",\""},
    {"MissingComma", kGoodStart + "\"a\"=hex:00 01\n", 5, "Expected \",\" between the bytes"},
    {"ContinuedPastTheEnd", kGoodStart + "\"a\"=hex:00,\\", 5,
     "The list of bytes goes on past the end of the text"},
    {"BadByteOnAContinuation", kGoodStart + "\"a\"=hex:00,\\\n  01,\\\n  zz\n", 7,
     "Expected a hex byte"},
    {"UnknownKind", kGoodStart + "\"a\"=qword:1\n", 5, "Unknown kind of value"},
    {"StrayText", kGoodStart + "hello\n", 5, "Unexpected text"},
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadRegistryTextTest : public RegistryTextTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadRegistryTextTest, UnderTheStrictRuleNamesTheLineAndChangesNothing) {
    // Gives the registry something to lose, as damage to an empty one would go unnoticed.
    PutValue(kUser, "Before", "v", REG_SZ, "1" + kNul);
    const std::string before = Export();
    const RegistryImportError expected{GetParam().line, GetParam().message};
    EXPECT_EQ(ImportRegistryText(Store(), GetParam().text, RegistryImportRule::Strict), expected);
    EXPECT_EQ(Export(), before);
    // Without the rule, only a text without the header is refused; any
    // other such line is the first one skipped.
    std::vector<RegistryImportError> skipped;
    const auto error =
        ImportRegistryText(Store(), GetParam().text, RegistryImportRule::SkipBrokenLines, &skipped);
    if (expected.line == 1) {
        EXPECT_EQ(error, expected);
        EXPECT_EQ(Export(), before);
    } else {
        EXPECT_EQ(error, std::nullopt);
        // Calling front() on an empty vector is undefined, so the test has to stop here if nothing
        // was skipped.
        ASSERT_FALSE(skipped.empty());
        EXPECT_EQ(skipped.front(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Input, BadRegistryTextTest, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTextTest, AChangeTheStoreRefusesNamesItsLineAndChangesNothing) {
    MakeKey(kUser, "Before");
    MakeKey(kMachine, "Before");
    MakeReadOnly();
    CloseStore();
    // Only user.db and the directory get their write permission back, so changes under
    // HKEY_CURRENT_USER can succeed while those under HKEY_LOCAL_MACHINE fail. The directory
    // matters because SQLite creates its journal next to the database. Permissions are checked
    // when a file is opened, hence the closing before and the reopening after.
    chmod((dir / "user.db").c_str(), 0644);
    chmod(dir.c_str(), 0755);
    Reopen();
    const auto error = Import(kGoodStart + "\n[HKEY_LOCAL_MACHINE\\X]\n\"v\"=\"1\"\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 6u);
    EXPECT_EQ(error->message,
              "Could not create the key HKEY_LOCAL_MACHINE\\X - " + ErrorText(EACCES));
    // The key New belongs to the writable file and comes before the failing line. Its absence
    // shows that a failure in one file also keeps back the changes to the other.
    EXPECT_EQ(Subkeys(kUser, ""), Names{"Before"});
}

// What the store remembers of a path grows with its depth, not with the
// square of it: 30,000 levels fit in a small address space.
TEST_F(RegistryTextTest, ADeepKeyPathCostsMemoryInProportionToItsDepth) {
    if (test::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer needs more address space";
    constexpr size_t kDepth = 30'000;
    std::string path = "a";
    // Gives 30,000 parts and 59,999 characters in all. Keeping the full path of each level would
    // take 1 + 3 + 5 + ... + 59,999 = 900,000,000 bytes, far beyond the 128 MiB allowed below.
    for (size_t i = 1; i < kDepth; ++i) path += "\\a";
    const std::string text = kHeader + "[HKEY_CURRENT_USER\\" + path + "]\n\"v\"=\"1\"\n";
    // The child opens a store of its own on the same files, so this process lets go of them first
    // and reopens them to read the result.
    CloseStore();
    // The limit is set in the child, which leaves the test process as it was. Status 3 means the
    // limit could not be set, 1 that the import returned an error, and 0 that it worked.
    const int status = test::RunInChild([&] {
        if (!test::LimitAddressSpace(size_t{128} << 20)) return 3;
        SqliteRegistry store;
        return ImportRegistryText(store, text).has_value() ? 1 : 0;
    });
    Reopen();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ValueOf(kUser, path, "v")->data, "1" + kNul);
}

TEST_F(RegistryTextTest, ExportNamesWhatItCannotWrite) {
    // A line feed in a value's data has the hex form to fall back on, but a key name stands as it
    // is between the brackets, so here the export has to fail.
    MakeKey(kUser, "Line\nBreak");
    EXPECT_EQ(ExportRegistryText(Store(), "HKEY_NOWHERE\\X").error,
              "Unknown root key in \"HKEY_NOWHERE\\X\"");
    EXPECT_EQ(ExportRegistryText(Store(), "HKEY_CURRENT_USER\\Missing").error,
              "Could not open HKEY_CURRENT_USER\\Missing - " + ErrorText(ENOENT));
    EXPECT_EQ(ExportRegistryText(Store(), "HKEY_CURRENT_USER").error,
              "A line break cannot be written in the key HKEY_CURRENT_USER\\Line\nBreak");
    // A failed export hands out no partial text, although the root's own line could have been
    // written.
    EXPECT_EQ(ExportRegistryText(Store(), "HKEY_CURRENT_USER").text, "");
}

}  // namespace
}  // namespace tarn::platform
