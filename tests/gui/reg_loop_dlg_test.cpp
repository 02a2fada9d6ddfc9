#include "editor/dialogs/reg_loop_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "commands/reg_loop_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

TEST_F(PropertyDialogTest, RegLoopOpensOnItsValues) {
    variables.Declare("known");
    CRegLoopCmd cmd;
    cmd.mMode = 1;
    cmd.mRoot = 3;
    // The backslash and the bracketed part have to come back unchanged from the key field: the
    // dialog shows the text as stored and does not expand it.
    cmd.mKey = "S-1-5-18\\[sub]";
    cmd.mSubKeys = 1;
    cmd.mVariable = "item";
    CRegLoopDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Registry Loop Properties");
    EXPECT_EQ(TabTexts(*dialog.Tabs()), (QStringList{"Keys", "Values"}));
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
    EXPECT_TRUE(
        LabelTexts(dialog).contains("Loop over all keys or values in an area of the registry"));
    QStringList titles;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) titles << group->title();
    EXPECT_EQ(titles, (QStringList{"S&tart key", "Loop &variable"}));
    EXPECT_EQ(Items(*dialog.Root()), kRegistryRootNames);
    EXPECT_EQ(dialog.Root()->currentIndex(), 3);
    EXPECT_EQ(dialog.Key()->text(), "S-1-5-18\\[sub]");
    EXPECT_EQ(dialog.SubKeys()->text(), "Include all of its &Subkeys");
    EXPECT_TRUE(dialog.SubKeys()->isChecked());
    EXPECT_EQ(dialog.Variable()->currentText(), "item");
    // The current text "item" was never declared, so it shows in the edit field without becoming
    // an entry in the list.
    EXPECT_EQ(Items(*dialog.Variable()), QStringList{"known"});
}

// The parameter is the starting mode, which is also the tab index: 0 for Keys and 1 for Values.
class RegLoopSubKeysTest : public PropertyDialogTest,
                           public ::testing::WithParamInterface<int32_t> {};

TEST_P(RegLoopSubKeysTest, AreEnabledOnlyOnTheKeysTabAndKeepTheirState) {
    const int32_t mode = GetParam();
    CRegLoopCmd cmd;
    cmd.mMode = mode;
    cmd.mSubKeys = 1;
    CRegLoopDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.SubKeys()->isEnabled(), mode == 0);
    // 1 - mode picks the other tab. Starting at 0 this goes to Values, where the box must be
    // disabled; starting at 1 it goes to Keys, where it must be enabled.
    dialog.Tabs()->setCurrentIndex(1 - mode);
    EXPECT_EQ(dialog.SubKeys()->isEnabled(), mode == 1);
    dialog.Tabs()->setCurrentIndex(mode);
    EXPECT_EQ(dialog.SubKeys()->isEnabled(), mode == 0);
    EXPECT_TRUE(dialog.SubKeys()->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Modes, RegLoopSubKeysTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "keys" : "values"; });

TEST_F(PropertyDialogTest, RegLoopRequiresTheVariableButNotTheKey) {
    CRegLoopDlg dialog(CRegLoopCmd(), Context());
    ShowActive(dialog);
    dialog.OkButton()->setFocus();
    for (const char* typed : {"", "my:var"}) {
        // Without this, the second pass would also see the message of the first, and the
        // comparison with a single text would fail.
        MessageBoxes::ClearShown();
        dialog.Variable()->setEditText(typed);
        MessageBoxes::QueueAnswer(QMessageBox::Ok);
        dialog.OkButton()->click();
        EXPECT_EQ(ShownTexts(),
                  QStringList{*typed == '\0'
                                  ? "Variable name cannot be empty"
                                  : "Variable name  must not include any ':' or ']' characters"});
        EXPECT_TRUE(dialog.Variable()->hasFocus());
        EXPECT_TRUE(dialog.isVisible());
        // Focus goes back to OK so that the next pass proves the refusal itself moved it to the
        // variable field.
        dialog.OkButton()->setFocus();
    }
    // The key field has stayed empty all along, so this acceptance shows that an empty key is
    // allowed.
    dialog.Variable()->setEditText("key");
    dialog.OkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PropertyDialogTest, RegLoopOkWritesAllFiveFieldsAndDeclares) {
    CRegLoopCmd cmd;
    // The answer is set up first because EditRegLoop does not return until the dialog is closed.
    auto answer = AnswerModalOf<CRegLoopDlg>([](CRegLoopDlg* dialog) {
        dialog->Root()->setCurrentIndex(1);
        dialog->Key()->setText("Software");
        dialog->SubKeys()->setChecked(true);
        dialog->Tabs()->setCurrentIndex(1);  // the check box is disabled, not cleared
        dialog->Variable()->setEditText("entry");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditRegLoop(cmd, Context()), 1);
    EXPECT_EQ(cmd.mMode, 1);
    EXPECT_EQ(cmd.mRoot, 1);
    EXPECT_EQ(cmd.mKey, "Software");
    EXPECT_EQ(cmd.mSubKeys, 1);
    EXPECT_EQ(cmd.mVariable, "entry");
    EXPECT_NE(variables.Find("entry"), nullptr);
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

std::unique_ptr<PropertyRecord> RegLoopSubject() {
    auto cmd = std::make_unique<CRegLoopCmd>();
    cmd->mKey = kLatin;
    cmd->mVariable = kLatin + "v";
    return cmd;
}

[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"reg_loop", RegLoopSubject, Open<CRegLoopCmd, CRegLoopDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CRegLoopDlg&>(d);
         return WithButtons(x, {x.Tabs(), x.Root(), x.Key(), x.SubKeys(), x.Variable()});
     },
     "", NameRule::Required, VariableOf<CRegLoopDlg>},
});

}  // namespace
}  // namespace tarn::editor::test
