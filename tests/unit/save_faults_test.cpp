// Writes that fail in the middle, through a file system that fails the
// call the test names: what Write to File's writing and a script save
// leave behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "platform/last_error.h"
#include "platform/text_file.h"
#include "runtime/script_io.h"
#include "support/watched_files.h"
#include "temp_tree.h"

namespace tarn {
namespace {

using test::FilesInstalled;
using test::TempTree;
using test::WatchedFiles;

// Puts a WatchedFiles file system in place for the length of each test, so that writes and renames
// are recorded and a write, sync or rename can be made to fail. A test sets the fail member first,
// then calls the writing function, then compares its result and what is left in the temporary
// tree.
class SaveFaultsTest : public testing::Test {
  protected:
    // The names in the tree, to see that no temporary file is left.
    std::vector<std::string> Names() const {
        // A directory iterator promises no order and the names are not sorted. The tests compare
        // lists of one name, where this makes no difference.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tree.Root())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TempTree tree;
    WatchedFiles files;
    // Declared after files, so it is destroyed first, while the object it was given still exists.
    FilesInstalled installed{files};
};

TEST_F(SaveFaultsTest, WriteToFileGoesThroughTheFileSystem) {
    EXPECT_EQ(platform::WriteToFile(tree.Path("out"), "line\r\n", true), platform::WriteResult::Ok);
    // One write of 6 bytes: four letters, CR and LF.
    EXPECT_EQ(files.writes, (std::vector<size_t>{6}));
    EXPECT_EQ(tree.Contents("out"), "line\r\n");
}

TEST_F(SaveFaultsTest, WriteToFileTellsAFailedWrite) {
    // Writes are counted from 1, so the first one fails, with ENOSPC. The second call fails
    // earlier, at opening, because the folder "no" does not exist.
    files.failWriteNumber = 1;
    EXPECT_EQ(platform::WriteToFile(tree.Path("out"), "text", false),
              platform::WriteResult::CannotWrite);
    EXPECT_EQ(platform::LastError(), ENOSPC);
    EXPECT_EQ(platform::WriteToFile(tree.Path("no/out"), "text", false),
              platform::WriteResult::CannotOpen);
    EXPECT_EQ(platform::LastError(), ENOENT);
}

// A 0 means that the step works. failWrite is the number of the write that fails, while failSync
// and failRename hold the error code to fail with; error is the code expected in the message.
struct SaveFault {
    const char* name;
    int failWrite;
    int failSync;
    int failRename;
    int error;
};

class AtomicWriteFaultTest : public SaveFaultsTest,
                             public testing::WithParamInterface<SaveFault> {};

// The old bytes must survive a failure at each of the three steps, even at the rename, when the
// new text is already written. The temporary file must be gone as well, so the script is the only
// name left.
TEST_P(AtomicWriteFaultTest, KeepsTheOldFileAndLeavesNoTemporaryOne) {
    const SaveFault& fault = GetParam();
    tree.Put("script.trn", "old bytes");
    files.failWriteNumber = fault.failWrite;
    files.failSyncs = fault.failSync;
    files.failRenames = fault.failRename;
    const std::string error = platform::WriteFileAtomically(tree.Path("script.trn"), "new bytes");
    EXPECT_EQ(error,
              "cannot write " + tree.Path("script.trn") + ": " + platform::ErrorText(fault.error));
    EXPECT_EQ(tree.Contents("script.trn"), "old bytes");
    EXPECT_EQ(Names(), (std::vector<std::string>{"script.trn"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, AtomicWriteFaultTest,
                         testing::Values(SaveFault{"Write", 1, 0, 0, ENOSPC},
                                         SaveFault{"Sync", 0, EIO, 0, EIO},
                                         SaveFault{"Rename", 0, 0, EXDEV, EXDEV}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty string from SaveScriptFile means success. The one recorded rename ends at the script's
// own path, which shows that the text is not written there directly.
TEST_F(SaveFaultsTest, ASaveWritesAReplacementOfTheScript) {
    CScript script;
    ASSERT_EQ(SaveScriptFile(script, tree.Path("s.trn")), "");
    EXPECT_EQ(files.renames, (std::vector<std::string>{tree.Path("s.trn")}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"s.trn"}));
}

}  // namespace
}  // namespace tarn
