/*
 * Checks the file information dialog by working its controls in process and reading back its
 * texts, enabled states and stored values. The fixture holds one command, and a test changes it
 * before a dialog is made from it. Tests of what is shown build the dialog directly; tests of what
 * OK stores go through Edit, which arms an answer for the modal dialog and then lets EditFileInfo
 * write to the same command. Two tables feed the parameterised tests, one for the texts of a
 * chosen information and one for refused input. At the end the dialog joins the shared dialog
 * suites through AddDialogRows.
 */
#include "editor/dialogs/file_info_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "commands/file_info_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

using C = CFileInfoCmd;

class FileInfoDlgTest : public PropertyDialogTest {
  protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        // mMode keeps its constructed value; the tests that leave it alone rely on that being tab
        // 0.
        cmd.mFile = "/srv/in.txt";
        cmd.mInfoType = C::INFO_ACCESS_TIME;
        cmd.mDateTime = C::DATETIME_TIME;
        cmd.mVariable = "when";
    }
    // The answer is armed before EditFileInfo is called, because that call does not return until
    // the dialog is done with. The timer stays in a local so that it outlives the call. The result
    // is EditFileInfo's own, 1 after an accepted OK.
    int32_t Edit(std::function<void(CFileInfoDlg*)> answer) {
        auto timer = AnswerModalOf<CFileInfoDlg>(std::move(answer));
        return EditFileInfo(cmd, Context());
    }
    // Folds the three buttons into one answer and reports a failure when they disagree. With only
    // the date button enabled, all ends false and any true, so the expectation fails and the
    // caller still gets false.
    static bool DateTimeEnabled(const CFileInfoDlg& dialog) {
        bool all = true, any = false;
        for (int32_t d : {C::DATETIME_DATE, C::DATETIME_TIME, C::DATETIME_BOTH}) {
            all = all && dialog.DateTimeButton(d)->isEnabled();
            any = any || dialog.DateTimeButton(d)->isEnabled();
        }
        EXPECT_EQ(all, any) << "the three buttons go together";
        return all;
    }

    // Both the input of the dialogs and, after Edit, the place where OK's values are read.
    C cmd;
};

TEST_F(FileInfoDlgTest, OpensOnTheCommandsValues) {
    // Declared before the dialog is built, so that the variable list has an entry. "when" is not
    // declared: it shows as the current text while the first list entry is "other".
    variables.Declare("other");
    CFileInfoDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "File Information Properties");
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
    EXPECT_EQ(dialog.Item()->text(), "/srv/in.txt");
    EXPECT_EQ(dialog.Infos()->currentText(), "Access Time");
    EXPECT_EQ(dialog.Description()->text(), "Time the file was last accessed");
    EXPECT_EQ(dialog.ResultType()->text(), "Date/Time");
    EXPECT_TRUE(dialog.DateTimeButton(C::DATETIME_TIME)->isChecked());
    EXPECT_EQ(dialog.Variable()->currentText(), "when");
    EXPECT_EQ(dialog.Variable()->itemText(0), "other");
    EXPECT_EQ(dialog.DateTimeButton(C::DATETIME_DATE)->text(), "&Date");
    EXPECT_EQ(dialog.DateTimeButton(C::DATETIME_TIME)->text(), "&Time");
    EXPECT_EQ(dialog.DateTimeButton(C::DATETIME_BOTH)->text(), "Date &and Time");
}

TEST_F(FileInfoDlgTest, EachTabListsItsInformationInTableOrder) {
    CFileInfoDlg dialog(cmd, Context());
    const QStringList expected[] = {
        {"Access Time", "Archive Attribute", "Creation Time", "Existence", "Hidden Attribute",
         "Modified Time", "Age", "Read Only Attribute", "Size", "System Attribute"},
        {"Archive Attribute", "Existence", "Hidden Attribute", "Read Only Attribute", "Age"},
        {"Drive Type", "Existence", "File System Type", "Free space", "Serial No", "Size",
         "Used space"},
    };
    // The dialog opens on tab 0, and a tab bar signals only a real change of index. Going 2, 1, 0
    // makes each step a change, so the list of tab 0 is checked after a refill and not just as
    // first filled.
    for (int tab : {2, 1, 0}) {
        dialog.Tabs()->setCurrentIndex(tab);
        EXPECT_EQ(Items(*dialog.Infos()), expected[tab]) << "tab " << tab;
    }
}

// Choosing an information in a tab: its texts, and whether the date/time
// choice applies.
struct InfoCase {
    // Serves as the command's mode too, since the mode decides which tab the dialog opens on.
    int32_t tab;
    const char* info;
    const char* description;
    const char* resultType;
    // Expected state of all three date/time buttons once the information is chosen.
    bool usesDateTime;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of InfoCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.tab << " " << c.info; }

// The same information can stand in several tabs with different words: "Age" speaks of a file in
// tab 0 and of a folder in tab 1. The tab is therefore part of a case, not just its name.
const InfoCase kInfoCases[] = {
    {0, "Access Time", "Time the file was last accessed", "Date/Time", true},
    {0, "Creation Time", "Time the file was created", "Date/Time", true},
    {0, "Modified Time", "Time the file was last modified", "Date/Time", true},
    {0, "Age", "Days since the file was last modified", "Number", false},
    {0, "Read Only Attribute", "Is file ReadOnly Attribute set?", "true or false", false},
    {0, "Size", "File size in bytes", "Number", false},
    {1, "Existence", "Does the folder exist?", "true or false", false},
    {1, "Hidden Attribute", "Is folder Hidden Attribute set?", "true or false", false},
    {1, "Age", "Days since the folder was last modified", "Number", false},
    {2, "Drive Type", "What type of drive (CR-ROM, hard drive etc)?", "String description", false},
    {2, "Serial No", "Serial number of volume", "Number", false},
};

class FileInfoEnablingTest : public FileInfoDlgTest,
                             public ::testing::WithParamInterface<InfoCase> {};

TEST_P(FileInfoEnablingTest, TheChosenInformationShowsItsTextsAndEnablesTheDateTimeChoice) {
    const InfoCase& c = GetParam();
    cmd.mMode = c.tab;
    // Opened on the information that least resembles the choice.
    cmd.mInfoType = c.usesDateTime ? C::INFO_EXISTENCE : C::INFO_ACCESS_TIME;
    CFileInfoDlg dialog(cmd, Context());
    const int index = dialog.Infos()->findText(c.info);
    // findText gives -1 for a missing entry, and selecting -1 would clear the combo box. Stopping
    // here makes a missing entry fail as such, not as a wrong description.
    ASSERT_GE(index, 0);
    dialog.Infos()->setCurrentIndex(index);
    EXPECT_EQ(dialog.Description()->text(), c.description);
    EXPECT_EQ(dialog.ResultType()->text(), c.resultType);
    EXPECT_EQ(DateTimeEnabled(dialog), c.usesDateTime);
    // SetUp chose the time; neither enabling nor disabling the buttons may change which one is
    // checked.
    EXPECT_TRUE(dialog.DateTimeButton(C::DATETIME_TIME)->isChecked()) << "the choice is kept";
}

INSTANTIATE_TEST_SUITE_P(Infos, FileInfoEnablingTest, ::testing::ValuesIn(kInfoCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. Tab 0 with "Read Only Attribute" becomes
                             // "0_ReadOnlyAttribute", and the tab number keeps the two "Age" cases
                             // apart.
                             std::string name = std::to_string(info.param.tab) + "_";
                             for (const char* p = info.param.info; *p != 0; ++p) {
                                 if (*p != ' ') name += *p;
                             }
                             return name;
                         });

// The information a tab change looks for is the one the dialog was opened with, not the one last
// picked in the list. "Modified Time" is picked in tab 0, yet tab 1 comes up on "Hidden
// Attribute". Tab 2 has no such entry and falls back to its first, "Drive Type".
TEST_F(FileInfoDlgTest, ATabChangeSelectsTheInformationOpenedWithWhenTheTabHasIt) {
    cmd.mInfoType = C::INFO_HIDDEN;
    CFileInfoDlg dialog(cmd, Context());
    dialog.Infos()->setCurrentIndex(dialog.Infos()->findText("Modified Time"));
    EXPECT_TRUE(DateTimeEnabled(dialog));
    dialog.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Infos()->currentText(), "Hidden Attribute");
    EXPECT_EQ(dialog.Description()->text(), "Is folder Hidden Attribute set?");
    EXPECT_FALSE(DateTimeEnabled(dialog));
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Infos()->currentText(), "Drive Type") << "no Hidden for volumes";
    EXPECT_EQ(dialog.ResultType()->text(), "String description");
}

// An OK that is refused still updates the remembered information. Had "Access Time" stayed
// remembered, the volume tab, which lacks it, would show "Drive Type"; it shows "Existence"
// instead.
TEST_F(FileInfoDlgTest, ARefusedOkMakesTheChosenInformationTheOneTabChangesSelect) {
    CFileInfoDlg dialog(cmd, Context());
    dialog.Infos()->setCurrentIndex(dialog.Infos()->findText("Existence"));
    dialog.Variable()->setEditText("");
    // Queued before the click, because the message is shown and answered before click() returns.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    ASSERT_EQ(ShownTexts(), QStringList{"Variable name cannot be empty"});
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Infos()->currentText(), "Existence");
    EXPECT_EQ(dialog.Description()->text(), "Does the volume exist?");
}

// OK checks the variable name first, then the item.
struct RefusalCase {
    const char* name;
    const char* variable;
    const char* item;
    const char* message;
    // True when the variable field should get the focus, false when the item field should.
    bool focusOnVariable;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The first two rows have both fields wrong and expect just the variable's message, which fixes
// the order of the checks. Texts are compared exactly, including the two spaces after "name" in
// the second row.
const RefusalCase kRefusalCases[] = {
    {"empty_name_before_empty_item", "", "", "Variable name cannot be empty", true},
    {"bad_name_before_empty_item", "a]", "",
     "Variable name  must not include any ':' or ']' characters", true},
    {"empty_item", "when", "", "Please enter a name", false},
};

class FileInfoRefusalTest : public FileInfoDlgTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FileInfoRefusalTest, ShowsOneMessageFocusesItsControlAndStaysOpen) {
    const RefusalCase& c = GetParam();
    CFileInfoDlg dialog(cmd, Context());
    // A widget reports having the focus only in an active window, so the dialog has to be shown
    // and active before the focus check below means anything.
    ShowActive(dialog);
    // The focus starts on neither of the fields, so finding it on one of them later proves that
    // the refusal moved it.
    dialog.OkButton()->setFocus();
    dialog.Variable()->setEditText(c.variable);
    dialog.Item()->setText(c.item);
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    EXPECT_EQ(ShownTexts(), QStringList{c.message});
    // The casts give both branches one common type, which the conditional operator needs.
    QWidget* expected = c.focusOnVariable ? static_cast<QWidget*>(dialog.Variable())
                                          : static_cast<QWidget*>(dialog.Item());
    EXPECT_TRUE(expected->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // A refused OK declares nothing, not even the valid name "when" of the last row.
    EXPECT_TRUE(variables.Empty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, FileInfoRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileInfoDlgTest, OkWritesEveryFieldKeepsADisabledDateTimeChoiceAndDeclares) {
    EXPECT_EQ(Edit([](CFileInfoDlg* dialog) {
                  dialog->Item()->setText("/mnt/usb");
                  // The date is picked while "Access Time" is still chosen. "Free space" then
                  // turns the choice off, and OK must store the date all the same.
                  dialog->DateTimeButton(C::DATETIME_DATE)->setChecked(true);
                  dialog->Tabs()->setCurrentIndex(2);
                  dialog->Infos()->setCurrentIndex(dialog->Infos()->findText("Free space"));
                  dialog->Variable()->setEditText("free");
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd.mMode, 2);
    EXPECT_EQ(cmd.mFile, "/mnt/usb");
    EXPECT_EQ(cmd.mInfoType, C::INFO_FREE_SPACE);
    EXPECT_EQ(cmd.mDateTime, C::DATETIME_DATE);
    EXPECT_EQ(cmd.mVariable, "free");
    // OK also declares the typed name, which the variable table did not have before.
    EXPECT_NE(variables.Find("free"), nullptr);
}

TEST_F(FileInfoDlgTest, ADateTimeChoiceNoButtonShowsIsKept) {
    // 7 matches none of the three buttons, so none is checked. OK has to leave the value alone and
    // not replace it with that of some default button.
    cmd.mDateTime = 7;
    EXPECT_EQ(Edit([](CFileInfoDlg* dialog) {
                  for (int32_t d : {C::DATETIME_DATE, C::DATETIME_TIME, C::DATETIME_BOTH}) {
                      EXPECT_FALSE(dialog->DateTimeButton(d)->isChecked());
                  }
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd.mDateTime, 7);
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

// A time: the date/time choice enabled.
std::unique_ptr<PropertyRecord> FileInfoSubject() {
    auto cmd = std::make_unique<CFileInfoCmd>();
    cmd->mMode = 0;
    cmd->mInfoType = CFileInfoCmd::INFO_ACCESS_TIME;
    // The added letter makes the file text differ from the variable's, so a mix-up of the two
    // fields would show.
    cmd->mFile = kLatin + "f";
    cmd->mVariable = kLatin;
    return cmd;
}

// Initialising this constant is what adds the row at program start; its value is not read. The
// casts to CFileInfoDlg rely on the row's own opener having made that dialog.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"file_info", FileInfoSubject, Open<CFileInfoCmd, CFileInfoDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CFileInfoDlg&>(d);
         return WithButtons(x, {x.Tabs(), x.Item(), x.BrowseItem(), x.Infos(),
                                x.DateTimeButton(CFileInfoCmd::DATETIME_DATE),
                                x.DateTimeButton(CFileInfoCmd::DATETIME_TIME),
                                x.DateTimeButton(CFileInfoCmd::DATETIME_BOTH), x.Variable()});
     },
     // "&Item Name" and "Type of &Information".
     "i", NameRule::Required, VariableOf<CFileInfoDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
