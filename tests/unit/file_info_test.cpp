// File Information on real files and folders, and on volumes both real and
// set by the test: every code, its form and its failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "command_cases.h"
#include "commands/file_info_cmd.h"
#include "fake_volumes.h"
#include "model/tree_edit.h"
#include "platform/last_error.h"
#include "runtime/script.h"
#include "stream_bytes.h"
#include "support/script_builder.h"
#include "support/scripted_host.h"
#include "support/watched_files.h"
#include "temp_tree.h"

namespace tarn {
namespace {

using C = CFileInfoCmd;
using test::AddChild;
using test::FakeVolumes;
using test::FilesInstalled;
using test::ScriptedHost;
using test::TempTree;
using test::VolumesInstalled;
using test::WatchedFiles;

// Converts to the integer parameter of Get, which also takes modes outside these three, such as
// the 3 in AnUnknownModeStoresNothing.
enum Mode : int32_t { FILES = 0, FOLDERS = 1, VOLUMES = 2 };

// Must differ from every real result, the empty string included, because an ignored failure or an
// unknown code does store an empty string.
constexpr const char* kUnset = "<unset>";

// Tests ask one question at a time through Get, which rebuilds the script, runs it and hands back
// the variable; status and the host's prompts then tell how the run ended. The prompts pile up
// over the calls of one test, while status holds only the latest run.
class FileInfoTest : public testing::Test {
  protected:
    FileInfoTest() {
        root.mProgress.Progress = 0;
        root.mShowOkAtEnd = 0;
    }

    // Runs one File Information command into "r" and gives what "r" holds
    // afterwards (kUnset when it was not written).
    std::string Get(int32_t mode, int32_t info, const std::string& item,
                    int32_t dateTime = C::DATETIME_BOTH) {
        // Clears the commands of an earlier call, so that Get can be used many times in a test.
        // Detach has to come before the delete: it moves root.mChild on, which is what ends the
        // loop, and keeps the root from pointing at a deleted command.
        while (root.mChild != nullptr) {
            CBaseCmd* child = root.mChild;
            Detach(*child);
            delete child;
        }
        // Runs ahead of the query in the same script, so a value left by an earlier call cannot
        // pass for a new result.
        test::AddChild<test::ProbeCmd>(root, "mark", [](CScript& s) {
            s.Variables().SetValue("r", kUnset);
            return RUN_OK;
        });
        auto& cmd = AddChild<C>(root);
        cmd.mMode = mode;
        cmd.mInfoType = info;
        cmd.mFile = item;
        cmd.mDateTime = dateTime;
        cmd.mVariable = "r";
        status = script.RunScript(host, false);
        return script.Variables().GetValue("r");
    }

    // Gives the latest prompt, since those of earlier calls are still in the list, and an empty
    // string when there is none, so it can be used freely in failure output.
    std::string LastPrompt() const {
        return host.prompts.empty() ? std::string() : host.prompts.back().message;
    }

    TempTree tree;
    CScript script;
    // Refers into script, which must therefore stay declared before it.
    CRootCmd& root = script.Root();
    ScriptedHost host;
    // An empty optional equals no RunStatus, so a check made before any run fails instead of
    // matching some default.
    std::optional<RunStatus> status;  // none until the script ran
};

// The blank name is refused as a script error, not a system error, and the variable keeps the mark
// from the probe.
TEST_F(FileInfoTest, ABlankItemIsAScriptErrorAndStoresNothing) {
    EXPECT_EQ(Get(FILES, C::INFO_SIZE, ""), kUnset);
    EXPECT_EQ(status, RUN_SCRIPT_ERROR);
    EXPECT_EQ(LastPrompt(), "File name cannot be blank");
}

// ---- Files

struct FileCase {
    const char* name;
    const char* path;  // relative; a trailing '/' makes a folder
    // Permission bits given to the item after it is made.
    mode_t mode;
    int32_t info;
    const char* result;
};

class FileCodeTest : public FileInfoTest, public testing::WithParamInterface<FileCase> {};

TEST_P(FileCodeTest, GivesTheFact) {
    const FileCase& c = GetParam();
    std::string path = c.path;
    // The slash only tells the test what to make; it is removed, so the command is asked about the
    // bare name.
    if (path.ends_with('/')) {
        path.pop_back();
        tree.MakeFolder(path);
    } else {
        // Five bytes, which is the answer the Size row expects.
        tree.Put(path, "hello");
    }
    // Set explicitly, because the mode at creation depends on the umask, and only now, because a
    // 0444 file could not be written by an ordinary user.
    ASSERT_EQ(chmod(tree.Path(path).c_str(), c.mode), 0);
    EXPECT_EQ(Get(FILES, c.info, tree.Path(path)), c.result);
    EXPECT_EQ(status, RUN_OK);
    EXPECT_TRUE(host.prompts.empty()) << LastPrompt();
}

// Nothing but the name and the mode is set up: a file without write bits is read-only, a leading
// dot makes it hidden, and an ordinary file has the archive attribute. A code that file mode does
// not offer is no failure: the run ends with RUN_OK and the variable is written, but empty.
INSTANTIATE_TEST_SUITE_P(
    Codes, FileCodeTest,
    testing::Values(FileCase{"ReadOnlyOff", "f", 0644, C::INFO_READ_ONLY, "false"},
                    FileCase{"ReadOnlyOn", "f", 0444, C::INFO_READ_ONLY, "true"},
                    FileCase{"HiddenOff", "f", 0644, C::INFO_HIDDEN, "false"},
                    FileCase{"HiddenOnADotFile", ".f", 0644, C::INFO_HIDDEN, "true"},
                    FileCase{"SystemOff", "f", 0644, C::INFO_SYSTEM, "false"},
                    FileCase{"ArchiveOn", "f", 0644, C::INFO_ARCHIVE, "true"},
                    FileCase{"Exists", "f", 0644, C::INFO_EXISTENCE, "true"},
                    FileCase{"AFolderIsNoFile", "d/", 0755, C::INFO_EXISTENCE, "false"},
                    FileCase{"Size", "f", 0644, C::INFO_SIZE, "5"},
                    FileCase{"AnUnknownCodeGivesEmpty", "f", 0644, 99, ""},
                    FileCase{"DriveTypeIsNoFileCode", "f", 0644, C::INFO_DRIVE_TYPE, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileInfoTest, SizesAreCountedInSixtyFourBits) {
    tree.Put("empty");
    EXPECT_EQ(Get(FILES, C::INFO_SIZE, tree.Path("empty")), "0");
    tree.Put("big");
    // Extends the file without writing data. The size is above 4,294,967,296, so a value cut to 32
    // bits would come out as 705032704.
    ASSERT_EQ(truncate(tree.Path("big").c_str(), 5'000'000'000), 0);  // sparse
    EXPECT_EQ(Get(FILES, C::INFO_SIZE, tree.Path("big")), "5000000000");
}

// For a missing file, existence is an answer and every other fact a failure. What a failure leaves
// behind depends on the policy: ignored, it writes an empty string; terminating, it leaves the
// variable alone.
TEST_F(FileInfoTest, AMissingFileDoesNotExistAndHasNoSize) {
    const std::string missing = tree.Path("missing");
    EXPECT_EQ(Get(FILES, C::INFO_EXISTENCE, missing), "false");
    // Has to be checked before the failures below add their prompts.
    EXPECT_TRUE(host.prompts.empty());
    root.mError.SystemError = POLICY_IGNORE;
    EXPECT_EQ(Get(FILES, C::INFO_SIZE, missing), "");  // written, and empty
    EXPECT_EQ(status, RUN_OK);
    root.mError.SystemError = POLICY_TERMINATE;
    const std::string reason = " - " + platform::ErrorText(ENOENT);
    for (const int32_t info : {C::INFO_SIZE, C::INFO_ACCESS_TIME, C::INFO_MODIFIED_TIME,
                               C::INFO_CREATION_TIME, C::INFO_AGE}) {
        EXPECT_EQ(Get(FILES, info, missing), kUnset);
        EXPECT_EQ(status, RUN_SYSTEM_ERROR);
        EXPECT_EQ(LastPrompt(), "Could not access file " + missing + reason);
    }
    // Attributes are reported with a message of their own, unlike the size, the times and the age
    // in the loop above.
    EXPECT_EQ(Get(FILES, C::INFO_HIDDEN, missing), kUnset);
    EXPECT_EQ(LastPrompt(), "Failed to get file attributes for " + missing + reason);
}

// Fixes the time zone to UTC for each test, because the command formats local time and the
// expected texts are exact. The variable belongs to the process, so it must be put back for the
// tests that follow.
class FileTimesTest : public FileInfoTest {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string at once, since the pointer from getenv may no longer hold after
        // setenv.
        mOldTz = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed TZ; it is needed again after the restoration.
        tzset();
        tree.Put("f");
        // The access time comes first, then the modification time; they are years apart so that a
        // mix-up of the two would show.
        tree.SetTimes("f", 1'600'000'000,
                      1'700'000'000);  // 2020-09-13 12:26:40, 2023-11-14 22:13:20
    }
    void TearDown() override {
        // A variable that was not set must be removed and not set to empty: an empty TZ means UTC,
        // while an absent one means the system's own zone.
        if (mOldTz) {
            setenv("TZ", mOldTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> mOldTz;
};

TEST_F(FileTimesTest, FormatsTheChosenPartInTheCLocale) {
    const std::string f = tree.Path("f");
    EXPECT_EQ(Get(FILES, C::INFO_MODIFIED_TIME, f, C::DATETIME_DATE), "11/14/23");
    EXPECT_EQ(Get(FILES, C::INFO_MODIFIED_TIME, f, C::DATETIME_TIME), "22:13:20");
    EXPECT_EQ(Get(FILES, C::INFO_MODIFIED_TIME, f, C::DATETIME_BOTH), "Tue Nov 14 22:13:20 2023");
    // A selector outside the known ones, here 7, gives date and time together.
    EXPECT_EQ(Get(FILES, C::INFO_MODIFIED_TIME, f, 7), "Tue Nov 14 22:13:20 2023");
    EXPECT_EQ(Get(FILES, C::INFO_ACCESS_TIME, f, C::DATETIME_BOTH), "Sun Sep 13 12:26:40 2020");
    // The creation time cannot be set from a program as the other two can, so the test only asks
    // for some text and no prompt.
    const std::string created = Get(FILES, C::INFO_CREATION_TIME, f, C::DATETIME_BOTH);
    EXPECT_FALSE(created.empty());
    EXPECT_TRUE(host.prompts.empty()) << LastPrompt();
}

TEST_F(FileTimesTest, ATimeTheFileSystemDoesNotKeepIsUnknown) {
    WatchedFiles files;
    // Makes the file layer report 0 for the times. That is shown as "Unknown" and not as a date in
    // 1970, and it is not treated as a failure.
    files.zeroTimes = true;
    FilesInstalled installed(files);
    for (const int32_t info : {C::INFO_ACCESS_TIME, C::INFO_MODIFIED_TIME, C::INFO_CREATION_TIME}) {
        EXPECT_EQ(Get(FILES, info, tree.Path("f"), C::DATETIME_DATE), "Unknown");
    }
}

// ---- Folders

struct FolderCase {
    const char* name;
    const char* folder;  // made in the tree
    // Applies to the folder made, not to the item asked about when the two differ.
    mode_t mode;
    int32_t info;
    const char* item;  // asked about, relative to the tree
    const char* result;
};

class FolderCodeTest : public FileInfoTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(FolderCodeTest, GivesTheFact) {
    const FolderCase& c = GetParam();
    tree.MakeFolder(c.folder);
    // An entry of another kind beside the folder, for the row AnyEntryIsFound.
    tree.Put("plain-file");
    ASSERT_EQ(chmod(tree.Path(c.folder).c_str(), c.mode), 0);
    EXPECT_EQ(Get(FOLDERS, c.info, tree.Path(c.item)), c.result);
    EXPECT_EQ(status, RUN_OK);
    EXPECT_TRUE(host.prompts.empty()) << LastPrompt();
}

// Existence in folder mode works as a search: a pattern such as da* matches data, a trailing slash
// does no harm, and a plain file counts too, whereas file mode says false for a folder. A search
// inside a folder that does not exist gives false and not an error. Codes that folders do not
// offer, such as the size, store an empty string.
INSTANTIATE_TEST_SUITE_P(
    Codes, FolderCodeTest,
    testing::Values(
        FolderCase{"ReadOnlyOff", "d", 0755, C::INFO_READ_ONLY, "d", "false"},
        FolderCase{"ReadOnlyOn", "d", 0555, C::INFO_READ_ONLY, "d", "true"},
        FolderCase{"HiddenOnADotFolder", ".d", 0755, C::INFO_HIDDEN, ".d", "true"},
        FolderCase{"ArchiveOffForAFolder", "d", 0755, C::INFO_ARCHIVE, "d", "false"},
        FolderCase{"SystemIsNoFolderCode", "d", 0755, C::INFO_SYSTEM, "d", ""},
        FolderCase{"SizeIsNoFolderCode", "d", 0755, C::INFO_SIZE, "d", ""},
        FolderCase{"Exists", "d", 0755, C::INFO_EXISTENCE, "d", "true"},
        FolderCase{"ExistsWithATrailingSlash", "d", 0755, C::INFO_EXISTENCE, "d/", "true"},
        FolderCase{"ExistsByPattern", "data", 0755, C::INFO_EXISTENCE, "da*", "true"},
        FolderCase{"AnyEntryIsFound", "d", 0755, C::INFO_EXISTENCE, "plain-file", "true"},
        FolderCase{"Missing", "d", 0755, C::INFO_EXISTENCE, "missing", "false"},
        FolderCase{"InAMissingFolder", "d", 0755, C::INFO_EXISTENCE, "no/where", "false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileInfoTest, TheRootFolderExists) {
    // The root has no name within a parent folder, so a search for a matching entry cannot find it
    // the way it finds other folders.
    EXPECT_EQ(Get(FOLDERS, C::INFO_EXISTENCE, "/"), "true");
}

// In folder mode the age fails with the attribute message, while file mode reports "Could not
// access file" for the same question.
TEST_F(FileInfoTest, AttributesAndAgeOfAMissingFolderFail) {
    for (const int32_t info : {C::INFO_READ_ONLY, C::INFO_AGE}) {
        EXPECT_EQ(Get(FOLDERS, info, tree.Path("missing")), kUnset);
        EXPECT_EQ(status, RUN_SYSTEM_ERROR);
        EXPECT_EQ(LastPrompt(), "Failed to get file attributes for " + tree.Path("missing") +
                                    " - " + platform::ErrorText(ENOENT));
    }
}

// ---- Age, of files and of folders

struct AgeCase {
    const char* name;
    int32_t mode;
    // Negative for the past, so an item of a day ago has a negative offset and a positive age.
    std::time_t offset;  // of the modification time from now, in seconds
    const char* result;
};

// gtest finds this by argument-dependent lookup. Without it the case would be printed as raw
// bytes, among them the addresses of its strings.
void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

class AgeTest : public FileInfoTest, public testing::WithParamInterface<AgeCase> {};

// The offsets keep a minute from each day's edge, so that a slow run
// still lands on the same whole day.
constexpr std::time_t kDay = 24 * 60 * 60;
constexpr std::time_t kMinute = 60;

TEST_P(AgeTest, CountsWholeDaysRoundedDown) {
    const AgeCase& c = GetParam();
    if (c.mode == FOLDERS) {
        tree.MakeFolder("item");
    } else {
        tree.Put("item");
    }
    // Taken just before the item is stamped, so that little time passes before the command reads
    // the clock itself.
    const std::time_t when = std::time(nullptr) + c.offset;
    tree.SetTimes("item", when, when);
    EXPECT_EQ(Get(c.mode, C::INFO_AGE, tree.Path("item")), c.result);
    EXPECT_EQ(status, RUN_OK);
    EXPECT_TRUE(host.prompts.empty()) << LastPrompt();
}

// Rounding goes down, not towards zero. 23 hours and 50 minutes ago is 0, but one hour ahead is
// -1/24 of a day and so gives -1, and 47 hours and 50 minutes ahead gives -2.
INSTANTIATE_TEST_SUITE_P(
    Offsets, AgeTest,
    testing::Values(AgeCase{"FileModifiedNow", FILES, 0, "0"},
                    AgeCase{"FileADayAgo", FILES, -kDay - kMinute, "1"},
                    AgeCase{"FileJustUnderADayAgo", FILES, -kDay + 10 * kMinute, "0"},
                    AgeCase{"File40DaysAgo", FILES, -40 * kDay - kMinute, "40"},
                    AgeCase{"FileAnHourAhead", FILES, 60 * kMinute, "-1"},
                    AgeCase{"FileTwoDaysAhead", FILES, 2 * kDay - 10 * kMinute, "-2"},
                    AgeCase{"FolderModifiedNow", FOLDERS, 0, "0"},
                    AgeCase{"FolderADayAgo", FOLDERS, -kDay - kMinute, "1"},
                    AgeCase{"Folder40DaysAgo", FOLDERS, -40 * kDay - kMinute, "40"},
                    AgeCase{"FolderAnHourAhead", FOLDERS, 60 * kMinute, "-1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Volumes

class VolumeInfoTest : public FileInfoTest {
  protected:
    FakeVolumes volumes;
    // Comes after volumes so that the fake is uninstalled before it is destroyed.
    VolumesInstalled installed{volumes};
};

TEST_F(VolumeInfoTest, DriveTypesHaveTheirNames) {
    const std::pair<platform::DriveType, const char*> names[] = {
        {platform::DriveType::Unknown, "Unknown"},
        {platform::DriveType::NoRootDir, "None"},
        {platform::DriveType::Removable, "Removable"},
        {platform::DriveType::Fixed, "Fixed"},
        {platform::DriveType::Network, "Network"},
        {platform::DriveType::CdRom, "CDROM"},
        {platform::DriveType::Ram, "RAM"},
        {static_cast<platform::DriveType>(42), "Unknown"},
    };
    for (const auto& [type, name] : names) {
        volumes.type = type;
        EXPECT_EQ(Get(VOLUMES, C::INFO_DRIVE_TYPE, "/v"), name);
        // Existence follows from the drive type: only NoRootDir means there is no volume. Unknown,
        // and a value with no name such as 42, still count as existing.
        EXPECT_EQ(Get(VOLUMES, C::INFO_EXISTENCE, "/v"),
                  type == platform::DriveType::NoRootDir ? "false" : "true");
    }
}

TEST_F(VolumeInfoTest, SpaceIsCountedInSixtyFourBits) {
    // Used space is the difference of the two: 8 TiB less 3 TiB is 5 TiB, or 5497558138880. The
    // lower 32 bits of all three are zero, so a value cut to 32 bits would show as 0.
    volumes.space = {8'796'093'022'208, 3'298'534'883'328};  // 8 TiB, 3 TiB free
    EXPECT_EQ(Get(VOLUMES, C::INFO_SIZE, "/v"), "8796093022208");
    EXPECT_EQ(Get(VOLUMES, C::INFO_FREE_SPACE, "/v"), "3298534883328");
    EXPECT_EQ(Get(VOLUMES, C::INFO_USED_SPACE, "/v"), "5497558138880");
}

TEST_F(VolumeInfoTest, SerialHasEightLowerCaseHexDigits) {
    // 0xABCD has only four digits and is filled up with zeros on the left.
    volumes.info = {"vfat", 0xABCD};
    EXPECT_EQ(Get(VOLUMES, C::INFO_SERIAL, "/v"), "0000abcd");
    EXPECT_EQ(Get(VOLUMES, C::INFO_FILE_SYSTEM, "/v"), "vfat");
    // Uses all eight digits and has the top bit set, so a serial treated as signed would be
    // caught.
    volumes.info.serial = 0xDEADBEEF;
    EXPECT_EQ(Get(VOLUMES, C::INFO_SERIAL, "/v"), "deadbeef");
}

// The size codes share one message and the file system and serial codes another; both name the
// volume as typed. Under POLICY_IGNORE the variable is written, but empty.
TEST_F(VolumeInfoTest, FailuresNameTheVolume) {
    volumes.failure = EIO;
    const std::string reason = " - " + platform::ErrorText(EIO);
    for (const int32_t info : {C::INFO_SIZE, C::INFO_FREE_SPACE, C::INFO_USED_SPACE}) {
        EXPECT_EQ(Get(VOLUMES, info, "C:"), kUnset);
        EXPECT_EQ(LastPrompt(), "Failed to get size information for C:" + reason);
    }
    for (const int32_t info : {C::INFO_FILE_SYSTEM, C::INFO_SERIAL}) {
        EXPECT_EQ(Get(VOLUMES, info, "C:"), kUnset);
        EXPECT_EQ(LastPrompt(), "Failed to get volume information for C:" + reason);
    }
    root.mError.SystemError = POLICY_IGNORE;
    EXPECT_EQ(Get(VOLUMES, C::INFO_SERIAL, "C:"), "");
}

// The facts depend on the machine, so only what must hold everywhere is checked: the serial has
// eight digits whatever its value, and the used space is not above the size.
TEST_F(FileInfoTest, TheRealRootVolume) {
    EXPECT_EQ(Get(VOLUMES, C::INFO_EXISTENCE, "/"), "true");
    EXPECT_NE(Get(VOLUMES, C::INFO_DRIVE_TYPE, "/"), "None");
    EXPECT_FALSE(Get(VOLUMES, C::INFO_FILE_SYSTEM, "/").empty());
    EXPECT_EQ(Get(VOLUMES, C::INFO_SERIAL, "/").size(), 8u);
    // stoull throws on text that is not a number, so an unset or empty answer fails the test here.
    const uint64_t size = std::stoull(Get(VOLUMES, C::INFO_SIZE, "/"));
    const uint64_t used = std::stoull(Get(VOLUMES, C::INFO_USED_SPACE, "/"));
    EXPECT_GT(size, 0u);
    EXPECT_LE(used, size);
    EXPECT_TRUE(host.prompts.empty()) << LastPrompt();
}

// An existing folder that is not the root of a volume does not exist as a volume. A missing path
// still gets the drive type "None" without an error; only the size has to fail.
TEST_F(FileInfoTest, AFolderIsNoVolume) {
    EXPECT_EQ(Get(VOLUMES, C::INFO_EXISTENCE, tree.Root()), "false");
    EXPECT_EQ(Get(VOLUMES, C::INFO_DRIVE_TYPE, tree.Path("missing")), "None");
    EXPECT_EQ(Get(VOLUMES, C::INFO_SIZE, tree.Path("missing")), kUnset);
    EXPECT_EQ(LastPrompt(), "Failed to get size information for " + tree.Path("missing") + " - " +
                                platform::ErrorText(ENOENT));
}

// An unknown mode leaves the variable untouched and reports nothing, unlike an unknown code in a
// known mode, which stores an empty string.
TEST_F(FileInfoTest, AnUnknownModeStoresNothing) {
    tree.Put("f");
    EXPECT_EQ(Get(3, C::INFO_SIZE, tree.Path("f")), kUnset);
    EXPECT_EQ(status, RUN_OK);
}

// ---- The record and labels that every type has.

using model_test::TextPair;
using model_test::WordPair;
using test::CommandLabelTest;
using test::CommandRecordTest;

// DateTime is the one field whose default is neither 0 nor empty.
INSTANTIATE_TEST_SUITE_P(
    FileInfo, CommandRecordTest,
    testing::Values(test::Record("Finfo", 0, 10,
                                 TextPair("File", "") + WordPair("InfoType", 0) +
                                     WordPair("DateTime", 2) + WordPair("Mode", 0) +
                                     TextPair("Variable", ""))),
    test::RecordCaseName);

// Captures by value for the same reason as any stored maker: the label test calls it long after
// these parameters are gone.
test::MakeCommand FileInfoOf(int32_t mode, int32_t info, std::string file) {
    return test::With<CFileInfoCmd>([=](CFileInfoCmd& c) {
        c.mMode = mode;
        c.mInfoType = info;
        c.mFile = file;
    });
}

// The label falls back where the run does not. A code unknown to the mode takes the first row of
// that mode's list: Access Time for files, Archive Attribute for folders, Drive Type for volumes.
// Code 5 is the size for files but unknown for folders, so it reads Archive Attribute there. A
// mode such as 7 is labelled from the volume list.
INSTANTIATE_TEST_SUITE_P(
    FileInfo, CommandLabelTest,
    testing::Values(
        test::LabelCase{"Defaults", FileInfoOf(0, 0, ""),
                        "Get Read Only Attribute information for <<blank>>"},
        test::LabelCase{"FileSize", FileInfoOf(0, 5, "C:\\boot.ini"),
                        "Get Size information for C:\\boot.ini"},
        test::LabelCase{"FileModifiedTime", FileInfoOf(0, 7, "[f]"),
                        "Get Modified Time information for [f]"},
        test::LabelCase{"FolderExistence", FileInfoOf(1, 4, "/tmp"),
                        "Get Existence information for /tmp"},
        test::LabelCase{"FileAge", FileInfoOf(0, 14, "[log]"), "Get Age information for [log]"},
        test::LabelCase{"FolderAge", FileInfoOf(1, 14, "/srv"), "Get Age information for /srv"},
        test::LabelCase{"VolumeFreeSpace", FileInfoOf(2, 12, "/"),
                        "Get Free space information for /"},
        test::LabelCase{"OtherModeUsesVolumes", FileInfoOf(7, 13, "/"),
                        "Get Serial No information for /"},
        test::LabelCase{"UnknownFileInfoTakesFirstRow", FileInfoOf(0, 99, "a"),
                        "Get Access Time information for a"},
        test::LabelCase{"FileCodeUnknownForFolders", FileInfoOf(1, 5, "a"),
                        "Get Archive Attribute information for a"},
        test::LabelCase{"UnknownVolumeInfoTakesFirstRow", FileInfoOf(2, 0, "a"),
                        "Get Drive Type information for a"},
        test::LabelCase{"QuotedFile", FileInfoOf(0, 4, "a "),
                        "Get Existence information for \"a \""}),
    test::LabelCaseName);

}  // namespace
}  // namespace tarn
