#include "editor/dialogs/reg_access_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "commands/reg_access_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

void MakeSetValue(CRegAccessCmd& cmd) {
    // Set value on HKEY_LOCAL_MACHINE, every field filled.
    cmd.mMode = 1;
    cmd.mAction = CRegAccessCmd::ACTION_SET;
    // The number is a row of the root list.
    cmd.mRoot = 2;
    cmd.mItem = "Software\\[app]";
    cmd.mValueName = "Path";
    cmd.mValue = "[dir]";
    cmd.mType = CRegAccessCmd::TYPE_INTEGER;
    cmd.mValueVar = "value";
    cmd.mTypeVar = "type";
}

TEST_F(PropertyDialogTest, RegAccessOpensOnItsValues) {
    // The variable lists offer declared names only. "value" and "type" are not declared, so they
    // appear as the text of their boxes but not among the items.
    variables.Declare("known");
    CRegAccessCmd cmd;
    MakeSetValue(cmd);
    CRegAccessDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Registry Access Properties");
    EXPECT_EQ(TabTexts(*dialog.Tabs()), (QStringList{"Keys", "Values"}));
    // Mode 1 opens the second tab, the one for values.
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
    EXPECT_TRUE(LabelTexts(dialog).contains("Access a key or value in the Registry"));
    for (const char* text : {"&Root:", "&Key", "&Name:", "&Type", "&Value", "Variable to get T&ype",
                             "Variable to get V&alue"}) {
        EXPECT_TRUE(LabelTexts(dialog).contains(text)) << text;
    }
    EXPECT_EQ(dialog.Action()->currentText(), "Set value");
    EXPECT_EQ(Items(*dialog.Root()), kRegistryRootNames);
    EXPECT_EQ(dialog.Root()->currentIndex(), 2);
    EXPECT_EQ(dialog.Key()->text(), "Software\\[app]");
    EXPECT_EQ(dialog.ValueName()->text(), "Path");
    EXPECT_EQ(Items(*dialog.Type()), (QStringList{"Text", "Integer"}));
    EXPECT_EQ(dialog.Type()->currentIndex(), 1);
    EXPECT_EQ(dialog.Value()->text(), "[dir]");
    EXPECT_EQ(dialog.ValueVariable()->currentText(), "value");
    EXPECT_EQ(dialog.TypeVariable()->currentText(), "type");
    EXPECT_EQ(Items(*dialog.TypeVariable()), QStringList{"known"});
    EXPECT_EQ(Items(*dialog.ValueVariable()), QStringList{"known"});
}

// `mode` and `action` are the command's stored numbers: action 0 creates, 1 deletes, 2 sets and 3
// gets. Delete is thus row 1 on the keys tab but row 0 on the values tab. An action that the tab
// does not list, such as 3 with mode 0, selects the first row.
struct ActionCase {
    const char* name;
    int32_t mode;
    int32_t action;
    QStringList entries;
    const char* selected;
    const char* description;
    bool nameEnabled;
    bool valueEnabled;      // the value edit and the type list
    bool variablesEnabled;  // both variable combo boxes
};

const ActionCase kActionCases[] = {
    {"keys_create",
     0,
     0,
     {"Create", "Delete"},
     "Create",
     "Create a new key, if it doesn't already exist",
     false,
     false,
     false},
    {"keys_delete",
     0,
     1,
     {"Create", "Delete"},
     "Delete",
     "Delete the key, if it exists",
     false,
     false,
     false},
    {"keys_without_the_action_select_the_first",
     0,
     3,
     {"Create", "Delete"},
     "Create",
     "Create a new key, if it doesn't already exist",
     false,
     false,
     false},
    {"values_delete",
     1,
     1,
     {"Delete", "Get value", "Set value"},
     "Delete",
     "Delete the value, if it exists",
     true,
     false,
     false},
    {"values_get",
     1,
     3,
     {"Delete", "Get value", "Set value"},
     "Get value",
     "Get the value, and its type",
     true,
     false,
     true},
    {"values_set",
     1,
     2,
     {"Delete", "Get value", "Set value"},
     "Set value",
     "Set the value, and its type",
     true,
     true,
     false},
    {"values_without_the_action_select_the_first",
     1,
     0,
     {"Delete", "Get value", "Set value"},
     "Delete",
     "Delete the value, if it exists",
     true,
     false,
     false},
};

class RegAccessEnablingTest : public PropertyDialogTest,
                              public ::testing::WithParamInterface<ActionCase> {
  protected:
    // Shared by both tests, so that opening on a state and clicking to it are held to the same
    // result. The root and the key are needed by each action and stay enabled throughout.
    static void ExpectShown(const CRegAccessDlg& dialog, const ActionCase& expected) {
        EXPECT_EQ(Items(*dialog.Action()), expected.entries);
        EXPECT_EQ(dialog.Action()->currentText(), expected.selected);
        EXPECT_EQ(dialog.Description()->text(), expected.description);
        EXPECT_EQ(dialog.ValueName()->isEnabled(), expected.nameEnabled);
        EXPECT_EQ(dialog.Value()->isEnabled(), expected.valueEnabled);
        EXPECT_EQ(dialog.Type()->isEnabled(), expected.valueEnabled);
        EXPECT_EQ(dialog.ValueVariable()->isEnabled(), expected.variablesEnabled);
        EXPECT_EQ(dialog.TypeVariable()->isEnabled(), expected.variablesEnabled);
        EXPECT_TRUE(dialog.Root()->isEnabled());
        EXPECT_TRUE(dialog.Key()->isEnabled());
    }
};

TEST_P(RegAccessEnablingTest, OnOpening) {
    CRegAccessCmd cmd;
    cmd.mMode = GetParam().mode;
    cmd.mAction = GetParam().action;
    CRegAccessDlg dialog(cmd, Context());
    ExpectShown(dialog, GetParam());
}

// The same state reached by choosing the tab and the row.
TEST_P(RegAccessEnablingTest, AfterChoosingTheTabAndTheAction) {
    CRegAccessCmd cmd;
    // Starts on the other tab, 1 - 1 = 0 or 1 - 0 = 1, so that choosing the tab below is a real
    // change.
    cmd.mMode = 1 - GetParam().mode;
    CRegAccessDlg dialog(cmd, Context());
    dialog.Tabs()->setCurrentIndex(GetParam().mode);
    // Turns the expected text into its row on this tab, for example "Set value" into row 2.
    dialog.Action()->setCurrentIndex(
        static_cast<int>(GetParam().entries.indexOf(GetParam().selected)));
    ExpectShown(dialog, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Actions, RegAccessEnablingTest, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A tab change fills the list anew and selects by the command's stored action, not by the last
// choice. Set is not on the keys tab, which falls back to Create; back on the values tab Set
// returns and the choice of Get is gone.
TEST_F(PropertyDialogTest, RegAccessTabChangeSelectsTheCommandsActionAgain) {
    CRegAccessCmd cmd;
    MakeSetValue(cmd);
    CRegAccessDlg dialog(cmd, Context());
    dialog.Action()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Action()->currentText(), "Get value");
    dialog.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(dialog.Action()->currentText(), "Create");
    dialog.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Action()->currentText(), "Set value");
}

TEST_F(PropertyDialogTest, RegAccessRefusesAnEmptyKey) {
    CRegAccessCmd cmd;
    MakeSetValue(cmd);
    // The only field made invalid, so the refusal can come from nothing but the key.
    cmd.mItem.clear();
    CRegAccessDlg dialog(cmd, Context());
    ShowActive(dialog);
    dialog.OkButton()->setFocus();
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    ASSERT_EQ(ShownTexts(), QStringList{"Please enter a key"});
    // This refusal shows its message without an icon.
    EXPECT_EQ(MessageBoxes::Shown().first().icon, MessageIcon::None);
    EXPECT_TRUE(dialog.Key()->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
}

// Each field gets a value different from the one it had, except the mode, so a field that OK
// skipped would show its old value.
TEST_F(PropertyDialogTest, RegAccessOkWritesAllNineFieldsAlsoFromDisabledControls) {
    CRegAccessCmd cmd;
    MakeSetValue(cmd);
    auto answer = AnswerModalOf<CRegAccessDlg>([](CRegAccessDlg* dialog) {
        dialog->Root()->setCurrentIndex(1);
        dialog->Key()->setText("Software\\Tarn");
        dialog->ValueName()->setText("[literal]");
        dialog->Value()->setText("42");
        dialog->Type()->setCurrentIndex(0);
        dialog->TypeVariable()->setEditText("kind");
        dialog->ValueVariable()->setEditText("data");
        // Chosen last, so that the other controls are already disabled when OK reads them. Row 0
        // here is Delete, stored as ACTION_DELETE and not as 0.
        dialog->Action()->setCurrentIndex(0);  // Delete: all but the name disabled
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditRegAccess(cmd, Context()), 1);
    EXPECT_EQ(cmd.mMode, 1);
    EXPECT_EQ(cmd.mAction, CRegAccessCmd::ACTION_DELETE);
    EXPECT_EQ(cmd.mRoot, 1);
    EXPECT_EQ(cmd.mItem, "Software\\Tarn");
    EXPECT_EQ(cmd.mValueName, "[literal]");
    EXPECT_EQ(cmd.mValue, "42");
    EXPECT_EQ(cmd.mType, CRegAccessCmd::TYPE_TEXT);
    EXPECT_EQ(cmd.mTypeVar, "kind");
    EXPECT_EQ(cmd.mValueVar, "data");
    EXPECT_NE(variables.Find("kind"), nullptr);
    EXPECT_NE(variables.Find("data"), nullptr);
}

// Row 1 of the keys tab is Delete as well, so the stored action is the same number as for a value
// and only mode 0 makes it act on the key. The value name survives in the command, but the label
// leaves it out.
TEST_F(PropertyDialogTest, RegAccessStoresTheKeysTabAndItsActionWithTheDisabledName) {
    CRegAccessCmd cmd;
    MakeSetValue(cmd);
    auto answer = AnswerModalOf<CRegAccessDlg>([](CRegAccessDlg* dialog) {
        dialog->Tabs()->setCurrentIndex(0);
        dialog->Action()->setCurrentIndex(1);
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditRegAccess(cmd, Context()), 1);
    EXPECT_EQ(cmd.mMode, 0);
    EXPECT_EQ(cmd.mAction, CRegAccessCmd::ACTION_DELETE);
    EXPECT_EQ(cmd.mValueName, "Path");
    EXPECT_EQ(cmd.GetLabel(), "Delete registry key HKEY_LOCAL_MACHINE\\Software\\[app]");
}

TEST_F(PropertyDialogTest, RegAccessChecksNoNamesAndDeclaresOnlyValidOnes) {
    CRegAccessCmd cmd;
    MakeSetValue(cmd);
    // Get is the action that enables both variable boxes, so the names go unchecked even while
    // they are in use.
    cmd.mAction = CRegAccessCmd::ACTION_GET;
    auto answer = AnswerModalOf<CRegAccessDlg>([](CRegAccessDlg* dialog) {
        dialog->ValueVariable()->setEditText("a:b");
        dialog->TypeVariable()->setEditText("");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditRegAccess(cmd, Context()), 1);
    EXPECT_TRUE(ShownTexts().isEmpty());
    // The text is stored as typed although it is no valid name. Neither it nor the empty one is
    // declared, so the variables stay empty.
    EXPECT_EQ(cmd.mValueVar, "a:b");
    EXPECT_EQ(cmd.mTypeVar, "");
    EXPECT_TRUE(variables.Empty());
}

// Any mode but 0 acts on values: a damaged file's mode must not turn
// "delete the value" into "delete the key".
TEST_F(PropertyDialogTest, RegAccessShowsAnOtherModeAsValuesAndKeepsIt) {
    CRegAccessCmd cmd;
    MakeSetValue(cmd);
    cmd.mMode = 5;
    cmd.mAction = CRegAccessCmd::ACTION_DELETE;
    cmd.mRoot = 9;
    auto answer = AnswerModalOf<CRegAccessDlg>([](CRegAccessDlg* dialog) {
        EXPECT_EQ(dialog->Tabs()->currentIndex(), 1);
        EXPECT_EQ(dialog->Description()->text(), "Delete the value, if it exists");
        EXPECT_EQ(dialog->Root()->currentIndex(), -1);
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditRegAccess(cmd, Context()), 1);
    EXPECT_EQ(cmd.mMode, 5);
    EXPECT_EQ(cmd.mAction, CRegAccessCmd::ACTION_DELETE);
    EXPECT_EQ(cmd.mRoot, 9);
}

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

// Get value: the name and both variables enabled.
std::unique_ptr<PropertyRecord> RegAccessSubject() {
    auto cmd = std::make_unique<CRegAccessCmd>();
    cmd->mMode = 1;
    cmd->mAction = CRegAccessCmd::ACTION_GET;
    cmd->mItem = kLatin;
    cmd->mValueName = kLatin + "n";
    cmd->mValue = kLatin + "v";
    cmd->mValueVar = kLatin + "1";
    cmd->mTypeVar = kLatin + "2";
    return cmd;
}

[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"reg_access", RegAccessSubject, Open<CRegAccessCmd, CRegAccessDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<CRegAccessDlg&>(d);
         return WithButtons(x, {x.Tabs(), x.Action(), x.Root(), x.Key(), x.ValueName(), x.Type(),
                                x.Value(), x.TypeVariable(), x.ValueVariable()});
     },
     // "&Action" and "Variable to get V&alue".
     "a", NameRule::None, nullptr},
});

}  // namespace
}  // namespace tarn::editor::test
