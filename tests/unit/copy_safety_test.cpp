// Copy and Move on real files where a careless copy harms someone: owners
// and the setuid bits of root's copies, new contents in an existing
// privileged file, links planted in the destination (also while the copy
// runs), read-only files, and full disks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include "child_process.h"
#include "platform/file_system.h"
#include "platform/last_error.h"
#include "temp_tree.h"

namespace tarn::platform {
namespace {

using test::RunInChild;
using test::TempTree;

// Numeric ids are enough for chown, so no account with these numbers has to exist.
constexpr uid_t kUser = 1000;
constexpr uid_t kNobody = 65534;

// Uses lstat, so a link is reported as a link and not as its target. If the path is missing, the
// test is marked as failed but goes on with a zeroed result.
struct stat StatusOf(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) ADD_FAILURE() << "no " << path;
    return info;
}

// ---- Owners and the setuid and setgid bits

struct OwnerCase {
    const char* name;
    bool folder;
    uid_t sourceOwner;
    mode_t sourceMode;
    // 0 means the copy runs as root without changing user.
    uid_t copier;
    uid_t wantOwner;
    mode_t wantMode;
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class CopyOwnerTest : public testing::TestWithParam<OwnerCase> {};

TEST_P(CopyOwnerTest, KeepsTheOwnerOrDropsThePrivilege) {
    const OwnerCase& c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to other users";
    TempTree tree;
    // The copier may be another user, who needs search permission on the root folder to reach the
    // source and destination.
    ASSERT_EQ(chmod(tree.Root().c_str(), 0755), 0);
    if (c.folder) {
        tree.Put("src/inner", "inner");
    } else {
        tree.Put("src", "#!/bin/sh\n");
    }
    tree.MakeFolder("dst");
    // Open to everyone, so that an unprivileged copier can create the copy here.
    ASSERT_EQ(chmod(tree.Path("dst").c_str(), 0777), 0);
    ASSERT_EQ(chown(tree.Path("src").c_str(), c.sourceOwner, c.sourceOwner), 0);
    // The mode is set after the owner because Linux clears the setuid and setgid bits of an
    // executable file when its owner changes; the other way round the source would lose the bits
    // under test.
    ASSERT_EQ(chmod(tree.Path("src").c_str(), c.sourceMode), 0);

    // The copy runs in a child so that the change of user does not stick to the test process,
    // which still needs root afterwards. Status 2 means the user could not be changed, 1 that the
    // copy failed.
    const int status = RunInChild([&] {
        if (c.copier != 0 && !test::BecomeUser(c.copier, c.copier)) return 2;
        return Files().Copy(tree.Path("src"), tree.Path("dst")) ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    // The destination is an existing folder, so the copy lands inside it under the source's name.
    const struct stat copy = StatusOf(tree.Path("dst/src"));
    EXPECT_EQ(copy.st_uid, c.wantOwner);
    EXPECT_EQ(copy.st_gid, c.wantOwner);
    // The mask keeps the setuid, setgid and sticky bits along with the permissions and drops the
    // file type.
    EXPECT_EQ(copy.st_mode & 07777, c.wantMode);
}

// The bits may stay where the copy keeps the owner they were granted for. Root can give the copy
// to that owner, so 04755 survives; a user copying root's 06755 file ends up owning the copy,
// which must then be 0755, or the bits would run it with the copier's identity. A user's own file
// keeps 04750, since the owner does not change.
const OwnerCase kOwnerCases[] = {
    {"RootKeepsAUsersSetuidFile", false, kUser, 04755, 0, kUser, 04755},
    {"RootKeepsAUsersSetgidFile", false, kUser, 02755, 0, kUser, 02755},
    {"RootKeepsAUsersFolder", true, kUser, 02775, 0, kUser, 02775},
    {"RootsOwnSetuidFileStaysSetuid", false, 0, 04755, 0, 0, 04755},
    {"AUserCopyOfRootsSetuidFileLosesTheBits", false, 0, 06755, kNobody, kNobody, 0755},
    {"AUserCopyOfRootsSetgidFolderLosesTheBit", true, 0, 02775, kNobody, kNobody, 0775},
    {"AUserKeepsTheBitsOfItsOwnFile", false, kNobody, 04750, kNobody, kNobody, 04750},
};

INSTANTIATE_TEST_SUITE_P(Cases, CopyOwnerTest, testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- New contents in an existing file

struct ExistingCase {
    const char* name;
    uid_t sourceOwner;
    mode_t sourceMode;
    uid_t targetOwner;
    mode_t targetMode;
    uid_t copier;
    mode_t wantMode;  // the target keeps its owner and group
};

void PrintTo(const ExistingCase& c, std::ostream* os) { *os << c.name; }

class CopyOntoAFileTest : public testing::TestWithParam<ExistingCase> {};

TEST_P(CopyOntoAFileTest, KeepsItsOwnerAndGainsNoPrivilege) {
    const ExistingCase& c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to other users";
    TempTree tree;
    // Opened up because the copier in some rows is not root and has to reach the files inside.
    ASSERT_EQ(chmod(tree.Root().c_str(), 0777), 0);
    tree.Put("src", "#!/bin/sh\nid\n");
    tree.Put("program", "the old program");
    ASSERT_EQ(chown(tree.Path("src").c_str(), c.sourceOwner, c.sourceOwner), 0);
    ASSERT_EQ(chmod(tree.Path("src").c_str(), c.sourceMode), 0);
    ASSERT_EQ(chown(tree.Path("program").c_str(), c.targetOwner, c.targetOwner), 0);
    // As above, the mode has to follow the chown, or the target would enter the test without its
    // setuid or setgid bit.
    ASSERT_EQ(chmod(tree.Path("program").c_str(), c.targetMode), 0);

    const int status = RunInChild([&] {
        if (c.copier != 0 && !test::BecomeUser(c.copier, c.copier)) return 2;
        return Files().Copy(tree.Path("src"), tree.Path("program")) ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    const struct stat copy = StatusOf(tree.Path("program"));
    EXPECT_EQ(tree.Contents("program"), "#!/bin/sh\nid\n");
    // The old owner is expected even when root copies another user's file, since only the contents
    // are replaced.
    EXPECT_EQ(copy.st_uid, c.targetOwner);
    EXPECT_EQ(copy.st_gid, c.targetOwner);
    EXPECT_EQ(copy.st_mode & 07777, c.wantMode);
}

// In these rows a special bit survives only when source and target have the same owner and both
// carry it. Root's 04755 onto root's 04755 keeps it, root's 02755 onto 04755 shares no bit and
// gives 0755, and a user's 04755 onto root's program gives 0755, as that user's contents would
// otherwise run as root.
const ExistingCase kExistingCases[] = {
    {"AUsersFileOntoRootsSetuidProgram", kUser, 0755, 0, 04755, 0, 0755},
    {"AUsersSetuidFileOntoRootsSetuidProgram", kUser, 04755, 0, 04755, 0, 0755},
    {"AUsersFileOntoRootsSetgidProgram", kUser, 0755, 0, 02755, 0, 0755},
    {"RootsPlainFileOntoItsSetuidProgram", 0, 0755, 0, 04755, 0, 0755},
    {"RootsSetuidProgramOntoItsOlderCopy", 0, 04755, 0, 04755, 0, 04755},
    {"RootsSetgidProgramOntoASetuidOne", 0, 02755, 0, 04755, 0, 0755},
    {"AUserOntoItsOwnSetuidFile", kNobody, 0755, kNobody, 04755, kNobody, 0755},
};

INSTANTIATE_TEST_SUITE_P(Cases, CopyOntoAFileTest, testing::ValuesIn(kExistingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file capability (cap_net_raw, permitted) is not the new contents' to
// have, even where the setuid bits may stay.
TEST(CopyOntoAFileTest, ACapabilityOfTheOldContentsGoes) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file a capability";
    TempTree tree;
    tree.Put("src", "new");
    tree.Put("program", "old");
    const uint32_t capability[5] = {0x02000000, 1u << 13, 0, 0, 0};
    // Setting the attribute can fail even for root, for example on a file system without support
    // for it, so that case skips the test instead of failing it.
    if (setxattr(tree.Path("program").c_str(), "security.capability", capability, sizeof capability,
                 0) != 0) {
        GTEST_SKIP() << "no file capabilities here: " << ErrorText(errno);
    }
    ASSERT_TRUE(Files().Copy(tree.Path("src"), tree.Path("program"))) << ErrorText(LastError());
    EXPECT_EQ(tree.Contents("program"), "new");
    // A size of 0 asks only for the attribute's length, so no buffer is needed. ENODATA on the
    // next check tells a missing attribute from a call that failed for another reason.
    EXPECT_LT(getxattr(tree.Path("program").c_str(), "security.capability", nullptr, 0), 0);
    EXPECT_EQ(errno, ENODATA);
}

// ---- Read-only files

struct ReadOnlyCase {
    const char* name;
    // A pointer to member lets one test body run both Copy and Move, which share this signature.
    bool (FileSystem::*action)(const std::string&, const std::string&);
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyTargetTest : public testing::TestWithParam<ReadOnlyCase> {};

// Whoever runs it, root as well: Linux lets root write a read-only file and
// anyone who may write the folder rename over it.
TEST_P(ReadOnlyTargetTest, IsRefusedAndKept) {
    TempTree tree;
    tree.Put("src", "new");
    tree.Put("target", "old");
    ASSERT_EQ(chmod(tree.Path("target").c_str(), 0444), 0);
    // The inner parentheses are required, because a call binds tighter than the .* operator.
    EXPECT_FALSE((Files().*GetParam().action)(tree.Path("src"), tree.Path("target")));
    // The kernel would not raise this error for root, so the refusal has to come from a check of
    // the target's mode.
    EXPECT_EQ(LastError(), EACCES) << ErrorText(LastError());
    EXPECT_EQ(tree.Contents("target"), "old");
    EXPECT_EQ(tree.Mode("target"), 0444u);
    // Matters for Move above all: a refused move must not have removed its source.
    EXPECT_EQ(tree.Contents("src"), "new");
}

INSTANTIATE_TEST_SUITE_P(Actions, ReadOnlyTargetTest,
                         testing::Values(ReadOnlyCase{"Copy", &FileSystem::Copy},
                                         ReadOnlyCase{"Move", &FileSystem::Move}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Links and other things in the way below the destination

class CopyDestinationTest : public testing::Test {
  protected:
    void SetUp() override {
        tree.Put("src/a.txt", "new");
        tree.Put("src/sub/b.txt", "new");
        tree.Put("outside/victim", "precious");
        // The outside folder and src/sub get different modes on purpose. If the copy followed a
        // link and applied the mode of src/sub to its target, 0700 would turn into 0777 and show.
        ASSERT_EQ(chmod(tree.Path("outside").c_str(), 0700), 0);
        ASSERT_EQ(chmod(tree.Path("src/sub").c_str(), 0777), 0);
        // Already there before the copy, so src is merged into it and the tests can plant things
        // exactly where the copy wants to write.
        tree.MakeFolder("dst/src");
    }

    // Nothing outside was written or changed.
    void ExpectOutsideUntouched() {
        EXPECT_EQ(tree.Contents("outside/victim"), "precious");
        // This is where src/sub/b.txt would land if a link in place of dst/src/sub were followed.
        EXPECT_FALSE(tree.Exists("outside/b.txt"));
        EXPECT_EQ(tree.Mode("outside"), 0700u);
    }

    TempTree tree;
};

struct PlantCase {
    const char* name;
    const char* planted;  // below dst/src
    const char* kind;     // "link to outside", "link to victim", "fifo"
};

void PrintTo(const PlantCase& c, std::ostream* os) { *os << c.name; }

// CopyDestinationTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CopyPlantTest : public CopyDestinationTest, public testing::WithParamInterface<PlantCase> {};

TEST_P(CopyPlantTest, IsRefusedAndNothingOutsideIsWritten) {
    const PlantCase& c = GetParam();
    const std::string planted = tree.Path(std::string("dst/src/") + c.planted);
    const std::string kind = c.kind;
    if (kind == "fifo") {
        // Opening a fifo for writing waits by default until a reader appears, so a copy that did
        // not refuse it could hang here.
        ASSERT_EQ(mkfifo(planted.c_str(), 0666), 0);
    } else {
        const std::string target = kind == "link to outside" ? "outside" : "outside/victim";
        ASSERT_EQ(symlink(tree.Path(target).c_str(), planted.c_str()), 0);
    }
    EXPECT_FALSE(Files().Copy(tree.Path("src"), tree.Path("dst")));
    EXPECT_EQ(LastError(), EEXIST) << ErrorText(LastError());
    ExpectOutsideUntouched();
    // The planted item must still be what it was: refusing it does not include deleting or
    // replacing it.
    EXPECT_EQ(StatusOf(planted).st_mode & S_IFMT, kind == "fifo" ? S_IFIFO : S_IFLNK);
}

// "sub" stands in the way of a folder and "a.txt" in the way of a file, so both the making of
// folders and the opening of files are covered.
const PlantCase kPlantCases[] = {
    {"LinkToAFolderForASubfolder", "sub", "link to outside"},
    {"LinkToAFileForAFile", "a.txt", "link to victim"},
    {"FifoForAFile", "a.txt", "fifo"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CopyPlantTest, testing::ValuesIn(kPlantCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The destination the script names is taken as it is, links and all.
TEST_F(CopyDestinationTest, TheNamedDestinationIsFollowed) {
    tree.MakeFolder("real-backup");
    // The link is the destination argument itself, not something found below it, which is why the
    // copy goes through it to real-backup here.
    ASSERT_EQ(symlink(tree.Path("real-backup").c_str(), tree.Path("backup").c_str()), 0);
    ASSERT_TRUE(Files().Copy(tree.Path("src"), tree.Path("backup"))) << ErrorText(LastError());
    EXPECT_EQ(tree.Contents("real-backup/src/sub/b.txt"), "new");

    // The same holds for a named link to a file: the victim that the other tests protect is
    // overwritten here, because the caller chose that path.
    ASSERT_EQ(symlink(tree.Path("outside/victim").c_str(), tree.Path("named").c_str()), 0);
    ASSERT_TRUE(Files().Copy(tree.Path("src/a.txt"), tree.Path("named")));
    EXPECT_EQ(tree.Contents("outside/victim"), "new");
}

// A link below the source stays a link; it is not followed.
TEST_F(CopyDestinationTest, LinksInTheSourceAreCopiedAsLinks) {
    ASSERT_EQ(symlink(tree.Path("outside").c_str(), tree.Path("src/out").c_str()), 0);
    ASSERT_TRUE(Files().Copy(tree.Path("src"), tree.Path("dst"))) << ErrorText(LastError());
    // StatusOf does not follow links, so this sees the copied entry itself and would fail if the
    // outside folder had been copied in its place.
    EXPECT_TRUE(S_ISLNK(StatusOf(tree.Path("dst/src/out")).st_mode));
    ExpectOutsideUntouched();
}

// Another process swaps a link to the outside folder in and out where the
// copy makes a folder: the copy may fail, but never writes through it.
TEST_F(CopyDestinationTest, ALinkSwappedInDuringTheCopyIsNotFollowed) {
    // Forty extra files keep the copy in the subfolder longer, which gives the swap more chances
    // to fall between two of its steps.
    for (int i = 0; i < 40; ++i) tree.Put("src/sub/f" + std::to_string(i), "new");
    tree.MakeFolder("dst/src/sub");
    const std::string sub = tree.Path("dst/src/sub");
    const std::string link = tree.Path("dst/src/link");
    ASSERT_EQ(symlink(tree.Path("outside").c_str(), link.c_str()), 0);
    std::atomic<bool> stop{false};
    // RENAME_EXCHANGE swaps the two names in one atomic step, so the path is at each moment either
    // the real folder or the link and is never missing. A separate remove and create would leave
    // gaps in which the copy could simply make a new folder.
    std::thread swapper([&] {
        while (!stop) renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
    });
    // The result is ignored because a round may rightly fail when it meets the link; what counts
    // is the state of the outside folder after all 300 rounds.
    for (int i = 0; i < 300; ++i) Files().Copy(tree.Path("src"), tree.Path("dst"));
    // Has to come before the join, since the swapping thread loops until it sees the flag.
    stop = true;
    swapper.join();
    ExpectOutsideUntouched();
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(tree.Exists("outside/f" + std::to_string(i)));
}

// ---- An existing file

TEST(CopyOverAFileTest, KeepsItsOwnerModesAndHardLinks) {
    TempTree tree;
    tree.Put("src", "new contents");
    tree.Put("old", "old");
    // The two modes differ, so a copy that took over the source's mode would show as 0600 instead
    // of 0640.
    ASSERT_EQ(chmod(tree.Path("src").c_str(), 0600), 0);
    ASSERT_EQ(chmod(tree.Path("old").c_str(), 0640), 0);
    // A second name for the same file. It shows the new contents only if they were written into
    // the existing file; a new file renamed over "old" would leave "old.link" with the old text.
    ASSERT_EQ(link(tree.Path("old").c_str(), tree.Path("old.link").c_str()), 0);
    const bool root = geteuid() == 0;
    // Giving a file away takes root, so the owner is checked only then; the other checks hold for
    // any user.
    if (root) {
        ASSERT_EQ(chown(tree.Path("old").c_str(), kUser, kUser), 0);
    }
    ASSERT_TRUE(Files().Copy(tree.Path("src"), tree.Path("old")));
    EXPECT_EQ(tree.Contents("old.link"), "new contents");
    EXPECT_EQ(tree.Mode("old"), 0640u);
    if (root) {
        EXPECT_EQ(StatusOf(tree.Path("old")).st_uid, kUser);
    }
}

// Without cutting the file to its new length, the three bytes would only cover the first word and
// leave "new and much longer contents".
TEST(CopyOverAFileTest, AShorterCopyLeavesNothingOfTheOldContents) {
    TempTree tree;
    tree.Put("src", "new");
    tree.Put("old", "old and much longer contents");
    ASSERT_TRUE(Files().Copy(tree.Path("src"), tree.Path("old")));
    EXPECT_EQ(tree.Contents("old"), "new");
}

// A disk that cannot take the copy (here a file size limit, which the space
// reservation meets as a full disk would) fails it before anything of the
// old contents is lost.
TEST(CopyOverAFileTest, ADiskThatCannotTakeItKeepsTheOldContents) {
    TempTree tree;
    tree.Put("src", std::string(64 * 1024, 'n'));
    tree.Put("old", "old contents");
    // The size limit and the ignored signal belong to the process, so they are set in a child and
    // end with it. Status 1 is the wanted outcome, 0 means the copy succeeded, 2 that the limit
    // could not be set and 3 that it failed with another error.
    const int status = RunInChild([&] {
        // Exceeding the limit raises SIGXFSZ, which ends the process by default; once ignored, the
        // call fails with EFBIG and the copy can report it.
        signal(SIGXFSZ, SIG_IGN);
        // The limit of 4096 bytes lies well below the 64 KiB source but above the size of the old
        // contents, so only the new contents run into it.
        const rlimit small{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
        if (Files().Copy(tree.Path("src"), tree.Path("old"))) return 0;
        return LastError() == EFBIG ? 1 : 3;
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(tree.Contents("old"), "old contents");
}

// A move onto a small file system that cannot take the item fails and
// leaves nothing at the destination, the original whole. The tmpfs is
// mounted in a mount namespace of the child's own, so it goes with it.
TEST(MoveAcrossFileSystemsTest, AFullDiskLeavesNothingAtTheDestination) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
    TempTree tree;
    // Four times the size of the 64k tmpfs mounted below, so it cannot fit.
    const std::string big(256 * 1024, 'b');
    tree.Put("file", big);
    tree.Put("folder/small", "small");
    // If the folder is read in name order, "small" fits first and this file then fails, which
    // leaves a half-made folder that the move has to clear away.
    tree.Put("folder/zbig", big);
    tree.MakeFolder("small-disk");
    const int status = RunInChild([&] {
        // The new namespace starts with copies of the existing mounts, which may still pass
        // changes on to the original ones. Marking them private, recursively from the root, has to
        // come before the tmpfs is mounted, or that mount could appear outside the child.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", tree.Path("small-disk").c_str(), "tmpfs", 0, "size=64k") != 0) {
            // Marks a system that does not permit these mounts, which the parent turns into a
            // skip.
            return 77;
        }
        for (const char* item : {"file", "folder"}) {
            const std::string to = tree.Path("small-disk/") + item;
            if (Files().Move(tree.Path(item), to)) return 1;
            if (LastError() != ENOSPC) return 2;
            // lstat also finds a dangling link or an empty folder, so success here means that
            // something was left behind.
            struct stat left {};
            if (lstat(to.c_str(), &left) == 0) return 3;
        }
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "cannot mount a tmpfs here";
    EXPECT_EQ(status, 0) << "1: moved, 2: another error, 3: something left at the destination";
    // The parent checks the sources after the child has ended; a move that deleted files as it
    // went would have lost "folder/small" by then.
    EXPECT_EQ(tree.Contents("file"), big);
    EXPECT_EQ(tree.Contents("folder/small"), "small");
    EXPECT_EQ(tree.Contents("folder/zbig"), big);
}

}  // namespace
}  // namespace tarn::platform
