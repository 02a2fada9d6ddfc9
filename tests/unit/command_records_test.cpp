// The record of every command class: its tag, its constants, its pairs,
// for the cases each type's own test file lists.
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "command_cases.h"
#include "commands/command_factory.h"
#include "commands/command_types.h"
#include "commands/comment_cmd.h"
#include "commands/exit_cmd.h"
#include "model/archive.h"
#include "model/command_factory.h"
#include "model/script_file.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/case_name.h"
#include "tree_checks.h"

namespace tarn::model_test {
namespace {

using test::CommandRecordTest;
using test::RecordCase;

TEST_P(CommandRecordTest, FactoryMakesTheClassOfTheTag) {
    std::unique_ptr<CBaseCmd> cmd = CreateCommand(GetParam().tag);
    EXPECT_EQ(cmd->Tag(), GetParam().tag);
    // An image of -1, as in the Base row, ends the test here: only the tag is compared, and
    // isContainer of such a row is not looked at.
    if (GetParam().image < 0) return;
    EXPECT_EQ(cmd->mIsContainer, GetParam().isContainer);
    EXPECT_EQ(cmd->mCanHaveSiblings, 1);
    EXPECT_EQ(cmd->mImage, GetParam().image);
}

TEST_P(CommandRecordTest, StoresItsDefaultsInPairOrder) {
    CRootCmd root;
    AppendChild(root, CreateCommand(GetParam().tag));
    // The root's record opens with two flags: 0, no sibling follows, then 1, a child does. The
    // child's whole record comes next, and the root's own pairs come last.
    const std::string expected =
        Word(0) + Word(1) + LeafRecord(GetParam().tag, GetParam().pairs) + DefaultRootPairs();
    EXPECT_EQ(StoreRootRecord(root), expected);

    LoadResult loaded = LoadRootRecord(expected, CreateCommand);
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    ASSERT_NE(loaded.root->mChild, nullptr);
    EXPECT_EQ(loaded.root->mChild->Tag(), GetParam().tag);
    // Storing the loaded tree again must give the same bytes, so loading neither drops a default
    // nor adds a pair.
    EXPECT_EQ(StoreRootRecord(*loaded.root), expected);
}

// Gives every property a value of its own, unlike any default.
class Scrambler : public PropertyVisitor {
  public:
    // Words and texts share one counter, so no two properties get the same value and a pair of
    // swapped fields shows up. A word, a text named Comment and another word become 1000, "Comment
    // #1" and 1002.
    void Word(const char*, int32_t& value) override { value = 1000 + mNext++; }
    void Text(const char* name, std::string& value) override {
        value = std::string(name) + " #" + std::to_string(mNext++);
    }
    // Visiting the nested record with this same visitor lets the counter run on, so its fields
    // differ from the outer ones too.
    void Record(const char*, PropertyRecord& value) override { value.VisitProperties(*this); }

  private:
    int32_t mNext = 0;
};

// Every property as "name=value" text.
class Dumper : public PropertyVisitor {
  public:
    void Word(const char* name, int32_t& value) override {
        text += std::string(name) + "=" + std::to_string(value) + ";";
    }
    void Text(const char* name, std::string& value) override {
        text += std::string(name) + "='" + value + "';";
    }
    // The braces keep a nested property apart from an outer one of the same name.
    void Record(const char* name, PropertyRecord& value) override {
        text += std::string(name) + "{";
        value.VisitProperties(*this);
        text += "}";
    }
    std::string text;
};

// Takes the command by non-const reference because VisitProperties hands out references that a
// visitor may write through; Dumper only reads them.
std::string Dump(CBaseCmd& cmd) {
    Dumper dumper;
    cmd.VisitProperties(dumper);
    return dumper.text;
}

// The dump is taken after scrambling and before storing, so a field that load leaves at its
// default differs from it. Only what VisitProperties visits is compared: a new field has to be
// visited there to be covered here.
TEST_P(CommandRecordTest, KeepsEveryFieldThroughSaveAndLoad) {
    CRootCmd root;
    CBaseCmd* cmd = AppendChild(root, CreateCommand(GetParam().tag));
    Scrambler scrambler;
    cmd->VisitProperties(scrambler);
    const std::string expected = Dump(*cmd);

    LoadResult loaded = LoadRootRecord(StoreRootRecord(root), CreateCommand);
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    ASSERT_NE(loaded.root->mChild, nullptr);
    EXPECT_EQ(Dump(*loaded.root->mChild), expected);
}

// Each type's own test file lists its record; the root's record is checked
// on its own (CommandFactoryTest and the script file's tests).
INSTANTIATE_TEST_SUITE_P(Base, CommandRecordTest, testing::Values(test::Record("Base", 0, -1, "")),
                         test::RecordCaseName);

// A type without a case would go unchecked.
TEST(CommandRecordTest, EveryTypeHasARow) {
    // The check runs both ways: a case whose tag is misspelt fails in this loop, and a type that
    // nobody listed fails in the next.
    for (const std::string_view tag : test::TagsWithRecords()) {
        EXPECT_NE(FindCommandType(tag), nullptr) << tag << " is no type";
    }
    for (const CommandType& type : CommandTypes()) {
        if (type.tag != "Root") {
            EXPECT_TRUE(test::TagsWithRecords().contains(type.tag))
                << type.tag << " has no record case in its test file";
        }
    }
}

TEST(CommandRecordTest, DetachedCommandStoresItsTag) {
    CCommentCmd cmd;
    cmd.mComment = "alone";
    Archive out;
    cmd.Serialize(out);
    EXPECT_EQ(out.Bytes(), LeafRecord("Comment", TextPair("Comment", "alone")));
}

TEST(CommandRecordTest, DetachedCommandLoadsItsFollowingSiblings) {
    // The bytes start after A's own tag, since the command is already made when Serialize reads
    // them. The flag 1 announces a sibling, whose complete record B comes next; then 0 says there
    // is no child, and only then come A's own pairs and its end mark. Storing, by contrast, writes
    // the tag as well, as the test above shows.
    const std::string bytes = Word(1) + LeafRecord("Comment", TextPair("Comment", "B")) + Word(0) +
                              TextPair("Comment", "A") + End();
    std::unique_ptr<CBaseCmd> cmd = CreateCommand("Comment");
    Archive in(bytes, CreateCommand);
    cmd->Serialize(in);
    // Loading must use up every byte, the end mark included; stopping short would put whatever
    // reads next in the wrong place.
    EXPECT_EQ(in.Position(), bytes.size());
    EXPECT_EQ(cmd->GetLabel(), "A");
    ASSERT_NE(cmd->mNext, nullptr);
    EXPECT_EQ(cmd->mNext->GetLabel(), "B");
    // The link back has to be set by the load as well, not just mNext.
    EXPECT_EQ(cmd->mNext->mPrev, cmd.get());
}

// With mFailed at 0 the record has no pair at all, so it is the same as that of an Exit that knows
// no such property; only 1 adds the pair.
TEST(ExitRecordTest, FailedIsStoredOnlyWhenSet) {
    CExitCmd cmd;
    Archive plain;
    cmd.Serialize(plain);
    EXPECT_EQ(plain.Bytes(), LeafRecord("Exit", ""));
    cmd.mFailed = 1;
    Archive failed;
    cmd.Serialize(failed);
    EXPECT_EQ(failed.Bytes(), LeafRecord("Exit", WordPair("Failed", 1)));
}

// A reader that takes every name of an Exit for one to skip, as readers
// without Failed do: the bare command of the tag "Base" has no names.
std::unique_ptr<CBaseCmd> ReaderWithoutFailed(std::string_view tag) {
    // Only Exit is swapped; other tags still go to the real factory, so the rest of the tree loads
    // as usual.
    return CreateCommand(tag == "Exit" ? "Base" : tag);
}

// The bare command has to read past the unknown Failed pair up to the end of its record. A
// sibling's record is stored before the command's own pairs, so what follows the skipped pair is
// the root's pairs: a reader that lost its place there would not find the caption "kept". The
// label "after" shows that the sibling is still linked behind the replaced command.
TEST(ExitRecordTest, AReaderWithoutFailedReadsPastIt) {
    CRootCmd root;
    AppendChild(root, std::make_unique<CExitCmd>())->mFailed = 1;
    AppendChild(root, std::make_unique<CCommentCmd>())->mComment = "after";
    root.mProgress.Caption = "kept";
    LoadResult loaded = LoadRootRecord(StoreRootRecord(root), ReaderWithoutFailed);
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    ASSERT_NE(loaded.root->mChild, nullptr);
    ASSERT_NE(loaded.root->mChild->mNext, nullptr);
    EXPECT_EQ(loaded.root->mChild->mNext->GetLabel(), "after");
    EXPECT_EQ(loaded.root->mProgress.Caption, "kept");
}

TEST(CommandFactoryTest, RootTagMakesAFreshRoot) {
    std::unique_ptr<CBaseCmd> cmd = CreateCommand("Root");
    auto* root = dynamic_cast<CRootCmd*>(cmd.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->mIsContainer, 1);
    // The root is the one that takes no siblings; the types checked by
    // FactoryMakesTheClassOfTheTag have 1 here.
    EXPECT_EQ(root->mCanHaveSiblings, 0);
    EXPECT_EQ(root->mProgress.Caption, "Progress");
    EXPECT_EQ(root->GetLabel(), "Script");
}

TEST(CommandFactoryTest, BaseTagMakesABareCommand) {
    std::unique_ptr<CBaseCmd> cmd = CreateCommand("Base");
    EXPECT_EQ(cmd->GetLabel(), "BaseCmd");
    CScript script;
    // A bare command has no action of its own, so running one must end in a script error rather
    // than pass as done.
    EXPECT_EQ(cmd->Execute(script), RUN_SCRIPT_ERROR);
}

class UnknownTagTest : public testing::TestWithParam<std::string> {};

TEST_P(UnknownTagTest, IsAFormatError) {
    try {
        CreateCommand(GetParam());
        // FAIL returns from the test instead of throwing, so the handler below does not catch it.
        // An exception of another type is not caught either, and GoogleTest reports it as a
        // failure.
        FAIL() << "made a command";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::BadFormat);
    }
}

// Tags must match whole and in exact case, so a trailing blank or an extra letter is already
// unknown. The length 3 keeps the null character in the string; without it the literal would end
// early and the case would ask for "If".
INSTANTIATE_TEST_SUITE_P(Tags, UnknownTagTest,
                         testing::Values("if", "IF", "while", "alert", "regaccess", "If ", "Ifx",
                                         "", std::string("If\0", 3), "CIfCmd"),
                         [](const auto& info) { return test::CaseName(info.param); });

}  // namespace
}  // namespace tarn::model_test
