// The exact bytes a script file is made of.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "commands/command_factory.h"
#include "commands/list_loop_cmd.h"
#include "model/script_file.h"
#include "model/tree_edit.h"
#include "recording_sink.h"
#include "stream_bytes.h"
#include "tree_checks.h"

namespace tarn::model_test {
namespace {

// Spells out the stored form of small scripts byte by byte and checks it in both directions: the
// tree must store to those bytes, and the bytes must load back to the same tree. The expected
// images are put together from small helpers for words, texts, pairs and end marks, so each test
// shows the layout it pins. A record is its tag, the next-sibling flag with that sibling's record,
// the first-child flag with that child's record, then its pairs and an end mark. The last test
// stores through a callback and compares the joined pieces with the image made in one go.
std::string CommentPairs(const std::string& text) { return TextPair("Comment", text); }

// Loads `bytes`, expecting success and no message.
std::unique_ptr<CRootCmd> LoadOk(const std::string& bytes) {
    RecordingSink sink;
    LoadResult loaded = LoadScriptImage(bytes, CreateCommand, sink);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // Callers must therefore test the pointer before using it.
    EXPECT_NE(loaded.root, nullptr) << loaded.error;
    EXPECT_TRUE(sink.shown.empty());
    return std::move(loaded.root);
}

TEST(ScriptFileBytesTest, EmptyScriptIsHeaderTwoZeroFlagsAndTheDefaultPairs) {
    CRootCmd root;
    // The two zero words are the root's next-sibling and first-child flags.
    const std::string expected = Header() + Word(0) + Word(0) + DefaultRootPairs();
    EXPECT_EQ(StoreScriptImage(root), expected);

    std::unique_ptr<CRootCmd> loaded = LoadOk(expected);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->mChild, nullptr);
    EXPECT_EQ(StoreScriptImage(*loaded), expected);
}

TEST(ScriptFileBytesTest, SiblingsNestInsideTheirPredecessors) {
    CRootCmd root;
    AppendChild(root, Comment("A"));
    AppendChild(root, Comment("B"));
    AppendChild(root, Comment("C"));
    // C's pairs come before B's, and B's before A's.
    const std::string expected =
        ScriptFile(Str("Comment") + Word(1) +                                        // A
                   Str("Comment") + Word(1) +                                        //  B
                   Str("Comment") + Word(0) + Word(0) + CommentPairs("C") + End() +  //   C
                   Word(0) + CommentPairs("B") + End() +                             //  B
                   Word(0) + CommentPairs("A") + End());                             // A
    EXPECT_EQ(StoreScriptImage(root), expected);

    std::unique_ptr<CRootCmd> loaded = LoadOk(expected);
    ASSERT_NE(loaded, nullptr);
    // Shape lists the labels in sibling order, so nesting in the file must not turn into nesting
    // in the tree: there are no brackets here.
    EXPECT_EQ(Shape(*loaded), "A B C");
    EXPECT_TRUE(WellFormed(*loaded));
}

TEST(ScriptFileBytesTest, NextSiblingComesBeforeTheSubtree) {
    CRootCmd root;
    CListLoopCmd* loop = AppendChild(root, std::make_unique<CListLoopCmd>());
    AppendChild(*loop, Comment("X"));
    AppendChild(*loop, Comment("Y"));
    AppendChild(root, Comment("Z"));
    // Empty texts are stored too; a pair is not left out because its field holds the default.
    const std::string loopPairs = TextPair("List", "") + TextPair("Variable", "");
    const std::string expected =
        ScriptFile(Str("Lloop") + Word(1) + LeafRecord("Comment", CommentPairs("Z")) +  // next: Z
                   Word(1) +                                                            // child: X
                   Str("Comment") + Word(1) + LeafRecord("Comment", CommentPairs("Y")) + Word(0) +
                   CommentPairs("X") + End() +  // X
                   loopPairs + End());
    EXPECT_EQ(StoreScriptImage(root), expected);

    std::unique_ptr<CRootCmd> loaded = LoadOk(expected);
    ASSERT_NE(loaded, nullptr);
    // Brackets hold a node's children. Z is stored before X and Y but belongs after the loop,
    // which this form makes visible.
    EXPECT_EQ(Shape(*loaded), "For all items in list[X Y] Z");
    EXPECT_TRUE(WellFormed(*loaded));
}

TEST(ScriptFileBytesTest, RootSettingsAreWrittenInTheirOrder) {
    CRootCmd root;
    root.mProgress = {0, 0, 0, "Working", 0};
    // The fields are filled by position, and the words below show their stored values: POLICY_ASK
    // is 1 and POLICY_IGNORE is 2. The alternating pattern exposes neighbours that are swapped.
    root.mError = {POLICY_ASK, POLICY_IGNORE, POLICY_ASK, POLICY_IGNORE};
    root.mVersion = {"2.5", "Cleans up"};
    root.mShowOkAtEnd = 0;
    const std::string pairs =
        WordPair("mProgress.AutoStatus", 0) + WordPair("mProgress.Progress", 0) +
        WordPair("mProgress.Status", 0) + TextPair("mProgress.Caption", "Working") +
        WordPair("mProgress.Cancel", 0) + WordPair("mError.UserAbort", 1) +
        WordPair("mError.ProgramError", 2) + WordPair("mError.SystemError", 1) +
        WordPair("mError.Exit", 2) + TextPair("mVersion.Version", "2.5") +
        TextPair("mVersion.Description", "Cleans up") + WordPair("mShowOkAtEnd", 0) + End();
    // The second argument takes the place of the default root pairs and has to bring its own end
    // mark.
    const std::string expected = ScriptFile("", pairs);
    EXPECT_EQ(StoreScriptImage(root), expected);

    std::unique_ptr<CRootCmd> loaded = LoadOk(expected);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->mProgress.Caption, "Working");
    EXPECT_EQ(loaded->mError.SystemError, POLICY_ASK);
    EXPECT_EQ(loaded->mError.Exit, POLICY_IGNORE);
    EXPECT_EQ(loaded->mVersion.Description, "Cleans up");
    EXPECT_EQ(loaded->mShowOkAtEnd, 0);
    // Covers the settings not tested one by one above: a value lost in loading would change these
    // bytes.
    EXPECT_EQ(StoreScriptImage(*loaded), expected);
}

TEST(ScriptFileBytesTest, RootRecordIsTheFileWithoutItsHeader) {
    CRootCmd root;
    AppendChild(root, Comment("copied"));
    const std::string record =
        Word(0) + Word(1) + LeafRecord("Comment", CommentPairs("copied")) + DefaultRootPairs();
    EXPECT_EQ(StoreRootRecord(root), record);
    EXPECT_EQ(StoreScriptImage(root), Header() + record);

    // A root record has no magic or version to test, and this loader takes no message sink; a
    // failure is told only through the error text.
    LoadResult loaded = LoadRootRecord(record, CreateCommand);
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    EXPECT_EQ(Shape(*loaded.root), "copied");
}

TEST(ScriptFileBytesTest, AnyNonZeroFlagMeansPresent) {
    // The -7 is the root's first-child flag and the 2 is A's next-sibling flag. A loader that
    // compared with 1 would miss both nodes.
    const std::string bytes = Header() + Word(0) + Word(-7) + Str("Comment") + Word(2) +
                              LeafRecord("Comment", CommentPairs("B")) + Word(0) +
                              CommentPairs("A") + End() + DefaultRootPairs();
    std::unique_ptr<CRootCmd> loaded = LoadOk(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Shape(*loaded), "A B");
}

// A script stored into a sink: its pieces, in order, are the bytes of the
// image, each about the archive's piece (1 MiB) at most, never the whole
// image, unless one text alone is longer.
TEST(ScriptFileBytesTest, StoredInPiecesTheImageComesInOrder) {
    struct Case {
        const char* name;
        size_t comments;
        // The length of the first comment's text only; the others hold their index as text.
        size_t textBytes;
        // A lower bound, so the test does not depend on exactly where the pieces are cut.
        size_t leastPieces;
    };
    const Case cases[] = {
        {"small script, one piece", 3, 8, 1},
        {"chain over several pieces", 100000, 8, 3},
        {"text longer than a piece", 3, 3 << 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRootCmd root;
        CBaseCmd* last = AppendChild(root, Comment(std::string(c.textBytes, 'x')));
        for (size_t i = 1; i < c.comments; ++i) {
            std::unique_ptr<CBaseCmd> next = Comment(std::to_string(i));
            // Ownership is given up only after the insertion has succeeded; until then the
            // unique_ptr still frees the node if the assertion ends the test.
            ASSERT_TRUE(InsertAfter(*last, *next));
            last = next.release();
        }
        std::vector<std::string> pieces;
        // Each view is copied into a string at once, so the test does not rely on the bytes
        // staying valid after the callback returns.
        StoreScriptImage(root, [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
        std::string joined;
        for (const std::string& piece : pieces) {
            EXPECT_FALSE(piece.empty());
            // The size limit is tested only for short texts, as a single text of 3 MiB may exceed
            // it. The limit of 2 MiB is twice the usual piece, which leaves room for a piece that
            // runs over before it is handed on.
            if (c.textBytes < 1024) {
                EXPECT_LE(piece.size(), 2u << 20);
            }
            joined += piece;
        }
        EXPECT_GE(pieces.size(), c.leastPieces);
        // Order and completeness in one comparison: a piece lost, repeated or out of place changes
        // the joined bytes.
        EXPECT_EQ(joined, StoreScriptImage(root));
    }
}

}  // namespace
}  // namespace tarn::model_test
