// The tree view opens the File Loop, File Action, File Information and
// System Information dialogs for a new command and shows what OK wrote.
#include <QPushButton>

#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/file_action_dlg.h"
#include "editor/dialogs/file_info_dlg.h"
#include "editor/dialogs/file_loop_dlg.h"
#include "editor/dialogs/sys_info_dlg.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

// One new command, the user's part in its dialog and the outcome. The members are plain function
// pointers, so the lambdas in the table cannot capture anything.
struct NewCommandCase {
    const char* name;
    // Makes a fresh command for each run, since InsertCommand takes over the one it is given.
    std::unique_ptr<CBaseCmd> (*make)();
    // Answers the command's dialog: fills it in and presses OK.
    std::unique_ptr<QTimer> (*answer)();
    const char* label;
    const char* declared;  // null: no name
};

void PrintTo(const NewCommandCase& c, std::ostream* os) { *os << c.name; }

// Returns the base type, so that each instantiation fits the same function pointer in the table.
template <typename Command>
std::unique_ptr<CBaseCmd> Make() {
    return std::make_unique<Command>();
}

// findText gives -1 for a text that is not listed, and index -1 clears the choice. A misspelt
// entry therefore shows up later as a wrong label.
void Choose(QComboBox& list, const char* text) { list.setCurrentIndex(list.findText(text)); }

const NewCommandCase kNewCommands[] = {
    {"file_loop", Make<CFileLoopCmd>,
     [] {
         return AnswerModalOf<CFileLoopDlg>([](CFileLoopDlg* dialog) {
             dialog->Folder()->setText("/srv");
             dialog->FileSpec()->setText("*.txt");
             dialog->Variable()->setEditText("file");
             dialog->OkButton()->click();
         });
     },
     "For all files *.txt in /srv", "file"},
    {"file_action", Make<CFileActionCmd>,
     [] {
         return AnswerModalOf<CFileActionDlg>([](CFileActionDlg* dialog) {
             // Deleting needs just the source. This command sets no variable, so its row has null
             // for the declared name.
             Choose(*dialog->Actions(), "Delete");
             dialog->Source()->setText("[file]");
             dialog->OkButton()->click();
         });
     },
     "Delete [file]", nullptr},
    {"file_info", Make<CFileInfoCmd>,
     [] {
         return AnswerModalOf<CFileInfoDlg>([](CFileInfoDlg* dialog) {
             dialog->Item()->setText("/etc/hostname");
             Choose(*dialog->Infos(), "Size");
             dialog->Variable()->setEditText("size");
             dialog->OkButton()->click();
         });
     },
     "Get Size information for /etc/hostname", "size"},
    {"sys_info", Make<CSysInfoCmd>,
     [] {
         return AnswerModalOf<CSysInfoDlg>([](CSysInfoDlg* dialog) {
             Choose(*dialog->Infos(), "User Name");
             dialog->Variable()->setEditText("user");
             dialog->OkButton()->click();
         });
     },
     "Get User Name information", "user"},
};

class NewItemCommandTest : public EditorTest,
                           public ::testing::WithParamInterface<NewCommandCase> {};

TEST_P(NewItemCommandTest, OpensItsDialogAndShowsTheLabelOkWrote) {
    Select("b");
    // Armed before InsertCommand, which opens the dialog and does not come back until it is
    // answered. The timer has to outlive that call, as destroying it would stop it and leave the
    // dialog waiting.
    auto answer = GetParam().answer();
    ASSERT_TRUE(View().InsertCommand(GetParam().make(), true));
    // The inserted command becomes the current item, so its text is the label made from what OK
    // stored, not from the values the command was created with.
    EXPECT_EQ(View().currentItem()->text(0), GetParam().label);
    // Rows without a name skip the lookup; for the others OK must also have declared the variable
    // in the script.
    if (GetParam().declared != nullptr) {
        EXPECT_NE(Doc().Script().Variables().Find(GetParam().declared), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, NewItemCommandTest, ::testing::ValuesIn(kNewCommands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
