// Damaged script files: each case breaks a valid image in one way.
#include <gtest/gtest.h>

#include "commands/command_factory.h"
#include "commands/list_loop_cmd.h"
#include "model/file_format.h"
#include "model/script_file.h"
#include "recording_sink.h"
#include "runtime/script.h"
#include "sample_scripts.h"
#include "stream_bytes.h"
#include "support/case_name.h"
#include "tree_checks.h"

namespace tarn::model_test {
namespace {

// Takes the image of a script with every command, damages it in one place and checks how the
// loader answers. The helpers edit the image in memory, Load runs the loader with a sink that
// records messages, and ExpectFailure separates two kinds of refusal: with a message shown to the
// user, or with an error text alone. The later tests build their own images to probe nesting
// depth, sibling chains and bytes that the loader must ignore.
class ScriptCorruptionTest : public testing::Test {
  protected:
    // Runs before each test, so damage done by one never reaches the next.
    void SetUp() override { mImage = StoreScriptImage(*MakeScriptWithEveryCommand()); }

    // Overwrites in place and keeps the size. The offsets used are 0 and 4 for the magic words, 8
    // for the version and 16 for the root's first-child flag.
    void PutWord(size_t offset, int32_t value) { mImage.replace(offset, 4, Word(value)); }
    void Truncate(size_t size) { mImage.resize(size); }
    void Append(const std::string& bytes) { mImage += bytes; }
    // Replaces the one occurrence of `from`.
    void ReplaceOnce(const std::string& from, const std::string& to) {
        const size_t at = mImage.find(from);
        // A failed ASSERT leaves only this helper, not the calling test. The image then stays
        // undamaged, loads, and makes the ExpectFailure that follows fail too.
        ASSERT_NE(at, std::string::npos) << "not in the image";
        ASSERT_EQ(mImage.find(from, at + 1), std::string::npos) << "more than once in the image";
        mImage.replace(at, from.size(), to);
    }

    LoadResult Load() {
        // Some tests load several times; clearing here means the messages judged are those of the
        // latest load.
        mSink.shown.clear();
        return LoadScriptImage(mImage, CreateCommand, mSink);
    }
    // The load fails and shows the program's message `text`, or nothing.
    void ExpectFailure(const char* text = nullptr) {
        LoadResult loaded = Load();
        EXPECT_EQ(loaded.root, nullptr);
        EXPECT_FALSE(loaded.error.empty());
        if (text == nullptr) {
            EXPECT_TRUE(mSink.shown.empty());
        } else {
            // The whole list is compared, so exactly one message may appear, and with the Stop
            // icon.
            EXPECT_EQ(mSink.shown, (std::vector<RecordingSink::Shown>{{text, MessageIcon::Stop}}));
        }
    }

    std::string mImage;
    RecordingSink mSink;
};

TEST_F(ScriptCorruptionTest, TheUndamagedImageLoads) {
    LoadResult loaded = Load();
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    EXPECT_TRUE(mSink.shown.empty());
}

TEST_F(ScriptCorruptionTest, WrongFirstMagic) {
    PutWord(0, 0x4B455355);
    ExpectFailure("This is not a valid script file");
}

TEST_F(ScriptCorruptionTest, WrongSecondMagic) {
    // The last byte of the second word, bytes 4 to 7. The first word stays right, so both must be
    // tested for this to be refused.
    mImage[7] = 'X';
    ExpectFailure("This is not a valid script file");
}

TEST_F(ScriptCorruptionTest, MagicWordsSwapped) {
    PutWord(0, static_cast<int32_t>(format::kMagic2));
    PutWord(4, static_cast<int32_t>(format::kMagic1));
    ExpectFailure("This is not a valid script file");
}

TEST_F(ScriptCorruptionTest, MagicIsTestedBeforeTheVersion) {
    PutWord(0, 0);
    PutWord(8, 9);
    ExpectFailure("This is not a valid script file");
}

class UnknownVersionTest : public ScriptCorruptionTest,
                           public testing::WithParamInterface<int32_t> {};

TEST_P(UnknownVersionTest, IsNotCompatible) {
    PutWord(8, GetParam());
    ExpectFailure("The file is not compatible with this version of the program");
}

INSTANTIATE_TEST_SUITE_P(Versions, UnknownVersionTest, testing::Values(0, 1, 2, 6, 500, -1),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, and 1 and -1 are both
                             // in the list, so CaseName has to keep them apart.
                             return "version_" + test::CaseName(std::to_string(info.param));
                         });

TEST_F(ScriptCorruptionTest, ShorterThanTheHeader) {
    // The header is three words of four bytes, 12 in all, so even 11 leaves the version
    // incomplete.
    for (size_t size : {0, 1, 4, 8, 11}) {
        SCOPED_TRACE(size);
        Truncate(size);
        ExpectFailure();
    }
}

TEST_F(ScriptCorruptionTest, ShortAndWrongMagicShowsNothing) {
    // All three words are read before any is tested.
    PutWord(0, 0);
    // Cuts the version word in two. The wrong magic is already complete, yet it must not be
    // reported.
    Truncate(10);
    ExpectFailure();
}

TEST_F(ScriptCorruptionTest, TruncatedAnywhere) {
    const std::string whole = mImage;
    // Stops one byte short of the full size, which is the one length that loads.
    for (size_t size = 0; size < whole.size(); ++size) {
        mImage = whole.substr(0, size);
        LoadResult loaded = Load();
        ASSERT_EQ(loaded.root, nullptr) << "loaded when cut at " << size;
        ASSERT_TRUE(mSink.shown.empty()) << "a message when cut at " << size;
    }
}

TEST_F(ScriptCorruptionTest, UnknownTag) {
    ReplaceOnce(Str("Sysinfo"), Str("SysInfo"));
    ExpectFailure();
}

TEST_F(ScriptCorruptionTest, LowerCaseTag) {
    // The flag after the tag belongs to the search text, so the match is the If's record and not
    // some other text.
    ReplaceOnce(Str("If") + Word(1), Str("if") + Word(1));
    ExpectFailure();
}

TEST_F(ScriptCorruptionTest, LengthPrefixPastTheEnd) {
    // The new literal is in two parts because the E of "Every" is a hex digit and would otherwise
    // be read as part of the \x7F escape.
    ReplaceOnce(Str("Every command"),
                "\xFF\xFF\xFF\xF0\xFF\xFF\x7F"
                "Every command");
    ExpectFailure();
}

TEST_F(ScriptCorruptionTest, MissingRootEnd) {
    // Swaps the end mark for one more valid pair, so the data stops cleanly between pairs and only
    // the end is lacking.
    Truncate(mImage.size() - End().size());
    Append(Str("mShowOkAtEnd") + Word(1));
    ExpectFailure();
}

TEST_F(ScriptCorruptionTest, BytesAfterTheRootsEndAreIgnored) {
    const std::string original = mImage;
    // The explicit length 13 (4 bytes, 8 characters, 1 zero) keeps the zero byte, at which a plain
    // C string would end.
    Append(std::string("\xFF\xFF\xFF\xFF garbage\0", 13) + Str("Alert"));
    LoadResult loaded = Load();
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    EXPECT_EQ(StoreScriptImage(*loaded.root), original);
}

TEST_F(ScriptCorruptionTest, RootWithASiblingIsRefused) {
    // A well-formed sibling record, so that only the flag is at fault.
    mImage = Header() + Word(1) + LeafRecord("Comment", "") + Word(0) + DefaultRootPairs();
    ExpectFailure();
}

TEST_F(ScriptCorruptionTest, FirstChildFlagWithoutARecord) {
    // The root's pairs are then read as a record: "mProgress.AutoStatus" is
    // no tag.
    mImage = ScriptFile("");
    // Offset 16 is the 12 header bytes plus the root's next-sibling flag.
    PutWord(16, 1);
    ExpectFailure();
}

// A file holding `depth` List Loops, each the only child of the one above.
std::string NestedLoops(size_t depth) {
    std::string opening;
    std::string closing;
    for (size_t level = 1; level <= depth; ++level) {
        // Tag, no next sibling, then a child flag that is 0 only for the innermost loop. The loops
        // store no pairs, so a depth of 2 gives two openings followed by two end marks.
        opening += Str("Lloop") + Word(0) + Word(level < depth ? 1 : 0);
        closing += End();
    }
    return ScriptFile(opening + closing);
}

size_t Depth(const CBaseCmd& root) {
    size_t depth = 0;
    // Follows first children only, which is enough because each loop has at most one child. The
    // root itself is not counted.
    for (const CBaseCmd* node = root.mChild; node != nullptr; node = node->mChild) ++depth;
    return depth;
}

TEST_F(ScriptCorruptionTest, NestingAtTheLimitLoads) {
    mImage = NestedLoops(format::kMaxNestingDepth);
    LoadResult loaded = Load();
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    EXPECT_EQ(Depth(*loaded.root), format::kMaxNestingDepth);

    // Saving, declaring and destroying walk it without running out of stack;
    // what was saved loads again.
    mImage = StoreScriptImage(*loaded.root);
    CScript script(std::move(loaded.root));
    LoadResult again = Load();
    ASSERT_NE(again.root, nullptr) << again.error;
    EXPECT_EQ(Depth(*again.root), format::kMaxNestingDepth);
}

TEST_F(ScriptCorruptionTest, NestingBeyondTheLimitIsRefused) {
    mImage = NestedLoops(format::kMaxNestingDepth + 1);
    LoadResult loaded = Load();
    EXPECT_EQ(loaded.root, nullptr);
    // The error has to name the limit, so the number is looked for in its text.
    EXPECT_NE(loaded.error.find(std::to_string(format::kMaxNestingDepth)), std::string::npos)
        << loaded.error;
    EXPECT_TRUE(mSink.shown.empty());
}

// In the file a sibling is stored inside the record of the one before it, so this flat chain
// becomes 200000 nested records. Loading, saving or destroying it with one call per sibling could
// use up the stack, and the nesting limit must not count siblings.
TEST(LongChainTest, AChainOf200000SiblingsLoadsSavesAndIsDestroyed) {
    constexpr size_t kLength = 200000;
    std::string image;
    {
        CRootCmd root;
        CBaseCmd* last = AppendChild(root, Comment("0"));
        for (size_t i = 1; i < kLength; ++i) {
            // InsertAfter takes a plain reference, so ownership is released here and passes to the
            // tree.
            CBaseCmd* next = Comment(std::to_string(i)).release();
            InsertAfter(*last, *next);
            last = next;
        }
        // The hand-built tree is destroyed at the end of this block, before loading starts; only
        // its bytes go on.
        image = StoreScriptImage(root);
    }
    RecordingSink sink;
    LoadResult loaded = LoadScriptImage(image, CreateCommand, sink);
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    size_t length = 0;
    const CBaseCmd* last = nullptr;
    for (const CBaseCmd* node = loaded.root->mChild; node != nullptr; node = node->mNext) {
        last = node;
        ++length;
    }
    EXPECT_EQ(length, kLength);
    ASSERT_NE(last, nullptr);
    // Labels count from 0, so the last is 199999; this shows that the order was kept as well as
    // the length.
    EXPECT_EQ(last->GetLabel(), std::to_string(kLength - 1));
    EXPECT_TRUE(WellFormed(*loaded.root));
    EXPECT_EQ(StoreScriptImage(*loaded.root), image);
    CScript script(std::move(loaded.root));
}

}  // namespace
}  // namespace tarn::model_test
