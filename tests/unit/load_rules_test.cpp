// How a loader reads pair lists: order, repeats, unknown and old names,
// older versions, and what loading leaves behind.
#include <gtest/gtest.h>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/command_factory.h"
#include "commands/if_cmd.h"
#include "commands/program_cmd.h"
#include "model/script_file.h"
#include "recording_sink.h"
#include "runtime/script.h"
#include "sample_scripts.h"
#include "stream_bytes.h"
#include "tree_checks.h"

namespace tarn::model_test {
namespace {

// A failed load gives a null root and leaves its message in mError, which the tests print with
// their assertions.
class LoadRulesTest : public testing::Test {
  protected:
    // Loads a file whose root has the given pairs (without "End").
    std::unique_ptr<CRootCmd> LoadRootPairs(const std::string& pairs, int32_t version = 5) {
        // ScriptFile takes the commands' records first and the root's pairs second; here there are
        // no commands.
        return Load(ScriptFile("", pairs + End(), version));
    }
    std::unique_ptr<CRootCmd> Load(const std::string& bytes) {
        LoadResult loaded = LoadScriptImage(bytes, CreateCommand, mSink);
        // Kept in the fixture because the load result ends with this function, while the tree is
        // handed to the caller.
        mError = loaded.error;
        return std::move(loaded.root);
    }
    // Loads a file whose only command is `record`.
    template <typename Command>
    const Command* LoadOnlyCommand(const std::string& record) {
        // mRoot owns the command that is returned, so the pointer is good only until mRoot is
        // replaced.
        mRoot = Load(ScriptFile(record));
        if (mRoot == nullptr || mRoot->mChild == nullptr) return nullptr;
        // Gives null if the record became another type of command, so a test needs just one null
        // check for every way this can fail.
        return dynamic_cast<const Command*>(mRoot->mChild);
    }

    RecordingSink mSink;
    std::string mError;
    std::unique_ptr<CRootCmd> mRoot;
};

// Comparing the stored records covers each field that is written without naming them one by one.
TEST_F(LoadRulesTest, OnlyEndKeepsEveryDefault) {
    std::unique_ptr<CRootCmd> root = LoadRootPairs("");
    ASSERT_NE(root, nullptr) << mError;
    EXPECT_EQ(StoreRootRecord(*root), StoreRootRecord(*std::make_unique<CRootCmd>()));
}

// mProgress.Progress is not among the pairs, so it keeps its default of 1 although two other
// mProgress fields are read.
TEST_F(LoadRulesTest, PairsMayComeInAnyOrder) {
    std::unique_ptr<CRootCmd> root =
        LoadRootPairs(WordPair("mShowOkAtEnd", 0) + TextPair("mVersion.Version", "3.1") +
                      WordPair("mError.Exit", 2) + TextPair("mProgress.Caption", "Busy") +
                      WordPair("mProgress.AutoStatus", 0));
    ASSERT_NE(root, nullptr) << mError;
    EXPECT_EQ(root->mShowOkAtEnd, 0);
    EXPECT_EQ(root->mVersion.Version, "3.1");
    EXPECT_EQ(root->mError.Exit, POLICY_IGNORE);
    EXPECT_EQ(root->mProgress.Caption, "Busy");
    EXPECT_EQ(root->mProgress.AutoStatus, 0);
    EXPECT_EQ(root->mProgress.Progress, 1);
}

// The repeats are interleaved, so a later value replaces an earlier one even with another name
// between them: mError.UserAbort is first 1, then 2, which is POLICY_IGNORE.
TEST_F(LoadRulesTest, TheLastOfARepeatedNameWins) {
    std::unique_ptr<CRootCmd> root =
        LoadRootPairs(TextPair("mProgress.Caption", "first") + WordPair("mError.UserAbort", 1) +
                      TextPair("mProgress.Caption", "second") + WordPair("mError.UserAbort", 2));
    ASSERT_NE(root, nullptr) << mError;
    EXPECT_EQ(root->mProgress.Caption, "second");
    EXPECT_EQ(root->mError.UserAbort, POLICY_IGNORE);
}

// Nothing in the list tells what kind of value an unknown name has, so only the name is skipped.
// Here no value follows it, and the next pair is read in step.
TEST_F(LoadRulesTest, ALoneUnknownNameIsSkippedWithoutAValue) {
    std::unique_ptr<CRootCmd> root =
        LoadRootPairs(Str("mFuture.Setting") + WordPair("mShowOkAtEnd", 0));
    ASSERT_NE(root, nullptr) << mError;
    EXPECT_EQ(root->mShowOkAtEnd, 0);
}

// The upper-case spelling comes last, so a reader that ignored case would end with "upper".
TEST_F(LoadRulesTest, NamesAreCaseSensitive) {
    // "mprogress.caption" is skipped; its value is then read as a name and
    // skipped too.
    std::unique_ptr<CRootCmd> root = LoadRootPairs(TextPair("mprogress.caption", "lower") +
                                                   TextPair("mProgress.Caption", "exact") +
                                                   TextPair("MPROGRESS.CAPTION", "upper"));
    ASSERT_NE(root, nullptr) << mError;
    EXPECT_EQ(root->mProgress.Caption, "exact");
}

// The word takes four bytes: one is read as the length 3 and three as the name, so nothing of it
// is left over.
TEST_F(LoadRulesTest, AnUnknownWordValueIsReadAsTheNextName) {
    // The word 3 reads as a three-byte name of zeros; reading then finds the
    // next pair in step.
    std::unique_ptr<CRootCmd> root =
        LoadRootPairs(WordPair("mFuture.Count", 3) + WordPair("mShowOkAtEnd", 0));
    ASSERT_NE(root, nullptr) << mError;
    EXPECT_EQ(root->mShowOkAtEnd, 0);
}

TEST_F(LoadRulesTest, AShiftedReadingCanRunPastTheEnd) {
    // The word 0x40 reads as the length of a 64-byte name, longer than the
    // rest of the file.
    EXPECT_EQ(LoadRootPairs(WordPair("mFuture.Count", 0x40) + WordPair("mShowOkAtEnd", 0)),
              nullptr);
    // A failed load reports through the error text, and nothing is shown to the user through the
    // sink.
    EXPECT_FALSE(mError.empty());
    EXPECT_TRUE(mSink.shown.empty());
}

// Without "End" the reader goes on to look for another name and meets the end of the file.
TEST_F(LoadRulesTest, AMissingEndFailsTheLoad) {
    EXPECT_EQ(Load(ScriptFile("", WordPair("mShowOkAtEnd", 0))), nullptr);
}

struct ShowCancelCase {
    const char* name;
    std::string pairs;
    int32_t buttons;
};

// gtest calls this to print a parameter; without it the raw bytes of the struct would appear in
// the output.
void PrintTo(const ShowCancelCase& c, std::ostream* os) { *os << c.name; }

class ShowCancelTest : public LoadRulesTest, public testing::WithParamInterface<ShowCancelCase> {};

TEST_P(ShowCancelTest, SetsTheButtons) {
    const auto* alert = LoadOnlyCommand<CAlertCmd>(LeafRecord("Alert", GetParam().pairs));
    ASSERT_NE(alert, nullptr) << mError;
    EXPECT_EQ(alert->mButtons, GetParam().buttons);
}

// ShowCancel sets the same mButtons as Buttons does, so the pair that comes last decides: Buttons
// 3 and then ShowCancel 0 gives a plain OK, while the other order leaves 3. Any value but 0 acts
// like 1.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShowCancelTest,
    testing::Values(
        ShowCancelCase{"One", WordPair("ShowCancel", 1), CAlertCmd::BUTTONS_OK_CANCEL},
        ShowCancelCase{"Zero", WordPair("ShowCancel", 0), CAlertCmd::BUTTONS_OK},
        ShowCancelCase{"AnyNonZero", WordPair("ShowCancel", 7), CAlertCmd::BUTTONS_OK_CANCEL},
        ShowCancelCase{"ZeroOverridesButtons", WordPair("Buttons", 3) + WordPair("ShowCancel", 0),
                       CAlertCmd::BUTTONS_OK},
        ShowCancelCase{"ButtonsOverridesIt", WordPair("ShowCancel", 1) + WordPair("Buttons", 3),
                       CAlertCmd::BUTTONS_YES_NO_CANCEL}),
    [](const testing::TestParamInfo<ShowCancelCase>& info) { return info.param.name; });

// An alert loaded with ShowCancel 1 is stored as Buttons 1, so the old name is gone after the next
// save.
TEST_F(LoadRulesTest, ShowCancelIsNeverWritten) {
    const auto* alert = LoadOnlyCommand<CAlertCmd>(LeafRecord("Alert", WordPair("ShowCancel", 1)));
    ASSERT_NE(alert, nullptr) << mError;
    // The root's record contains those of its children, so the alert's pairs can be looked for in
    // it.
    const std::string stored = StoreRootRecord(*mRoot);
    EXPECT_EQ(stored.find("ShowCancel"), std::string::npos);
    EXPECT_NE(stored.find(WordPair("Buttons", 1)), std::string::npos);
}

// The three strings are skipped one at a time, each as a name without a value.
TEST_F(LoadRulesTest, ExitIgnoresEveryNameBeforeItsEnd) {
    // The root's caption after the Exit shows that the Exit read exactly up
    // to its own "End".
    mRoot = Load(ScriptFile(LeafRecord("Exit", Str("Variable") + Str("x") + Str("Mode")),
                            TextPair("mProgress.Caption", "after") + End()));
    ASSERT_NE(mRoot, nullptr) << mError;
    ASSERT_NE(mRoot->mChild, nullptr);
    EXPECT_EQ(mRoot->mChild->GetLabel(), "Exit");
    EXPECT_EQ(mRoot->mProgress.Caption, "after");
}

// A record without pairs still makes a command, whose text keeps its empty default.
TEST_F(LoadRulesTest, CommentWithoutItsPairIsEmpty) {
    const auto* comment = LoadOnlyCommand<CCommentCmd>(LeafRecord("Comment", ""));
    ASSERT_NE(comment, nullptr) << mError;
    EXPECT_EQ(comment->mComment, "");
}

// Condition3 is followed by a record with pairs and an "End" of its own. That "End" closes only
// the condition, and the If goes on to the one that ends its own record.
TEST_F(LoadRulesTest, ConditionRecordsFollowTheSameRules) {
    // Exp2 comes ahead of Exp1, with an unknown name between the pairs. In the label, Interp 1
    // reads "as Integer" and Condition 2 reads "Is Less Than".
    const std::string condition = TextPair("Exp2", "10") + Str("Unknown") + WordPair("Interp", 1) +
                                  TextPair("Exp1", "[n]") + WordPair("Condition", 2) + End();
    const auto* ifCmd = LoadOnlyCommand<CIfCmd>(
        LeafRecord("If", WordPair("Not3", 1) + Str("Condition3") + condition));
    ASSERT_NE(ifCmd, nullptr) << mError;
    // Names in the file count from 1 and the arrays from 0, so Condition3 and Not3 both land at
    // index 2.
    EXPECT_EQ(ifCmd->mConditions[2].GetLabel(), "[n] (as Integer) Is Less Than 10");
    EXPECT_EQ(ifCmd->mNot[2], 1);
    EXPECT_FALSE(ifCmd->mConditions[0].IsSet());
    // The conditions that are not set leave no trace in the label.
    EXPECT_EQ(ifCmd->GetLabel(), "If NOT [n] (as Integer) Is Less Than 10");
}

class OlderVersionTest : public LoadRulesTest, public testing::WithParamInterface<int32_t> {};

// The version is the four-byte word at offset 8 of the image: 3 or 4 is read there, and 5 is
// written when the tree is saved.
TEST_P(OlderVersionTest, LoadsAfterTheUpgradeNotice) {
    // These versions did not write mShowOkAtEnd; it keeps its default.
    std::unique_ptr<CRootCmd> root = LoadRootPairs(
        TextPair("mProgress.Caption", "Old") + WordPair("mError.ProgramError", 1), GetParam());
    ASSERT_NE(root, nullptr) << mError;
    EXPECT_EQ(root->mProgress.Caption, "Old");
    EXPECT_EQ(root->mError.ProgramError, POLICY_ASK);
    EXPECT_EQ(root->mShowOkAtEnd, 1);
    // Comparing the whole list also shows that the notice appears exactly once.
    EXPECT_EQ(mSink.shown, (std::vector<RecordingSink::Shown>{
                               {std::string(kUpgradeMessage), MessageIcon::Information}}));
    // Spelled out here because the comparison with kUpgradeMessage would still pass if the wording
    // of that constant changed.
    EXPECT_EQ(mSink.shown.front().text,
              "The file was created with an older version of the program. It will be "
              "automatically updated to the latest version.");
    // Saving writes the current version.
    EXPECT_EQ(StoreScriptImage(*root).substr(8, 4), Word(5));
}

INSTANTIATE_TEST_SUITE_P(Versions, OlderVersionTest, testing::Values(3, 4),
                         [](const auto& info) { return "version_" + std::to_string(info.param); });

// Without a version argument the file is made with 5, the same version that saving writes, so
// there is no notice.
TEST_F(LoadRulesTest, CurrentVersionShowsNothing) {
    ASSERT_NE(LoadRootPairs(""), nullptr);
    EXPECT_TRUE(mSink.shown.empty());
}

// Stores, loads and stores again. Equal bytes show that the loaded tree writes the same as the
// original, while the other two checks look at the links and the shape of the tree itself.
TEST_F(LoadRulesTest, LoadedTreeKeepsTheLinkRules) {
    std::unique_ptr<CRootCmd> original = MakeScriptWithEveryCommand();
    mRoot = Load(StoreScriptImage(*original));
    ASSERT_NE(mRoot, nullptr) << mError;
    EXPECT_TRUE(WellFormed(*mRoot));
    EXPECT_EQ(Shape(*mRoot), Shape(*original));
    EXPECT_EQ(StoreScriptImage(*mRoot), StoreScriptImage(*original));
}

// The script is never run here: the names are known as soon as it holds the loaded tree.
TEST(LoadDeclaresTest, CommandsThatNameAVariableDeclareIt) {
    RecordingSink sink;
    std::unique_ptr<CRootCmd> original = MakeScriptWithEveryCommand();
    LoadResult loaded = LoadScriptImage(StoreScriptImage(*original), CreateCommand, sink);
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    // Takes over the tree, so loaded.root is null from here on.
    CScript script(std::move(loaded.root));
    EXPECT_EQ(
        script.Variables().SortedNames(),
        (std::vector<std::string>{"file", "host", "item", "key", "rc", "rc2", "size", "total"}));
}

// A colon, a closing bracket or an empty text rules a name out, so of the five names given here
// only "ok" is declared.
TEST(LoadDeclaresTest, InvalidAndEmptyNamesAreNotDeclared) {
    auto root = std::make_unique<CRootCmd>();
    for (const char* name : {"a:b", "x]", "", "ok"}) {
        auto assign = std::make_unique<CAssignCmd>();
        assign->mVariable = name;
        AppendChild(*root, std::move(assign));
    }
    // Names its variable through a field of its own type, which shows the same rule for a second
    // kind of command.
    auto run = std::make_unique<CRunCmd>();
    run->mVariable = ":rc";
    AppendChild(*root, std::move(run));
    RecordingSink sink;
    LoadResult loaded = LoadScriptImage(StoreScriptImage(*root), CreateCommand, sink);
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    CScript script(std::move(loaded.root));
    EXPECT_EQ(script.Variables().SortedNames(), std::vector<std::string>{"ok"});
    // The stored name is kept as it was, only not declared.
    auto* first = dynamic_cast<CAssignCmd*>(script.Root().mChild);
    // Children stay in the order in which they were appended, so the first is the assignment to
    // "a:b".
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mVariable, "a:b");
}

}  // namespace
}  // namespace tarn::model_test
