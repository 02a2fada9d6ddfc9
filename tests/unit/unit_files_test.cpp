/*
 * Tests writing a set of unit files, and making folders, on a real scratch folder. The calls under
 * test report through a returned text that is empty on success. After each write the folder is
 * listed as well, so a temporary file left behind shows up as an extra name.
 */
#include "schedule/unit_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_folder.h"

namespace tarn::schedule {
namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no set order; sorted, they can be compared with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UnitFiles, WritesEveryFileWholeAndReplacesOldOnes) {
    test::ScratchFolder folder;
    // A write that did not truncate would leave the tail of this text after "new".
    std::ofstream(folder.Path() + "a.service") << "old text, longer than the new one";
    ASSERT_EQ(WriteUnitFiles(
                  {{folder.Path() + "a.service", "new"}, {folder.Path() + "a.timer", "timer"}}),
              "");
    std::string text;
    ASSERT_TRUE(ReadWholeFile(folder.Path() + "a.service", text));
    EXPECT_EQ(text, "new");
    ASSERT_TRUE(ReadWholeFile(folder.Path() + "a.timer", text));
    EXPECT_EQ(text, "timer");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"a.service", "a.timer"}));
}

// Only the second path is bad, its folder being absent. The empty listing shows that a.service was
// not put in place either.
TEST(UnitFiles, AFailureLeavesNoFileAndNoTemporaryBehind) {
    test::ScratchFolder folder;
    const std::string error = WriteUnitFiles(
        {{folder.Path() + "a.service", "new"}, {folder.Path() + "missing/a.timer", "timer"}});
    EXPECT_NE(error.find("missing/a.timer"), std::string::npos) << error;
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{});
}

// The new file of a unit that cannot take its place (a folder is in the
// way) goes, named or not; the units before it are in place.
TEST(UnitFiles, AFailedRenameLeavesNoNewFileBehind) {
    test::ScratchFolder folder;
    std::filesystem::create_directory(folder.Path() + "a.timer");
    // With a file inside, the last check can tell that the folder kept its contents.
    std::ofstream(folder.Path() + "a.timer/inside") << "";
    const std::string error = WriteUnitFiles(
        {{folder.Path() + "a.service", "new"}, {folder.Path() + "a.timer", "timer"}});
    EXPECT_EQ(error, folder.Path() + "a.timer: Is a directory");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"a.service", "a.timer"}));
    EXPECT_EQ(Names(folder.Path() + "a.timer"), std::vector<std::string>{"inside"});
}

TEST(UnitFiles, MakesMissingFoldersAndRefusesAFileInTheWay) {
    test::ScratchFolder folder;
    EXPECT_EQ(MakeFolders(folder.Path() + "x/y/z", 0755), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "x/y/z"));
    std::ofstream(folder.Path() + "file") << "";
    EXPECT_NE(MakeFolders(folder.Path() + "file/y", 0755), "");
}

}  // namespace
}  // namespace tarn::schedule
