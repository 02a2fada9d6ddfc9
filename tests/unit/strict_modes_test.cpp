/*
 * Builds a small folder tree owned by root, spoils one part of it and checks what WhoElseCanChange
 * says about the script inside. Each row of kModes becomes one test: SetUp makes the tree, the
 * row's spoil alters it, and the returned message is then searched for the row's problem. Owners
 * are changed on the way, so the cases are skipped unless they run as root.
 */
#include "schedule/strict_modes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "scratch_folder.h"

namespace tarn::schedule {
namespace {

constexpr uid_t kNobody = 65534;

// /tmp/tarn-test-X/a/b/job.trn, all root's and writable by root alone; each
// case spoils one part. `problem` is the part the message must name, empty
// when the script is safe.
struct ModeCase {
    const char* name;
    std::function<void(const std::string& top)> spoil;
    const char* problem;
};

// ASSERT_EQ leaves only this helper, so after a failed call the rest of the case still runs, with
// the failure recorded.
void Chmod(const std::string& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0); }
void Chown(const std::string& path, uid_t user) { ASSERT_EQ(chown(path.c_str(), user, 0), 0); }

const ModeCase kModes[] = {
    {"root_only", [](const std::string&) {}, ""},
    {"file_of_another_user", [](const std::string& top) { Chown(top + "a/b/job.trn", kNobody); },
     "a/b/job.trn"},
    {"file_writable_by_group", [](const std::string& top) { Chmod(top + "a/b/job.trn", 0664); },
     "a/b/job.trn"},
    {"file_writable_by_others", [](const std::string& top) { Chmod(top + "a/b/job.trn", 0646); },
     "a/b/job.trn"},
    {"folder_of_another_user", [](const std::string& top) { Chown(top + "a", kNobody); }, "/a "},
    {"folder_writable_by_group", [](const std::string& top) { Chmod(top + "a/b", 0775); }, "a/b "},
    {"folder_writable_by_others", [](const std::string& top) { Chmod(top + "a", 0777); }, "/a "},
    {"sticky_folder_writable_by_others", [](const std::string& top) { Chmod(top + "a", 01777); },
     ""},
    {"link_into_an_open_folder",
     [](const std::string& top) {
         ASSERT_EQ(mkdir((top + "open").c_str(), 0777), 0);
         // The umask cuts the mode given to mkdir: with 022 the folder would be 0755, so the write
         // bits are set again here.
         Chmod(top + "open", 0777);
         ASSERT_EQ(rename((top + "a/b/job.trn").c_str(), (top + "open/job.trn").c_str()), 0);
         // The path under test stays the same and its own folders stay closed; only the folder
         // that the link leads to is open.
         ASSERT_EQ(symlink((top + "open/job.trn").c_str(), (top + "a/b/job.trn").c_str()), 0);
     },
     "open "},
};

class StrictModesTest : public ::testing::TestWithParam<ModeCase> {
  protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "owners can only be changed by root";
        top = folder.Path();
        ASSERT_EQ(chmod(top.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((top + "a").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((top + "a/b").c_str(), 0755), 0);
        std::ofstream(top + "a/b/job.trn") << "script";
        // A new file's mode depends on the umask; with 002 it would be 0664, and even the
        // unspoiled case would be writable by the group.
        ASSERT_EQ(chmod((top + "a/b/job.trn").c_str(), 0644), 0);
    }
    test::ScratchFolder folder;
    std::string top;
};

TEST_P(StrictModesTest, RefusesWhatAnotherUserCanChange) {
    GetParam().spoil(top);
    const std::string problem = WhoElseCanChange(top + "a/b/job.trn");
    if (std::string(GetParam().problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        // The added blank lets a pattern such as "/a " match a path that ends the message, while
        // "/a/b" still does not match it.
        EXPECT_NE((problem + " ").find(GetParam().problem), std::string::npos) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StrictModesTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::schedule
