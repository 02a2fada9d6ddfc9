// The tree view reaches each command's dialog: a new command is inserted
// only after its dialog's OK, with the label OK wrote and its variable
// declared in the script; editing a command refreshes its label.
#include <QPushButton>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/alert_dlg.h"
#include "editor/dialogs/assign_dlg.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/dialogs/file_action_dlg.h"
#include "editor/dialogs/file_info_dlg.h"
#include "editor/dialogs/file_loop_dlg.h"
#include "editor/dialogs/reg_access_dlg.h"
#include "editor/dialogs/reg_loop_dlg.h"
#include "editor/dialogs/run_dlg.h"
#include "editor/dialogs/sys_info_dlg.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "editor/dialogs/write_dlg.h"
#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

TEST_F(EditorTest, EditingACommandOpensItsDialogAndRefreshesTheLabel) {
    Select("b");
    // Must be armed before EditSelected, which blocks in the dialog until the answer presses OK.
    // The local holds it until the test ends.
    auto answer = AnswerModalOf<CCommentDlg>([](CCommentDlg* dialog) {
        EXPECT_EQ(dialog->Comment()->text(), "b");
        dialog->Comment()->setText("renamed");
        dialog->OkButton()->click();
    });
    View().EditSelected();
    EXPECT_EQ(View().currentItem()->text(0), "renamed");
    EXPECT_TRUE(Doc().IsModified());
}

// Gives each command type a maker with the same signature, returning the base pointer, so that the
// table can store it as a plain function pointer.
template <typename Command>
std::unique_ptr<CBaseCmd> Make() {
    return std::make_unique<Command>();
}

// The text must match a row: findText gives -1 otherwise, and the list is then left with no row
// chosen.
void Choose(QComboBox& list, const char* text) { list.setCurrentIndex(list.findText(text)); }

// One command type with the input its dialog gets and what the tree and the script must show
// afterwards.
struct NewCommandCase {
    const char* name;
    // Called once in each test; the command it returns is handed over to the view.
    std::unique_ptr<CBaseCmd> (*make)();
    // Fills in what OK requires; OK is pressed after it.
    void (*fill)(PropertyDlg*);
    const char* label;
    const char* declared;  // null: no name
};

// The fill of a row casts the dialog, unchecked, to the class that the row's command opens, so
// make and fill have to be changed together. The label is built from what fill typed: value "1"
// and variable "count" give "count = 1". Rows without a declared name either have no variable or
// leave it empty.
const NewCommandCase kNewCommands[] = {
    {"assign", Make<CAssignCmd>,
     [](PropertyDlg* d) {
         static_cast<CAssignDlg*>(d)->Value()->setText("1");
         static_cast<CAssignDlg*>(d)->Variable()->setEditText("count");
     },
     "count = 1", "count"},
    {"run", Make<CRunCmd>,
     [](PropertyDlg* d) { static_cast<CRunDlg*>(d)->Command()->setText("notepad.exe"); },
     "Run notepad.exe", nullptr},
    {"execute", Make<CExecuteCmd>, [](PropertyDlg*) {}, "Execute command script", nullptr},
    {"alert", Make<CAlertCmd>,
     [](PropertyDlg* d) { static_cast<CAlertDlg*>(d)->Message()->setText("Done"); },
     "Information: Done", nullptr},
    {"write", Make<CWriteCmd>,
     [](PropertyDlg* d) { static_cast<CWriteDlg*>(d)->File()->setText("/tmp/log"); },
     "Write to file /tmp/log", nullptr},
    {"reg_access", Make<CRegAccessCmd>,
     [](PropertyDlg* d) { static_cast<CRegAccessDlg*>(d)->Key()->setText("Software"); },
     "Create registry key HKEY_CLASSES_ROOT\\Software", nullptr},
    {"reg_loop", Make<CRegLoopCmd>,
     [](PropertyDlg* d) { static_cast<CRegLoopDlg*>(d)->Variable()->setEditText("key"); },
     "For all registry keys in HKEY_CLASSES_ROOT\\<<blank>>", "key"},
    {"file_loop", Make<CFileLoopCmd>,
     [](PropertyDlg* d) {
         // The label shows the file pattern and the folder but not the variable, so the variable
         // is checked only through its declaration.
         auto* dialog = static_cast<CFileLoopDlg*>(d);
         dialog->Folder()->setText("/srv");
         dialog->FileSpec()->setText("*.txt");
         dialog->Variable()->setEditText("file");
     },
     "For all files *.txt in /srv", "file"},
    {"file_action", Make<CFileActionCmd>,
     [](PropertyDlg* d) {
         auto* dialog = static_cast<CFileActionDlg*>(d);
         Choose(*dialog->Actions(), "Delete");
         // The brackets are kept as typed: the label shows "[file]" and not a value.
         dialog->Source()->setText("[file]");
     },
     "Delete [file]", nullptr},
    {"file_info", Make<CFileInfoCmd>,
     [](PropertyDlg* d) {
         // The chosen row's text becomes part of the label: "Size" gives "Get Size information for
         // /etc/hostname".
         auto* dialog = static_cast<CFileInfoDlg*>(d);
         dialog->Item()->setText("/etc/hostname");
         Choose(*dialog->Infos(), "Size");
         dialog->Variable()->setEditText("size");
     },
     "Get Size information for /etc/hostname", "size"},
    {"sys_info", Make<CSysInfoCmd>,
     [](PropertyDlg* d) {
         auto* dialog = static_cast<CSysInfoDlg*>(d);
         Choose(*dialog->Infos(), "User Name");
         dialog->Variable()->setEditText("user");
     },
     "Get User Name information", "user"},
};

class NewCommandTest : public EditorTest, public ::testing::WithParamInterface<NewCommandCase> {};

// Runs the whole path for one row: the dialog opens before the command is in the tree, fill and OK
// answer it, then the label and the declaration are read back.
TEST_P(NewCommandTest, OpensItsDialogFirstAndShowsTheLabelOkWrote) {
    Select("b");
    // Waits for the common base class, so one answer serves each row's dialog. GetParam is static
    // and needs no capture.
    auto answer = AnswerModalOf<PropertyDlg>([](PropertyDlg* dialog) {
        GetParam().fill(dialog);
        dialog->OkButton()->click();
    });
    // Stops the test if the insert was refused, since the current item would then still be b and
    // the label check would mislead.
    ASSERT_TRUE(View().InsertCommand(GetParam().make(), true));
    EXPECT_EQ(View().currentItem()->text(0), GetParam().label);
    if (GetParam().declared != nullptr) {
        // Looks in the script's own variable store, because a name that OK wrote only into the
        // command would not be offered to other commands.
        EXPECT_NE(Doc().Script().Variables().Find(GetParam().declared), nullptr);
    }
}

// The row names use only lower-case letters and underscores, which GoogleTest accepts in test
// names as they are.
INSTANTIATE_TEST_SUITE_P(Commands, NewCommandTest, ::testing::ValuesIn(kNewCommands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
