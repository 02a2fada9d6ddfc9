/*
 * Checks the text made for a desktop entry and the file written from it. DesktopEntryText is
 * compared directly, then serves as the expected contents for WriteDesktopEntry, which returns an
 * empty string on success and a non-empty one on failure.
 */
#include "platform/desktop_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarn::platform {
namespace {

// Exec is escaped twice, first as a quoted argument and then as a string value. A quote in the
// path thus gets two backslashes before it, and a single backslash becomes four. A percent sign is
// doubled, since it would otherwise begin a field code.
TEST(DesktopEntry, QuotesEveryArgumentByTheDesktopEntryRules) {
    const DesktopEntry entry{"Backup",
                             "Shortcut to Backup",
                             {"/usr/bin/tarn", "-r", "/home/a b/100% \"x\" $y\\z.trn"},
                             "tarn"};
    EXPECT_EQ(
        DesktopEntryText(entry),
        "[Desktop Entry]\nType=Application\nName=Backup\nComment=Shortcut to Backup\nIcon=tarn\n"
        "Exec=\"/usr/bin/tarn\" \"-r\" \"/home/a b/100%% \\\\\"x\\\\\" \\\\$y\\\\\\\\z.trn\"\n"
        "Terminal=false\n");
}

// A raw line break would end the value and let the rest be read as another key, so it must appear
// as a backslash and an n.
TEST(DesktopEntry, NameCommentAndIconCannotBreakTheLine) {
    const DesktopEntry entry{"a\nb", "c\td", {"p"}, "e\rf"};
    const std::string text = DesktopEntryText(entry);
    EXPECT_NE(text.find("Name=a\\nb\n"), std::string::npos);
    EXPECT_NE(text.find("Comment=c\\td\n"), std::string::npos);
    EXPECT_NE(text.find("Icon=e\\rf\n"), std::string::npos);
}

TEST(DesktopEntry, WritesAnExecutableFileReplacingAnOldOne) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarn-entry-test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "Backup.desktop";
    // Longer than the new entry, so a write that did not truncate the file would leave a tail
    // behind.
    std::ofstream(path) << "old text that is longer than the new entry will be ............"
                           "..................................................................";
    ASSERT_EQ(WriteDesktopEntry(path.string(), {"Backup", "Shortcut to Backup", {"tarn"}, "tarn"}),
              "");
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, DesktopEntryText({"Backup", "Shortcut to Backup", {"tarn"}, "tarn"}));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The stream above created the file without execute bits, so the mode must be set on an
    // existing file too.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    std::filesystem::remove_all(folder);
}

TEST(DesktopEntry, AFolderThatDoesNotExistIsAnError) {
    EXPECT_NE(WriteDesktopEntry("/nonexistent-folder/x.desktop", {"x", "y", {"z"}, "w"}), "");
}

}  // namespace
}  // namespace tarn::platform
