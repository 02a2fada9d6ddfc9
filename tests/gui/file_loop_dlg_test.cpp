/*
 * Checks the file loop dialog: what it shows for a command, which fields each tab enables, and
 * what OK writes back. The fixture's command is the shared state, changed before a dialog is built
 * and read again after Edit. The command's mode doubles as the tab index, so the tests use the two
 * interchangeably. Two rows at the end, one for files and one for volumes, enter the dialog in the
 * shared dialog suites.
 */
#include "editor/dialogs/file_loop_dlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>

#include "commands/file_loop_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

class FileLoopDlgTest : public PropertyDialogTest {
  protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        // A tab other than the first, so the opening test cannot pass merely because a tab bar
        // starts at index 0.
        cmd.mMode = CFileLoopCmd::MODE_FOLDERS;
        cmd.mFolder = "/srv/data";
        cmd.mFileSpec = "*.log";
        cmd.mSubFolders = 1;
        cmd.mVariable = "item";
    }
    // Arms the answer first, since EditFileLoop returns only once the dialog has been answered,
    // and keeps the timer alive until then. OK's values land in cmd.
    int32_t Edit(std::function<void(CFileLoopDlg*)> answer) {
        auto timer = AnswerModalOf<CFileLoopDlg>(std::move(answer));
        return EditFileLoop(cmd, Context());
    }

    CFileLoopCmd cmd;
};

TEST_F(FileLoopDlgTest, OpensOnTheCommandsValues) {
    // Only "other" is declared, so it heads the list while "item" appears as the current text.
    variables.Declare("other");
    CFileLoopDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "File Loop Properties");
    EXPECT_EQ(dialog.Tabs()->currentIndex(), CFileLoopCmd::MODE_FOLDERS);
    EXPECT_EQ(dialog.Folder()->text(), "/srv/data");
    EXPECT_EQ(dialog.FileSpec()->text(), "*.log");
    EXPECT_TRUE(dialog.SubFolders()->isChecked());
    EXPECT_EQ(dialog.Variable()->currentText(), "item");
    EXPECT_EQ(dialog.Variable()->itemText(0), "other");
}

// The tab the dialog opens on, the tab chosen, and whether the search
// fields are enabled then; the "..." button and the variable always are.
struct TabEnablingCase {
    const char* name;
    // Used as the command's mode, from which the dialog picks its first tab.
    int32_t openedOn;
    int32_t chosen;
    bool searches;
};

void PrintTo(const TabEnablingCase& c, std::ostream* os) { *os << c.name; }

// In the first three rows the tab does not change, so they test the state set up on opening. The
// last three test the change itself, with two of them leaving volumes, where the fields have to be
// enabled again.
const TabEnablingCase kTabEnablingCases[] = {
    {"files", 0, 0, true},
    {"folders", 1, 1, true},
    {"volumes", 2, 2, false},
    {"files_to_volumes", 0, 2, false},
    {"volumes_to_folders", 2, 1, true},
    {"volumes_to_files", 2, 0, true},
};

class FileLoopTabEnablingTest : public FileLoopDlgTest,
                                public ::testing::WithParamInterface<TabEnablingCase> {};

TEST_P(FileLoopTabEnablingTest, DisablesTheSearchFieldsForVolumesOnly) {
    const TabEnablingCase& c = GetParam();
    cmd.mMode = c.openedOn;
    CFileLoopDlg dialog(cmd, Context());
    // Does nothing when the tab is already current, as in the row "volumes" with 2 and 2.
    dialog.Tabs()->setCurrentIndex(c.chosen);
    EXPECT_EQ(dialog.Folder()->isEnabled(), c.searches);
    EXPECT_EQ(dialog.FileSpec()->isEnabled(), c.searches);
    EXPECT_EQ(dialog.SubFolders()->isEnabled(), c.searches);
    EXPECT_TRUE(dialog.BrowseFolder()->isEnabled());
    EXPECT_TRUE(dialog.Variable()->isEnabled());
    // Disabled fields keep what they show.
    EXPECT_EQ(dialog.Folder()->text(), "/srv/data");
    EXPECT_EQ(dialog.FileSpec()->text(), "*.log");
    EXPECT_TRUE(dialog.SubFolders()->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Tabs, FileLoopTabEnablingTest, ::testing::ValuesIn(kTabEnablingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields are filled in while enabled, and the switch to volumes then disables them. OK reads
// them even so: the pattern "a?.txt" and the cleared checkbox reach the command. An empty folder
// is accepted without a message.
TEST_F(FileLoopDlgTest, OkOnVolumesWritesEveryFieldAlsoFromDisabledControlsAndDeclares) {
    cmd.mMode = CFileLoopCmd::MODE_FILES;
    EXPECT_EQ(Edit([](CFileLoopDlg* dialog) {
                  dialog->Folder()->setText("");
                  dialog->FileSpec()->setText("a?.txt");
                  dialog->SubFolders()->setChecked(false);
                  dialog->Variable()->setEditText("drive");
                  dialog->Tabs()->setCurrentIndex(CFileLoopCmd::MODE_VOLUMES);
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd.mMode, CFileLoopCmd::MODE_VOLUMES);
    EXPECT_EQ(cmd.mFolder, "");
    EXPECT_EQ(cmd.mFileSpec, "a?.txt");
    EXPECT_EQ(cmd.mSubFolders, 0);
    EXPECT_EQ(cmd.mVariable, "drive");
    EXPECT_NE(variables.Find("drive"), nullptr);
    EXPECT_TRUE(ShownTexts().isEmpty()) << "neither the folder nor the pattern is checked";
}

TEST_F(FileLoopDlgTest, OkStoresTheSubfolderChoiceAsOne) {
    // Starts from 0 so that the stored 1 must come from the checkbox. Qt's own value for a checked
    // state is 2, so storing that state directly would fail here.
    cmd.mSubFolders = 0;
    EXPECT_EQ(Edit([](CFileLoopDlg* dialog) {
                  dialog->SubFolders()->setChecked(true);
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd.mSubFolders, 1);
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

template <int32_t Mode>
std::unique_ptr<PropertyRecord> FileLoopSubject() {
    // The mode is a template argument, so each instance is a plain function without parameters, as
    // the rows below take it.
    auto cmd = std::make_unique<CFileLoopCmd>();
    cmd->mMode = Mode;
    // Different endings keep the three texts distinct, so fields swapped on the way through the
    // dialog would be noticed.
    cmd->mFolder = kLatin + "f";
    cmd->mFileSpec = kLatin + "s";
    cmd->mVariable = kLatin;
    return cmd;
}

// Shared by both rows. The cast holds because both rows open a CFileLoopDlg.
std::vector<QWidget*> FileLoopControls(QDialog& dialog) {
    auto& d = static_cast<CFileLoopDlg&>(dialog);
    return WithButtons(
        d, {d.Tabs(), d.Folder(), d.BrowseFolder(), d.SubFolders(), d.FileSpec(), d.Variable()});
}

// The initialiser adds the rows at program start. The volumes row covers the dialog with its
// search fields disabled, the files row with them enabled.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"file_loop", FileLoopSubject<CFileLoopCmd::MODE_FILES>, Open<CFileLoopCmd, CFileLoopDlg>,
     EditRegistered, FileLoopControls, "", NameRule::Required, VariableOf<CFileLoopDlg>},
    {"file_loop_volumes", FileLoopSubject<CFileLoopCmd::MODE_VOLUMES>,
     Open<CFileLoopCmd, CFileLoopDlg>, EditRegistered, FileLoopControls, "", NameRule::Required,
     VariableOf<CFileLoopDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
