/*
 * Pins the byte layout that Archive gives words and strings, and checks that the same bytes read
 * back to the same values. The parameterised tests write a value into an empty Archive, compare
 * its bytes with a literal, then load those bytes into a second Archive and also check how far
 * reading moved the position. The remaining tests cover mixed reads, arbitrary byte values and
 * input that ends too early, which must raise ArchiveError with the kind EndOfFile.
 */
#include "model/archive.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/case_name.h"

namespace tarn {
namespace {

struct WordCase {
    int32_t value;
    const char* bytes;  // always four
};

class ArchiveWordTest : public testing::TestWithParam<WordCase> {};

TEST_P(ArchiveWordTest, IsFourBytesLittleEndian) {
    // The count of 4 is needed because most of the literals hold zero bytes: built from the
    // pointer alone, the case for 1 would end after its first byte.
    const std::string expected(GetParam().bytes, 4);
    Archive out;
    out.WriteWord(GetParam().value);
    EXPECT_EQ(out.Bytes(), expected);

    Archive in(expected);
    EXPECT_TRUE(in.IsLoading());
    EXPECT_EQ(in.ReadWord(), GetParam().value);
    EXPECT_EQ(in.Position(), 4u);
}

// The lowest byte comes first, so 0x12345678 is stored as 78 56 34 12, and 0x4B455354 as 54 53 45
// 4B, which reads "TSEK" in ASCII.
INSTANTIATE_TEST_SUITE_P(
    Values, ArchiveWordTest,
    testing::Values(WordCase{0, "\0\0\0\0"}, WordCase{1, "\1\0\0\0"},
                    WordCase{0x12345678, "\x78\x56\x34\x12"}, WordCase{-1, "\xFF\xFF\xFF\xFF"},
                    WordCase{INT32_MIN, "\0\0\0\x80"}, WordCase{0x4B455354, "TSEK"}),
    [](const auto& info) { return "value_" + test::CaseName(std::to_string(info.param.value)); });

struct PrefixCase {
    size_t length;
    std::string prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << "length " << c.length; }

class ArchiveStringTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(ArchiveStringTest, TakesTheLengthPrefixOfItsSize) {
    std::string text(GetParam().length, '\0');
    // Steps of 7 run through all 256 byte values before repeating, so a long text holds zeros and
    // 0xFF bytes too, and lost or shifted bytes show up.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7);
    Archive out;
    out.WriteString(text);
    EXPECT_EQ(out.Bytes(), GetParam().prefix + text);

    Archive in(out.Bytes());
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.Position(), out.Bytes().size());
}

// The cases sit on both sides of each change of prefix form. Up to 254 the length is one byte;
// from 255 it is FF and two bytes, low byte first; from 65534 it is FF FF FF and four bytes. So
// 256 gives FF 00 01, and 70000, which is 0x11170, gives FF FF FF 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ArchiveStringTest,
    testing::Values(PrefixCase{0, std::string(1, '\0')}, PrefixCase{1, "\x01"},
                    PrefixCase{254, "\xFE"}, PrefixCase{255, std::string("\xFF\xFF\0", 3)},
                    PrefixCase{256, std::string("\xFF\0\x01", 3)},
                    PrefixCase{65533, "\xFF\xFD\xFF"},
                    PrefixCase{65534, std::string("\xFF\xFF\xFF\xFE\xFF\0\0", 7)},
                    PrefixCase{65535, std::string("\xFF\xFF\xFF\xFF\xFF\0\0", 7)},
                    PrefixCase{70000, std::string("\xFF\xFF\xFF\x70\x11\x01\0", 7)}),
    [](const auto& info) { return "length_" + std::to_string(info.param.length); });

TEST(ArchiveStringTest, EndIsFourBytes) {
    Archive out;
    out.WriteString("End");
    EXPECT_EQ(out.Bytes(), "\x03\x45\x6E\x64");
}

TEST(ArchiveStringTest, KeepsEveryByteValue) {
    // The count of 6 keeps the text from ending at the zero byte after "a".
    const std::string text("a\0\xE9\xFF\r\n", 6);
    Archive out;
    out.WriteString(text);
    Archive in(out.Bytes());
    EXPECT_EQ(in.ReadString(), text);
}

TEST(ArchiveStringTest, ReadsWordsAndStringsInTurn) {
    // Three bytes for the string, four for the word 7 and one zero byte for the empty string make
    // the 8 counted here.
    const std::string bytes("\x02hi\x07\0\0\0\0", 8);
    Archive in(bytes);
    EXPECT_EQ(in.ReadString(), "hi");
    EXPECT_EQ(in.ReadWord(), 7);
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.Position(), bytes.size());
}

struct ShortCase {
    const char* name;
    std::string bytes;
    bool readWord;  // else read a string
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ArchiveEndOfFileTest : public testing::TestWithParam<ShortCase> {};

TEST_P(ArchiveEndOfFileTest, ThrowsEndOfFile) {
    Archive in(GetParam().bytes);
    try {
        if (GetParam().readWord) {
            in.ReadWord();
        } else {
            in.ReadString();
        }
        // Reached only when the read returned normally. FAIL records the failure and returns, so
        // the handler below does not see it.
        FAIL() << "no error";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::EndOfFile);
    }
}

// Input ends inside a word, before a prefix, inside a prefix or inside the text. The last case
// announces 0x7FFFFFFF bytes but holds three, and must still report the end of the file instead of
// failing in another way. Literals are split after a hex escape because letters such as "abc"
// would otherwise be read as more hex digits.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ArchiveEndOfFileTest,
    testing::Values(ShortCase{"EmptyWord", "", true}, ShortCase{"ThreeByteWord", "abc", true},
                    ShortCase{"EmptyString", "", false},
                    ShortCase{"ShortTextPastTheEnd",
                              "\x05"
                              "abcd",
                              false},
                    ShortCase{"MediumPrefixCut", "\xFF\x10", false},
                    ShortCase{"MediumTextPastTheEnd",
                              std::string("\xFF\0\x01"
                                          "abc",
                                          6),
                              false},
                    ShortCase{"HugePrefixCut", std::string("\xFF\xFF\xFF\x01\0", 5), false},
                    ShortCase{"HugeTextPastTheEnd",
                              "\xFF\xFF\xFF\xFF\xFF\xFF\x7F"
                              "abc",
                              false}),
    [](const testing::TestParamInfo<ShortCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarn
