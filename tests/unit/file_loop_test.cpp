// File Loop on real folders: which items it gives, in which order and
// form, recursion and early stop, and the volume list.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "command_cases.h"
#include "commands/file_loop_cmd.h"
#include "fake_volumes.h"
#include "platform/last_error.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/case_name.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"
#include "temp_tree.h"

namespace tarn {
namespace {

using test::AddChild;
using test::FakeVolumes;
using test::ProbeCmd;
using test::ScriptedHost;
using test::TempTree;
using test::VolumesInstalled;
using Values = std::vector<std::string>;

// Works on a copy of its argument, so the caller's list keeps the order it was recorded in.
// Folders are read in no fixed order, so tests sort to compare contents and go back to the
// unsorted list where the order itself matters.
Values Sorted(Values values) {
    std::sort(values.begin(), values.end());
    return values;
}

// The folder part of a relative value ("" at the top).
std::string FolderOf(const std::string& value) {
    // Applied again and again this climbs to the top and stops there: "s2/deeper/e" gives
    // "s2/deeper", then "s2", then "".
    const size_t slash = value.rfind('/');
    return slash == std::string::npos ? "" : value.substr(0, slash);
}

// The slash is part of the comparison, so that "s10/x" does not count as below "s1". The empty
// folder stands for the top and holds every value. A folder's own value is not below itself.
bool IsBelow(const std::string& value, const std::string& folder) {
    return folder.empty() || value.starts_with(folder + "/");
}

// Checks the walk's order: the items of each folder come before those of
// its subfolders, and everything below one folder comes in one run.
void ExpectDepthFirst(const Values& values) {
    // The top is put in by hand, because the loop below stops at the empty name and would never
    // add it.
    std::set<std::string> folders{""};
    for (const std::string& v : values) {
        // Adds all the ancestors and not just the direct parent, so a folder that holds nothing
        // but subfolders is checked too: "a/b/c" adds "a/b" and "a".
        for (std::string f = FolderOf(v); !f.empty(); f = FolderOf(f)) folders.insert(f);
    }
    for (const std::string& folder : folders) {
        std::vector<size_t> below;
        for (size_t i = 0; i < values.size(); ++i) {
            if (IsBelow(values[i], folder)) below.push_back(i);
        }
        // Happens only for the top of an empty list, since the other folders each come from a
        // value below them. Without it, back() and front() would be called on an empty vector.
        if (below.empty()) continue;
        // The positions are collected in ascending order, so they form one run exactly when their
        // span equals their count. Positions 3, 4, 5 give 5 - 3 + 1 = 3 for three items; positions
        // 3 and 5 also span 3, but for two items.
        EXPECT_EQ(below.back() - below.front() + 1, below.size())
            << "the items below '" << folder << "' are not in one run";
        bool inSubfolder = false;
        for (const size_t i : below) {
            const bool direct = FolderOf(values[i]) == folder;
            EXPECT_FALSE(direct && inSubfolder)
                << values[i] << " comes after an item of a subfolder of '" << folder << "'";
            // Once set, the flag stays set for the rest of this folder, so a direct item that
            // follows fails. With "a", "s1/c", "b" the check of the top fails at "b".
            inSubfolder = inSubfolder || !direct;
        }
    }
}

// A test fills the tree, adds loops and other commands under root, calls Run and then looks at
// seen. Loops added to the same script share both the variable "v" and seen, so their values stand
// there one loop after the other.
class FileLoopTest : public testing::Test {
  protected:
    FileLoopTest() { root.mProgress.Progress = 0; }

    // A loop into "v" whose child records each value; the action decides
    // the child's status.
    CFileLoopCmd& AddLoop(int32_t mode, std::string folder, std::string spec, int32_t subFolders,
                          ProbeCmd::Action action = {}) {
        auto& loop = AddChild<CFileLoopCmd>(root);
        loop.mMode = mode;
        loop.mFolder = std::move(folder);
        loop.mFileSpec = std::move(spec);
        loop.mSubFolders = subFolders;
        loop.mVariable = "v";
        AddChild<ProbeCmd>(loop, "record", [this, action](CScript& s) {
            // Recorded before the action is asked, so a value whose pass ends the loop is still
            // the last one in seen. Without an action each pass succeeds.
            seen.push_back(s.Variables().GetValue("v"));
            return action ? action(s) : RUN_OK;
        });
        return loop;
    }

    RunStatus Run() { return script.RunScript(host, false); }

    // Two files and two subfolders, one of them with a folder of its own.
    void MakeSampleTree() {
        tree.Put("a");
        tree.Put("b");
        tree.Put("s1/c");
        tree.Put("s2/d");
        tree.Put("s2/deeper/e");
    }

    TempTree tree;
    CScript script;
    // Refers to a part of script, so script has to be declared before it; members are built in the
    // order of declaration.
    CRootCmd& root = script.Root();
    ScriptedHost host;
    Values seen;
};

TEST_F(FileLoopTest, GivesFilesRelativeToTheFolderDepthFirst) {
    MakeSampleTree();
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root(), "", 1);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(Sorted(seen), (Values{"a", "b", "s1/c", "s2/d", "s2/deeper/e"}));
    // Needs the list as it was recorded. The sorted comparison above would accept the right files
    // in a wrong order.
    ExpectDepthFirst(seen);
}

// A tree 1,000 folders deep (its paths well within the platform's length)
// under a limit of 256 open files: depth does not run the walk out of
// descriptors, as one open folder per level would.
struct DeepCase {
    const char* name;
    int32_t mode;
    size_t items;
};

void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

class DeepTreeTest : public FileLoopTest, public testing::WithParamInterface<DeepCase> {
  public:
    // Public because the table of cases, outside the class, uses it as the expected number of
    // folders. Each level adds the two characters "/d", so 1,000 levels make the path 2,000
    // characters longer.
    static constexpr size_t kDepth = 1000;

  protected:
    void SetUp() override {
        std::string path = tree.Root();
        for (size_t i = 0; i < kDepth; ++i) {
            path += "/d";
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << i;
        }
        mDeepest = path;
        // Put takes a path relative to the tree, so the root and the slash after it are cut off.
        tree.Put(path.substr(tree.Root().size() + 1) + "/leaf");
    }
    // Deepest first: removing the tree in one walk would itself need a
    // descriptor per level.
    void TearDown() override {
        std::string path = mDeepest;
        unlink((path + "/leaf").c_str());
        // Each round removes one folder and cuts "/d" off the path, until the length of the root
        // is reached. rmdir takes nothing but empty folders, so the leaf has to go first. The root
        // itself is left to the TempTree, whose destructor runs after TearDown.
        while (path.size() > tree.Root().size()) {
            rmdir(path.c_str());
            path.resize(path.rfind('/'));
        }
    }

    std::string mDeepest;
};

TEST_P(DeepTreeTest, FindsEverythingUnderASmallOpenFileLimit) {
    AddLoop(GetParam().mode, tree.Root(), "", 1);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays as it was, which lets a process without
    // privileges raise the soft one again afterwards.
    small.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &small), 0);
    const RunStatus status = Run();
    // The limit holds for the whole process, so it is put back before any check: a failing ASSERT
    // would leave the test at once and keep the small limit for the tests after it.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(status, RUN_OK);
    // Has to be an ASSERT, because seen.back() below needs at least one item.
    ASSERT_EQ(seen.size(), GetParam().items);
    // In a single chain with parents first, the last folder given is the deepest one. Values are
    // relative, so the root is put in front before comparing.
    EXPECT_EQ(tree.Root() + "/" + seen.back(),
              GetParam().mode == CFileLoopCmd::MODE_FILES ? mDeepest + "/leaf" : mDeepest);
}

const DeepCase kDeepCases[] = {
    {"Files", CFileLoopCmd::MODE_FILES, 1},
    {"Folders", CFileLoopCmd::MODE_FOLDERS, DeepTreeTest::kDepth},
};

INSTANTIATE_TEST_SUITE_P(Modes, DeepTreeTest, testing::ValuesIn(kDeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileLoopTest, WithoutSubfoldersOnlyTheTopLevel) {
    MakeSampleTree();
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root() + "/", "*", 0);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(Sorted(seen), (Values{"a", "b"}));
}

TEST_F(FileLoopTest, AFolderWithOrWithoutTrailingSlashSearchesTheSamePlace) {
    MakeSampleTree();
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root(), "", 1);
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root() + "/", "", 1);
    EXPECT_EQ(Run(), RUN_OK);
    ASSERT_EQ(seen.size(), 10u);
    // Compared unsorted: the tree does not change between the two loops, so both are expected to
    // give the same five files in the same order.
    EXPECT_EQ(Values(seen.begin(), seen.begin() + 5), Values(seen.begin() + 5, seen.end()));
}

TEST_F(FileLoopTest, AnEmptyFolderMeansTheCurrentOne) {
    tree.Put("here.txt");
    tree.Put("sub/there.txt");
    AddLoop(CFileLoopCmd::MODE_FILES, "", "", 1);
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process. It is changed just for the run and put back
    // before the checks.
    std::filesystem::current_path(tree.Root());
    const RunStatus status = Run();
    std::filesystem::current_path(before);
    EXPECT_EQ(status, RUN_OK);
    EXPECT_EQ(Sorted(seen), (Values{"here.txt", "sub/there.txt"}));
}

TEST_F(FileLoopTest, ThePatternAppliesInEverySubfolderWhateverItsName) {
    tree.Put("top.txt");
    tree.Put("top.log");
    tree.Put("logs/inner.txt");
    tree.Put("logs/inner.log");
    tree.Put("x.txt/nested.txt");  // a folder that matches the pattern is no file
    AddChild<ProbeCmd>(root, "set", [](CScript& s) {
        s.Variables().SetValue("pattern", "*.txt");
        return RUN_OK;
    });
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root(), "[pattern]", 1);
    EXPECT_EQ(Run(), RUN_OK);
    // "logs" does not match "*.txt" and is entered all the same, while "x.txt" matches and still
    // adds nothing but the file inside it. The pattern picks items, not the folders to walk.
    EXPECT_EQ(Sorted(seen), (Values{"logs/inner.txt", "top.txt", "x.txt/nested.txt"}));
}

TEST_F(FileLoopTest, FoldersModeTakesOnlyFoldersParentsFirst) {
    MakeSampleTree();
    AddLoop(CFileLoopCmd::MODE_FOLDERS, tree.Root(), "*", 1);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(Sorted(seen), (Values{"s1", "s2", "s2/deeper"}));
    EXPECT_LT(std::find(seen.begin(), seen.end(), "s2"),
              std::find(seen.begin(), seen.end(), "s2/deeper"));
}

TEST_F(FileLoopTest, APatternThatNamesAFolderFindsItOnlyInFoldersMode) {
    tree.Put("name/inside");
    tree.Put("other");
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root(), "name", 0);
    AddLoop(CFileLoopCmd::MODE_FOLDERS, tree.Root(), "name", 0);
    EXPECT_EQ(Run(), RUN_OK);
    // Both loops write to seen, so a single "name" shows that the first loop, in files mode, added
    // nothing.
    EXPECT_EQ(seen, (Values{"name"}));
}

class DotFoldersTest : public FileLoopTest, public testing::WithParamInterface<const char*> {};

TEST_P(DotFoldersTest, FoldersModeNeverGivesTheDots) {
    tree.Put(".hidden/x");
    tree.Put("sub/x");
    AddLoop(CFileLoopCmd::MODE_FOLDERS, tree.Root(), GetParam(), 1);
    EXPECT_EQ(Run(), RUN_OK);
    for (const std::string& value : seen) {
        // For a value without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole
        // value is taken. In "sub/.." the part after the slash is checked.
        const std::string last = value.substr(value.rfind('/') + 1);
        EXPECT_NE(last, ".");
        EXPECT_NE(last, "..");
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, DotFoldersTest,
                         testing::Values("*", "*.*", ".*", ".", "..", "?", "??"),
                         [](const auto& info) { return test::CaseName(info.param); });

TEST_F(FileLoopTest, ADotPatternFindsDotFolders) {
    tree.Put(".hidden/x");
    tree.Put("sub/x");
    AddLoop(CFileLoopCmd::MODE_FOLDERS, tree.Root(), ".*", 0);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(seen, (Values{".hidden"}));
}

TEST_F(FileLoopTest, ANonZeroStatusInASubfolderEndsTheWholeLoop) {
    MakeSampleTree();
    root.mError.ProgramError = POLICY_IGNORE;  // the status still ends the run
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root(), "", 1, [](CScript& s) {
        return s.Variables().GetValue("v") == "s2/d" ? RUN_SCRIPT_ERROR : RUN_OK;
    });
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_SCRIPT_ERROR);
    ASSERT_FALSE(seen.empty());
    // A folder's own files come before those of its subfolders, so at "s2/d" the file
    // "s2/deeper/e" is still ahead, whichever of s1 and s2 is walked first. It must be missing
    // from seen, and the command after the loop must not run either.
    EXPECT_EQ(seen.back(), "s2/d");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "s2/deeper/e"), 0);
    EXPECT_EQ(after.Runs(), 0);
}

TEST_F(FileLoopTest, NothingFoundKeepsTheVariableAndIsNoError) {
    // The run empties every variable first; the value is set inside it.
    AddChild<ProbeCmd>(root, "set", [](CScript& s) {
        s.Variables().SetValue("v", "before");
        return RUN_OK;
    });
    // Two ways to find nothing: a folder that does not exist and a pattern without a match.
    // Neither may prompt or touch the variable.
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Path("missing"), "", 1);
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root(), "*.none", 1);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(script.Variables().GetValue("v"), "before");
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(FileLoopTest, AfterTheLoopTheVariableHoldsTheLastItem) {
    tree.Put("only");
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root(), "", 0);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(script.Variables().GetValue("v"), "only");
}

TEST_F(FileLoopTest, ALinkedFolderIsListedButNotEntered) {
    tree.Put("s/file");
    // The link leads from s back to the root of the tree. Following it would give "s/up/s/file"
    // and go round again from there.
    ASSERT_EQ(symlink("..", tree.Path("s/up").c_str()), 0);
    AddLoop(CFileLoopCmd::MODE_FOLDERS, tree.Root(), "", 1);
    AddLoop(CFileLoopCmd::MODE_FILES, tree.Root(), "", 1);
    EXPECT_EQ(Run(), RUN_OK);
    // The folder loop gives "s" and "s/up", the file loop gives "s/file" alone: a link to a folder
    // does not count as a file.
    EXPECT_EQ(Sorted(seen), (Values{"s", "s/file", "s/up"}));
}

TEST_F(FileLoopTest, AnUnknownModeGivesNoItem) {
    tree.Put("a");
    AddLoop(7, tree.Root(), "", 0);
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(seen.empty());
}

// ---- Volumes

class VolumeLoopTest : public FileLoopTest {
  protected:
    FakeVolumes volumes;
    // Declared after the fake it takes, so it is destroyed before it.
    VolumesInstalled installed{volumes};
};

TEST_F(VolumeLoopTest, GivesEachRootWithoutItsTrailingSlash) {
    volumes.roots = {"/", "/boot/", "/media/usb stick/"};
    AddLoop(CFileLoopCmd::MODE_VOLUMES, "ignored", "ignored", 1);
    EXPECT_EQ(Run(), RUN_OK);
    // "/" keeps its slash, since nothing would be left without it. The list is compared unsorted,
    // so the loop has to keep the order of the roots.
    EXPECT_EQ(seen, (Values{"/", "/boot", "/media/usb stick"}));
}

// Each root counts with its NUL: 1,024 bytes are the most the list holds.
Values RootsOfLength(size_t listLength) {
    Values roots;
    for (size_t left = listLength; left > 0;) {
        const size_t size = std::min<size_t>(left, 100);
        // The two slashes and the NUL make up the other 3 bytes of size. 1,024 gives ten roots of
        // 100 bytes and one of 24. A remainder of 1 or 2 would make size - 3 wrap round, so
        // listLength must not leave one.
        roots.push_back("/" + std::string(size - 3, 'v') + "/");
        left -= size;
    }
    return roots;
}

TEST_F(VolumeLoopTest, AFullListIsStillRead) {
    volumes.roots = RootsOfLength(1024);
    AddLoop(CFileLoopCmd::MODE_VOLUMES, "", "", 0);
    EXPECT_EQ(Run(), RUN_OK);
    // Ten of the eleven roots are equal, so the loop must also pass on repeated names for the
    // counts to agree.
    EXPECT_EQ(seen.size(), volumes.roots.size());
}

TEST_F(VolumeLoopTest, ATooLongListIsAScriptErrorAndNoVolumeIsProcessed) {
    volumes.roots = RootsOfLength(1025);
    AddLoop(CFileLoopCmd::MODE_VOLUMES, "", "", 0);
    EXPECT_EQ(Run(), RUN_SCRIPT_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "Script Error");
    EXPECT_EQ(host.prompts[0].message, "The list of volume names is too long");
    // One byte over the limit stops the loop before its first pass; the part of the list that
    // would have fitted is not used.
    EXPECT_TRUE(seen.empty());
}

TEST_F(VolumeLoopTest, ATooLongListLetPassEndsOnlyTheLoop) {
    volumes.roots = RootsOfLength(2000);
    // The policy covers the error raised by the loop itself, so the run goes on to the next
    // command. A failing status from a child is different: that ends the run even under this
    // policy.
    root.mError.ProgramError = POLICY_IGNORE;
    AddLoop(CFileLoopCmd::MODE_VOLUMES, "", "", 0);
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(after.Runs(), 1);
}

TEST_F(VolumeLoopTest, AListThatCannotBeReadIsASystemError) {
    volumes.listError = EIO;
    AddLoop(CFileLoopCmd::MODE_VOLUMES, "", "", 0);
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].message,
              "Could not get list of volumes - " + platform::ErrorText(EIO));
}

TEST_F(VolumeLoopTest, AFailedListContinuedGoesOnAfterTheLoop) {
    volumes.listError = EACCES;
    root.mError.SystemError = POLICY_ASK;
    // Answers are queued before the run, which takes them when it prompts. Continue turns the
    // failed list into RUN_OK, and the loop is left without a pass.
    host.promptAnswers.push_back(PromptAnswer::Continue);
    AddLoop(CFileLoopCmd::MODE_VOLUMES, "", "", 0);
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(after.Runs(), 1);
    EXPECT_TRUE(seen.empty());
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

INSTANTIATE_TEST_SUITE_P(
    FileLoop, CommandRecordTest,
    testing::Values(test::Record("Floop", 1, 4,
                                 TextPair("FileSpec", "") + TextPair("Folder", "") +
                                     TextPair("Variable", "") + WordPair("SubFolders", 0) +
                                     WordPair("Mode", 0))),
    test::RecordCaseName);

test::MakeCommand FileLoopOf(int32_t mode, std::string spec, std::string folder) {
    return test::With<CFileLoopCmd>([=](CFileLoopCmd& c) {
        c.mMode = mode;
        c.mFileSpec = spec;
        c.mFolder = folder;
    });
}

INSTANTIATE_TEST_SUITE_P(
    FileLoop, CommandLabelTest,
    testing::Values(
        test::LabelCase{"Defaults", FileLoopOf(0, "", ""), "For all files *.* in current folder"},
        test::LabelCase{"Files", FileLoopOf(0, "*.txt", "/var/log"),
                        "For all files *.txt in /var/log"},
        test::LabelCase{"Folders", FileLoopOf(1, "s*", "[root]"), "For all folders s* in [root]"},
        test::LabelCase{"FoldersDefaults", FileLoopOf(1, "", ""),
                        "For all folders *.* in current folder"},
        test::LabelCase{"Volumes", FileLoopOf(2, "*.txt", "/var"), "For all volumes"},
        test::LabelCase{"ModeTooHigh", FileLoopOf(3, "a", "b"), ""},
        test::LabelCase{"QuotedFields", FileLoopOf(0, "*.txt ", " x"),
                        "For all files \"*.txt \" in \" x\""}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
