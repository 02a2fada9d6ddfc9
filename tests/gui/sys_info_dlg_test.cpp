/*
 * Checks the system information dialog against the command it edits. Some tests build the dialog
 * directly and read its widgets; others go through EditSysInfo, where a prepared answer changes
 * the widgets and presses OK, and then look at the command and the declared variables. The stored
 * code is not the position in the list, so the tests pair codes with row texts. At the end the
 * dialog is entered in the table of the shared dialog suites.
 */
#include "editor/dialogs/sys_info_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "commands/sys_info_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"

namespace tarn::editor::test {
namespace {

class SysInfoDlgTest : public PropertyDialogTest {
  protected:
    int32_t Edit(std::function<void(CSysInfoDlg*)> answer) {
        // Armed before EditSysInfo, which blocks until the dialog closes, and held in a local so
        // that it lives until then.
        auto timer = AnswerModalOf<CSysInfoDlg>(std::move(answer));
        return EditSysInfo(cmd, Context());
    }

    CSysInfoCmd cmd;
};

TEST_F(SysInfoDlgTest, OpensOnTheCommandsInformationAndVariable) {
    variables.Declare("other");
    // Code 2 belongs to "Processor", which stands at index 7 of the list. Taken as an index it
    // would select "Free Page Memory", so this catches a mix-up of the two.
    cmd.mInfoType = 2;
    cmd.mVariable = "level";
    CSysInfoDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "System Information Properties");
    QStringList listed;
    for (int i = 0; i < dialog.Infos()->count(); ++i) listed << dialog.Infos()->itemText(i);
    EXPECT_EQ(listed, (QStringList{"Computer Name", "Free Memory", "Free Page Memory", "Memory",
                                   "No of Processors", "OS Version", "Page Memory", "Processor",
                                   "User Name"}));
    EXPECT_EQ(dialog.Infos()->currentText(), "Processor");
    EXPECT_EQ(dialog.Description()->text(), "The processor level (4 = 486, 5 = Pentium etc)");
    EXPECT_EQ(dialog.ResultType()->text(), "Number");
    EXPECT_EQ(dialog.Variable()->currentText(), "level");
    // Only "other" is declared, so it leads the list, while "level" appears as the current text
    // without having been declared.
    EXPECT_EQ(dialog.Variable()->itemText(0), "other");
}

struct SelectionCase {
    const char* info;
    const char* description;
    const char* resultType;
};

// GoogleTest finds this by its name and the argument's type, and names a failing case by its row
// instead of dumping the bytes of the struct.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.info; }

const SelectionCase kSelectionCases[] = {
    {"Computer Name", "The name of the computer", "String"},
    {"Free Page Memory", "The amount of free page memory in the system", "Number of Bytes"},
    {"No of Processors", "The number of processors in the system", "Number"},
    {"User Name", "The name of the current logged on user", "String"},
};

class SysInfoSelectionTest : public SysInfoDlgTest,
                             public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SysInfoSelectionTest, ChoosingARowShowsItsTexts) {
    // Opens on "Processor", which no case chooses, so each choice is a real change of row.
    // Selecting the current index again would emit no signal, and "Computer Name" is the first
    // row.
    cmd.mInfoType = 2;
    CSysInfoDlg dialog(cmd, Context());
    dialog.Infos()->setCurrentIndex(dialog.Infos()->findText(GetParam().info));
    EXPECT_EQ(dialog.Description()->text(), GetParam().description);
    EXPECT_EQ(dialog.ResultType()->text(), GetParam().resultType);
}

INSTANTIATE_TEST_SUITE_P(Rows, SysInfoSelectionTest, ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) {
                             // Test names may not contain blanks, so they are dropped: "No of
                             // Processors" becomes "NoofProcessors".
                             std::string name;
                             for (const char* p = info.param.info; *p != 0; ++p) {
                                 if (*p != ' ') name += *p;
                             }
                             return name;
                         });

TEST_F(SysInfoDlgTest, ACodeOutsideTheTableOpensOnTheFirstRowAndOkStoresIt) {
    cmd.mInfoType = 4;
    cmd.mVariable = "v";
    EXPECT_EQ(Edit([](CSysInfoDlg* dialog) {
                  EXPECT_EQ(dialog->Infos()->currentText(), "Computer Name");
                  EXPECT_EQ(dialog->Description()->text(), "The name of the computer");
                  dialog->OkButton()->click();
              }),
              1);
    // OK stores the row on display, not the code that came in: 4 has no row, the list falls back
    // to "Computer Name", and its code is 9.
    EXPECT_EQ(cmd.mInfoType, 9);
}

TEST_F(SysInfoDlgTest, OkWritesTheInformationAndTheVariableAndDeclares) {
    cmd.mVariable = "old";
    EXPECT_EQ(Edit([](CSysInfoDlg* dialog) {
                  dialog->Infos()->setCurrentIndex(dialog->Infos()->findText("OS Version"));
                  dialog->Variable()->setEditText("os");
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd.mInfoType, 10);
    EXPECT_EQ(cmd.mVariable, "os");
    EXPECT_NE(variables.Find("os"), nullptr);
    // "old" was never declared, and replacing it must not declare it; only the name confirmed with
    // OK is.
    EXPECT_EQ(variables.Find("old"), nullptr);
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> SysInfoSubject() {
    auto cmd = std::make_unique<CSysInfoCmd>();
    cmd->mVariable = kLatin;
    return cmd;
}

// The constant exists for its initializer, which adds the row during start-up without any test
// calling it.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"sys_info", SysInfoSubject, Open<CSysInfoCmd, CSysInfoDlg>, EditRegistered,
     [](QDialog& d) {
         // The cast relies on the row's own Open, which is instantiated with CSysInfoDlg.
         auto& x = static_cast<CSysInfoDlg&>(d);
         return WithButtons(x, {x.Infos(), x.Variable()});
     },
     "", NameRule::Required, VariableOf<CSysInfoDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
