/*
 * Builds small folder trees as root, spoils one part of each, and checks what the three functions
 * under test say about who else could change a path. RootFolder makes a tree that passes before
 * each test; a table row's function then alters it through `top`, and the row's text is looked for
 * in the message, an empty text meaning that the path is accepted. In SwapTest the alteration runs
 * inside the call under test, so there the result is an open descriptor or a refusal. Everything
 * depends on changing owners, so SetUp skips the tests for an ordinary user.
 */
#include "schedule/strict_modes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "scratch_folder.h"

namespace tarn::schedule {
namespace {

// The same number is spelled out in SwapTest's setpriv command, so the two must change together.
constexpr uid_t kNobody = 65534;

// /tmp/tarn-test-X/a/b/job.trn, all root's and writable by root alone; each
// case spoils one part. `problem` is the part the message must name, empty
// when the script is safe.
struct ModeCase {
    const char* name;
    std::function<void(const std::string& top)> spoil;
    // Some texts end in a space so that they name a folder and not something inside it: "/a "
    // matches ".../a is writable" but not ".../a/b/job.trn is writable".
    const char* problem;
};

// A failed ASSERT returns from this helper alone, so the test is marked failed but its caller
// carries on. Unlike the mode given to mkdir, the one given to chmod is not cut by the umask.
void Chmod(const std::string& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0); }
// The group is set to root's as well, so the user is the one thing spoiled. chown follows links; a
// case that gives away a link itself has to call lchown.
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
         // The umask may take write bits from the mode given here, so the Chmod that follows sets
         // the full 0777.
         ASSERT_EQ(mkdir((top + "open").c_str(), 0777), 0);
         Chmod(top + "open", 0777);
         // The file keeps its owner and mode when moved, and the folders a and a/b stay strict.
         // Only the folder that the link leads into is at fault, so the message must name "open "
         // and not the file.
         ASSERT_EQ(rename((top + "a/b/job.trn").c_str(), (top + "open/job.trn").c_str()), 0);
         ASSERT_EQ(symlink((top + "open/job.trn").c_str(), (top + "a/b/job.trn").c_str()), 0);
     },
     "open "},
    {"root_link_to_a_root_file",
     [](const std::string& top) {
         ASSERT_EQ(rename((top + "a/b/job.trn").c_str(), (top + "a/b/v1.trn").c_str()), 0);
         // The target is relative and resolves against the link's own folder, giving a/b/v1.trn.
         ASSERT_EQ(symlink("v1.trn", (top + "a/b/job.trn").c_str()), 0);
     },
     ""},
    // Whoever owns the link can re-point it where its folder is sticky.
    {"link_of_another_user",
     [](const std::string& top) {
         // A sticky folder open to others passes by itself, as the case
         // sticky_folder_writable_by_others shows, so the refusal here must come from the link's
         // owner.
         Chmod(top + "a/b", 01777);
         ASSERT_EQ(rename((top + "a/b/job.trn").c_str(), (top + "a/b/v1.trn").c_str()), 0);
         ASSERT_EQ(symlink("v1.trn", (top + "a/b/job.trn").c_str()), 0);
         // lchown changes the link; chown would follow it and give away v1.trn, which is a
         // different case.
         ASSERT_EQ(lchown((top + "a/b/job.trn").c_str(), kNobody, 0), 0);
     },
     "the link "},
};

// A root-only folder tree for each test.
class RootFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no case sees a half-made tree.
        if (geteuid() != 0) GTEST_SKIP() << "owners can only be changed by root";
        top = folder.Path();
        // Others need to pass through this folder: SwapTest creates open/theirs.trn as user 65534,
        // which fails if the folder is closed to that user.
        ASSERT_EQ(chmod(top.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((top + "a").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((top + "a/b").c_str(), 0755), 0);
        // The unnamed stream is destroyed at the end of the statement, so the text is written and
        // the file closed before its mode is set.
        std::ofstream(top + "a/b/job.trn") << "script";
        ASSERT_EQ(chmod((top + "a/b/job.trn").c_str(), 0644), 0);
    }
    test::ScratchFolder folder;
    std::string top;
};

// RootFolder already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StrictModesTest : public RootFolder, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StrictModesTest, RefusesWhatAnotherUserCanChange) {
    GetParam().spoil(top);
    const std::string problem = WhoElseCanChange(top + "a/b/job.trn");
    if (std::string(GetParam().problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        // The added space lets a text such as "open " match even where the path is the last word
        // of the message.
        EXPECT_NE((problem + " ").find(GetParam().problem), std::string::npos) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StrictModesTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootFolder, TheMessageSaysWhatWasChecked) {
    // 0666 opens the file to its group as well as to others; the exact text expected below fixes
    // that others are the ones reported.
    Chmod(top + "a/b/job.trn", 0666);
    EXPECT_EQ(WhoElseCanChange(top + "a/b/job.trn", "the program"),
              "the program " + top + "a/b/job.trn is writable by others");
}

// a/b/job.trn is root's link to a/b/v1.trn; open/theirs.trn is another
// user's file in a folder anyone may write. `change` runs between the check
// and the open; what is read must be what was checked, or nothing.
struct SwapCase {
    const char* name;
    std::function<void(const std::string& top)> change;
    // Decides which half of SwapTest applies: a text means that the open must succeed and yield
    // it, an empty one that it must be refused with `problem`.
    const char* read;     // the text read, or empty
    const char* problem;  // part of the message when nothing is read
};

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

const SwapCase kSwaps[] = {
    {"nothing_changes", [](const std::string&) {}, "version 1", ""},
    {"link_re_pointed",
     [](const std::string& top) {
         // The link now leads to another user's file, yet "version 1" is expected: the open must
         // go to the target found by the check and not follow the link anew.
         Shell("ln -sfn '" + top + "open/theirs.trn' '" + top + "a/b/job.trn'");
     },
     "version 1", ""},
    {"target_replaced",
     [](const std::string& top) {
         // rename puts a different file under the checked name in one step. It belongs to another
         // user too, but the message must report the replacement.
         ASSERT_EQ(rename((top + "open/theirs.trn").c_str(), (top + "a/b/v1.trn").c_str()), 0);
     },
     "", "was replaced after it was checked"},
    {"target_made_a_link",
     [](const std::string& top) {
         Shell("ln -sfn '" + top + "open/theirs.trn' '" + top + "a/b/v1.trn'");
     },
     "", "cannot open"},
    {"target_made_writable", [](const std::string& top) { Chmod(top + "a/b/v1.trn", 0666); }, "",
     "is writable by others"},
    {"target_given_away", [](const std::string& top) { Chown(top + "a/b/v1.trn", kNobody); }, "",
     "is owned by another user"},
};

class SwapTest : public RootFolder, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapTest, WhatIsReadIsWhatWasChecked) {
    std::ofstream(top + "a/b/v1.trn") << "version 1";
    ASSERT_EQ(chmod((top + "a/b/v1.trn").c_str(), 0644), 0);
    ASSERT_EQ(unlink((top + "a/b/job.trn").c_str()), 0);
    ASSERT_EQ(symlink("v1.trn", (top + "a/b/job.trn").c_str()), 0);
    ASSERT_EQ(mkdir((top + "open").c_str(), 0777), 0);
    Chmod(top + "open", 0777);
    // The file must belong to user 65534 from the start, so a shell running as that user creates
    // it. The path is passed as the argument after the script and read as $0, which avoids a third
    // level of quotes.
    Shell("setpriv --reuid=65534 --regid=65534 --clear-groups sh -c 'echo theirs > \"$0\"' '" +
          top + "open/theirs.trn'");

    std::string problem;
    // The last argument is called after the check and before the open, so each swap lands at
    // exactly that point on every run, with no second process or timing involved.
    const int fd = OpenWhatOnlyRootCanChange(top + "a/b/job.trn", "the script", problem,
                                             [&] { GetParam().change(top); });
    if (std::string(GetParam().read).empty()) {
        EXPECT_LT(fd, 0);
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
        return;
    }
    ASSERT_GE(fd, 0) << problem;
    char buffer[64] = {};
    const ssize_t got = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    // A failed read gives -1, which is turned into length 0, so it shows up as a mismatch with the
    // expected text and not as a huge size.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwapTest, ::testing::ValuesIn(kSwaps),
                         [](const auto& info) { return std::string(info.param.name); });

// The registry folder top/a/reg, root's, with a machine.db; each case
// spoils one part and names the folder to check.
struct RegistryCase {
    const char* name;
    std::function<void(const std::string& top)> spoil;
    // Relative to `top`, and it need not exist: two cases name a/new/reg, where neither new nor
    // reg has been made.
    const char* folder;
    const char* problem;
};

// The rules differ from those for a script: a sticky folder open to others is refused here, both
// as the registry folder and as the nearest existing folder above a missing one.
const RegistryCase kRegistries[] = {
    {"root_only", [](const std::string&) {}, "a/reg", ""},
    {"missing_in_a_root_folder", [](const std::string&) {}, "a/new/reg", ""},
    // Anyone could make it first.
    {"missing_in_a_sticky_folder", [](const std::string& top) { Chmod(top + "a", 01777); },
     "a/new/reg", "a is writable by others, where the registry folder"},
    {"sticky_and_open", [](const std::string& top) { Chmod(top + "a/reg", 01777); }, "a/reg",
     "reg is writable by others"},
    {"of_another_user", [](const std::string& top) { Chown(top + "a/reg", kNobody); }, "a/reg",
     "a/reg is owned by another user"},
    {"database_of_another_user",
     [](const std::string& top) { Chown(top + "a/reg/machine.db", kNobody); }, "a/reg",
     "the registry file "},
    {"side_file_writable_by_group",
     [](const std::string& top) {
         // No user.db exists beside it, so the side file must be checked for its own sake;
         // notes.txt in the next case is just as open but is no part of the registry.
         std::ofstream(top + "a/reg/user.db-wal") << "";
         Chmod(top + "a/reg/user.db-wal", 0664);
     },
     "a/reg", "user.db-wal is writable by its group"},
    {"other_files_in_the_folder",
     [](const std::string& top) {
         std::ofstream(top + "a/reg/notes.txt") << "";
         Chmod(top + "a/reg/notes.txt", 0666);
     },
     "a/reg", ""},
    {"link_to_an_open_folder",
     [](const std::string& top) {
         // machine.db moves along with the folder, so its owner and mode still pass. The message
         // is expected to give the path asked for, a/reg, and not the link's target.
         ASSERT_EQ(rename((top + "a/reg").c_str(), (top + "open").c_str()), 0);
         Chmod(top + "open", 0777);
         ASSERT_EQ(symlink((top + "open").c_str(), (top + "a/reg").c_str()), 0);
     },
     "a/reg", "a/reg is writable by others"},
};

class RegistryFolderTest : public RootFolder, public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(RegistryFolderTest, RefusesWhatAnotherUserCanChange) {
    ASSERT_EQ(mkdir((top + "a/reg").c_str(), 0755), 0);
    // With this file in place the unspoiled folder still has a database to check, and
    // database_of_another_user has one to give away.
    std::ofstream(top + "a/reg/machine.db") << "";
    Chmod(top + "a/reg/machine.db", 0644);
    GetParam().spoil(top);
    const std::string problem = WhoElseCanChangeRegistryFolder(top + GetParam().folder);
    if (std::string(GetParam().problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Registries, RegistryFolderTest, ::testing::ValuesIn(kRegistries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::schedule
