// File Action on real files: every action, its failures and their
// messages, the limits, Append's chunks and Set Attributes' bit rules.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "command_cases.h"
#include "commands/file_action_cmd.h"
#include "fake_volumes.h"
#include "platform/dos_attributes.h"
#include "platform/last_error.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"
#include "support/watched_files.h"
#include "temp_tree.h"

namespace tarn {
namespace {

using C = CFileActionCmd;
using test::AddChild;
using test::FakeVolumes;
using test::FilesInstalled;
using test::ProbeCmd;
using test::ScriptedHost;
using test::TempTree;
using test::VolumesInstalled;
using test::WatchedFiles;

// Unscoped with an int32_t base, so its names convert straight to Add's integer parameters, beside
// raw codes such as the mode 5 in CodesAModeDoesNotOfferDoNothing.
enum Mode : int32_t { FILES = 0, FOLDERS = 1, VOLUMES = 2 };

// Counts the entries of /proc/self/fd, one per open descriptor. The listing holds a descriptor of
// its own while it runs, so the figure is meaningful only against another call, where that extra
// one cancels out.
size_t OpenFileCount() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// Tests queue commands under the root with Add or AddChild, call Run, then look at the tree and at
// the prompts the host collected. gtest builds a new fixture for each test, so no file, command or
// prompt carries over.
class FileActionTest : public testing::Test {
  protected:
    FileActionTest() { root.mProgress.Progress = 0; }

    // Appends a command to the script; commands run in the order they are added, which tests rely
    // on when one works on the result of another. The returned reference lets a test set further
    // fields before Run, as SetAttributesOnRealItems does.
    C& Add(int32_t mode, int32_t action, std::string source, std::string dest = {}) {
        auto& cmd = AddChild<C>(root);
        cmd.mMode = mode;
        cmd.mAction = action;
        cmd.mSource = std::move(source);
        cmd.mDest = std::move(dest);
        return cmd;
    }

    // May be called again on the same script. The host keeps its prompts from one run to the next,
    // so a test that runs twice clears them in between.
    RunStatus Run() { return script.RunScript(host, false); }

    // The one prompt the run showed.
    std::string PromptMessage() const {
        // A gtest ASSERT would need a void function, so this only records the failure and goes on;
        // the next line therefore has to cope with an empty list instead of indexing into it.
        EXPECT_EQ(host.prompts.size(), 1u);
        return host.prompts.empty() ? std::string() : host.prompts[0].message;
    }

    TempTree tree;
    CScript script;
    // A reference into script, so script must stay declared above it: members are initialised in
    // the order of declaration.
    CRootCmd& root = script.Root();
    ScriptedHost host;
};

// ---- Checks before any action

struct LimitCase {
    // Becomes the suffix of the gtest name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    size_t sourceLength;  // 0: an empty source
    // The destination is this many 'd' characters; 0 gives an empty one.
    size_t destLength;
    const char* message;  // null: accepted
};

// Takes WithParamInterface and not TestWithParam, because FileActionTest already brings
// testing::Test and a second copy of that base would be ambiguous.
class LimitTest : public FileActionTest, public testing::WithParamInterface<LimitCase> {
  protected:
    // A path of exactly `length` characters inside the tree.
    std::string PathOfLength(size_t length) const {
        // The length must be greater than the prefix: the subtraction is unsigned and would wrap
        // to a huge count. With a prefix of 21 characters, 261 gives a name of 240. A file that is
        // really created must also keep its name within the 255 bytes Linux file systems usually
        // allow, so 260 needs a prefix of at least 5.
        const std::string prefix = tree.Root() + "/";
        return prefix + std::string(length - prefix.size(), 'n');
    }
};

TEST_P(LimitTest, RefusesBeforeDoingAnything) {
    const LimitCase& c = GetParam();
    // The empty source is kept away from PathOfLength, whose subtraction would wrap for 0.
    const std::string source = c.sourceLength == 0 ? "" : PathOfLength(c.sourceLength);
    // Touch uses no destination, and is checked all the same.
    Add(FILES, C::ACTION_TOUCH, source, std::string(c.destLength, 'd'));
    // An accepted row must have done the touch, so the file is there. The checks below concern
    // refusals and are left out by the return.
    if (c.message == nullptr) {
        EXPECT_EQ(Run(), RUN_OK);
        EXPECT_TRUE(std::filesystem::exists(source));
        return;
    }
    EXPECT_EQ(Run(), RUN_SCRIPT_ERROR);
    EXPECT_EQ(PromptMessage(), c.message);
    EXPECT_EQ(host.prompts[0].title, "Script Error");
    // Shows that the refusal came before the touch. An empty source names no file to look for, so
    // it passes without a lookup.
    EXPECT_FALSE(!source.empty() && std::filesystem::exists(source));
}

// The rows pin both edges: 260 characters are accepted and 261 refused, for the source and for the
// destination. EmptySourceComesFirst breaks two rules at once, and the blank source is the one
// reported. The names are plain ASCII, so bytes and characters count the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitTest,
    testing::Values(LimitCase{"EmptySource", 0, 0, "Source name cannot be blank"},
                    LimitCase{"EmptySourceComesFirst", 0, 300, "Source name cannot be blank"},
                    LimitCase{"SourceOf261", 261, 0, "Source name is too long"},
                    LimitCase{"DestinationOf261", 100, 261, "Destination name is too long"},
                    LimitCase{"BothOf260", 260, 260, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileActionTest, ARefusalLetPassGoesOnWithTheNextCommand) {
    // With this policy a refused command does not end the run: the result is RUN_OK, where
    // LimitTest gets RUN_SCRIPT_ERROR from the same empty source without it.
    root.mError.ProgramError = POLICY_IGNORE;
    Add(FILES, C::ACTION_TOUCH, "");
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(after.Runs(), 1);
}

// ---- Failures of the actions

struct FailureCase {
    // Also the suffix of the gtest name, under the same rules as in LimitCase.
    const char* name;
    int32_t mode;
    int32_t action;
    const char* source;  // relative to the tree, "" for none
    const char* dest;
    const char* format;  // %s: the item named
    bool namesDest;      // the message names the destination
    // The errno value expected; the test turns it into text with ErrorText, so the rows hold no
    // system message.
    int error;
};

class FailureTest : public FileActionTest, public testing::WithParamInterface<FailureCase> {
  protected:
    // Gives each kind of obstacle the table needs: a file where a folder is wanted, a folder that
    // is not empty, and an empty folder. The names "missing" and "no" must never be created here,
    // since the ENOENT rows depend on their absence.
    void SetUp() override {
        tree.Put("file", "contents");
        tree.Put("full/keep");
        tree.MakeFolder("folder");
    }
};

TEST_P(FailureTest, ReportsWithTheItemAndTheErrorText) {
    const FailureCase& c = GetParam();
    const std::string source = tree.Path(c.source);
    const std::string dest = tree.Path(c.dest);
    Add(c.mode, c.action, source, dest);
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    std::string message = c.format;
    // A plain text replacement, not printf formatting. Each format needs a %s: without one, find
    // gives npos and replace throws std::out_of_range.
    message.replace(message.find("%s"), 2, c.namesDest ? dest : source);
    EXPECT_EQ(PromptMessage(), message + " - " + platform::ErrorText(c.error));
    EXPECT_EQ(host.prompts[0].title, "System Error");
}

// Each row breaks one thing only. AppendDestination, for example, has a good source, so that the
// destination is what fails, and it is the one row whose message names the destination. DeleteFile
// expects EISDIR, which is what Linux gives for unlinking a folder, where POSIX names EPERM. No
// row expects a permission error, so the results do not change when the tests run as root.
const FailureCase kFailureCases[] = {
    {"CopyFile", FILES, C::ACTION_COPY, "missing", "to", "Failed to copy file %s", false, ENOENT},
    {"MoveFile", FILES, C::ACTION_MOVE, "missing", "to", "Failed to move file %s", false, ENOENT},
    {"DeleteFile", FILES, C::ACTION_DELETE, "folder", "", "Failed to delete file %s", false,
     EISDIR},
    {"TouchFile", FILES, C::ACTION_TOUCH, "no/file", "", "Failed to touch file %s", false, ENOENT},
    {"TouchFolder", FILES, C::ACTION_TOUCH, "folder", "", "Failed to touch file %s", false, EISDIR},
    {"SetFileAttributes", FILES, C::ACTION_SET_ATTRIBUTES, "missing", "",
     "Failed to set file attributes %s", false, ENOENT},
    {"AppendSource", FILES, C::ACTION_APPEND, "missing", "to",
     "Failed to append %s, could not open source", false, ENOENT},
    {"AppendFolderAsSource", FILES, C::ACTION_APPEND, "folder", "to",
     "Failed to append %s, could not open source", false, EISDIR},
    {"AppendDestination", FILES, C::ACTION_APPEND, "file", "no/to",
     "Failed to append to %s, could not open destination", true, ENOENT},
    {"CopyFolder", FOLDERS, C::ACTION_COPY, "missing", "to", "Failed to copy folder %s", false,
     ENOENT},
    {"CopyFolderIntoItself", FOLDERS, C::ACTION_COPY, "full", "full/copy",
     "Failed to copy folder %s", false, EINVAL},
    {"MoveFolder", FOLDERS, C::ACTION_MOVE, "missing", "to", "Failed to move folder %s", false,
     ENOENT},
    {"DeleteFullFolder", FOLDERS, C::ACTION_DELETE, "full", "", "Failed to delete folder %s", false,
     ENOTEMPTY},
    {"SetFolderAttributes", FOLDERS, C::ACTION_SET_ATTRIBUTES, "missing", "",
     "Failed to set folder attributes %s", false, ENOENT},
    {"CreateExistingFolder", FOLDERS, C::ACTION_CREATE, "folder", "", "Failed to create folder %s",
     false, EEXIST},
    {"CreateFolderInMissingOne", FOLDERS, C::ACTION_CREATE, "no/folder", "",
     "Failed to create folder %s", false, ENOENT},
    {"SetCurrentFolder", FOLDERS, C::ACTION_SET_CURRENT_FOLDER, "missing", "",
     "Failed to set current folder to folder %s", false, ENOENT},
    {"SetCurrentFolderToAFile", FOLDERS, C::ACTION_SET_CURRENT_FOLDER, "file", "",
     "Failed to set current folder to folder %s", false, ENOTDIR},
    // A folder that is no volume's root; a real volume is never relabelled here.
    {"SetLabel", VOLUMES, C::ACTION_SET_LABEL, "folder", "LABEL",
     "Failed to set label for %s volume", false, EINVAL},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileActionTest, TheMessageQuotesAnItemWithOuterBlanks) {
    // The blank at the end is part of the name. It would be lost to the eye in front of the " - ",
    // which is why the message puts quotes round this path and not round those in FailureTest.
    Add(FILES, C::ACTION_DELETE, tree.Path("missing "));
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    EXPECT_EQ(PromptMessage(), "Failed to delete file \"" + tree.Path("missing ") + "\" - " +
                                   platform::ErrorText(ENOENT));
}

TEST_F(FileActionTest, AFailureContinuedGoesOnWithTheNextCommand) {
    root.mError.SystemError = POLICY_ASK;
    // The host takes its answer from this queue during the run, so it must be filled before Run.
    host.promptAnswers.push_back(PromptAnswer::Continue);
    Add(FILES, C::ACTION_DELETE, tree.Path("missing"));
    auto& after = AddChild<ProbeCmd>(root, "after");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(after.Runs(), 1);
    EXPECT_TRUE(host.prompts[0].ask);
}

// ---- The actions

TEST_F(FileActionTest, CopyAndMoveFiles) {
    tree.Put("a", "A");
    tree.MakeFolder("into");
    Add(FILES, C::ACTION_COPY, tree.Path("a"), tree.Path("b"));
    // The destination is an existing folder, so the file goes into it under its own name and ends
    // as into/b. It also needs the copy above to have run, since that is what makes b.
    Add(FILES, C::ACTION_MOVE, tree.Path("b"), tree.Path("into"));
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(tree.Contents("a"), "A");
    EXPECT_FALSE(tree.Exists("b"));
    EXPECT_EQ(tree.Contents("into/b"), "A");
}

TEST_F(FileActionTest, CopyAndMoveFolders) {
    tree.Put("src/sub/f", "F");
    Add(FOLDERS, C::ACTION_COPY, tree.Path("src"), tree.Path("copy"));
    // Comes after the copy because it takes src away. Neither destination exists beforehand, so
    // each becomes the folder itself: the file lands in moved/sub/f, not in moved/src/sub/f.
    Add(FOLDERS, C::ACTION_MOVE, tree.Path("src"), tree.Path("moved"));
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(tree.Contents("copy/sub/f"), "F");
    EXPECT_EQ(tree.Contents("moved/sub/f"), "F");
    EXPECT_FALSE(tree.Exists("src"));
}

TEST_F(FileActionTest, DeleteAndCreate) {
    tree.Put("file");
    // Must stay empty: deleting a folder that holds something fails with ENOTEMPTY, as
    // DeleteFullFolder shows.
    tree.MakeFolder("empty");
    Add(FILES, C::ACTION_DELETE, tree.Path("file"));
    Add(FOLDERS, C::ACTION_DELETE, tree.Path("empty"));
    Add(FOLDERS, C::ACTION_CREATE, tree.Path("made"));
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_FALSE(tree.Exists("file"));
    EXPECT_FALSE(tree.Exists("empty"));
    EXPECT_TRUE(std::filesystem::is_directory(tree.Path("made")));
}

TEST_F(FileActionTest, TouchCreatesAnEmptyFileAndKeepsAnExistingOne) {
    // Has contents so that a touch which truncated the file would be noticed.
    tree.Put("kept", "contents");
    Add(FILES, C::ACTION_TOUCH, tree.Path("new"));
    Add(FILES, C::ACTION_TOUCH, tree.Path("kept"));
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(tree.Contents("new"), "");
    EXPECT_EQ(tree.Contents("kept"), "contents");
}

TEST_F(FileActionTest, SetCurrentFolderChangesWhatLaterCommandsSee) {
    tree.Put("sub/marker");
    // The current folder belongs to the whole process, so it is saved here and put back straight
    // after the run, before any check. Otherwise later tests would start inside this test's tree.
    const std::filesystem::path before = std::filesystem::current_path();
    std::string seen;
    Add(FOLDERS, C::ACTION_SET_CURRENT_FOLDER, tree.Path("sub"));
    Add(FILES, C::ACTION_COPY, "marker", "copied");  // relative to the new folder
    // Reads the value from inside the run, after the folder has changed and before the test
    // restores it.
    AddChild<ProbeCmd>(root, "probe", [&seen](CScript& s) {
        seen = s.ExpandText("[:currentfolder]");
        return RUN_OK;
    });
    const RunStatus status = Run();
    std::filesystem::current_path(before);
    EXPECT_EQ(status, RUN_OK);
    // The system reports the current folder with symbolic links resolved, so the expected path is
    // resolved too; the tree may lie behind a link.
    EXPECT_EQ(seen, std::filesystem::canonical(tree.Path("sub")).string());
    EXPECT_TRUE(tree.Exists("sub/copied"));
}

// Covers an action that belongs to another mode, a code that is no action (8) and a mode that does
// not exist (5). All of them pass silently: RUN_OK and no prompt. The source is a real file, so a
// delete carried out by mistake would show, and the different destinations tell which command
// acted.
TEST_F(FileActionTest, CodesAModeDoesNotOfferDoNothing) {
    tree.Put("a", "A");
    Add(FOLDERS, C::ACTION_APPEND, tree.Path("a"), tree.Path("b"));
    Add(FILES, C::ACTION_CREATE, tree.Path("c"));
    Add(FILES, 8, tree.Path("a"), tree.Path("d"));
    Add(VOLUMES, C::ACTION_DELETE, tree.Path("a"));
    Add(5, C::ACTION_DELETE, tree.Path("a"));
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_FALSE(tree.Exists("b"));
    EXPECT_FALSE(tree.Exists("c"));
    EXPECT_FALSE(tree.Exists("d"));
    EXPECT_EQ(tree.Contents("a"), "A");
    EXPECT_TRUE(host.prompts.empty());
}

// ---- Append

class AppendTest : public FileActionTest {
  protected:
    // Stands in for the file layer: it logs the size of each read and write and can make the one
    // with a given number fail.
    WatchedFiles files;
    // Declared after files, which it is built from. Members are destroyed in reverse order, so the
    // guard goes before the object it installed.
    FilesInstalled installed{files};
};

TEST_F(AppendTest, StreamsThroughOneBufferOfAHundredThousandBytes) {
    std::string source(250'000, '\0');
    // 26 does not divide the buffer size, so the chunks start on different letters: byte 0 is 'a',
    // byte 100,000 is 'e' (100,000 % 26 = 4) and byte 200,000 is 'i'. A chunk repeated or out of
    // order would change the contents.
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('a' + i % 26);
    tree.Put("source", source);
    tree.Put("dest", "head:");
    Add(FILES, C::ACTION_APPEND, tree.Path("source"), tree.Path("dest"));
    EXPECT_EQ(Run(), RUN_OK);
    // 250,000 bytes are two full buffers and a rest of 50,000. The expected log ends there, with
    // no further read to discover the end of the file.
    EXPECT_EQ(files.reads, (std::vector<size_t>{100'000, 100'000, 50'000}));
    EXPECT_EQ(files.writes, (std::vector<size_t>{100'000, 100'000, 50'000}));
    EXPECT_EQ(tree.Contents("dest"), "head:" + source);
    EXPECT_EQ(tree.Contents("source"), source);
}

TEST_F(AppendTest, AMissingDestinationIsCreated) {
    tree.Put("source", "abc");
    Add(FILES, C::ACTION_APPEND, tree.Path("source"), tree.Path("dest"));
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(tree.Contents("dest"), "abc");
}

// The destination is still opened, which creates it or leaves it as it was, but no read is made at
// all.
TEST_F(AppendTest, AnEmptySourceOnlyMakesTheDestinationExist) {
    tree.Put("empty");
    tree.Put("kept", "kept");
    Add(FILES, C::ACTION_APPEND, tree.Path("empty"), tree.Path("new"));
    Add(FILES, C::ACTION_APPEND, tree.Path("empty"), tree.Path("kept"));
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(tree.Contents("new"), "");
    EXPECT_EQ(tree.Contents("kept"), "kept");
    EXPECT_TRUE(files.reads.empty());
}

TEST_F(AppendTest, AFailedWriteLeavesWhatWasAppendedAndClosesBoth) {
    tree.Put("source", std::string(250'000, 's'));
    // The first write succeeds, so its 100,000 bytes stay in the destination: a failed append is
    // not rolled back.
    files.failWriteNumber = 2;
    // Lets the script go on after the failure, so that the probe behind the append can count
    // descriptors.
    root.mError.SystemError = POLICY_IGNORE;
    const size_t openBefore = OpenFileCount();
    Add(FILES, C::ACTION_APPEND, tree.Path("source"), tree.Path("dest"));
    // Counted within the run, right after the failed append, so a file closed only at the end of
    // the script would be caught.
    auto& after = AddChild<ProbeCmd>(root, "after", [&](CScript&) {
        EXPECT_EQ(OpenFileCount(), openBefore);
        return RUN_OK;
    });
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(after.Runs(), 1);
    EXPECT_EQ(files.reads.size(), 2u);  // no read after the failed write
    EXPECT_EQ(tree.Contents("dest"), std::string(100'000, 's'));
}

TEST_F(AppendTest, FailuresInTheMiddleNameTheirFile) {
    tree.Put("source", std::string(150'000, 's'));
    // 150,000 bytes take two reads, so the failure comes after one chunk has already been read and
    // written.
    files.failReadNumber = 2;
    Add(FILES, C::ACTION_APPEND, tree.Path("source"), tree.Path("dest"));
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    EXPECT_EQ(PromptMessage(), "Failed to append " + tree.Path("source") + ", could not read - " +
                                   platform::ErrorText(EIO));
    // PromptMessage expects exactly one prompt, so the one from the first run has to go.
    host.prompts.clear();
    files.failReadNumber = 0;
    // The numbers go on counting across runs. The first run made one write before its read failed,
    // so the log holds 1 entry and number 2 is the first write of the second run.
    files.failWriteNumber = static_cast<int>(files.writes.size()) + 1;
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    EXPECT_EQ(PromptMessage(), "Failed to append to " + tree.Path("dest") + ", could not write - " +
                                   platform::ErrorText(ENOSPC));
}

// ---- Set Attributes

struct UpdateCase {
    const char* name;
    const char* updates;  // per attribute, in the order R A H S: '-' untouched, '0' clear, '1' set
    uint32_t before;
    uint32_t after;
};

class AttributeUpdateTest : public testing::TestWithParam<UpdateCase> {};

TEST_P(AttributeUpdateTest, AppliesTheFlagsThenTheNormalRule) {
    C cmd;
    // The two arrays run in step with the letters of UpdateCase::updates; changing the order in
    // one place means changing it in all three.
    int32_t C::*const updates[] = {&C::mUpdateReadOnly, &C::mUpdateArchive, &C::mUpdateHidden,
                                   &C::mUpdateSystem};
    int32_t C::*const values[] = {&C::mReadOnly, &C::mArchive, &C::mHidden, &C::mSystem};
    for (size_t i = 0; i < 4; ++i) {
        // '-' gives update 0 and value 0, '0' gives update 1 and value 0, '1' gives 1 and 1.
        cmd.*updates[i] = GetParam().updates[i] == '-' ? 0 : 1;
        cmd.*values[i] = GetParam().updates[i] == '1' ? 1 : 0;
    }
    EXPECT_EQ(cmd.ApplyAttributeUpdates(GetParam().before), GetParam().after);
}

// The normal bit, 0x80, stands only when no other bit does: 0xA0 loses it and becomes 0x20, while
// clearing 0x20 leaves nothing and so gives 0x80. SetAndClearTogether sets 0x01, 0x02 and 0x04 and
// clears 0x20, which makes 0x07. OtherBitsAreKept starts from 0x137, and removing 0x27 leaves
// 0x110.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeUpdateTest,
    testing::Values(UpdateCase{"NothingToUpdateKeepsTheWord", "----", 0x21, 0x21},
                    UpdateCase{"NothingLeftIsNormal", "----", 0x00, 0x80},
                    UpdateCase{"NormalAloneStays", "----", 0x80, 0x80},
                    UpdateCase{"NormalGoesWithAnyOtherBit", "----", 0xA0, 0x20},
                    UpdateCase{"ClearingTheOnlyBitGivesNormal", "-0--", 0x20, 0x80},
                    UpdateCase{"SettingOnNormal", "--1-", 0x80, 0x02},
                    UpdateCase{"SetAndClearTogether", "1011", 0x20, 0x07},
                    UpdateCase{"ClearEverything", "0000", 0x27, 0x80},
                    UpdateCase{"OtherBitsAreKept", "0000", 0x10 | 0x27 | 0x100, 0x110},
                    UpdateCase{"SettingWhatIsSetChangesNothing", "1---", 0x21, 0x21}),
    [](const auto& info) { return std::string(info.param.name); });

// An update flag of 2 counts as not set, so the hidden value beside it is ignored and the word
// stays 0x20.
TEST(AttributeUpdateFlagTest, OnlyAFlagOfOneUpdates) {
    C cmd;
    cmd.mUpdateHidden = 2;
    cmd.mHidden = 1;
    EXPECT_EQ(cmd.ApplyAttributeUpdates(0x20), 0x20u);
}

TEST_F(FileActionTest, SetAttributesOnRealItems) {
    // The attributes are kept in user extended attributes, which not every file system supports.
    if (!tree.KeepsUserAttributes()) GTEST_SKIP() << "no user extended attributes here";
    tree.Put("file");
    tree.MakeFolder("folder");
    auto& file = Add(FILES, C::ACTION_SET_ATTRIBUTES, tree.Path("file"));
    file.mUpdateArchive = 1;  // cleared: the file becomes normal
    file.mUpdateReadOnly = 1;
    file.mReadOnly = 1;
    auto& folder = Add(FOLDERS, C::ACTION_SET_ATTRIBUTES, tree.Path("folder"));
    folder.mUpdateHidden = 1;
    folder.mHidden = 1;
    EXPECT_EQ(Run(), RUN_OK);
    uint32_t attributes = 0;
    ASSERT_TRUE(platform::Files().GetAttributes(tree.Path("file"), attributes));
    EXPECT_EQ(attributes, platform::ATTR_READONLY);
    // Read-only shows in the permissions as well: 0222 masks the write bits of owner, group and
    // others, and none may be left.
    EXPECT_EQ(tree.Mode("file") & 0222, 0u);
    ASSERT_TRUE(platform::Files().GetAttributes(tree.Path("folder"), attributes));
    // The directory bit was not set by the command; it belongs to the folder and survives the
    // update.
    EXPECT_EQ(attributes, platform::ATTR_DIRECTORY | platform::ATTR_HIDDEN);
}

// ---- Set Label

class SetLabelTest : public FileActionTest {
  protected:
    FakeVolumes volumes;
    // Declared after volumes so that it is destroyed first: its destructor uninstalls the fake
    // while the fake still exists. As long as it is in place, no label reaches a real volume.
    VolumesInstalled installed{volumes};
};

// The label of 15 letters is cut to its first 11, while shorter and empty ones pass unchanged. The
// sources "C" and "C:" both arrive exactly as typed, so nothing here turns one form into the
// other.
TEST_F(SetLabelTest, PassesTheSourceAsItIsAndElevenCharactersOfTheLabel) {
    Add(VOLUMES, C::ACTION_SET_LABEL, "/media/usb", "ABCDEFGHIJKLMNO");
    Add(VOLUMES, C::ACTION_SET_LABEL, "C", "short");
    Add(VOLUMES, C::ACTION_SET_LABEL, "C:", "");
    EXPECT_EQ(Run(), RUN_OK);
    EXPECT_EQ(volumes.labelsSet, (std::vector<std::pair<std::string, std::string>>{
                                     {"/media/usb", "ABCDEFGHIJK"}, {"C", "short"}, {"C:", ""}}));
}

TEST_F(SetLabelTest, AFailureNamesTheSourceAsTyped) {
    volumes.failure = EPERM;
    Add(VOLUMES, C::ACTION_SET_LABEL, "C:", "LABEL");
    EXPECT_EQ(Run(), RUN_SYSTEM_ERROR);
    EXPECT_EQ(PromptMessage(), "Failed to set label for C: volume - " + platform::ErrorText(EPERM));
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

// Lists the fields of a newly made command with their defaults, in sequence, Mode coming last. A
// field added, renamed or given another default needs a change here as well.
INSTANTIATE_TEST_SUITE_P(
    FileAction, CommandRecordTest,
    testing::Values(test::Record("File", 0, 3,
                                 WordPair("Action", 0) + WordPair("Archive", 0) +
                                     TextPair("Dest", "") + WordPair("Hidden", 0) +
                                     WordPair("ReadOnly", 0) + TextPair("Source", "") +
                                     WordPair("System", 0) + WordPair("UpdateArchive", 0) +
                                     WordPair("UpdateHidden", 0) + WordPair("UpdateReadOnly", 0) +
                                     WordPair("UpdateSystem", 0) + WordPair("Mode", 0))),
    test::RecordCaseName);

// The lambda captures by value because it outlives this call: it is stored in the test table and
// applied later, when the parameters are gone.
test::MakeCommand FileActionOf(int32_t mode, int32_t action, std::string source, std::string dest) {
    return test::With<CFileActionCmd>([=](CFileActionCmd& c) {
        c.mMode = mode;
        c.mAction = action;
        c.mSource = source;
        c.mDest = dest;
    });
}

// The codes are written as bare numbers, so a renumbering of the constants would show up here.
// Actions without a destination leave it out even when it is set, as Delete does with "b". An
// empty field reads <<blank>>, one with outer blanks is quoted, and a code with no action, such as
// 8, 10 or -1, gives an empty label.
INSTANTIATE_TEST_SUITE_P(
    FileAction, CommandLabelTest,
    testing::Values(
        test::LabelCase{"Copy", FileActionOf(0, 0, "a", "b"), "Copy a to b"},
        test::LabelCase{"Append", FileActionOf(0, 1, "a", "b"), "Append a to b"},
        test::LabelCase{"Move", FileActionOf(1, 2, "a", "b"), "Move a to b"},
        test::LabelCase{"Delete", FileActionOf(0, 3, "a", "b"), "Delete a"},
        test::LabelCase{"Touch", FileActionOf(0, 4, "a", ""), "Touch a"},
        test::LabelCase{"SetAttributes", FileActionOf(0, 5, "a", ""), "Set a attributes"},
        test::LabelCase{"SetLabel", FileActionOf(2, 6, "d:", "DATA"), "Set d: label to DATA"},
        test::LabelCase{"Create", FileActionOf(1, 7, "new", ""), "Create new"},
        test::LabelCase{"SetCurrentFolder", FileActionOf(1, 9, "/tmp", ""),
                        "Set current folder to /tmp"},
        test::LabelCase{"ActionDoesNotDependOnMode", FileActionOf(2, 0, "a", "b"), "Copy a to b"},
        test::LabelCase{"EmptyFields", FileActionOf(0, 0, "", ""), "Copy <<blank>> to <<blank>>"},
        test::LabelCase{"QuotedFields", FileActionOf(0, 2, " a", "b "), "Move \" a\" to \"b \""},
        test::LabelCase{"Action8", FileActionOf(0, 8, "a", "b"), ""},
        test::LabelCase{"ActionTooHigh", FileActionOf(0, 10, "a", "b"), ""},
        test::LabelCase{"ActionNegative", FileActionOf(0, -1, "a", "b"), ""}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
