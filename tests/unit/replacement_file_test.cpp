// The new file of a whole-file write: where the file system makes unnamed
// files, and where it does not (open with O_TMPFILE refused in a child by
// a seccomp filter, as such a file system refuses it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

#include "child_process.h"
#include "platform/file_system.h"
#include "temp_tree.h"

namespace tarn::platform {
namespace {

using test::RunInChild;
using test::TempTree;

// Every openat with O_TMPFILE fails with EOPNOTSUPP from now on.
bool RefuseUnnamedFiles() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, O_TMPFILE),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, O_TMPFILE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

struct ReplacementCase {
    const char* name;
    bool unnamed;  // the file system makes unnamed files
};

void PrintTo(const ReplacementCase& c, std::ostream* os) { *os << c.name; }

class ReplacementFileTest : public testing::TestWithParam<ReplacementCase> {};

// Until it is closed a replacement is seen nowhere (or only under a hidden
// name), then in the target's place with its modes; one dropped unclosed
// goes and leaves the target as it was.
TEST_P(ReplacementFileTest, TakesTheTargetsPlaceOnlyWhenClosed) {
    const bool unnamed = GetParam().unnamed;
    TempTree tree;
    tree.Put("target", "old");
    const auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(tree.Root())) {
            found.insert(entry.path().filename().string());
        }
        return found;
    };
    const size_t whileWriting = unnamed ? 1 : 3;
    const int status = RunInChild([&] {
        if (!unnamed && !RefuseUnnamedFiles()) return 10;
        std::unique_ptr<FileHandle> kept = Files().CreateReplacement(tree.Path("target"), 0640);
        std::unique_ptr<FileHandle> dropped = Files().CreateReplacement(tree.Path("target"), 0600);
        if (kept == nullptr || dropped == nullptr) return 1;
        if (!kept->Write("new") || !dropped->Write("dropped")) return 2;
        if (names().size() != whileWriting || tree.Contents("target") != "old") return 3;
        if (!kept->Close()) return 4;
        dropped.reset();
        return 0;
    });
    ASSERT_EQ(status, 0) << "10: no filter, 1: not made, 2: not written, 3: seen too soon, "
                            "4: not put in place";
    EXPECT_EQ(tree.Contents("target"), "new");
    EXPECT_EQ(tree.Mode("target"), 0640u);
    EXPECT_EQ(names(), std::set<std::string>{"target"});
}

INSTANTIATE_TEST_SUITE_P(FileSystems, ReplacementFileTest,
                         testing::Values(ReplacementCase{"WithUnnamedFiles", true},
                                         ReplacementCase{"WithoutUnnamedFiles", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::platform
