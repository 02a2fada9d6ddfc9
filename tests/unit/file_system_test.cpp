// The Linux file system on real files: searching, attributes, copy, move,
// delete, and the volume list.
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/dos_attributes.h"
#include "platform/last_error.h"
#include "platform/volumes.h"
#include "temp_tree.h"

namespace tarn::platform {
namespace {

using namespace std::string_literals;
using test::TempTree;

// Tests build real files in a temporary tree and call the shared FileSystem with full paths from
// tree.Path. Calls report failure by their result, and the reason is then read from LastError,
// before another call can replace it. The helpers below turn results into plain values that can be
// compared whole.
class FileSystemTest : public testing::Test {
  protected:
    // name -> "file", "folder", "link to file", "link to folder"
    std::map<std::string, std::string> Search(const std::string& pathPattern) {
        // A map, because a folder is read in no fixed order. A name given twice would show up
        // once.
        std::map<std::string, std::string> found;
        const std::unique_ptr<FolderSearch> search = files.FindFiles(pathPattern);
        // A search that could not start becomes an entry of its own holding the error code, which
        // keeps it apart from a search that found nothing and gives an empty map.
        if (search == nullptr) return {{"<null>", std::to_string(LastError())}};
        SearchEntry entry;
        while (search->Next(entry)) {
            // The two flags are independent: for a link, isFolder tells what it leads to, so a
            // link to a folder has both set.
            found[entry.name] =
                std::string(entry.isLink ? "link to " : "") + (entry.isFolder ? "folder" : "file");
        }
        return found;
    }

    uint32_t Attributes(const std::string& relative) {
        uint32_t attributes = 0;
        EXPECT_TRUE(files.GetAttributes(tree.Path(relative), attributes)) << relative;
        return attributes;
    }

    // The stored value, or "<none>".
    std::string Stored(const std::string& relative) {
        char value[64];
        const ssize_t length =
            getxattr(tree.Path(relative).c_str(), kDosAttribName, value, sizeof value);
        return length < 0 ? "<none>" : std::string(value, static_cast<size_t>(length));
    }

    void Store(const std::string& relative, const std::string& value) {
        // A failure here ends this helper and not the test that called it. The flags of 0 let
        // setxattr create the value or replace one.
        ASSERT_EQ(
            setxattr(tree.Path(relative).c_str(), kDosAttribName, value.data(), value.size(), 0),
            0);
    }

    static time_t ModifiedTime(const std::string& path) {
        struct stat info {};
        // A file that cannot be read gives -1, which differs from the times the tests set, so a
        // missing copy fails the comparison.
        return stat(path.c_str(), &info) == 0 ? info.st_mtime : -1;
    }

    TempTree tree;
    FileSystem& files = Files();
};

// ---- Searching

TEST_F(FileSystemTest, SearchGivesEachEntryWithItsKind) {
    tree.Put("a.txt");
    tree.Put("sub/inner.txt");
    ASSERT_EQ(symlink("sub", tree.Path("to-sub").c_str()), 0);
    ASSERT_EQ(symlink("a.txt", tree.Path("to-a").c_str()), 0);
    // Creating a link does not check its target. With nothing to follow, the entry counts as a
    // link to a file.
    ASSERT_EQ(symlink("nowhere", tree.Path("dangling").c_str()), 0);
    // The dot entries match "*" like any other name and are not dropped by the search, so a caller
    // that walks into subfolders has to skip them itself.
    EXPECT_EQ(Search(tree.Path("*")), (std::map<std::string, std::string>{
                                          {".", "folder"},
                                          {"..", "folder"},
                                          {"a.txt", "file"},
                                          {"sub", "folder"},
                                          {"to-sub", "link to folder"},
                                          {"to-a", "link to file"},
                                          {"dangling", "link to file"},
                                      }));
}

TEST_F(FileSystemTest, SearchMatchesTheLastPartOfThePath) {
    tree.Put("sub/one.txt");
    tree.Put("sub/two.log");
    tree.Put("three.txt");
    EXPECT_EQ(Search(tree.Path("sub/*.txt")),
              (std::map<std::string, std::string>{{"one.txt", "file"}}));
    EXPECT_EQ(Search(tree.Path("three.txt")),
              (std::map<std::string, std::string>{{"three.txt", "file"}}));
    EXPECT_TRUE(Search(tree.Path("sub/")).empty());  // an empty pattern matches nothing
}

TEST_F(FileSystemTest, SearchWithoutAFolderLooksInTheCurrentOne) {
    tree.Put("here.txt");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(tree.Root());
    const auto found = Search("*.txt");
    // The current folder is shared by the whole process, so it is put back before the check.
    std::filesystem::current_path(before);
    EXPECT_EQ(found, (std::map<std::string, std::string>{{"here.txt", "file"}}));
}

TEST_F(FileSystemTest, SearchOfAMissingFolderFails) {
    EXPECT_EQ(Search(tree.Path("missing/*")),
              (std::map<std::string, std::string>{{"<null>", std::to_string(ENOENT)}}));
}

// ---- Attributes

struct ReadCase {
    const char* name;
    const char* path;  // a trailing '/' makes a folder
    mode_t mode;
    const char* stored;  // null: nothing stored
    // Needed because the stored values have NULs inside them, where strlen would stop. The count
    // includes a NUL that is written out but not the one the compiler adds: "0x20\0" is 5.
    size_t storedLength;
    uint32_t attributes;
};

class GetAttributesTest : public FileSystemTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(GetAttributesTest, ReadsTheWord) {
    const ReadCase& c = GetParam();
    std::string path = c.path;
    if (path.ends_with('/')) {
        path.pop_back();
        tree.MakeFolder(path);
    } else {
        tree.Put(path, "x");
    }
    if (c.stored != nullptr) {
        // Skips just the cases that store a value; those that rest on the name and the mode run on
        // any file system.
        if (!tree.KeepsUserAttributes()) GTEST_SKIP() << "no user extended attributes here";
        Store(path, std::string(c.stored, c.storedLength));
    }
    // Comes after Store, because setting a user attribute needs write permission, which the new
    // mode may take away.
    ASSERT_EQ(chmod(tree.Path(path).c_str(), c.mode), 0);
    EXPECT_EQ(Attributes(path), c.attributes);
}

// Without a stored value a leading dot means hidden and a file that is not a folder gets the
// archive bit. A stored value replaces both, so ".shown" with 0x20 is not hidden. Read-only means
// that no write bit is set at all: 0464 still has the group's. A word with no bit left reads as
// ATTR_NORMAL, not as 0.
const ReadCase kReadCases[] = {
    {"PlainFileIsArchive", "plain", 0644, nullptr, 0, ATTR_ARCHIVE},
    {"FolderIsDirectoryAlone", "folder/", 0755, nullptr, 0, ATTR_DIRECTORY},
    {"DotFileIsHidden", ".profile", 0644, nullptr, 0, ATTR_HIDDEN | ATTR_ARCHIVE},
    {"DotFolderIsHidden", ".config/", 0755, nullptr, 0, ATTR_HIDDEN | ATTR_DIRECTORY},
    {"NoWriteBitIsReadOnly", "locked", 0444, nullptr, 0, ATTR_READONLY | ATTR_ARCHIVE},
    {"AnyWriteBitIsNotReadOnly", "shared", 0464, nullptr, 0, ATTR_ARCHIVE},
    {"ReadOnlyFolder", "frozen/", 0555, nullptr, 0, ATTR_READONLY | ATTR_DIRECTORY},
    {"StoredHiddenWithoutArchive", "h", 0644, "0x2\0", 4, ATTR_HIDDEN},
    {"StoredNothingIsNormal", "n", 0644, "0x0\0", 4, ATTR_NORMAL},
    {"StoredValueOverridesTheDotRule", ".shown", 0644, "0x20\0", 5, ATTR_ARCHIVE},
    // The mode alone says read-only and folder, whatever is stored.
    {"StoredReadOnlyBitIsIgnored", "w", 0644, "0x21\0", 5, ATTR_ARCHIVE},
    {"StoredSystemOnFolder", "sys/", 0755, "0x4\0", 4, ATTR_SYSTEM | ATTR_DIRECTORY},
    {"SambaBinaryForm", "b", 0644, "0x6\0\x04\0\x04\0\x01\0\0\0\x06\0\0\0", 16,
     ATTR_HIDDEN | ATTR_SYSTEM},
    {"UndecodableValueCountsAsNone", "u", 0644, "junk", 4, ATTR_ARCHIVE},
};

INSTANTIATE_TEST_SUITE_P(Cases, GetAttributesTest, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSystemTest, GetAttributesOfAMissingItemFails) {
    uint32_t attributes = 0;
    EXPECT_FALSE(files.GetAttributes(tree.Path("missing"), attributes));
    EXPECT_EQ(LastError(), ENOENT);
}

struct SetCase {
    const char* name;
    mode_t modeBefore;
    uint32_t word;
    mode_t modeAfter;
    // Null means that the file must have no stored value after the call, which lets those cases
    // run without extended attributes.
    const char* stored;  // what the extended attribute holds afterwards
    size_t storedLength;
};

class SetAttributesTest : public FileSystemTest, public testing::WithParamInterface<SetCase> {};

TEST_P(SetAttributesTest, StoresWhatTheModeCannotHold) {
    const SetCase& c = GetParam();
    const bool writesValue = c.stored != nullptr;
    if (writesValue && !tree.KeepsUserAttributes()) {
        GTEST_SKIP() << "no user extended attributes here";
    }
    tree.Put("f", "x");
    ASSERT_EQ(chmod(tree.Path("f").c_str(), c.modeBefore), 0);
    ASSERT_TRUE(files.SetAttributes(tree.Path("f"), c.word)) << ErrorText(LastError());
    EXPECT_EQ(tree.Mode("f"), c.modeAfter);
    EXPECT_EQ(Stored("f"), writesValue ? std::string(c.stored, c.storedLength) : "<none>");
    // These two bits do not come back as they were set. The directory bit is dropped for a file,
    // and ATTR_NORMAL stands for an empty word: DIRECTORY, SYSTEM and ARCHIVE read back as SYSTEM
    // and ARCHIVE, while NORMAL alone leaves 0 here and reads back as ATTR_NORMAL.
    const uint32_t expected = c.word & ~(ATTR_DIRECTORY | ATTR_NORMAL);
    EXPECT_EQ(Attributes("f"), expected == 0 ? ATTR_NORMAL : expected);
}

// The read-only bit goes into the mode and not into the value: hidden with read-only stores 0x2
// and ends at 0444. Clearing it gives back the owner's write bit alone, so 0444 becomes 0644 and
// 0550 becomes 0750. Where the file starts at 0444, an ordinary user may not set the attribute as
// things stand, yet the value has to arrive and the expected mode has to hold afterwards.
const SetCase kSetCases[] = {
    // What a file reads as anyway is not stored.
    {"ArchiveAloneStoresNothing", 0644, ATTR_ARCHIVE, 0644, nullptr, 0},
    {"SettingReadOnlyClearsEveryWriteBit", 0666, ATTR_READONLY | ATTR_ARCHIVE, 0444, nullptr, 0},
    {"ClearingReadOnlyRestoresTheOwners", 0444, ATTR_ARCHIVE, 0644, nullptr, 0},
    {"ClearingReadOnlyKeepsOtherBits", 0550, ATTR_ARCHIVE, 0750, nullptr, 0},
    {"NormalClearsArchive", 0644, ATTR_NORMAL, 0644, "0x0\0", 4},
    {"Hidden", 0644, ATTR_HIDDEN | ATTR_ARCHIVE, 0644, "0x22\0", 5},
    {"HiddenAndReadOnly", 0644, ATTR_HIDDEN | ATTR_READONLY, 0444, "0x2\0", 4},
    {"HiddenOnAFileThatStaysReadOnly", 0444, ATTR_HIDDEN | ATTR_READONLY, 0444, "0x2\0", 4},
    {"SystemWhileClearingReadOnly", 0444, ATTR_SYSTEM, 0644, "0x4\0", 4},
    {"DirectoryBitIsIgnored", 0644, ATTR_DIRECTORY | ATTR_SYSTEM | ATTR_ARCHIVE, 0644, "0x24\0", 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, SetAttributesTest, testing::ValuesIn(kSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSystemTest, SetAttributesOfAMissingItemFails) {
    EXPECT_FALSE(files.SetAttributes(tree.Path("missing"), ATTR_HIDDEN));
    EXPECT_EQ(LastError(), ENOENT);
}

// ---- Opening

TEST_F(FileSystemTest, AFolderCannotBeOpenedForReading) {
    tree.MakeFolder("folder");
    // Linux lets a folder be opened read-only, so the refusal has to come from OpenForReading
    // itself.
    EXPECT_EQ(files.OpenForReading(tree.Path("folder")), nullptr);
    EXPECT_EQ(LastError(), EISDIR);
}

TEST_F(FileSystemTest, AFifoWithoutWriterOpensAtOnce) {
    ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0600), 0);
    // A plain blocking open of a FIFO waits until a writer appears, so an OpenForReading that
    // blocked would hang this test and not just fail it.
    EXPECT_NE(files.OpenForReading(tree.Path("fifo")), nullptr);
}

TEST_F(FileSystemTest, ReadingStopsShortOnlyAtTheEnd) {
    tree.Put("five", "12345");
    const std::unique_ptr<FileHandle> file = files.OpenForReading(tree.Path("five"));
    ASSERT_NE(file, nullptr);
    char buffer[8];
    size_t got = 0;
    ASSERT_TRUE(file->Read(buffer, 3, got));
    EXPECT_EQ(std::string(buffer, got), "123");
    // Asks for 8 bytes where 2 are left: the call succeeds and reports 2. At the end it succeeds
    // again with 0, so a caller detects the end by the count and not by a failure.
    ASSERT_TRUE(file->Read(buffer, 8, got));
    EXPECT_EQ(std::string(buffer, got), "45");
    ASSERT_TRUE(file->Read(buffer, 8, got));
    EXPECT_EQ(got, 0u);
}

TEST_F(FileSystemTest, TimesComeFromTheFile) {
    tree.Put("dated", "x");
    // The access time comes first, then the time of modification. They differ, so a mix-up of the
    // two fields would show.
    tree.SetTimes("dated", 1'600'000'000, 1'700'000'000);
    const std::unique_ptr<FileHandle> file = files.OpenForReading(tree.Path("dated"));
    ASSERT_NE(file, nullptr);
    FileTimes times;
    ASSERT_TRUE(file->Times(times));
    EXPECT_EQ(times.access, 1'600'000'000);
    EXPECT_EQ(times.modified, 1'700'000'000);
}

// ---- Copy, move, delete

TEST_F(FileSystemTest, CopyKeepsContentsModesAndTimes) {
    tree.Put("from", "contents");
    ASSERT_EQ(chmod(tree.Path("from").c_str(), 0640), 0);
    tree.SetTimes("from", 1'500'000'000, 1'600'000'000);
    ASSERT_TRUE(files.Copy(tree.Path("from"), tree.Path("to")));
    EXPECT_EQ(tree.Contents("to"), "contents");
    EXPECT_EQ(tree.Mode("to"), 0640u);
    EXPECT_EQ(ModifiedTime(tree.Path("to")), 1'600'000'000);
    EXPECT_EQ(tree.Contents("from"), "contents");
}

TEST_F(FileSystemTest, CopyReplacesAFileAndGoesIntoAFolder) {
    tree.Put("from", "new");
    // Longer than the new contents on purpose: a copy that wrote over the file without shortening
    // it would leave the old tail behind "new".
    tree.Put("old", "old contents, longer");
    tree.MakeFolder("folder");
    ASSERT_TRUE(files.Copy(tree.Path("from"), tree.Path("old")));
    EXPECT_EQ(tree.Contents("old"), "new");
    // A target that is an existing folder receives the item under its own name, here
    // "folder/from".
    ASSERT_TRUE(files.Copy(tree.Path("from"), tree.Path("folder")));
    EXPECT_EQ(tree.Contents("folder/from"), "new");
}

// Opening the target for writing would empty the source if both are the same file, so the copy has
// to notice this first. With the root as target the name is added, which leads to the same file
// again.
TEST_F(FileSystemTest, CopyOfAFileOntoItselfIsRefusedAndKeepsIt) {
    tree.Put("self", "precious");
    EXPECT_FALSE(files.Copy(tree.Path("self"), tree.Path("self")));
    EXPECT_EQ(LastError(), EINVAL);
    EXPECT_FALSE(files.Copy(tree.Path("self"), tree.Root()));  // into its own folder
    EXPECT_EQ(tree.Contents("self"), "precious");
}

TEST_F(FileSystemTest, CopyOfAFolderTakesTheWholeTree) {
    tree.Put("src/top.txt", "top");
    tree.Put("src/deep/er/leaf.txt", "leaf");
    // The target is relative to the link's folder. The copy must be a link with the same text and
    // not a copy of the file it leads to.
    ASSERT_EQ(symlink("top.txt", tree.Path("src/link").c_str()), 0);
    ASSERT_EQ(chmod(tree.Path("src/deep").c_str(), 0750), 0);
    tree.SetTimes("src/deep", 1'400'000'000, 1'450'000'000);
    ASSERT_TRUE(files.Copy(tree.Path("src"), tree.Path("dst"))) << ErrorText(LastError());
    EXPECT_EQ(tree.Contents("dst/top.txt"), "top");
    EXPECT_EQ(tree.Contents("dst/deep/er/leaf.txt"), "leaf");
    EXPECT_EQ(tree.Mode("dst/deep"), 0750u);
    // Creating entries in a folder changes its modification time, so the copy can keep this one
    // only by setting it after the folder has been filled.
    EXPECT_EQ(ModifiedTime(tree.Path("dst/deep")), 1'450'000'000);
    char target[32] = {};
    // readlink writes no NUL. The zeroed buffer and the byte held back keep the result a proper
    // string.
    ASSERT_GT(readlink(tree.Path("dst/link").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "top.txt");
}

TEST_F(FileSystemTest, CopyOfAFolderIntoAnExistingFolderNestsIt) {
    tree.Put("src/a", "a");
    tree.MakeFolder("dst");
    // The target exists, so the copy lands in "dst/src". In the test before, "dst" was missing and
    // became the copy itself.
    ASSERT_TRUE(files.Copy(tree.Path("src"), tree.Path("dst")));
    EXPECT_EQ(tree.Contents("dst/src/a"), "a");
    // A second copy merges into the first, replacing its files.
    tree.Put("src/a", "again");
    tree.Put("src/b", "b");
    // The slash at the end of the target makes no difference: the files land in the same "dst/src"
    // as before.
    ASSERT_TRUE(files.Copy(tree.Path("src"), tree.Path("dst/")));
    EXPECT_EQ(tree.Contents("dst/src/a"), "again");
    EXPECT_EQ(tree.Contents("dst/src/b"), "b");
}

TEST_F(FileSystemTest, CopyOfAFolderIntoItselfIsRefused) {
    tree.Put("src/sub/a", "a");
    // Covers both forms of the target: an existing subfolder, where the copy would become
    // "src/sub/src", and a new name inside the source. Either way the walk could meet its own
    // output.
    EXPECT_FALSE(files.Copy(tree.Path("src"), tree.Path("src/sub")));
    EXPECT_EQ(LastError(), EINVAL);
    EXPECT_FALSE(files.Copy(tree.Path("src"), tree.Path("src/new")));
    // The refusal has to come before anything is created, so neither target may exist afterwards.
    EXPECT_FALSE(tree.Exists("src/sub/src"));
    EXPECT_FALSE(tree.Exists("src/new"));
}

TEST_F(FileSystemTest, CopyOfAMissingItemFails) {
    EXPECT_FALSE(files.Copy(tree.Path("missing"), tree.Path("to")));
    EXPECT_EQ(LastError(), ENOENT);
}

TEST_F(FileSystemTest, MoveRenamesOrGoesIntoAFolder) {
    tree.Put("a", "a");
    tree.Put("tree/inner", "inner");
    tree.MakeFolder("folder");
    // The target is free, so this is a plain rename. The next two moves name an existing folder
    // and go into it, first with a file and then with a whole tree.
    ASSERT_TRUE(files.Move(tree.Path("a"), tree.Path("b")));
    EXPECT_FALSE(tree.Exists("a"));
    EXPECT_EQ(tree.Contents("b"), "a");
    ASSERT_TRUE(files.Move(tree.Path("b"), tree.Path("folder")));
    EXPECT_EQ(tree.Contents("folder/b"), "a");
    ASSERT_TRUE(files.Move(tree.Path("tree"), tree.Path("folder")));
    EXPECT_EQ(tree.Contents("folder/tree/inner"), "inner");
    EXPECT_FALSE(tree.Exists("tree"));
}

TEST_F(FileSystemTest, MoveOfAMissingItemFails) {
    EXPECT_FALSE(files.Move(tree.Path("missing"), tree.Path("to")));
    EXPECT_EQ(LastError(), ENOENT);
}

// /dev/shm is a file system of its own on most machines: a move there
// cannot be a rename.
TEST_F(FileSystemTest, MoveAcrossFileSystemsCopiesAndRemoves) {
    struct stat here {};
    struct stat shm {};
    // Two paths lie on the same file system when their device numbers are equal. rename works
    // there, and the path under test would not be reached.
    if (stat("/dev/shm", &shm) != 0 || stat(tree.Root().c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev || access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second file system to move to";
    }
    TempTree other("/dev/shm");
    tree.Put("tree/a", "a");
    tree.Put("tree/sub/b", "b");
    tree.SetTimes("tree/sub/b", 1'300'000'000, 1'350'000'000);
    ASSERT_TRUE(files.Move(tree.Path("tree"), other.Path("moved"))) << ErrorText(LastError());
    // The result must look like that of a rename: the source is gone as a whole, and the files
    // keep their times although they were written anew.
    EXPECT_FALSE(tree.Exists("tree"));
    EXPECT_EQ(other.Contents("moved/a"), "a");
    EXPECT_EQ(other.Contents("moved/sub/b"), "b");
    EXPECT_EQ(ModifiedTime(other.Path("moved/sub/b")), 1'350'000'000);
}

TEST_F(FileSystemTest, DeleteFolderRemovesOnlyAnEmptyOne) {
    tree.Put("full/keep", "kept");
    tree.MakeFolder("empty");
    EXPECT_FALSE(files.DeleteFolder(tree.Path("full")));
    EXPECT_EQ(LastError(), ENOTEMPTY);
    // A refused deletion must leave the contents alone; it may not remove files first and then
    // fail on the folder.
    EXPECT_EQ(tree.Contents("full/keep"), "kept");
    EXPECT_TRUE(files.DeleteFolder(tree.Path("empty")));
    EXPECT_FALSE(tree.Exists("empty"));
}

TEST_F(FileSystemTest, DeleteFileRemovesFilesNotFolders) {
    tree.Put("file");
    tree.MakeFolder("folder");
    EXPECT_TRUE(files.DeleteFile(tree.Path("file")));
    EXPECT_FALSE(tree.Exists("file"));
    EXPECT_FALSE(files.DeleteFile(tree.Path("folder")));
    // On Linux unlink reports EISDIR for a folder. Folders go through DeleteFolder.
    EXPECT_EQ(LastError(), EISDIR);
}

// ---- Volumes

TEST(VolumesTest, TheRootsAreRealFileSystemsEndingInASlash) {
    std::vector<std::string> roots;
    ASSERT_TRUE(MountedVolumes().ListRoots(roots));
    EXPECT_NE(std::find(roots.begin(), roots.end(), "/"), roots.end());
    for (const std::string& root : roots) {
        EXPECT_TRUE(root.ends_with('/')) << root;
        EXPECT_FALSE(root.starts_with("/proc/") || root.starts_with("/sys/")) << root;
        EXPECT_NE(root, "/dev/pts/");
    }
    // A set drops repeats, so equal sizes mean that each root is listed once, even where file
    // systems are mounted over one another.
    EXPECT_EQ(std::set<std::string>(roots.begin(), roots.end()).size(), roots.size());
}

TEST(VolumesTest, OnlyAMountPointIsTheRootOfAVolume) {
    TempTree tree;
    Volumes& volumes = MountedVolumes();
    EXPECT_NE(volumes.TypeOf("/"), DriveType::NoRootDir);
    // An ordinary folder inside a volume gets the same answer as a path that does not exist, so
    // NoRootDir does not tell the two apart. "/proc" is a mount point and is therefore not
    // NoRootDir, although no drive type fits it.
    EXPECT_EQ(volumes.TypeOf(tree.Root()), DriveType::NoRootDir);
    EXPECT_EQ(volumes.TypeOf(tree.Path("missing")), DriveType::NoRootDir);
    EXPECT_EQ(volumes.TypeOf("/proc"), DriveType::Unknown);
}

TEST(VolumesTest, FiguresAreThoseOfTheVolumeHoldingThePath) {
    TempTree tree;
    VolumeSpace space;
    ASSERT_TRUE(MountedVolumes().GetSpace(tree.Root(), space));
    EXPECT_GT(space.totalBytes, 0u);
    EXPECT_LE(space.freeBytes, space.totalBytes);
    VolumeInfo info;
    ASSERT_TRUE(MountedVolumes().GetInfo(tree.Root(), info));
    EXPECT_FALSE(info.fileSystem.empty());
    // The path is not a mount point itself. The answer has to come from the volume above it, here
    // the one mounted at "/proc".
    ASSERT_TRUE(MountedVolumes().GetInfo("/proc/self", info));
    EXPECT_EQ(info.fileSystem, "proc");
}

TEST(VolumesTest, MissingPathsFail) {
    VolumeSpace space;
    VolumeInfo info;
    EXPECT_FALSE(MountedVolumes().GetSpace("/no/such/volume", space));
    EXPECT_EQ(LastError(), ENOENT);
    // Cleared so that the ENOENT checked below comes from GetInfo and is not left over from
    // GetSpace.
    SetLastError(0);
    EXPECT_FALSE(MountedVolumes().GetInfo("/no/such/volume", info));
    EXPECT_EQ(LastError(), ENOENT);
}

// Only a path that is no volume's root: labelling a real volume is never
// tried by a test.
TEST(VolumesTest, SetLabelNeedsTheRootOfAVolume) {
    TempTree tree;
    EXPECT_FALSE(MountedVolumes().SetLabel(tree.Root(), "LABEL"));
    EXPECT_EQ(LastError(), EINVAL);
    // On Linux "C:" is a relative file name like any other, and nothing of that name is expected
    // here. The error is therefore ENOENT, while an existing folder that is no volume's root gives
    // EINVAL.
    EXPECT_FALSE(MountedVolumes().SetLabel("C:", "LABEL"));
    EXPECT_EQ(LastError(), ENOENT);
}

}  // namespace
}  // namespace tarn::platform
