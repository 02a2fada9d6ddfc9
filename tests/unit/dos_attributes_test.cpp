// The stored form of hidden, system and archive: what is written, and
// which of Samba's forms are read.
#include "platform/dos_attributes.h"

#include <gtest/gtest.h>

#include <string>

namespace tarn::platform {
namespace {

using namespace std::string_literals;

TEST(DosAttribTest, WritesTheHexTextWithItsNul) {
    EXPECT_EQ(EncodeDosAttrib(0x22), "0x22\0"s);
    EXPECT_EQ(EncodeDosAttrib(0), "0x0\0"s);
}

struct DecodeCase {
    const char* name;
    std::string value;
    bool decodes;
    uint32_t attributes;
};

class DecodeDosAttribTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeDosAttribTest, ReadsTheAttributes) {
    uint32_t attributes = 0xDEAD;
    ASSERT_EQ(DecodeDosAttrib(GetParam().value, attributes), GetParam().decodes);
    if (GetParam().decodes) {
        EXPECT_EQ(attributes, GetParam().attributes);
    }
}

// Samba's binary forms: the hex text, padding to 2, the version twice (the
// second time as the union's tag), padding to 4, then the record.
const DecodeCase kDecodeCases[] = {
    {"HexText", "0x26\0"s, true, 0x26},
    {"HexTextWithoutNul", "0x2"s, true, 0x2},
    {"UpperCaseX", "0X20\0"s, true, 0x20},
    {"Version4", "0x20\0\0\x04\0\x04\0\0\0\x11\0\0\0\x22\0\0\0"s + std::string(16, '\0'), true,
     0x22},
    {"Version3AfterAnEvenText", "0x120\0\x03\0\x03\0\0\0\x01\0\0\0\x06\x01\0\0"s, true, 0x106},
    {"Version1", "0x2\0\x01\0\x01\0\x24\0\0\0"s, true, 0x24},
    {"Version2AfterItsFlags", "0x2\0\x02\0\x02\0\0\0\0\0\x04\0\0\0"s, true, 0x04},
    // A record that says its attribute field is not valid: the text counts.
    {"Version5WithoutValidAttribute", "0x2\0\x05\0\x05\0\x10\0\0\0\x24\0\0\0"s, true, 0x2},
    // A tag that differs from the version is no record either.
    {"MismatchedTag", "0x2\0\x04\0\x03\0\x01\0\0\0\x24\0\0\0"s, true, 0x2},
    {"ShortRecord", "0x2\0\x04\0\x04\0\x01\0"s, true, 0x2},
    {"Empty", ""s, false, 0},
    {"NotHex", "hidden\0"s, false, 0},
    {"PrefixOnly", "0x\0"s, false, 0},
    {"TrailingGarbage", "0x2z\0"s, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Forms, DecodeDosAttribTest, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DosAttribTest, ReadsBackWhatItWrites) {
    for (const uint32_t attributes : {0x0u, 0x2u, 0x26u, 0x2024u}) {
        uint32_t read = 0;
        ASSERT_TRUE(DecodeDosAttrib(EncodeDosAttrib(attributes), read));
        EXPECT_EQ(read, attributes);
    }
}

}  // namespace
}  // namespace tarn::platform
