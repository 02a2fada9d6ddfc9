// Rules the File Loop, File Action, File Information and System
// Information dialogs share: the variable name check, the tab strip, the
// "..." buttons, the mnemonics, the tab order and untouched texts.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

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

namespace tarn::editor::test {
namespace {

using FA = CFileActionDlg;

// A control of a dialog known only as a CPropertyDialog.
using ControlOf = QWidget* (*)(CPropertyDialog&);

// Makes a getter of a certain dialog into a plain function of type ControlOf, so one table can
// hold controls of different dialogs and widget types. The static_cast is not checked at run time:
// Dialog must be the class that the same row's open function creates.
template <typename Dialog, auto Getter>
QWidget* Control(CPropertyDialog& dialog) {
    return (static_cast<Dialog&>(dialog).*Getter)();
}

// Commands that pass OK as they are.
std::unique_ptr<CFileLoopCmd> FileLoop(int32_t mode) {
    auto cmd = std::make_unique<CFileLoopCmd>();
    cmd->mMode = mode;
    // OK refuses an empty name, so one is filled in. The folder and the file pattern can stay as
    // they are, because OK does not check them.
    cmd->mVariable = "item";
    return cmd;
}
std::unique_ptr<CFileActionCmd> FileAction(int32_t mode,
                                           int32_t action = CFileActionCmd::ACTION_COPY) {
    auto cmd = std::make_unique<CFileActionCmd>();
    cmd->mMode = mode;
    cmd->mAction = action;
    // This command stores no variable, so the source is the text that gets a value here.
    cmd->mSource = "/srv/in";
    return cmd;
}
std::unique_ptr<CFileInfoCmd> FileInfo(int32_t mode, int32_t info = CFileInfoCmd::INFO_EXISTENCE) {
    auto cmd = std::make_unique<CFileInfoCmd>();
    cmd->mMode = mode;
    cmd->mInfoType = info;
    cmd->mFile = "/srv/in";
    // Needed for the same reason as in FileLoop: without a name, OK would show a message and keep
    // the dialog open.
    cmd->mVariable = "result";
    return cmd;
}
std::unique_ptr<CSysInfoCmd> SysInfo() {
    auto cmd = std::make_unique<CSysInfoCmd>();
    cmd->mVariable = "result";
    return cmd;
}

// ---- The name of the variable set: required, checked on OK.

struct NamedDialogCase {
    const char* name;
    // The command given to the dialog is a temporary that ends with the return statement. A test
    // can therefore look at the dialog but not at what was stored; the tests on stored values call
    // the Edit functions with a command they keep.
    std::unique_ptr<CPropertyDialog> (*open)(const DialogContext&);
    ControlOf variable;
};

void PrintTo(const NamedDialogCase& c, std::ostream* os) { *os << c.name; }

// The File Loop is here twice because its name is also required on Volumes, where the search
// fields are disabled. File Action has no row, as it sets no variable.
const NamedDialogCase kNamedDialogs[] = {
    {"file_loop_files",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileLoopDlg>(*FileLoop(0), c);
     },
     Control<CFileLoopDlg, &CFileLoopDlg::Variable>},
    {"file_loop_volumes",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileLoopDlg>(*FileLoop(2), c);
     },
     Control<CFileLoopDlg, &CFileLoopDlg::Variable>},
    {"file_info",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileInfoDlg>(*FileInfo(0), c);
     },
     Control<CFileInfoDlg, &CFileInfoDlg::Variable>},
    {"sys_info",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CSysInfoDlg>(*SysInfo(), c);
     },
     Control<CSysInfoDlg, &CSysInfoDlg::Variable>},
};

struct BadName {
    const char* name;
    const char* typed;
    const char* message;
};

void PrintTo(const BadName& c, std::ostream* os) { *os << c.name; }

// The messages are compared as whole strings, so the two blanks after "name" in the last two have
// to stay.
const BadName kBadNames[] = {
    {"empty", "", "Variable name cannot be empty"},
    {"colon", "my:var", "Variable name  must not include any ':' or ']' characters"},
    {"bracket", "a]", "Variable name  must not include any ':' or ']' characters"},
};

class VariableNameRuleTest
    : public PropertyDialogTest,
      public ::testing::WithParamInterface<std::tuple<NamedDialogCase, BadName>> {};

// Runs each dialog with each bad name. One dialog goes through both halves: OK first refuses the
// name, then accepts a corrected one, which shows that the refusal left the dialog usable.
TEST_P(VariableNameRuleTest, OkRefusesTheNameFocusesTheComboAndStaysOpen) {
    const auto& [dialogCase, bad] = GetParam();
    std::unique_ptr<CPropertyDialog> dialog = dialogCase.open(Context());
    // The table gives a plain QWidget. The cast yields null if the row names some other control,
    // and the check below ends the test before it is used.
    auto* combo = qobject_cast<CVariableCombo*>(dialogCase.variable(*dialog));
    ASSERT_NE(combo, nullptr);
    ShowActive(*dialog);
    // Moves the focus away from the combo first, so that finding it there afterwards proves that
    // the refusal put it back.
    dialog->OkButton()->setFocus();
    combo->setEditText(bad.typed);
    // Queued before the click, because the message is shown and answered while click() is still
    // running.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog->OkButton()->click();
    EXPECT_EQ(ShownTexts(), QStringList{bad.message});
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // A refused name must not reach the variable store either.
    EXPECT_TRUE(variables.Empty());

    // No answer is queued this time, since a valid name brings up no message.
    combo->setEditText("fixed");
    dialog->OkButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, VariableNameRuleTest,
                         ::testing::Combine(::testing::ValuesIn(kNamedDialogs),
                                            ::testing::ValuesIn(kBadNames)),
                         [](const auto& info) {
                             // Joins the names of both rows, for example "sys_info_colon", because
                             // each combination needs a test name of its own.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// ---- The Files/Folders/Volumes strip: the selected tab is the Mode.

struct TabDialogCase {
    const char* name;
    // Takes the mode as an argument, so that one row serves all three tabs and also a mode that
    // has no tab.
    std::unique_ptr<CPropertyDialog> (*open)(const DialogContext&, int32_t mode);
    ControlOf tabs;
    // Opens the command's dialog on `mode`, picks tab `chosen`, presses OK
    // and gives the Mode stored.
    int32_t (*okOnTab)(CVariableStore&, int32_t mode, int32_t chosen);
};

void PrintTo(const TabDialogCase& c, std::ostream* os) { *os << c.name; }

// The edit function is a template argument, which lets the compiler check that the command, its
// dialog and the function belong together.
template <typename Command, typename Dialog, int32_t (*Edit)(Command&, const DialogContext&)>
int32_t OkOnTab(std::unique_ptr<Command> cmd, CVariableStore& variables, int32_t chosen) {
    // Armed before Edit blocks in the modal dialog, and kept in a local so that the timer lives
    // until the dialog has been answered.
    auto answer = AnswerModalOf<Dialog>([chosen](Dialog* dialog) {
        dialog->Tabs()->setCurrentIndex(chosen);
        dialog->OkButton()->click();
    });
    // A result of 1 stands for OK. The command is owned by this function, so its mode is read
    // after the edit and before the command goes away on return.
    EXPECT_EQ(Edit(*cmd, DialogContext{nullptr, variables}), 1);
    return cmd->mMode;
}

const TabDialogCase kTabDialogs[] = {
    {"file_loop",
     [](const DialogContext& c, int32_t mode) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileLoopDlg>(*FileLoop(mode), c);
     },
     Control<CFileLoopDlg, &CFileLoopDlg::Tabs>,
     [](CVariableStore& v, int32_t mode, int32_t chosen) {
         // FileLoop(mode) makes a new command for each call, so no run sees the mode that an
         // earlier one stored.
         return OkOnTab<CFileLoopCmd, CFileLoopDlg, EditFileLoop>(FileLoop(mode), v, chosen);
     }},
    {"file_action",
     [](const DialogContext& c, int32_t mode) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileActionDlg>(*FileAction(mode), c);
     },
     Control<CFileActionDlg, &CFileActionDlg::Tabs>,
     [](CVariableStore& v, int32_t mode, int32_t chosen) {
         return OkOnTab<CFileActionCmd, CFileActionDlg, EditFileAction>(FileAction(mode), v,
                                                                        chosen);
     }},
    {"file_info",
     [](const DialogContext& c, int32_t mode) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileInfoDlg>(*FileInfo(mode), c);
     },
     Control<CFileInfoDlg, &CFileInfoDlg::Tabs>,
     [](CVariableStore& v, int32_t mode, int32_t chosen) {
         return OkOnTab<CFileInfoCmd, CFileInfoDlg, EditFileInfo>(FileInfo(mode), v, chosen);
     }},
};

class ItemKindTabsTest : public PropertyDialogTest,
                         public ::testing::WithParamInterface<std::tuple<TabDialogCase, int32_t>> {
};

// The dialog opened first serves to read the strip and is never shown. Storing is checked through
// okOnTab, which opens further dialogs on commands of its own.
TEST_P(ItemKindTabsTest, OpensOnTheModesTabAndOkStoresTheTabChosen) {
    const auto& [dialogCase, mode] = GetParam();
    std::unique_ptr<CPropertyDialog> dialog = dialogCase.open(Context(), mode);
    auto* tabs = qobject_cast<QTabBar*>(dialogCase.tabs(*dialog));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
              (QStringList{"Files", "Folders", "Volumes"}));
    EXPECT_EQ(tabs->currentIndex(), mode);
    // Takes the next tab and goes from the last to the first: 0 gives 1, 1 gives 2, 2 gives 0. The
    // choice thus always differs from the tab the dialog opened on.
    const int32_t chosen = (mode + 1) % 3;
    EXPECT_EQ(dialogCase.okOnTab(variables, mode, chosen), chosen);
    // Choosing the tab that is already current changes nothing, and OK must then store the mode it
    // started with.
    EXPECT_EQ(dialogCase.okOnTab(variables, mode, mode), mode);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ItemKindTabsTest,
                         ::testing::Combine(::testing::ValuesIn(kTabDialogs),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             // Adds the mode to the dialog's name, as in "file_loop_2", to keep
                             // the nine names apart.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// A Mode with no tab, only from a damaged file, opens on Files.
TEST_F(PropertyDialogTest, AModeWithoutATabOpensOnTheFirstTab) {
    // Loops over the table instead of using parameters, so the row's name is added to the message
    // to tell which dialog failed. The tabs are 0 to 2, which makes 7 a mode without one.
    for (const TabDialogCase& c : kTabDialogs) {
        std::unique_ptr<CPropertyDialog> dialog = c.open(Context(), 7);
        EXPECT_EQ(qobject_cast<QTabBar*>(c.tabs(*dialog))->currentIndex(), 0) << c.name;
    }
}

// ---- "..." buttons: a pick replaces the edit's text, a cancel leaves it.

struct BrowseCase {
    const char* name;
    std::unique_ptr<CPropertyDialog> (*open)(const DialogContext&);
    // The edit and the button have to belong together: the test reads in the one what a click on
    // the other did.
    ControlOf edit;
    ControlOf button;
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

const BrowseCase kBrowseCases[] = {
    {"file_loop_folder",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileLoopDlg>(*FileLoop(0), c);
     },
     Control<CFileLoopDlg, &CFileLoopDlg::Folder>,
     Control<CFileLoopDlg, &CFileLoopDlg::BrowseFolder>},
    {"file_loop_folder_on_volumes",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         // Mode 2 is Volumes, where the folder edit is disabled. Its button still works, and the
         // picked name has to arrive in the disabled edit.
         return std::make_unique<CFileLoopDlg>(*FileLoop(2), c);
     },
     Control<CFileLoopDlg, &CFileLoopDlg::Folder>,
     Control<CFileLoopDlg, &CFileLoopDlg::BrowseFolder>},
    {"file_action_source",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileActionDlg>(*FileAction(1), c);
     },
     Control<FA, &FA::Source>, Control<FA, &FA::BrowseSource>},
    {"file_action_dest",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileActionDlg>(*FileAction(0), c);
     },
     Control<FA, &FA::Dest>, Control<FA, &FA::BrowseDest>},
    {"file_action_dest_of_delete",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileActionDlg>(*FileAction(0, CFileActionCmd::ACTION_DELETE), c);
     },
     Control<FA, &FA::Dest>, Control<FA, &FA::BrowseDest>},
    {"file_info_item",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileInfoDlg>(*FileInfo(2), c);
     },
     Control<CFileInfoDlg, &CFileInfoDlg::Item>, Control<CFileInfoDlg, &CFileInfoDlg::BrowseItem>},
};

class BrowseButtonTest : public PropertyDialogTest,
                         public ::testing::WithParamInterface<BrowseCase> {};

// Cancels first and picks second, so the start text must survive the one click and be gone after
// the other.
TEST_P(BrowseButtonTest, APickReplacesTheTextAndACancelLeavesIt) {
    std::unique_ptr<CPropertyDialog> dialog = GetParam().open(Context());
    auto* edit = qobject_cast<QLineEdit*>(GetParam().edit(*dialog));
    auto* button = qobject_cast<QPushButton*>(GetParam().button(*dialog));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "...");
    EXPECT_TRUE(button->isEnabled());
    // setText also works on a disabled edit, so the rows whose edit takes no typing can use the
    // same steps.
    edit->setText("/old/start");
    // An empty name stands for a cancelled dialog, which is also what Qt's own file name functions
    // return then. It is queued before the click that uses it up.
    FileDialogs::QueueFileName("");
    button->click();
    EXPECT_EQ(edit->text(), "/old/start");
    FileDialogs::QueueFileName("/picked/item");
    button->click();
    EXPECT_EQ(edit->text(), "/picked/item");
}

INSTANTIATE_TEST_SUITE_P(Buttons, BrowseButtonTest, ::testing::ValuesIn(kBrowseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Mnemonics and the tab order.

// The control an Alt+letter or a Tab is expected to reach.
struct Reach {
    const char* key;
    ControlOf control;
};

// ControlOf takes nothing but the dialog, so the attribute is a template argument and each box
// gets a function of its own. As in Control, the dialog must really be of the class cast to.
template <FA::Attribute A>
QWidget* AttributeBox(CPropertyDialog& dialog) {
    return static_cast<FA&>(dialog).AttributeBox(A);
}

// Does for the date/time buttons what AttributeBox does for the attribute boxes, with the button's
// number as the template argument.
template <int32_t D>
QWidget* DateTimeButton(CPropertyDialog& dialog) {
    return static_cast<CFileInfoDlg&>(dialog).DateTimeButton(D);
}

// OkButton belongs to CPropertyDialog itself, so this one needs no cast and ends the tab order of
// each row.
QWidget* OkButton(CPropertyDialog& dialog) { return dialog.OkButton(); }

struct KeyboardCase {
    const char* name;
    std::unique_ptr<CPropertyDialog> (*open)(const DialogContext&);
    // Pressed in this order, each reaching its control.
    std::vector<Reach> mnemonics;
    // Tab from the first control on, up to OK.
    std::vector<ControlOf> tabOrder;
};

void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << c.name; }

// The order within a row matters in both lists. The focus is not reset between the mnemonics, so
// each key starts from the control the one before it reached, and the tab stops are compared one
// after the other.
const KeyboardCase kKeyboardCases[] = {
    {"file_loop",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileLoopDlg>(*FileLoop(0), c);
     },
     {{"Alt+F", Control<CFileLoopDlg, &CFileLoopDlg::Folder>},
      {"Alt+S", Control<CFileLoopDlg, &CFileLoopDlg::SubFolders>},
      {"Alt+I", Control<CFileLoopDlg, &CFileLoopDlg::FileSpec>},
      {"Alt+L", Control<CFileLoopDlg, &CFileLoopDlg::Variable>}},
     {Control<CFileLoopDlg, &CFileLoopDlg::Tabs>, Control<CFileLoopDlg, &CFileLoopDlg::Folder>,
      Control<CFileLoopDlg, &CFileLoopDlg::BrowseFolder>,
      Control<CFileLoopDlg, &CFileLoopDlg::SubFolders>,
      Control<CFileLoopDlg, &CFileLoopDlg::FileSpec>,
      Control<CFileLoopDlg, &CFileLoopDlg::Variable>, OkButton}},
    {"file_loop_volumes",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CFileLoopDlg>(*FileLoop(2), c);
     },
     // Disabled controls are passed over; with none left the focus stays.
     {{"Alt+F", Control<CFileLoopDlg, &CFileLoopDlg::BrowseFolder>},
      {"Alt+L", Control<CFileLoopDlg, &CFileLoopDlg::Variable>},
      {"Alt+I", Control<CFileLoopDlg, &CFileLoopDlg::Variable>}},
     {Control<CFileLoopDlg, &CFileLoopDlg::Tabs>,
      Control<CFileLoopDlg, &CFileLoopDlg::BrowseFolder>,
      Control<CFileLoopDlg, &CFileLoopDlg::Variable>, OkButton}},
    {"file_action",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         // With this action the attribute boxes can take the focus. Alt+T and Alt+R both lead to
         // the read-only box: the first arrives from the destination's button, the second from the
         // system box, so each of them has to move the focus.
         return std::make_unique<CFileActionDlg>(
             *FileAction(0, CFileActionCmd::ACTION_SET_ATTRIBUTES), c);
     },
     {{"Alt+A", Control<FA, &FA::Actions>},
      {"Alt+S", Control<FA, &FA::Source>},
      // The destination edit is disabled: its group offers the "...".
      {"Alt+D", Control<FA, &FA::BrowseDest>},
      {"Alt+T", AttributeBox<FA::ATTR_READ_ONLY>},
      {"Alt+V", AttributeBox<FA::ATTR_ARCHIVE>},
      {"Alt+H", AttributeBox<FA::ATTR_HIDDEN>},
      {"Alt+Y", AttributeBox<FA::ATTR_SYSTEM>},
      {"Alt+R", AttributeBox<FA::ATTR_READ_ONLY>}},
     {Control<FA, &FA::Tabs>, Control<FA, &FA::Actions>, Control<FA, &FA::Source>,
      Control<FA, &FA::BrowseSource>, Control<FA, &FA::BrowseDest>,
      AttributeBox<FA::ATTR_READ_ONLY>, AttributeBox<FA::ATTR_ARCHIVE>,
      AttributeBox<FA::ATTR_HIDDEN>, AttributeBox<FA::ATTR_SYSTEM>, OkButton}},
    {"file_info",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         // Asks for an access time so that the date/time buttons can be reached. The three letters
         // reach each button directly, while Tab stops at the first of them and then goes on to
         // the variable.
         return std::make_unique<CFileInfoDlg>(*FileInfo(0, CFileInfoCmd::INFO_ACCESS_TIME), c);
     },
     // "&Item Name" and "Type of &Information" share their letter: each
     // press moves on to the next.
     {{"Alt+I", Control<CFileInfoDlg, &CFileInfoDlg::Item>},
      {"Alt+I", Control<CFileInfoDlg, &CFileInfoDlg::Infos>},
      {"Alt+D", DateTimeButton<CFileInfoCmd::DATETIME_DATE>},
      {"Alt+T", DateTimeButton<CFileInfoCmd::DATETIME_TIME>},
      {"Alt+A", DateTimeButton<CFileInfoCmd::DATETIME_BOTH>},
      {"Alt+R", Control<CFileInfoDlg, &CFileInfoDlg::Variable>}},
     {Control<CFileInfoDlg, &CFileInfoDlg::Tabs>, Control<CFileInfoDlg, &CFileInfoDlg::Item>,
      Control<CFileInfoDlg, &CFileInfoDlg::BrowseItem>, Control<CFileInfoDlg, &CFileInfoDlg::Infos>,
      // The date/time choice is one stop, entered at its first button.
      DateTimeButton<CFileInfoCmd::DATETIME_DATE>, Control<CFileInfoDlg, &CFileInfoDlg::Variable>,
      OkButton}},
    {"sys_info",
     [](const DialogContext& c) -> std::unique_ptr<CPropertyDialog> {
         return std::make_unique<CSysInfoDlg>(*SysInfo(), c);
     },
     {{"Alt+I", Control<CSysInfoDlg, &CSysInfoDlg::Infos>},
      {"Alt+R", Control<CSysInfoDlg, &CSysInfoDlg::Variable>}},
     {Control<CSysInfoDlg, &CSysInfoDlg::Infos>, Control<CSysInfoDlg, &CSysInfoDlg::Variable>,
      OkButton}},
};

// An editable combo box is focused through its line edit.
QWidget* Focused() {
    QWidget* focused = QApplication::focusWidget();
    // Gives the combo box in place of its line edit, so the result can be compared with the widget
    // the table names. qobject_cast returns null for a null parent, so a focused widget without a
    // parent is returned as it is.
    if (focused != nullptr && qobject_cast<QComboBox*>(focused->parentWidget()) != nullptr) {
        return focused->parentWidget();
    }
    return focused;
}

class KeyboardTest : public PropertyDialogTest,
                     public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardTest, EachMnemonicReachesItsControl) {
    std::unique_ptr<CPropertyDialog> dialog = GetParam().open(Context());
    // The dialog has to be shown and active first, because key shortcuts and focus changes take
    // effect in the active window.
    ShowActive(*dialog);
    for (const Reach& reach : GetParam().mnemonics) {
        // Sent to the dialog as a whole, not to the focused control, and compared right away,
        // before the next key moves the focus on.
        QTest::keySequence(dialog.get(), QKeySequence(QString::fromLatin1(reach.key)));
        EXPECT_EQ(Focused(), reach.control(*dialog)) << reach.key;
    }
}

TEST_P(KeyboardTest, TabFollowsTheLayout) {
    std::unique_ptr<CPropertyDialog> dialog = GetParam().open(Context());
    ShowActive(*dialog);
    const std::vector<ControlOf>& order = GetParam().tabOrder;
    // Puts the focus on the first stop by hand, so the loop begins with the second entry and
    // checks where each Tab leads.
    order.front()(*dialog)->setFocus();
    for (size_t i = 1; i < order.size(); ++i) {
        // Uses the widget that really has the focus, which for an editable combo box is the line
        // edit inside it. Focused() is meant for the comparison alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), order[i](*dialog)) << "stop " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeyboardTest, ::testing::ValuesIn(kKeyboardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Texts that are not UTF-8 come back byte for byte from an OK without
// edits.

const BytesCase kBytesCases[] = {
    {"file_loop",
     [](CVariableStore& variables) {
         // Opens on Volumes, so the folder and the pattern pass through disabled edits and must
         // still come back unchanged.
         auto cmd = FileLoop(2);
         // The two texts get different endings, so that an exchange of the fields would show up as
         // well.
         cmd->mFolder = kLatin + "f";
         cmd->mFileSpec = kLatin + "s";
         cmd->mVariable = kLatin;
         OkWithoutEdits(*cmd, EditFileLoop, variables);
         // Each pair holds the field as it is after OK and the bytes it was given before. The
         // second part is built anew and not read from the command, which OK has written to by
         // then.
         return StoredAndOriginal{{cmd->mFolder, kLatin + "f"},
                                  {cmd->mFileSpec, kLatin + "s"},
                                  {cmd->mVariable, kLatin}};
     }},
    {"file_action",
     [](CVariableStore& variables) {
         // Deleting uses the source alone, yet the destination has to keep its bytes too.
         auto cmd = FileAction(0, CFileActionCmd::ACTION_DELETE);
         cmd->mSource = kLatin + "s";
         cmd->mDest = kLatin + "d";
         OkWithoutEdits(*cmd, EditFileAction, variables);
         return StoredAndOriginal{{cmd->mSource, kLatin + "s"}, {cmd->mDest, kLatin + "d"}};
     }},
    {"file_info",
     [](CVariableStore& variables) {
         // The item and the variable go through different controls, an edit and a combo box, and
         // each has to return the original bytes.
         auto cmd = FileInfo(1);
         cmd->mFile = kLatin + "f";
         cmd->mVariable = kLatin;
         OkWithoutEdits(*cmd, EditFileInfo, variables);
         return StoredAndOriginal{{cmd->mFile, kLatin + "f"}, {cmd->mVariable, kLatin}};
     }},
    {"sys_info",
     [](CVariableStore& variables) {
         auto cmd = SysInfo();
         cmd->mVariable = kLatin;
         OkWithoutEdits(*cmd, EditSysInfo, variables);
         return StoredAndOriginal{{cmd->mVariable, kLatin}};
     }},
};

class UntouchedBytesTest : public PropertyDialogTest,
                           public ::testing::WithParamInterface<BytesCase> {};

TEST_P(UntouchedBytesTest, SurviveAnOkWithoutEdits) {
    // The rows return differing numbers of pairs, so the comparison is made here, once for all
    // dialogs.
    for (const auto& [stored, original] : GetParam().run(variables)) EXPECT_EQ(stored, original);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UntouchedBytesTest, ::testing::ValuesIn(kBytesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
