// The "..." buttons: a pick replaces the edit's text, a cancel leaves it;
// the button stays enabled when its edit is not.
#include <QLineEdit>
#include <QPushButton>

#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/file_action_dlg.h"
#include "editor/dialogs/file_info_dlg.h"
#include "editor/dialogs/file_loop_dlg.h"
#include "editor/dialogs/run_dlg.h"
#include "editor/dialogs/variable_edit.h"
#include "editor/dialogs/write_dlg.h"

namespace tarn::editor::test {
namespace {

using FA = CFileActionDlg;

// A control of a dialog known only as a PropertyDlg.
template <typename Dialog, auto Getter>
QWidget* Control(PropertyDlg& dialog) {
    // The downcast is unchecked, so Dialog must be the very class that the same row's `open`
    // creates. With the getter as a template argument each instantiation is a plain function and
    // fits BrowseCase.
    return (static_cast<Dialog&>(dialog).*Getter)();
}

// Opens a dialog on a command in a given mode. The command is a local that is gone on return, so
// the dialog can use it only while being constructed.
template <typename Command, typename Dialog, int32_t Mode, int32_t Action = 0>
std::unique_ptr<PropertyDlg> OpenOn(const DialogContext& context) {
    Command cmd;
    cmd.mMode = Mode;
    // Discarded at compile time for other commands, so they need no mAction member.
    if constexpr (std::is_same_v<Command, CFileActionCmd>) cmd.mAction = Action;
    return std::make_unique<Dialog>(cmd, context);
}

// For commands whose defaults already suit the test; the temporary command ends with this
// statement.
template <typename Command, typename Dialog>
std::unique_ptr<PropertyDlg> OpenNew(const DialogContext& context) {
    return std::make_unique<Dialog>(Command(), context);
}

struct BrowseCase {
    const char* name;
    std::unique_ptr<PropertyDlg> (*open)(const DialogContext&);
    QWidget* (*edit)(PropertyDlg&);
    QWidget* (*button)(PropertyDlg&);
};

// The volumes and delete rows cover settings that have no use for the edit: its button must still
// be enabled and still fill it.
const BrowseCase kBrowseCases[] = {
    {"file_loop_folder", OpenOn<CFileLoopCmd, CFileLoopDlg, CFileLoopCmd::MODE_FILES>,
     Control<CFileLoopDlg, &CFileLoopDlg::Folder>,
     Control<CFileLoopDlg, &CFileLoopDlg::BrowseFolder>},
    {"file_loop_folder_on_volumes", OpenOn<CFileLoopCmd, CFileLoopDlg, CFileLoopCmd::MODE_VOLUMES>,
     Control<CFileLoopDlg, &CFileLoopDlg::Folder>,
     Control<CFileLoopDlg, &CFileLoopDlg::BrowseFolder>},
    {"file_action_source", OpenOn<CFileActionCmd, FA, 1>, Control<FA, &FA::Source>,
     Control<FA, &FA::BrowseSource>},
    {"file_action_dest", OpenOn<CFileActionCmd, FA, 0>, Control<FA, &FA::Dest>,
     Control<FA, &FA::BrowseDest>},
    {"file_action_dest_of_delete", OpenOn<CFileActionCmd, FA, 0, CFileActionCmd::ACTION_DELETE>,
     Control<FA, &FA::Dest>, Control<FA, &FA::BrowseDest>},
    {"file_info_item", OpenOn<CFileInfoCmd, CFileInfoDlg, 2>,
     Control<CFileInfoDlg, &CFileInfoDlg::Item>, Control<CFileInfoDlg, &CFileInfoDlg::BrowseItem>},
    {"write_file", OpenNew<CWriteCmd, CWriteDlg>, Control<CWriteDlg, &CWriteDlg::File>,
     Control<CWriteDlg, &CWriteDlg::BrowseButton>},
    {"run_command_line", OpenNew<CRunCmd, CRunDlg>, Control<CRunDlg, &CRunDlg::Command>,
     Control<CRunDlg, &CRunDlg::BrowseButton>},
};

class BrowseButtonTest : public PropertyDialogTest,
                         public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseButtonTest, APickReplacesTheTextAndACancelLeavesIt) {
    std::unique_ptr<PropertyDlg> dialog = GetParam().open(Context());
    // Both casts give null for a control of another class, and the ASSERTs below then stop the
    // test before it is used.
    auto* edit = qobject_cast<QLineEdit*>(GetParam().edit(*dialog));
    auto* button = qobject_cast<QPushButton*>(GetParam().button(*dialog));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "...");
    EXPECT_TRUE(button->isEnabled());
    // The trailing flag shows that a pick replaces the whole text, not just a path at its start.
    edit->setText("/old/start --flag");
    // An empty name stands for a cancelled file dialog. The cancel comes first, while the old text
    // is still there to be kept, and each answer is queued before the click that uses it.
    FileDialogs::QueueFileName("");
    button->click();
    EXPECT_EQ(edit->text(), "/old/start --flag");
    FileDialogs::QueueFileName("/picked/item");
    button->click();
    EXPECT_EQ(edit->text(), "/picked/item");
}

INSTANTIATE_TEST_SUITE_P(Buttons, BrowseButtonTest, ::testing::ValuesIn(kBrowseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
