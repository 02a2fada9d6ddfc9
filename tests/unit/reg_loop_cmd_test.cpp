// Registry Loop run in scripts: the order and form of what the loop
// variable takes in both modes, the length limit, and failures to open a
// key or read an entry, reported and ignored.
#include "commands/reg_loop_cmd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "command_cases.h"
#include "commands/assign_cmd.h"
#include "commands/reg_access_cmd.h"
#include "platform/last_error.h"
#include "registry_fixture.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"

namespace tarn {
namespace {

using platform::ErrorText;
using test::AddChild;
using test::ProbeCmd;
using test::RegistryFixture;
using test::ScriptedHost;
using Names = std::vector<std::string>;

// Root number 1 is the current user's, as the labels at the end confirm (1 gives
// HKEY_CURRENT_USER, 2 gives HKEY_LOCAL_MACHINE).
constexpr int32_t kUser = 1;

class RegLoopTest : public RegistryFixture {
  protected:
    RegLoopTest() {
        // Tests below expect host.prompts to be empty or to hold one error prompt, so the root's
        // own progress and closing message settings are turned off first.
        root.mProgress.Progress = 0;
        root.mShowOkAtEnd = 0;
    }

    // A loop over `key` of the current user whose child records each value
    // of the variable "k".
    CRegLoopCmd& AddLoop(int32_t mode, std::string key, int32_t subKeys = 0) {
        auto& loop = AddChild<CRegLoopCmd>(root);
        loop.mMode = mode;
        loop.mRoot = kUser;
        loop.mKey = std::move(key);
        loop.mSubKeys = subKeys;
        loop.mVariable = "k";
        // The probe is the loop's first child, so it records the variable before children that a
        // test adds later to the returned loop can act on it.
        AddChild<ProbeCmd>(loop, "record", [this](CScript& s) {
            seen.push_back(s.Variables().GetValue("k"));
            // The name is recorded before the comparison, so the one that stops the walk is still
            // the last in `seen`. The default "(never)" matches no name used in these tests.
            return stopAt == seen.back() ? RUN_EXIT : RUN_OK;
        });
        return loop;
    }

    // Start\A\A1, Start\A\A2 and Start\B.
    void MakeTree(const std::string& start) {
        MakeKey(kUser, start + "\\A\\A1");
        // The lower-case "a" must reach the A made just before: the walks below expect a single
        // \A, in its first spelling, holding both A1 and A2.
        MakeKey(kUser, start + "\\a\\A2");
        MakeKey(kUser, start + "\\B");
    }

    // May be called again on the same script: commands added earlier then run a second time, and
    // `seen` keeps growing.
    RunStatus Run() { return script.RunScript(host, false); }
    // Gives an empty string when there is no such prompt, so a missing prompt shows as a failed
    // comparison and not as a read past the end of the vector.
    std::string Prompt(size_t i) const {
        return i < host.prompts.size() ? host.prompts[i].message : "";
    }

    CScript script;
    // Must stay declared after `script`, because members are initialised in the order of
    // declaration and this one is bound to the script's root.
    CRootCmd& root = script.Root();
    ScriptedHost host;
    Names seen;
    std::string stopAt = "(never)";
};

// One walk over the tree of MakeTree("Start"). The expected paths are relative to the start key
// and begin with a backslash, so "Start" gives \A, while the empty start key gives \Start\A.
struct WalkCase {
    const char* name;
    const char* start;
    int32_t subKeys;
    Names expected;
};

class WalkKeysTest : public RegLoopTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(WalkKeysTest, GivesBackslashPathsDepthFirst) {
    MakeTree("Start");
    AddLoop(CRegLoopCmd::MODE_KEYS, GetParam().start, GetParam().subKeys);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(host.prompts.empty()) << Prompt(0);
    EXPECT_EQ(seen, GetParam().expected);
}

// Depth first means that a key comes before its subkeys and those before its next sibling: \A,
// \A\A1, \A\A2, then \B. Only a SubKeys of exactly 1 goes below the first level; 2 acts like 0.
// The start key itself is not given, so a leaf yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Walks, WalkKeysTest,
    testing::Values(WalkCase{"AllLevels", "Start", 1, {"\\A", "\\A\\A1", "\\A\\A2", "\\B"}},
                    WalkCase{"FirstLevelOnly", "Start", 0, {"\\A", "\\B"}},
                    WalkCase{"AnyCaseOfTheStartKey", "START", 0, {"\\A", "\\B"}},
                    WalkCase{"SubKeysOtherThanOneIsFirstLevelOnly", "Start", 2, {"\\A", "\\B"}},
                    WalkCase{"FromTheRootAllLevels",
                             "",
                             1,
                             {"\\Start", "\\Start\\A", "\\Start\\A\\A1", "\\Start\\A\\A2",
                              "\\Start\\B"}},
                    WalkCase{"FromTheRootFirstLevel", "", 0, {"\\Start"}},
                    WalkCase{"ALeaf", "Start\\B", 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegLoopTest, ValuesAreGivenBareInCreationOrderWithTheDefaultValueEmpty) {
    // The order b, empty, A is not a sorted one, so it tells creation order from order by name.
    // The empty name is the key's default value.
    for (const char* name : {"b", "", "A"}) PutValue(kUser, "K", name, platform::REG_SZ, "");
    PutValue(kUser, "K\\Sub", "below", platform::REG_SZ, "");
    AddLoop(CRegLoopCmd::MODE_VALUES, "K", 1);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(seen, (Names{"b", "", "A"})) << "SubKeys plays no part";
}

TEST_F(RegLoopTest, TheVariableKeepsTheLastNameAndAnEmptyKeyLeavesItAlone) {
    MakeTree("Start");
    MakeKey(kUser, "Empty");
    auto& assign = AddChild<CAssignCmd>(root);
    assign.mVariable = "k";
    assign.mValue = "before";
    AddLoop(CRegLoopCmd::MODE_KEYS, "Empty", 1);
    AddLoop(CRegLoopCmd::MODE_VALUES, "Empty");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(script.Variables().GetValue("k"), "before");

    // The second run repeats the assignment and both empty loops before this new one, so "k" is
    // "before" again until the walk ends on its last key, \B.
    AddLoop(CRegLoopCmd::MODE_KEYS, "Start", 1);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(script.Variables().GetValue("k"), "\\B");
}

TEST_F(RegLoopTest, TheStartKeyIsExpandedOnce) {
    MakeTree("Start");
    auto& assign = AddChild<CAssignCmd>(root);
    assign.mVariable = "where";
    assign.mValue = "Start";
    // The change to "where" runs in the first iteration, after the probe. Were the key expanded
    // again later, it would become "Elsewhere", which does not exist; all four names show that the
    // first expansion holds to the end.
    auto& loop = AddLoop(CRegLoopCmd::MODE_KEYS, "[where]", 1);
    auto& change = AddChild<CAssignCmd>(loop);
    change.mVariable = "where";
    change.mValue = "Elsewhere";
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RegLoopTest, AStartKeyOf261CharactersIsRefusedAnd260Tried) {
    // 260 characters pass the length check, and the loop then fails to open a key that nobody
    // made. That is a system error, which the policy below ignores. The 261 of the next loop are a
    // script error, which that policy does not cover.
    AddLoop(CRegLoopCmd::MODE_KEYS, std::string(260, 'k'));
    AddLoop(CRegLoopCmd::MODE_VALUES, std::string(261, 'k'));
    root.mError.SystemError = POLICY_IGNORE;
    EXPECT_EQ(Run(), RUN_SCRIPT_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u) << "the 260 one failed to open, ignored";
    EXPECT_EQ(host.prompts[0].title, "Script Error");
    EXPECT_EQ(Prompt(0), "Key name is too long");
    EXPECT_TRUE(seen.empty());
}

struct OpenFailureCase {
    const char* name;
    int32_t mode;
    int32_t root;
    const char* key;
    bool readOnly;
    int error;
};

class LoopOpenFailureTest : public RegLoopTest,
                            public testing::WithParamInterface<OpenFailureCase> {
  protected:
    void Prepare() {
        // The tree has to be made first, since MakeReadOnly takes the write permission from the
        // files and reopens the store on them.
        MakeTree("Start");
        if (GetParam().readOnly) MakeReadOnly();
        // AddLoop sets the root to kUser, so the case's own root replaces it afterwards.
        AddLoop(GetParam().mode, GetParam().key).mRoot = GetParam().root;
    }
};

TEST_P(LoopOpenFailureTest, IsReportedWithTheStoresCodeAndWalksNothing) {
    Prepare();
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "System Error");
    EXPECT_EQ(Prompt(0), "Could not open registry key - " + ErrorText(GetParam().error));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(after.Runs(), 0);
}

TEST_P(LoopOpenFailureTest, IgnoredTheScriptGoesOnWithoutIterations) {
    Prepare();
    root.mError.SystemError = POLICY_IGNORE;
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(after.Runs(), 1);
}

// The empty key is the root itself, so that case is refused although no named key has to be found.
// Root 9 is reported as EINVAL, even though a key "Start" exists under the user's root.
INSTANTIATE_TEST_SUITE_P(
    Failures, LoopOpenFailureTest,
    testing::Values(
        OpenFailureCase{"MissingKey", CRegLoopCmd::MODE_KEYS, kUser, "Nope", false, ENOENT},
        OpenFailureCase{"MissingKeyOfValues", CRegLoopCmd::MODE_VALUES, kUser, "Nope", false,
                        ENOENT},
        OpenFailureCase{"ReadOnlyFile", CRegLoopCmd::MODE_KEYS, kUser, "Start", true, EACCES},
        OpenFailureCase{"ReadOnlyFileOfValues", CRegLoopCmd::MODE_VALUES, kUser, "", true, EACCES},
        OpenFailureCase{"RootOutsideTheTable", CRegLoopCmd::MODE_KEYS, 9, "Start", false, EINVAL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegLoopTest, AModeOutsideTheTableWalksNothing) {
    MakeTree("Start");
    AddLoop(5, "Start", 1);
    // Opening "Missing" in a known mode would raise a prompt, as the MissingKey cases show. No
    // prompt here means that an unknown mode leaves the loop silent even when its key does not
    // exist.
    AddLoop(-1, "Missing");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_TRUE(seen.empty());
}

// A name of 260 bytes does not fit the 260-byte buffer with its NUL.
TEST_F(RegLoopTest, AnEntryWhoseNameDoesNotFitIsReportedAndSkippedWhenIgnored) {
    const std::string tooLong(260, 'b');
    for (const std::string& name : {std::string("a"), tooLong, std::string("c")}) {
        MakeKey(kUser, "K\\" + name);
        PutValue(kUser, "K", name, platform::REG_SZ, "");
    }
    root.mError.SystemError = POLICY_IGNORE;
    AddLoop(CRegLoopCmd::MODE_KEYS, "K");
    AddLoop(CRegLoopCmd::MODE_VALUES, "K");
    EXPECT_EQ(Run(), RUN_OK);
    // An ignored entry costs only itself: the walk moves on to the next index and still reaches
    // "c". Keys come with a backslash and values bare, from the first and the second loop in turn.
    EXPECT_EQ(seen, (Names{"\\a", "\\c", "a", "c"}));
}

TEST_F(RegLoopTest, ASubkeyWhoseNameDoesNotFitEndsTheWalkOnTerminate) {
    MakeKey(kUser, "K\\a");
    MakeKey(kUser, "K\\" + std::string(260, 'b'));
    MakeKey(kUser, "K\\c");
    AddLoop(CRegLoopCmd::MODE_KEYS, "K");
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    // Under the default policy the walk ends at the long name: "a" was already given and "c" is
    // never reached.
    EXPECT_EQ(seen, Names{"\\a"});
    EXPECT_EQ(Prompt(0), "Could not enumerate registry keys - " + ErrorText(ENAMETOOLONG));
}

TEST_F(RegLoopTest, AValueWhoseNameDoesNotFitEndsTheWalkOnTerminate) {
    // The long name is created first and so comes first in the walk, which is why not even "w" is
    // seen.
    PutValue(kUser, "V", std::string(300, 'v'), platform::REG_SZ, "");
    PutValue(kUser, "V", "w", platform::REG_SZ, "");
    AddLoop(CRegLoopCmd::MODE_VALUES, "V");
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Prompt(0), "Could not enumerate registry values - " + ErrorText(ENAMETOOLONG));
}

TEST_F(RegLoopTest, ABranchThatCannotBeOpenedIsLeftOutWhenIgnored) {
    MakeTree("Start");
    // The watched store compares the whole path exactly, so this fails only the opening of Start\A
    // by its path from the root; opening Start still works.
    watched->openFailurePath = "Start\\A";
    watched->openFailure = EACCES;
    root.mError.SystemError = POLICY_IGNORE;
    AddLoop(CRegLoopCmd::MODE_KEYS, "Start", 1);
    EXPECT_EQ(Run(), RUN_OK);
    // A key is given to the children before the walk opens it to go below. \A therefore appears
    // although its branch fails, and only A1 and A2 are lost.
    EXPECT_EQ(seen, (Names{"\\A", "\\B"}));
}

TEST_F(RegLoopTest, ABranchThatCannotBeOpenedEndsTheLoopOnTerminate) {
    MakeTree("Start");
    watched->openFailurePath = "Start\\A";
    watched->openFailure = EACCES;
    AddLoop(CRegLoopCmd::MODE_KEYS, "Start", 1);
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    EXPECT_EQ(seen, Names{"\\A"});
    EXPECT_EQ(Prompt(0), "Could not open registry key - " + ErrorText(EACCES));
}

TEST_F(RegLoopTest, AChildsStatusEndsTheWholeWalkAtOnce) {
    MakeTree("Start");
    // The stop comes one level down, so the status has to pass up through the walk of A as well:
    // \A\A2 and \B are not visited, and the command after the loop does not run.
    stopAt = "\\A\\A1";
    AddLoop(CRegLoopCmd::MODE_KEYS, "Start", 1);
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_EXIT);
    EXPECT_EQ(seen, (Names{"\\A", "\\A\\A1"}));
    EXPECT_EQ(after.Runs(), 0);
}

TEST_F(RegLoopTest, ChildrenThatDeleteEntriesChangeWhatLaterIndexesReach) {
    for (const char* name : {"A", "B", "C", "D"}) MakeKey(kUser, std::string("Start\\") + name);
    auto& loop = AddLoop(CRegLoopCmd::MODE_KEYS, "Start");
    auto& remove = AddChild<CRegAccessCmd>(loop);
    remove.mRoot = kUser;
    remove.mAction = CRegAccessCmd::ACTION_DELETE;
    // The variable brings its own backslash, so "Start[k]" becomes Start\A with no separator
    // written here.
    remove.mItem = "Start[k]";
    EXPECT_EQ(Run(), RUN_OK);
    // The loop counts indexes and does not hold a list. Index 0 of A, B, C, D is A; once it is
    // deleted, index 1 of B, C, D is C; once that is deleted, index 2 of B, D is past the end. B
    // and D are thus skipped and survive.
    EXPECT_EQ(seen, (Names{"\\A", "\\C"}));
    EXPECT_EQ(Subkeys(kUser, "Start"), (Names{"B", "D"}));
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

INSTANTIATE_TEST_SUITE_P(RegLoop, CommandRecordTest,
                         testing::Values(test::Record("RegLoop", 1, 15,
                                                      WordPair("Root", 0) + TextPair("Key", "") +
                                                          TextPair("Variable", "") +
                                                          WordPair("SubKeys", 0) +
                                                          WordPair("Mode", 0))),
                         test::RecordCaseName);

test::MakeCommand RegLoopOf(int32_t mode, int32_t root, std::string key) {
    // Captured by value, because the returned function outlives this call and its parameters.
    return test::With<CRegLoopCmd>([=](CRegLoopCmd& c) {
        c.mMode = mode;
        c.mRoot = root;
        c.mKey = key;
    });
}

// Mode 0 is labelled as keys and 1 as values; on either side of these the label is empty, matching
// the loop that walks nothing. An empty key shows as a blank mark after the root's name and
// backslash.
INSTANTIATE_TEST_SUITE_P(
    RegLoop, CommandLabelTest,
    testing::Values(test::LabelCase{"KeysOfEmptyKey", RegLoopOf(0, 1, ""),
                                    "For all registry keys in HKEY_CURRENT_USER\\<<blank>>"},
                    test::LabelCase{
                        "Values", RegLoopOf(1, 2, "Software\\Tarn"),
                        "For all registry values in HKEY_LOCAL_MACHINE\\Software\\Tarn"},
                    test::LabelCase{"ModeTooHigh", RegLoopOf(2, 1, "K"), ""},
                    test::LabelCase{"ModeNegative", RegLoopOf(-1, 1, "K"), ""}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
