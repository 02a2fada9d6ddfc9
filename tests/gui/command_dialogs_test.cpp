/*
 * Checks what the property dialogs show, accept and write back. In most tests an answer is armed
 * first, then the command's Edit function opens the dialog modally and returns 1 for OK or 0 for
 * cancel, after which the command and the variable store are compared. Tests of focus and keys
 * instead show a dialog directly. If and While run through one parameterized fixture, the refusal
 * of bad variable names runs over each pairing of dialog and name, and a last table confirms that
 * texts survive an OK without edits.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "commands/exit_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "commands/while_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/assign_dlg.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/comment_dlg.h"
#include "editor/dialogs/condition_dlg.h"
#include "editor/dialogs/condition_test_dlg.h"
#include "editor/dialogs/exit_dlg.h"
#include "editor/dialogs/list_loop_dlg.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

const char* const kEmptyName = "Variable name cannot be empty";
// Matched exactly, so the two spaces after "name" belong to it.
const char* const kBadName = "Variable name  must not include any ':' or ']' characters";

// The second expression may be left out for operators that test a single one, such as Is Blank.
CCondition MakeCondition(int32_t interp, int32_t op, const std::string& exp1,
                         const std::string& exp2 = {}) {
    CCondition condition;
    condition.mInterp = interp;
    condition.mOperator = op;
    condition.mExp1 = exp1;
    condition.mExp2 = exp2;
    return condition;
}

// ---- If and While: one dialog class, two wordings.

struct ConditionTestCase {
    const char* name;
    std::unique_ptr<CConditionTestCmd> (*make)();
    // Takes the shared base class, so that If and While fit one signature.
    int32_t (*edit)(CConditionTestCmd&, const DialogContext&);
    const char* title;
    const char* caption;
};

// Adapts an editor of one command class to the base signature. The cast is unchecked and holds
// because each row names the same class here and in `make`.
template <typename Command, int32_t (*Edit)(Command&, const DialogContext&)>
int32_t EditAs(CConditionTestCmd& cmd, const DialogContext& context) {
    return Edit(static_cast<Command&>(cmd), context);
}

const ConditionTestCase kConditionTestCases[] = {
    {"if", []() -> std::unique_ptr<CConditionTestCmd> { return std::make_unique<CIfCmd>(); },
     EditAs<CIfCmd, EditIf>, "If Properties", "Perform actions if:"},
    {"while", []() -> std::unique_ptr<CConditionTestCmd> { return std::make_unique<CWhileCmd>(); },
     EditAs<CWhileCmd, EditWhile>, "While Properties", "Perform actions while:"},
};

class ConditionTestDialogTest : public PropertyDialogTest,
                                public ::testing::WithParamInterface<ConditionTestCase> {
  protected:
    // Fills conditions 1 and 3 and leaves 0 and 2 unset, so an index that is off by one shows in
    // the labels. The Not flags differ from that pattern: flag 0 is set on an unset condition, and
    // flag 1 is clear on a filled one. A join of 1 means any, 0 means all.
    void SetUp() override {
        PropertyDialogTest::SetUp();
        cmd = GetParam().make();
        cmd->mConditions[1] = MakeCondition(INTERP_INTEGER, 2, "[n]", "10");
        cmd->mConditions[3] = MakeCondition(INTERP_STRING, 0, " padded");
        cmd->mNot = {1, 0, 0, 1};
        cmd->mAndOr = 1;
    }
    // The dialog the command's Edit opens, answered by `answer`.
    int32_t Edit(std::function<void(CConditionTestDlg*)> answer) {
        // Armed before the modal call, which returns only once the answer has closed the dialog.
        auto timer = AnswerModalOf<CConditionTestDlg>(std::move(answer));
        return GetParam().edit(*cmd, Context());
    }
    // Looks at direct children only, which leaves out labels nested in the group boxes. Gives null
    // if no label starts with "Perform", so callers check first.
    static QLabel* Caption(const CConditionTestDlg& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->text().startsWith("Perform")) return label;
        }
        return nullptr;
    }

    std::unique_ptr<CConditionTestCmd> cmd;
};

TEST_P(ConditionTestDialogTest, OpensOnTheCommandsValues) {
    // Only compared with null after Edit returns, to prove that the answer ran. What the dialog
    // showed is copied out while it is open.
    CConditionTestDlg* shown = nullptr;
    std::vector<QString> labels, titles, changes;
    std::vector<bool> nots;
    // Both start as the opposite of what is expected, so an answer that never ran can't pass.
    bool all = true, any = false;
    QString caption;
    EXPECT_EQ(Edit([&](CConditionTestDlg* dialog) {
                  shown = dialog;
                  EXPECT_EQ(dialog->windowTitle(), GetParam().title);
                  ASSERT_NE(Caption(*dialog), nullptr);
                  caption = Caption(*dialog)->text();
                  all = dialog->AllButton()->isChecked();
                  any = dialog->AnyButton()->isChecked();
                  for (size_t i = 0; i < CConditionTestDlg::kCount; ++i) {
                      labels.push_back(dialog->ConditionLabel(i)->text());
                      nots.push_back(dialog->NotBox(i)->isChecked());
                      // The box's parent is the group around one condition, which ties each title
                      // to the index of its Not box.
                      titles.push_back(
                          qobject_cast<QGroupBox*>(dialog->NotBox(i)->parentWidget())->title());
                      changes.push_back(dialog->ChangeButton(i)->text());
                  }
                  dialog->reject();
              }),
              0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(caption, GetParam().caption);
    EXPECT_FALSE(all);
    EXPECT_TRUE(any);
    // Unset conditions show a placeholder. Operator 2 reads "Is Less Than" for integers and
    // operator 0 "Is Blank" for strings, and the leading space of " padded" stays.
    EXPECT_EQ(labels, (std::vector<QString>{"<<No condition>>", "[n] (as Integer) Is Less Than 10",
                                            "<<No condition>>", " padded (as String) Is Blank"}));
    EXPECT_EQ(nots, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(titles, (std::vector<QString>{"Condition &1", "Condition &2", "Condition &3",
                                            "Condition &4"}));
    // Each caption underlines a different letter, C, h, a and n, so every button has its own Alt
    // key.
    EXPECT_EQ(changes, (std::vector<QString>{"&Change", "C&hange", "Ch&ange", "Cha&nge"}));
}

TEST_P(ConditionTestDialogTest, OkWritesEveryConditionFlagAndTheJoin) {
    // Armed before the outer dialog opens, because the Change click inside the outer answer opens
    // this one. That click returns only after the inner dialog has closed, so the label can be
    // read on the next line.
    auto answerCondition = AnswerModalOf<CConditionDlg>([](CConditionDlg* condition) {
        EXPECT_EQ(condition->Exp1()->text(), "");
        condition->Exp1()->setText("[done]");
        // The list's position equals the interpretation's value, so the constant serves as the
        // index.
        condition->Interpretation()->setCurrentIndex(INTERP_LOGICAL);
        condition->accept();
    });
    EXPECT_EQ(Edit([](CConditionTestDlg* dialog) {
                  dialog->ChangeButton(2)->click();
                  EXPECT_EQ(dialog->ConditionLabel(2)->text(),
                            "[done] (as Logical) Is \"True\" or \"Yes\"");
                  dialog->AllButton()->setChecked(true);
                  dialog->NotBox(0)->setChecked(false);
                  dialog->NotBox(2)->setChecked(true);
                  dialog->OkButton()->click();
              }),
              1);
    EXPECT_EQ(cmd->mConditions[2].mExp1, "[done]");
    EXPECT_EQ(cmd->mConditions[2].mInterp, INTERP_LOGICAL);
    EXPECT_EQ(cmd->mConditions[1].GetLabel(), "[n] (as Integer) Is Less Than 10");
    // From 1, 0, 0, 1: box 0 was cleared and box 2 set, while 1 and 3 were left as they were.
    EXPECT_EQ(cmd->mNot, (std::array<int32_t, 4>{0, 0, 1, 1}));
    EXPECT_EQ(cmd->mAndOr, 0);
    EXPECT_TRUE(ShownTexts().isEmpty()) << "OK checks nothing";
}

// An accepted change shows in the outer dialog at once but reaches the command only with the outer
// OK, so cancelling must drop it together with the flags and the join.
TEST_P(ConditionTestDialogTest, CancelKeepsTheCommandAlsoAfterAChange) {
    const std::string before = cmd->GetLabel();
    auto answerCondition = AnswerModalOf<CConditionDlg>([](CConditionDlg* condition) {
        condition->Exp1()->setText("changed");
        condition->accept();
    });
    EXPECT_EQ(Edit([](CConditionTestDlg* dialog) {
                  dialog->ChangeButton(1)->click();
                  EXPECT_EQ(dialog->ConditionLabel(1)->text(),
                            "changed (as Integer) Is Less Than 10");
                  dialog->AllButton()->setChecked(true);
                  dialog->NotBox(1)->setChecked(true);
                  dialog->CancelButton()->click();
              }),
              0);
    EXPECT_EQ(cmd->GetLabel(), before);
    EXPECT_EQ(cmd->mConditions[1].mExp1, "[n]");
    EXPECT_EQ(cmd->mNot, (std::array<int32_t, 4>{1, 0, 0, 1}));
}

// The inner cancel must hold even though the outer dialog is accepted and writes all its
// conditions back.
TEST_P(ConditionTestDialogTest, ACancelledChangeKeepsTheConditionAndItsLabel) {
    auto answerCondition = AnswerModalOf<CConditionDlg>([](CConditionDlg* condition) {
        condition->Exp1()->setText("changed");
        condition->reject();
    });
    EXPECT_EQ(Edit([](CConditionTestDlg* dialog) {
                  dialog->ChangeButton(1)->click();
                  EXPECT_EQ(dialog->ConditionLabel(1)->text(), "[n] (as Integer) Is Less Than 10");
                  dialog->accept();
              }),
              1);
    EXPECT_EQ(cmd->mConditions[1].mExp1, "[n]");
}

// A join of 2 matches neither button, so neither is checked, and OK must not turn it into all or
// any. A Not flag of 5 only counts as set, and comes back as 1.
TEST_P(ConditionTestDialogTest, AJoinNoButtonShowsIsKept) {
    cmd->mAndOr = 2;
    cmd->mNot[0] = 5;
    EXPECT_EQ(Edit([](CConditionTestDlg* dialog) {
                  EXPECT_FALSE(dialog->AllButton()->isChecked());
                  EXPECT_FALSE(dialog->AnyButton()->isChecked());
                  dialog->accept();
              }),
              1);
    EXPECT_EQ(cmd->mAndOr, 2);
    EXPECT_EQ(cmd->mNot[0], 1) << "a Not flag is stored as 0 or 1";
}

// A QLabel left to detect the format would take this text for markup and show a bold word without
// its tags.
TEST_P(ConditionTestDialogTest, ConditionTextsAreShownAsPlainText) {
    cmd->mConditions[0] = MakeCondition(INTERP_STRING, 0, "<b>bold</b>");
    EXPECT_EQ(Edit([](CConditionTestDlg* dialog) {
                  EXPECT_EQ(dialog->ConditionLabel(0)->textFormat(), Qt::PlainText);
                  EXPECT_EQ(dialog->ConditionLabel(0)->text(), "<b>bold</b> (as String) Is Blank");
                  dialog->reject();
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Commands, ConditionTestDialogTest,
                         ::testing::ValuesIn(kConditionTestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The dialogs that name a variable: the same check of the name.

struct VariableDialog {
    std::unique_ptr<CPropertyDialog> dialog;
    // Belongs to the dialog beside it, so it is valid only as long as that dialog.
    CVariableCombo* combo;
};

struct VariableRuleCase {
    const char* name;
    VariableDialog (*open)(const DialogContext&);
};

const VariableRuleCase kVariableDialogs[] = {
    {"assign",
     [](const DialogContext& context) {
         auto dialog = std::make_unique<CAssignDlg>(CAssignCmd(), context);
         // Fetched before the move, which empties the local pointer; the base class pointer that
         // receives the dialog is not of the type this getter is called on.
         CVariableCombo* combo = dialog->Variable();
         return VariableDialog{std::move(dialog), combo};
     }},
    {"list_loop",
     [](const DialogContext& context) {
         auto dialog = std::make_unique<CListLoopDlg>(CListLoopCmd(), context);
         CVariableCombo* combo = dialog->Variable();
         return VariableDialog{std::move(dialog), combo};
     }},
};

struct BadName {
    const char* name;
    const char* typed;
    const char* message;
};

// An empty name has a message of its own; either forbidden character, in the middle or at the end,
// gives the other.
const BadName kBadNames[] = {
    {"empty", "", kEmptyName},
    {"colon", "my:var", kBadName},
    {"bracket", "a]", kBadName},
};

// Each parameter pairs a dialog with a bad name, so two dialogs and three names make six tests.
class VariableRuleTest
    : public PropertyDialogTest,
      public ::testing::WithParamInterface<std::tuple<VariableRuleCase, BadName>> {};

TEST_P(VariableRuleTest, OkRefusesTheNameFocusesTheComboAndStaysOpen) {
    const auto& [dialogCase, bad] = GetParam();
    VariableDialog opened = dialogCase.open(Context());
    // A widget reports focus only in an active window, so the dialog has to be shown and activated
    // first.
    ShowActive(*opened.dialog);
    // Puts the focus elsewhere, so that finding it in the combo later proves that the refusal
    // moved it.
    opened.dialog->OkButton()->setFocus();
    opened.combo->setEditText(bad.typed);
    MessageBoxes::QueueAnswer(QMessageBox::Ok);
    opened.dialog->OkButton()->click();
    EXPECT_EQ(ShownTexts(), QStringList{bad.message});
    EXPECT_TRUE(opened.combo->hasFocus());
    EXPECT_TRUE(opened.dialog->isVisible());
    EXPECT_NE(opened.dialog->result(), QDialog::Accepted);
    // A refused name must not be declared either.
    EXPECT_TRUE(variables.Empty());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, VariableRuleTest,
                         ::testing::Combine(::testing::ValuesIn(kVariableDialogs),
                                            ::testing::ValuesIn(kBadNames)),
                         [](const auto& info) {
                             // Joins both names, such as "assign_colon", because test names must
                             // be unique within the suite.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// ---- Assign

TEST_F(PropertyDialogTest, AssignOpensOnItsValues) {
    variables.Declare("other");
    CAssignCmd cmd;
    cmd.mVariable = "total";
    cmd.mValue = "[a]+1";
    CAssignDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "Assign Properties");
    EXPECT_EQ(dialog.Value()->text(), "[a]+1");
    // The command's name is shown although only "other" is declared; opening the dialog doesn't
    // depend on the name being known.
    EXPECT_EQ(dialog.Variable()->currentText(), "total");
    EXPECT_EQ(dialog.Variable()->itemText(0), "other");
}

TEST_F(PropertyDialogTest, AssignOkWritesBothFieldsAndDeclaresAfterARefusal) {
    CAssignCmd cmd;
    cmd.mVariable = "old";
    auto answer = AnswerModalOf<CAssignDlg>([](CAssignDlg* dialog) {
        // An empty value is accepted, since only the variable's name is checked.
        dialog->Value()->setText("");
        dialog->Variable()->setEditText("bad:name");
        MessageBoxes::QueueAnswer(QMessageBox::Ok);
        // Refused, so the dialog stays open and the lines below can try again within the same
        // answer.
        dialog->OkButton()->click();
        dialog->Variable()->setEditText("total");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditAssign(cmd, Context()), 1);
    EXPECT_EQ(ShownTexts(), QStringList{kBadName});
    EXPECT_EQ(cmd.mVariable, "total");
    EXPECT_EQ(cmd.mValue, "");
    EXPECT_NE(variables.Find("total"), nullptr);
    // The refused attempt left nothing behind; only the accepted name was declared.
    EXPECT_EQ(variables.Find("bad:name"), nullptr);
}

TEST_F(PropertyDialogTest, AssignCancelChangesAndDeclaresNothing) {
    CAssignCmd cmd;
    cmd.mVariable = "old";
    cmd.mValue = "v";
    auto answer = AnswerModalOf<CAssignDlg>([](CAssignDlg* dialog) {
        dialog->Value()->setText("w");
        dialog->Variable()->setEditText("new");
        dialog->CancelButton()->click();
    });
    EXPECT_EQ(EditAssign(cmd, Context()), 0);
    EXPECT_EQ(cmd.mVariable, "old");
    EXPECT_EQ(cmd.mValue, "v");
    // Declaring belongs to OK: neither the typed "new" nor the command's own "old" reaches the
    // store.
    EXPECT_TRUE(variables.Empty());
}

TEST_F(PropertyDialogTest, EnterInTheVariableComboPressesOk) {
    CAssignDlg dialog(CAssignCmd(), Context());
    ShowActive(dialog);
    dialog.Variable()->setFocus();
    QTest::keyClicks(dialog.Variable(), "total");
    // Return in the combo must get through to the dialog's default button instead of being used up
    // by the edit.
    QTest::keyClick(dialog.Variable(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// ---- List Loop

TEST_F(PropertyDialogTest, ListLoopOpensOnItsValues) {
    CListLoopCmd cmd;
    // The command keeps CR LF line ends while the edit works with LF alone, so "one\r\ntwo\r\n" is
    // shown as "one\ntwo\n", its last line end included.
    cmd.mList = "one\r\ntwo\r\n";
    cmd.mVariable = "item";
    CListLoopDlg dialog(cmd, Context());
    EXPECT_EQ(dialog.windowTitle(), "List  Loop Properties");
    EXPECT_EQ(dialog.List()->toPlainText(), "one\ntwo\n");
    EXPECT_EQ(dialog.Variable()->currentText(), "item");
}

TEST_F(PropertyDialogTest, ListLoopOkWritesTheListWithCrLfAndDeclares) {
    CListLoopCmd cmd;
    auto answer = AnswerModalOf<CListLoopDlg>([](CListLoopDlg* dialog) {
        // The empty middle line must survive, and no line end may be added after the last line:
        // the two line ends become two CR LF pairs and nothing else changes.
        dialog->List()->setPlainText("a\n\nb c");
        dialog->Variable()->setEditText("item");
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditListLoop(cmd, Context()), 1);
    EXPECT_EQ(cmd.mList, "a\r\n\r\nb c");
    EXPECT_EQ(cmd.mVariable, "item");
    EXPECT_NE(variables.Find("item"), nullptr);
}

TEST_F(PropertyDialogTest, ListLoopCancelChangesAndDeclaresNothing) {
    CListLoopCmd cmd;
    cmd.mList = "x";
    cmd.mVariable = "v";
    auto answer = AnswerModalOf<CListLoopDlg>([](CListLoopDlg* dialog) {
        dialog->List()->setPlainText("y");
        dialog->Variable()->setEditText("w");
        dialog->reject();
    });
    EXPECT_EQ(EditListLoop(cmd, Context()), 0);
    EXPECT_EQ(cmd.mList, "x");
    EXPECT_EQ(cmd.mVariable, "v");
    // Not even the command's existing variable "v" is declared by a cancel.
    EXPECT_TRUE(variables.Empty());
}

// The opposite of the variable combo: in the list Return belongs to the text and must not press
// OK.
TEST_F(PropertyDialogTest, EnterInTheListStartsANewLine) {
    CListLoopCmd cmd;
    cmd.mVariable = "item";
    CListLoopDlg dialog(cmd, Context());
    ShowActive(dialog);
    dialog.List()->setFocus();
    QTest::keyClicks(dialog.List(), "a");
    QTest::keyClick(dialog.List(), Qt::Key_Return);
    QTest::keyClicks(dialog.List(), "b");
    EXPECT_TRUE(dialog.isVisible());
    // Bytes() gives the text in the form the command stores, so the one typed line end is CR LF
    // here.
    EXPECT_EQ(dialog.List()->Bytes(), "a\r\nb");
}

// ---- Comment and Exit

TEST_F(PropertyDialogTest, CommentOkStoresTheTextAsTypedEvenEmpty) {
    CCommentCmd cmd;
    // Leading spaces and brackets must reach the edit untouched, since a comment is text and not
    // an expression.
    cmd.mComment = "  [not expanded]";
    auto answer = AnswerModalOf<CCommentDlg>([](CCommentDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Comment Properties");
        EXPECT_EQ(dialog->Comment()->text(), "  [not expanded]");
        // Unlike a variable's name, an empty comment is accepted.
        dialog->Comment()->clear();
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditComment(cmd, Context()), 1);
    EXPECT_EQ(cmd.mComment, "");
}

TEST_F(PropertyDialogTest, CommentCancelKeepsTheText) {
    CCommentCmd cmd;
    cmd.mComment = "keep";
    auto answer = AnswerModalOf<CCommentDlg>([](CCommentDlg* dialog) {
        dialog->Comment()->setText("lost");
        dialog->CancelButton()->click();
    });
    EXPECT_EQ(EditComment(cmd, Context()), 0);
    EXPECT_EQ(cmd.mComment, "keep");
}

TEST_F(PropertyDialogTest, ExitExplainsItselfAndAnswersOkOrCancel) {
    CExitCmd cmd;
    QString text;
    auto ok = AnswerModalOf<CExitDlg>([&text](CExitDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Exit Properties");
        // Joins the text of every label at any depth, so a label added to the dialog would change
        // the result.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) text += label->text();
        dialog->OkButton()->click();
    });
    EXPECT_EQ(EditExit(cmd, Context()), 1);
    EXPECT_EQ(text,
              "Exit causes the script to end immediately. The Exit command has no properties to "
              "set up.");
    // With no properties to write, the return value is the only difference between OK and cancel.
    auto cancel = AnswerModalOf<CExitDlg>([](CExitDlg* dialog) { dialog->reject(); });
    EXPECT_EQ(EditExit(cmd, Context()), 0);
}

// ---- Texts that are not UTF-8 come back byte for byte from an OK without edits.

const BytesCase kBytesCases[] = {
    {"assign",
     [](CVariableStore& variables) {
         CAssignCmd cmd;
         cmd.mVariable = kLatin;
         // The suffix makes the two texts differ, so fields swapped on the way back would be
         // noticed.
         cmd.mValue = kLatin + "v";
         // Bytes that are not valid UTF-8 are lost when decoded to a QString and encoded again, so
         // an edit left untouched has to give back what it was loaded with.
         OkWithoutEdits(cmd, EditAssign, variables);
         return StoredAndOriginal{{cmd.mVariable, kLatin}, {cmd.mValue, kLatin + "v"}};
     }},
    {"list_loop",
     [](CVariableStore& variables) {
         CListLoopCmd cmd;
         cmd.mVariable = kLatin;
         cmd.mList = kLatinLines;
         OkWithoutEdits(cmd, EditListLoop, variables);
         return StoredAndOriginal{{cmd.mVariable, kLatin}, {cmd.mList, kLatinLines}};
     }},
    {"comment",
     [](CVariableStore& variables) {
         CCommentCmd cmd;
         cmd.mComment = kLatin;
         OkWithoutEdits(cmd, EditComment, variables);
         return StoredAndOriginal{{cmd.mComment, kLatin}};
     }},
    {"set_condition",
     [](CVariableStore& variables) {
         CCondition condition = MakeCondition(INTERP_STRING, 1, kLatin, kLatin + "2");
         // A condition is edited through a static function that returns a truth value, not through
         // a command's Edit function, so this row arms its own answer.
         auto answer =
             AnswerModalOf<CConditionDlg>([](CConditionDlg* dialog) { dialog->accept(); });
         EXPECT_TRUE(CConditionDlg::Edit(condition, DialogContext{nullptr, variables}));
         return StoredAndOriginal{{condition.mExp1, kLatin}, {condition.mExp2, kLatin + "2"}};
     }},
};

class UnchangedBytesTest : public PropertyDialogTest,
                           public ::testing::WithParamInterface<BytesCase> {};

TEST_P(UnchangedBytesTest, SurviveAnOkWithoutEdits) {
    // Each row returns pairs of stored and original text, which lets commands with one or two
    // texts share this check.
    for (const auto& [stored, original] : GetParam().run(variables)) EXPECT_EQ(stored, original);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UnchangedBytesTest, ::testing::ValuesIn(kBytesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
