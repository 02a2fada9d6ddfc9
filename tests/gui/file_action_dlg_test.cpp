/*
 * Tests the property dialog of CFileActionCmd, in which the tab decides which actions are listed
 * and the chosen action decides which controls are enabled. Some tests drive a dialog built
 * directly; others go through EditFileAction and check what OK wrote to the command. They also
 * cover which action a tab change selects, the refusal of an empty source and the three-state
 * attribute boxes. The dialog is finally added to the table of the shared dialog suites.
 */
#include "editor/dialogs/file_action_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "commands/file_action_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

using Attribute = CFileActionDlg::Attribute;
// The order counts: the opening test collects the box states in it and compares them with a list
// written in the same order.
constexpr Attribute kAttributes[] = {CFileActionDlg::ATTR_READ_ONLY, CFileActionDlg::ATTR_ARCHIVE,
                                     CFileActionDlg::ATTR_HIDDEN, CFileActionDlg::ATTR_SYSTEM};

// Gives every test a command with both paths filled in. The source matters most, since OK refuses
// an empty one; tests of that refusal clear it themselves.
class FileActionDlgTest : public PropertyDialogTest {
  protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        cmd.mSource = "/srv/in.txt";
        cmd.mDest = "/srv/out.txt";
    }
    // Runs the dialog modally with `answer` working it, and returns the result of EditFileAction,
    // which is 1 after OK. `timer` is a local so that it lives until the dialog has closed.
    int32_t Edit(std::function<void(CFileActionDlg*)> answer) {
        auto timer = AnswerModalOf<CFileActionDlg>(std::move(answer));
        return EditFileAction(cmd, Context());
    }

    CFileActionCmd cmd;
};

TEST_F(FileActionDlgTest, OpensOnTheCommandsValuesWithUnchangedAttributesIndeterminate) {
    cmd.mMode = 1;
    cmd.mAction = CFileActionCmd::ACTION_MOVE;
    // The update flag decides before the value: with mUpdateReadOnly at 0 the box is partially
    // checked although mReadOnly is 1. Only with the update flag at 1 does the value choose
    // between checked and unchecked, as for archive and hidden below.
    cmd.mUpdateReadOnly = 0;
    cmd.mReadOnly = 1;
    cmd.mUpdateArchive = 1;
    cmd.mArchive = 1;
    cmd.mUpdateHidden = 1;
    cmd.mHidden = 0;
    cmd.mUpdateSystem = 0;
    cmd.mSystem = 0;
    CFileActionDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "File Action Properties");
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
    EXPECT_EQ(dialog.Actions()->currentText(), "Move");
    EXPECT_EQ(dialog.Description()->text(), "Move source item to destination");
    EXPECT_EQ(dialog.Source()->text(), "/srv/in.txt");
    EXPECT_EQ(dialog.Dest()->text(), "/srv/out.txt");
    std::vector<Qt::CheckState> states;
    for (Attribute a : kAttributes) {
        EXPECT_TRUE(dialog.AttributeBox(a)->isTristate());
        states.push_back(dialog.AttributeBox(a)->checkState());
    }
    EXPECT_EQ(states, (std::vector<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked,
                                                   Qt::PartiallyChecked}));
}

TEST_F(FileActionDlgTest, EachTabListsItsActionsInTableOrder) {
    CFileActionDlg dialog(cmd, Context());
    // Indexed by tab number: files, folders, volumes.
    const QStringList expected[] = {
        {"Copy", "Append", "Move", "Delete", "Touch", "Set Attributes"},
        {"Copy", "Move", "Delete", "Create", "Set Attributes", "Set Current Folder"},
        {"Set Label"},
    };
    // Going from the one row of tab 2 to the six of tab 0 and then to tab 1 shows that each change
    // replaces the list and leaves no row of the former tab behind.
    for (int tab : {2, 0, 1}) {
        dialog.Tabs()->setCurrentIndex(tab);
        EXPECT_EQ(Items(*dialog.Actions()), expected[tab]) << "tab " << tab;
    }
}

// Choosing an action in a tab: its description, and what it uses.
struct ActionCase {
    // Serves as the index of the tab and as the command's mMode, which selects that tab on
    // opening.
    int32_t tab;
    const char* action;
    const char* description;
    bool usesDest;
    bool usesAttributes;
};

// GoogleTest finds this by its name and prints a failing case as "1 Create", not as the bytes of
// the struct.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.tab << " " << c.action; }

// One row for every action of every tab. Copy, Move, Delete and Set Attributes appear under both
// tab 0 and tab 1, with the same description and the same controls in use.
const ActionCase kActionCases[] = {
    {0, "Copy", "Copy source item to destination", true, false},
    {0, "Append", "Append source item to destination", true, false},
    {0, "Move", "Move source item to destination", true, false},
    {0, "Delete", "Delete source item", false, false},
    {0, "Touch", "Set last accessed time of source item", false, false},
    {0, "Set Attributes", "Set attributes of source item", false, true},
    {1, "Copy", "Copy source item to destination", true, false},
    {1, "Move", "Move source item to destination", true, false},
    {1, "Delete", "Delete source item", false, false},
    {1, "Create", "Create a new folder", false, false},
    {1, "Set Attributes", "Set attributes of source item", false, true},
    {1, "Set Current Folder", "Set source folder as the current folder", false, false},
    {2, "Set Label", "Set the volume label", true, false},
};

class FileActionEnablingTest : public FileActionDlgTest,
                               public ::testing::WithParamInterface<ActionCase> {};

TEST_P(FileActionEnablingTest, TheChosenActionShowsItsDescriptionAndEnablesWhatItUses) {
    const ActionCase& c = GetParam();
    cmd.mMode = c.tab;
    // Opened on another action of the tab, so that the choice is a change.
    cmd.mAction = c.tab == 2 ? CFileActionCmd::ACTION_COPY : CFileActionCmd::ACTION_DELETE;
    // Gives the hidden box a definite checked state, so that the last check can tell whether
    // disabling the box also reset it.
    cmd.mUpdateHidden = 1;
    cmd.mHidden = 1;
    CFileActionDlg dialog(cmd, Context());
    const int index = dialog.Actions()->findText(c.action);
    ASSERT_GE(index, 0);
    dialog.Actions()->setCurrentIndex(index);
    EXPECT_EQ(dialog.Description()->text(), c.description);
    EXPECT_EQ(dialog.Dest()->isEnabled(), c.usesDest);
    for (Attribute a : kAttributes) {
        EXPECT_EQ(dialog.AttributeBox(a)->isEnabled(), c.usesAttributes) << a;
    }
    EXPECT_TRUE(dialog.Source()->isEnabled());
    EXPECT_TRUE(dialog.BrowseSource()->isEnabled());
    EXPECT_TRUE(dialog.BrowseDest()->isEnabled());
    // Disabled controls keep their contents.
    EXPECT_EQ(dialog.Dest()->text(), "/srv/out.txt");
    EXPECT_EQ(dialog.AttributeBox(CFileActionDlg::ATTR_HIDDEN)->checkState(), Qt::Checked);
}

INSTANTIATE_TEST_SUITE_P(Actions, FileActionEnablingTest, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. Dropping the spaces and leading with the tab turns the
                             // two "Set Attributes" rows into "0_SetAttributes" and
                             // "1_SetAttributes".
                             std::string name = std::to_string(info.param.tab) + "_";
                             for (const char* p = info.param.action; *p != 0; ++p) {
                                 if (*p != ' ') name += *p;
                             }
                             return name;
                         });

TEST_F(FileActionDlgTest, ATabChangeSelectsTheActionOpenedWithNotTheOneChosen) {
    cmd.mAction = CFileActionCmd::ACTION_MOVE;
    CFileActionDlg dialog(cmd, Context());
    dialog.Actions()->setCurrentIndex(dialog.Actions()->findText("Set Attributes"));
    // Set Attributes exists in this tab too, so finding Move here shows that the choice just made
    // was not what the tab change went by. The enabled controls must follow Move as well.
    dialog.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Actions()->currentText(), "Move");
    EXPECT_TRUE(dialog.Dest()->isEnabled());
    EXPECT_FALSE(dialog.AttributeBox(CFileActionDlg::ATTR_READ_ONLY)->isEnabled());
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Actions()->currentText(), "Set Label") << "Volumes offer no Move";
    EXPECT_EQ(dialog.Description()->text(), "Set the volume label");
    // Falling back to Set Label on the volumes tab did not overwrite the remembered action, so
    // Move returns.
    dialog.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(dialog.Actions()->currentText(), "Move");
}

TEST_F(FileActionDlgTest, ARefusedOkMakesTheChosenActionTheOneTabChangesSelect) {
    cmd.mAction = CFileActionCmd::ACTION_COPY;
    // With no source, OK is refused and the dialog stays usable, but the action chosen by then is
    // already taken over. The next tab change therefore selects Delete and not the Copy it was
    // opened with.
    cmd.mSource.clear();
    CFileActionDlg dialog(cmd, Context());
    dialog.Actions()->setCurrentIndex(dialog.Actions()->findText("Delete"));
    // Queued before the click, so that the message box of the refusal has its answer ready.
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    dialog.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Actions()->currentText(), "Delete");
    EXPECT_FALSE(dialog.Dest()->isEnabled());
}

TEST_F(FileActionDlgTest, AnEmptySourceIsRefusedWithTheFocusOnIt) {
    CFileActionDlg dialog(cmd, Context());
    ShowActive(dialog);
    // Puts the focus elsewhere first, so that finding it on the source afterwards proves the
    // refusal moved it.
    dialog.OkButton()->setFocus();
    dialog.Source()->clear();
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    dialog.OkButton()->click();
    EXPECT_EQ(ShownTexts(), QStringList{"Please enter a name"});
    EXPECT_TRUE(dialog.Source()->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // A single space passes: the text is not trimmed before the check. No further answer is
    // queued, as no message is expected.
    dialog.Source()->setText(" ");
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "only an empty source is refused";
}

TEST_F(FileActionDlgTest, OkWritesEveryFieldAlsoFromDisabledControls) {
    cmd.mMode = 0;
    cmd.mAction = CFileActionCmd::ACTION_SET_ATTRIBUTES;
    EXPECT_EQ(
        Edit([](CFileActionDlg* dialog) {
            dialog->Source()->setText("[dir]/a");
            dialog->AttributeBox(CFileActionDlg::ATTR_READ_ONLY)->setCheckState(Qt::Checked);
            dialog->AttributeBox(CFileActionDlg::ATTR_ARCHIVE)->setCheckState(Qt::Unchecked);
            dialog->AttributeBox(CFileActionDlg::ATTR_HIDDEN)->setCheckState(Qt::PartiallyChecked);
            dialog->AttributeBox(CFileActionDlg::ATTR_SYSTEM)->setCheckState(Qt::Checked);
            // The attributes are set while Set Attributes still enables them. Create then disables
            // both them and the destination, yet OK must store their contents; setText works on a
            // disabled field too.
            dialog->Tabs()->setCurrentIndex(1);
            dialog->Actions()->setCurrentIndex(dialog->Actions()->findText("Create"));
            dialog->Dest()->setText("kept though disabled");
            dialog->OkButton()->click();
        }),
        1);
    EXPECT_EQ(cmd.mMode, 1);
    EXPECT_EQ(cmd.mAction, CFileActionCmd::ACTION_CREATE);
    EXPECT_EQ(cmd.mSource, "[dir]/a");
    EXPECT_EQ(cmd.mDest, "kept though disabled");
    // Each pair is the update flag and the value: checked gives {1, 1}, unchecked {1, 0} and
    // partially checked {0, 0}.
    EXPECT_EQ((std::array{cmd.mUpdateReadOnly, cmd.mReadOnly}), (std::array{1, 1}));
    EXPECT_EQ((std::array{cmd.mUpdateArchive, cmd.mArchive}), (std::array{1, 0}));
    EXPECT_EQ((std::array{cmd.mUpdateHidden, cmd.mHidden}), (std::array{0, 0}));
    EXPECT_EQ((std::array{cmd.mUpdateSystem, cmd.mSystem}), (std::array{1, 1}));
    EXPECT_TRUE(variables.Empty()) << "File Action names no variable";
}

TEST_F(FileActionDlgTest, AnActionNoTabOffersSelectsTheFirstRow) {
    cmd.mMode = 1;
    // Append is offered for files only, so on the folders tab the first row, Copy, is selected. OK
    // then stores Copy although nobody chose it, replacing the command's former action.
    cmd.mAction = CFileActionCmd::ACTION_APPEND;
    EXPECT_EQ(Edit([](CFileActionDlg* dialog) {
                  EXPECT_EQ(dialog->Actions()->currentText(), "Copy");
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd.mAction, CFileActionCmd::ACTION_COPY);
}

using FA = CFileActionDlg;

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

// Set Attributes on files: the destination disabled, the attributes enabled.
std::unique_ptr<PropertyRecord> FileActionSubject() {
    auto cmd = std::make_unique<CFileActionCmd>();
    cmd->mMode = 0;
    cmd->mAction = CFileActionCmd::ACTION_SET_ATTRIBUTES;
    cmd->mSource = kLatin + "s";
    cmd->mDest = kLatin + "d";
    return cmd;
}

// The initializer adds the row before main runs. The cast in the lambda relies on the row's Open
// creating a CFileActionDlg, so the two types must be changed together.
[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"file_action", FileActionSubject, Open<CFileActionCmd, CFileActionDlg>, EditRegistered,
     [](QDialog& d) {
         auto& x = static_cast<FA&>(d);
         return WithButtons(
             x, {x.Tabs(), x.Actions(), x.Source(), x.BrowseSource(), x.Dest(), x.BrowseDest(),
                 x.AttributeBox(FA::ATTR_READ_ONLY), x.AttributeBox(FA::ATTR_ARCHIVE),
                 x.AttributeBox(FA::ATTR_HIDDEN), x.AttributeBox(FA::ATTR_SYSTEM)});
     },
     "", NameRule::None, nullptr},
});

}  // namespace
}  // namespace tarn::editor::test
