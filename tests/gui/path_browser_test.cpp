/*
 * Checks how the path browser turns a text into the start of a file or folder dialog, what a pick
 * or a cancel does to that text, and how the tab strips are built. Dialog answers are queued in
 * FileDialogs before the call that uses them, with an empty name standing for Cancel. The
 * splitting, browsing and tab tests are parameterized, so a new case is mostly a new entry in a
 * list. The tab strips are compared with the icons that NamedIcon gives.
 */
#include "editor/dialogs/path_browser.h"

#include <QDir>
#include <QLineEdit>
#include <QTabBar>

#include "dialog_harness.h"
#include "editor/dialogs/tab_strips.h"
#include "editor/icons.h"

namespace tarn::editor::test {
namespace {

struct SplitCase {
    const char* name;
    const char* text;
    const char* folder;
    const char* file;
};

// Slash, backslash and colon all count as separators, and the last of them ends the folder, which
// keeps it. In "/a\b/c:d" that is the colon, so the folder is "/a\b/c:" and the name is "d".
// Without a separator the folder stays empty.
const SplitCase kSplitCases[] = {
    {"windows_path", "C:\\Data\\in.txt", "C:\\Data\\", "in.txt"},
    {"unix_path", "/srv/data/in.txt", "/srv/data/", "in.txt"},
    {"drive_only", "C:in.txt", "C:", "in.txt"},
    {"last_separator_wins", "/a\\b/c:d", "/a\\b/c:", "d"},
    {"no_separator_proposes_the_whole_text", "in.txt", "", "in.txt"},
    {"folder_only", "/srv/", "/srv/", ""},
    {"empty", "", "", ""},
};

class FileStartTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FileStartTest, SplitsAfterTheLastSeparator) {
    const SplitCase& c = GetParam();
    const CPathBrowser::FileStart start = CPathBrowser::SplitFilePath(QString::fromUtf8(c.text));
    EXPECT_EQ(start.folder, QString::fromUtf8(c.folder));
    EXPECT_EQ(start.name, QString::fromUtf8(c.file));
}

INSTANTIATE_TEST_SUITE_P(Paths, FileStartTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileStart, EachPartIsCutTo260Characters) {
    // The folder has 302 characters, the 300 letters and a slash at each end, and the name has
    // 300. Each is cut on its own to 260, so the folder loses its closing slash while the name
    // still starts at its first letter.
    const QString folder = QStringLiteral("/") + QString(300, 'f') + QStringLiteral("/");
    const CPathBrowser::FileStart start = CPathBrowser::SplitFilePath(folder + QString(300, 'n'));
    EXPECT_EQ(start.folder, folder.left(260));
    EXPECT_EQ(start.name, QString(260, 'n'));
}

TEST(FolderStart, IsTheTextMadeAbsoluteAndTheCurrentFolderWhenEmpty) {
    // The result is cleaned as well as made absolute: "sub/.." cancels out, and a closing slash is
    // dropped.
    EXPECT_EQ(CPathBrowser::FolderStart(""), QDir::currentPath());
    EXPECT_EQ(CPathBrowser::FolderStart("sub/../other"), QDir::currentPath() + "/other");
    EXPECT_EQ(CPathBrowser::FolderStart("/srv/data/"), "/srv/data");
}

class PathBrowserKindTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(PathBrowserKindTest, APickReplacesTheTextAndCancelLeavesIt) {
    const CPathBrowser browser(GetParam());
    QString text = QStringLiteral("/old/path");
    // The cancel comes first, on the untouched text, so the next pick shows that the same browser
    // still works after it.
    FileDialogs::QueueFileName("");
    EXPECT_FALSE(browser.Browse(text, nullptr));
    EXPECT_EQ(text, "/old/path");
    FileDialogs::QueueFileName("/picked/item");
    EXPECT_TRUE(browser.Browse(text, nullptr));
    EXPECT_EQ(text, "/picked/item");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PathBrowserKindTest,
                         ::testing::Values(CPathBrowser::KIND_FILE, CPathBrowser::KIND_FOLDER,
                                           CPathBrowser::KIND_VOLUME),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                                 case CPathBrowser::KIND_FILE:
                                     return "file";
                                 case CPathBrowser::KIND_FOLDER:
                                     return "folder";
                                 default:
                                     return "volume";
                             }
                         });

TEST(PathBrowser, AnotherKindCancelsWithoutShowingAnything) {
    // Two values that belong to none of the three kinds, one of them negative.
    for (int32_t kind : {-1, 3}) {
        // Queued although no dialog should ask for it. If Browse did open one, it would take this
        // answer and the last check would no longer find it. That check also empties the queue for
        // the next pass.
        FileDialogs::QueueFileName("/not/asked");
        QString text = QStringLiteral("kept");
        EXPECT_FALSE(CPathBrowser(kind).Browse(text, nullptr));
        EXPECT_EQ(text, "kept");
        // The answer is still waiting: no dialog took it.
        EXPECT_EQ(FileDialogs::ExistingFolder(nullptr, {}, {}), "/not/asked");
    }
}

// The return value tells whether the edit was changed, and after a cancel its old text must stand.
TEST(PathBrowser, BrowseIntoSetsTheEditOnlyOnAPick) {
    QLineEdit edit(QStringLiteral("/start"));
    FileDialogs::QueueFileName("");
    EXPECT_FALSE(CPathBrowser(CPathBrowser::KIND_FOLDER).BrowseInto(edit));
    EXPECT_EQ(edit.text(), "/start");
    FileDialogs::QueueFileName("/chosen");
    EXPECT_TRUE(CPathBrowser(CPathBrowser::KIND_FOLDER).BrowseInto(edit));
    EXPECT_EQ(edit.text(), "/chosen");
}

// The texts and icons are parallel lists: entry i of each describes tab i, so both need the same
// length.
struct TabStripCase {
    const char* name;
    // The function under test, called with the mode to select and the parent that will own the
    // strip.
    QTabBar* (*make)(int32_t, QWidget*);
    QStringList texts;
    std::vector<const char*> icons;
};

class TabStripTest : public ::testing::TestWithParam<TabStripCase> {};

TEST_P(TabStripTest, HoldsItsTabsAndSelectsTheMode) {
    const TabStripCase& c = GetParam();
    for (int mode = 0; mode < static_cast<int>(c.texts.size()); ++mode) {
        // A new parent for each mode. It owns the strip and deletes it at the end of the pass.
        QWidget parent;
        QTabBar* tabs = c.make(mode, &parent);
        // Must stop the test on a mismatch, because the loop below indexes the expected lists by
        // the strip's own count.
        ASSERT_EQ(tabs->count(), c.texts.size());
        for (int i = 0; i < tabs->count(); ++i) {
            EXPECT_EQ(tabs->tabText(i), c.texts[i]);
            EXPECT_FALSE(tabs->tabIcon(i).isNull());
            EXPECT_EQ(tabs->tabIcon(i).pixmap(16).toImage(),
                      NamedIcon(c.icons[static_cast<size_t>(i)]).pixmap(16).toImage());
        }
        EXPECT_EQ(tabs->currentIndex(), mode);
    }
    QWidget parent;
    // No strip here has more than three tabs, so 7 is out of range for each of them, and the first
    // tab must be chosen instead.
    EXPECT_EQ(c.make(7, &parent)->currentIndex(), 0) << "a mode without a tab";
}

INSTANTIATE_TEST_SUITE_P(Strips, TabStripTest,
                         ::testing::Values(TabStripCase{"item_kinds",
                                                        MakeItemKindTabs,
                                                        {"Files", "Folders", "Volumes"},
                                                        {"tab-files", "tab-folders",
                                                         "tab-volumes"}},
                                           TabStripCase{"registry_kinds",
                                                        MakeRegistryKindTabs,
                                                        {"Keys", "Values"},
                                                        {"tab-keys", "tab-values"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
