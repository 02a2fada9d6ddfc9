// The Files/Folders/Volumes strip of the File Loop, File Action and File
// Information dialogs: the selected tab is the Mode.
#include <QPushButton>
#include <QTabBar>

#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/file_action_dlg.h"
#include "editor/dialogs/file_info_dlg.h"
#include "editor/dialogs/file_loop_dlg.h"

namespace tarn::editor::test {
namespace {

// Commands that pass OK as they are.
std::unique_ptr<CFileLoopCmd> FileLoop(int32_t mode) {
    // The builder is called afresh for each dialog, so no Mode stored by one OK reaches the next
    // check.
    auto cmd = std::make_unique<CFileLoopCmd>();
    cmd->mMode = mode;
    cmd->mVariable = "item";
    return cmd;
}
std::unique_ptr<CFileActionCmd> FileAction(int32_t mode) {
    auto cmd = std::make_unique<CFileActionCmd>();
    cmd->mMode = mode;
    cmd->mAction = CFileActionCmd::ACTION_COPY;
    cmd->mSource = "/srv/in";
    return cmd;
}
std::unique_ptr<CFileInfoCmd> FileInfo(int32_t mode) {
    auto cmd = std::make_unique<CFileInfoCmd>();
    cmd->mMode = mode;
    cmd->mInfoType = CFileInfoCmd::INFO_EXISTENCE;
    cmd->mFile = "/srv/in";
    cmd->mVariable = "result";
    return cmd;
}

// The cast is unchecked, so the instantiation in a case has to name the same dialog class that the
// case's `open` creates.
template <typename Dialog>
QTabBar* TabsOf(PropertyDlg& dialog) {
    return static_cast<Dialog&>(dialog).Tabs();
}

// One row per dialog. The members are plain function pointers, which the lambdas in the table
// convert to only because they capture nothing; whatever they need has to come in as an argument.
struct TabDialogCase {
    const char* name;
    std::unique_ptr<PropertyDlg> (*open)(const DialogContext&, int32_t mode);
    QTabBar* (*tabs)(PropertyDlg&);
    // Opens the command's dialog on `mode`, picks tab `chosen`, presses OK
    // and gives the Mode stored.
    int32_t (*okOnTab)(CVariableStore&, int32_t mode, int32_t chosen);
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the case inside the
// parameter tuple. Without it a failure would show the struct as raw bytes.
void PrintTo(const TabDialogCase& c, std::ostream* os) { *os << c.name; }

// Edit is a template argument rather than a call argument, so one body serves the three editing
// functions, whose command types differ.
template <typename Command, typename Dialog, int32_t (*Edit)(Command&, const DialogContext&)>
int32_t OkOnTab(std::unique_ptr<Command> cmd, CVariableStore& variables, int32_t chosen) {
    // Set up before Edit runs, because Edit returns only after the dialog is answered. The result
    // has to stay in a named variable until then, as a temporary would be destroyed at the end of
    // this statement.
    auto answer = AnswerModalOf<Dialog>([chosen](Dialog* dialog) {
        dialog->Tabs()->setCurrentIndex(chosen);
        dialog->OkButton()->click();
    });
    // 1 is the result expected for a dialog left with OK; the Mode is then read from the same
    // command that Edit was given.
    EXPECT_EQ(Edit(*cmd, DialogContext{nullptr, variables}), 1);
    return cmd->mMode;
}

const TabDialogCase kTabDialogs[] = {
    {"file_loop",
     [](const DialogContext& c, int32_t mode) -> std::unique_ptr<PropertyDlg> {
         // The command is a temporary that dies at the end of this statement, while the dialog
         // returned lives on, so the dialog has to work from its own copy of the values.
         return std::make_unique<CFileLoopDlg>(*FileLoop(mode), c);
     },
     TabsOf<CFileLoopDlg>,
     [](CVariableStore& v, int32_t mode, int32_t chosen) {
         return OkOnTab<CFileLoopCmd, CFileLoopDlg, EditFileLoop>(FileLoop(mode), v, chosen);
     }},
    {"file_action",
     [](const DialogContext& c, int32_t mode) -> std::unique_ptr<PropertyDlg> {
         return std::make_unique<CFileActionDlg>(*FileAction(mode), c);
     },
     TabsOf<CFileActionDlg>,
     [](CVariableStore& v, int32_t mode, int32_t chosen) {
         return OkOnTab<CFileActionCmd, CFileActionDlg, EditFileAction>(FileAction(mode), v,
                                                                        chosen);
     }},
    {"file_info",
     [](const DialogContext& c, int32_t mode) -> std::unique_ptr<PropertyDlg> {
         return std::make_unique<CFileInfoDlg>(*FileInfo(mode), c);
     },
     TabsOf<CFileInfoDlg>,
     [](CVariableStore& v, int32_t mode, int32_t chosen) {
         return OkOnTab<CFileInfoCmd, CFileInfoDlg, EditFileInfo>(FileInfo(mode), v, chosen);
     }},
};

class ItemKindTabsTest : public PropertyDialogTest,
                         public ::testing::WithParamInterface<std::tuple<TabDialogCase, int32_t>> {
};

// Tab index and Mode are the same number here: Mode 2 has to open on index 2, Volumes, and
// choosing index 0 has to store 0.
TEST_P(ItemKindTabsTest, OpensOnTheModesTabAndOkStoresTheTabChosen) {
    const auto& [dialogCase, mode] = GetParam();
    std::unique_ptr<PropertyDlg> dialog = dialogCase.open(Context(), mode);
    auto* tabs = dialogCase.tabs(*dialog);
    // Fatal checks, since the lines below dereference the strip and read three tabs from it.
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
              (QStringList{"Files", "Folders", "Volumes"}));
    EXPECT_EQ(tabs->currentIndex(), mode);
    // The next tab, wrapping round: 0 gives 1, 1 gives 2 and 2 gives 0. It always differs from
    // `mode`, so a dialog that ignored the choice would fail.
    const int32_t chosen = (mode + 1) % 3;
    EXPECT_EQ(dialogCase.okOnTab(variables, mode, chosen), chosen);
    // Choosing the tab already current makes QTabBar emit no change signal, so this covers an OK
    // with nothing changed.
    EXPECT_EQ(dialogCase.okOnTab(variables, mode, mode), mode);
}

// Three dialogs by three Modes gives nine tests, with names such as file_loop_0 and file_info_2.
INSTANTIATE_TEST_SUITE_P(Dialogs, ItemKindTabsTest,
                         ::testing::Combine(::testing::ValuesIn(kTabDialogs),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// A Mode with no tab, only from a damaged file, opens on Files.
TEST_F(PropertyDialogTest, AModeWithoutATabOpensOnTheFirstTab) {
    for (const TabDialogCase& c : kTabDialogs) {
        // 7 lies outside the tab indexes 0 to 2.
        std::unique_ptr<PropertyDlg> dialog = c.open(Context(), 7);
        EXPECT_EQ(c.tabs(*dialog)->currentIndex(), 0) << c.name;
    }
}

}  // namespace
}  // namespace tarn::editor::test
