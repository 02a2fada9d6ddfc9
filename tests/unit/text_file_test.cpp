// Write to File's overwriting on real files: a new file put in the old one's
// place with everything the old one had, where it can be; in place where
// it cannot (more links, another user's file, a mounted file); never a
// privilege kept for new contents; and a write that cannot be completed
// leaves the old contents whole.
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/last_error.h"
#include "temp_tree.h"

namespace tarn::platform {
namespace {

using test::RunInChild;
using test::TempTree;

constexpr uid_t kUser = 1000;
constexpr uid_t kNobody = 65534;
constexpr const char* kAclName = "system.posix_acl_access";

struct stat StatusOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) ADD_FAILURE() << "no " << path;
    return info;
}

std::string Attribute(const std::string& path, const char* name) {
    char value[256];
    const ssize_t length = getxattr(path.c_str(), name, value, sizeof value);
    return length < 0 ? "<none>" : std::string(value, static_cast<size_t>(length));
}

// An access ACL in the kernel's form: the owner rw, user 1000 r, the group
// r, mask r, others nothing.
std::string UserReadsAcl() {
    struct Entry {
        uint16_t tag;
        uint16_t perm;
        uint32_t id;
    };
    constexpr uint32_t kNoId = 0xFFFFFFFF;
    const Entry entries[] = {
        {0x01, 6, kNoId}, {0x02, 4, kUser}, {0x04, 4, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}};
    const uint32_t version = 2;
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
    bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return bytes;
}

std::vector<std::string> Names(const TempTree& tree) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tree.Root())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// A file with one link is replaced by a new one (another inode) that has
// its owner, group, modes, DOS attributes and ACL.
TEST(TextFileTest, AFileWithOneLinkIsReplacedWithAllItHad) {
    TempTree tree;
    tree.Put("log", "old contents");
    const std::string path = tree.Path("log");
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kUser, kUser), 0);
    }
    const bool attributes = tree.KeepsUserAttributes();
    if (attributes) {
        ASSERT_EQ(setxattr(path.c_str(), "user.DOSATTRIB", "0x22", 5, 0), 0);
        const std::string acl = UserReadsAcl();
        ASSERT_EQ(setxattr(path.c_str(), kAclName, acl.data(), acl.size(), 0), 0)
            << ErrorText(errno);
    }
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const struct stat before = StatusOf(path);
    const std::string aclBefore = Attribute(path, kAclName);

    ASSERT_EQ(WriteToFile(path, "new", false), WriteResult::Ok) << ErrorText(LastError());
    const struct stat after = StatusOf(path);
    EXPECT_EQ(tree.Contents("log"), "new");
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    if (attributes) {
        EXPECT_EQ(Attribute(path, "user.DOSATTRIB"), std::string("0x22", 5));
        EXPECT_EQ(Attribute(path, kAclName), aclBefore);
    }
    EXPECT_EQ(Names(tree), std::vector<std::string>{"log"});
}

// A second name for the file keeps seeing it: it is written in place.
TEST(TextFileTest, AFileWithMoreLinksIsWrittenInPlace) {
    TempTree tree;
    tree.Put("log", "old contents, longer");
    ASSERT_EQ(link(tree.Path("log").c_str(), tree.Path("other").c_str()), 0);
    const ino_t inode = StatusOf(tree.Path("log")).st_ino;
    ASSERT_EQ(WriteToFile(tree.Path("log"), "new", false), WriteResult::Ok);
    EXPECT_EQ(tree.Contents("other"), "new");
    EXPECT_EQ(StatusOf(tree.Path("log")).st_ino, inode);
}

// A user who may write a file but could not put a new one with all it has
// in its place writes it in place, and it keeps its owner.
struct UserCase {
    const char* name;
    uid_t owner;
    mode_t folderMode;
};

void PrintTo(const UserCase& c, std::ostream* os) { *os << c.name; }

class InPlaceForAUserTest : public testing::TestWithParam<UserCase> {};

TEST_P(InPlaceForAUserTest, WritesTheFileItself) {
    const UserCase& c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of other users";
    TempTree tree;
    ASSERT_EQ(chmod(tree.Root().c_str(), c.folderMode), 0);
    tree.Put("log", "old contents, longer");
    ASSERT_EQ(chown(tree.Path("log").c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(tree.Path("log").c_str(), 0666), 0);
    const ino_t inode = StatusOf(tree.Path("log")).st_ino;
    const int status = RunInChild([&] {
        if (!test::BecomeUser(kNobody, kNobody)) return 2;
        return WriteToFile(tree.Path("log"), "new", false) == WriteResult::Ok ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    const struct stat after = StatusOf(tree.Path("log"));
    EXPECT_EQ(tree.Contents("log"), "new");
    EXPECT_EQ(after.st_ino, inode);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(Names(tree), std::vector<std::string>{"log"});
}

const UserCase kUserCases[] = {
    {"RootsFileInAFolderAllMayWrite", 0, 0777},
    {"ItsOwnFileInAFolderItMayNotWrite", kNobody, 0755},
};

INSTANTIATE_TEST_SUITE_P(Cases, InPlaceForAUserTest, testing::ValuesIn(kUserCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file mounted where it is cannot be renamed over: it is written in place.
// The mount is made in a mount namespace of the child's own.
TEST(TextFileTest, AMountedFileIsWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a file";
    TempTree tree;
    tree.Put("source", "old contents, longer");
    tree.Put("mounted", "");
    const int status = RunInChild([&] {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(tree.Path("source").c_str(), tree.Path("mounted").c_str(), nullptr, MS_BIND,
                  nullptr) != 0) {
            return 77;
        }
        return WriteToFile(tree.Path("mounted"), "new", false) == WriteResult::Ok ? 0 : 1;
    });
    if (status == 77) GTEST_SKIP() << "cannot bind-mount a file here";
    ASSERT_EQ(status, 0);
    EXPECT_EQ(tree.Contents("source"), "new");
}

// New contents do not run with the privileges of the old, however the file
// is written.
TEST(TextFileTest, ASetuidFileLosesTheBits) {
    TempTree tree;
    tree.Put("one", "old");
    tree.Put("two", "old");
    ASSERT_EQ(link(tree.Path("two").c_str(), tree.Path("two.link").c_str()), 0);
    for (const char* name : {"one", "two"}) {
        ASSERT_EQ(chmod(tree.Path(name).c_str(), 06755), 0);
        ASSERT_EQ(WriteToFile(tree.Path(name), "new", false), WriteResult::Ok) << name;
        EXPECT_EQ(tree.Mode(name), 0755u) << name;
    }
}

// A file size limit meets the writes as a full disk would: the old contents
// stay whole and nothing is left beside them.
TEST(TextFileTest, AWriteThatCannotCompleteKeepsTheOldContents) {
    TempTree tree;
    tree.Put("log", "old contents");
    const int status = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
        const WriteResult result = WriteToFile(tree.Path("log"), std::string(65536, 'n'), false);
        if (result == WriteResult::Ok) return 0;
        return result == WriteResult::CannotWrite && LastError() == EFBIG ? 1 : 3;
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(tree.Contents("log"), "old contents");
    EXPECT_EQ(Names(tree), std::vector<std::string>{"log"});
}

}  // namespace
}  // namespace tarn::platform
