// The If and While dialogs: one dialog class, two wordings.
#include "editor/dialogs/condition_test_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "commands/if_cmd.h"
#include "commands/while_cmd.h"
#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/dialogs/condition_dlg.h"
#include "editor/dialogs/variable_edit.h"

namespace tarn::editor::test {
namespace {

// One row per command. The same tests run for both, so a row holds just what differs: how to make
// the command, how to edit it, and the two wordings.
struct ConditionTestCase {
    const char* name;
    std::unique_ptr<ConditionTestCmd> (*make)();
    int32_t (*edit)(ConditionTestCmd&, const DialogContext&);
    const char* title;
    const char* caption;
};

// Edit is a template argument, so each instance is a plain function that fits the `edit` pointer
// of the table. The cast is unchecked: the command must come from the `make` of the same row.
template <typename Command, int32_t (*Edit)(Command&, const DialogContext&)>
int32_t EditAs(ConditionTestCmd& cmd, const DialogContext& context) {
    return Edit(static_cast<Command&>(cmd), context);
}

const ConditionTestCase kConditionTestCases[] = {
    {"if", []() -> std::unique_ptr<ConditionTestCmd> { return std::make_unique<CIfCmd>(); },
     EditAs<CIfCmd, EditIf>, "If Properties", "Perform actions if:"},
    {"while", []() -> std::unique_ptr<ConditionTestCmd> { return std::make_unique<CWhileCmd>(); },
     EditAs<CWhileCmd, EditWhile>, "While Properties", "Perform actions while:"},
};

class ConditionTestDialogTest : public PropertyDialogTest,
                                public ::testing::WithParamInterface<ConditionTestCase> {
  protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        cmd = GetParam().make();
        // Conditions 1 and 3 are set while 0 and 2 stay empty, so the tests meet both kinds.
        // Indexes count from 0, the dialog's titles from 1. Integer operator 2 is "Is Less Than",
        // which gives the label "[n] (as Integer) Is Less Than 10".
        cmd->mConditions[1] = MakeCondition(INTERP_INTEGER, 2, "[n]", "10");
        cmd->mConditions[3] = MakeCondition(INTERP_STRING, 0, " padded");
        // The Not flag is on for one empty condition (0) and one that is set (3).
        cmd->mNot = {1, 0, 0, 1};
        // 1 joins the conditions with Any, 0 with All.
        cmd->mAndOr = 1;
    }
    // The dialog the command's Edit opens, answered by `answer`.
    int32_t Edit(std::function<void(ConditionTestDlg*)> answer) {
        // Set up before the modal call and kept in a local until that call has returned.
        auto timer = AnswerModalOf<ConditionTestDlg>(std::move(answer));
        return GetParam().edit(*cmd, Context());
    }
    static QLabel* Caption(const ConditionTestDlg& dialog) {
        // Only direct children are searched, so labels inside the group boxes are passed over.
        // Returns null if no label starts with "Perform".
        for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->text().startsWith("Perform")) return label;
        }
        return nullptr;
    }

    std::unique_ptr<ConditionTestCmd> cmd;
};

TEST_P(ConditionTestDialogTest, OpensOnTheCommandsValues) {
    // Only tells whether the answer ran at all; it must not be dereferenced once Edit has
    // returned. What the dialog showed is copied into the locals below and compared afterwards.
    ConditionTestDlg* shown = nullptr;
    std::vector<QString> labels, titles, changes;
    std::vector<bool> nots;
    // Both start as the opposite of what is expected, so they fail the checks if the answer never
    // fills them in.
    bool all = true, any = false;
    QString caption;
    EXPECT_EQ(Edit([&](ConditionTestDlg* dialog) {
                  shown = dialog;
                  EXPECT_EQ(dialog->windowTitle(), GetParam().title);
                  ASSERT_NE(Caption(*dialog), nullptr);
                  caption = Caption(*dialog)->text();
                  all = dialog->AllButton()->isChecked();
                  any = dialog->AnyButton()->isChecked();
                  for (size_t i = 0; i < ConditionTestDlg::kCount; ++i) {
                      labels.push_back(dialog->ConditionLabel(i)->text());
                      nots.push_back(dialog->NotBox(i)->isChecked());
                      // Relies on each Not box being a direct child of its condition's group box.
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
    // An empty condition shows a placeholder, and the leading space of " padded" is kept.
    EXPECT_EQ(labels, (std::vector<QString>{"<<No condition>>", "[n] (as Integer) Is Less Than 10",
                                            "<<No condition>>", " padded (as String) Is Blank"}));
    EXPECT_EQ(nots, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(titles, (std::vector<QString>{"Condition &1", "Condition &2", "Condition &3",
                                            "Condition &4"}));
    EXPECT_EQ(changes, (std::vector<QString>{"&Change", "C&hange", "Ch&ange", "Cha&nge"}));
}

TEST_P(ConditionTestDialogTest, OkWritesEveryConditionFlagAndTheJoin) {
    // Change opens a second modal dialog from inside the answer to the first, so the inner answer
    // must already be waiting before the outer dialog opens.
    auto answerCondition = AnswerModalOf<CConditionDlg>([](CConditionDlg* condition) {
        EXPECT_EQ(condition->Exp1()->text(), "");
        condition->Exp1()->setText("[done]");
        // Changing the interpretation resets the operator to 0, which for Logical is the "True" or
        // "Yes" test expected in the label below.
        condition->Interpretation()->setCurrentIndex(INTERP_LOGICAL);
        condition->accept();
    });
    EXPECT_EQ(Edit([](ConditionTestDlg* dialog) {
                  // click() returns only after the inner dialog has closed, so the new label can
                  // be read on the next line.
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
    // Condition 1 was never opened and must come through OK unchanged.
    EXPECT_EQ(cmd->mConditions[1].GetLabel(), "[n] (as Integer) Is Less Than 10");
    // From {1, 0, 0, 1}, box 0 was cleared and box 2 checked; boxes 1 and 3 keep their values.
    EXPECT_EQ(cmd->mNot, (std::array<int32_t, 4>{0, 0, 1, 1}));
    EXPECT_EQ(cmd->mAndOr, 0);
    EXPECT_TRUE(ShownTexts().isEmpty()) << "OK checks nothing";
}

TEST_P(ConditionTestDialogTest, CancelKeepsTheCommandAlsoAfterAChange) {
    // The label is taken before the edit. Although the inner dialog is accepted, its change
    // reaches only the outer dialog, and cancelling that one must drop it.
    const std::string before = cmd->GetLabel();
    auto answerCondition = AnswerModalOf<CConditionDlg>([](CConditionDlg* condition) {
        condition->Exp1()->setText("changed");
        condition->accept();
    });
    EXPECT_EQ(Edit([](ConditionTestDlg* dialog) {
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

TEST_P(ConditionTestDialogTest, ACancelledChangeKeepsTheConditionAndItsLabel) {
    auto answerCondition = AnswerModalOf<CConditionDlg>([](CConditionDlg* condition) {
        condition->Exp1()->setText("changed");
        // The text is changed before the rejection, and the outer dialog is then accepted, so a
        // change that leaked out of the inner dialog would end up in the command.
        condition->reject();
    });
    EXPECT_EQ(Edit([](ConditionTestDlg* dialog) {
                  dialog->ChangeButton(1)->click();
                  EXPECT_EQ(dialog->ConditionLabel(1)->text(), "[n] (as Integer) Is Less Than 10");
                  dialog->accept();
              }),
              1);
    EXPECT_EQ(cmd->mConditions[1].mExp1, "[n]");
}

TEST_P(ConditionTestDialogTest, AJoinNoButtonShowsIsKept) {
    // 2 is neither All (0) nor Any (1), so no button is checked. OK must then keep the number and
    // not fall back to one of the two.
    cmd->mAndOr = 2;
    // Any value but 0 checks the box, and a checked box is written back as 1, so the 5 is not
    // kept, unlike the unknown join.
    cmd->mNot[0] = 5;
    EXPECT_EQ(Edit([](ConditionTestDlg* dialog) {
                  EXPECT_FALSE(dialog->AllButton()->isChecked());
                  EXPECT_FALSE(dialog->AnyButton()->isChecked());
                  dialog->accept();
              }),
              1);
    EXPECT_EQ(cmd->mAndOr, 2);
    EXPECT_EQ(cmd->mNot[0], 1) << "a Not flag is stored as 0 or 1";
}

TEST_P(ConditionTestDialogTest, ConditionTextsAreShownAsPlainText) {
    // A label that took this as rich text would show a bold word and hide the tags; the user has
    // to see the expression as it is stored.
    cmd->mConditions[0] = MakeCondition(INTERP_STRING, 0, "<b>bold</b>");
    EXPECT_EQ(Edit([](ConditionTestDlg* dialog) {
                  EXPECT_EQ(dialog->ConditionLabel(0)->textFormat(), Qt::PlainText);
                  EXPECT_EQ(dialog->ConditionLabel(0)->text(), "<b>bold</b> (as String) Is Blank");
                  dialog->reject();
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Commands, ConditionTestDialogTest,
                         ::testing::ValuesIn(kConditionTestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Its rows of the dialog suites: each text not UTF-8, OK passing.

template <typename Command>
std::unique_ptr<PropertyRecord> ConditionTestSubject() {
    // The four conditions cover all three interpretations, and their differing suffixes would
    // reveal two that were swapped.
    auto cmd = std::make_unique<Command>();
    cmd->mConditions[0] = LatinCondition(INTERP_STRING, 1, "a");
    cmd->mConditions[1] = LatinCondition(INTERP_INTEGER, 2, "b");
    cmd->mConditions[2] = LatinCondition(INTERP_LOGICAL, 0, "c");
    cmd->mConditions[3] = LatinCondition(INTERP_STRING, 0, "d");
    cmd->mNot = {1, 0, 0, 1};
    cmd->mAndOr = 1;
    return cmd;
}

// Shared by both rows, since If and While use the same dialog class. The join buttons come first,
// then the Not box and Change button of each condition in turn.
std::vector<QWidget*> ConditionTestControls(QDialog& dialog) {
    auto& d = static_cast<ConditionTestDlg&>(dialog);
    std::vector<QWidget*> controls{d.AllButton(), d.AnyButton()};
    for (size_t i = 0; i < ConditionTestDlg::kCount; ++i) {
        controls.push_back(d.NotBox(i));
        controls.push_back(d.ChangeButton(i));
    }
    return WithButtons(d, controls);
}

[[maybe_unused]] const bool kRowsAdded = AddDialogRows({
    {"if", ConditionTestSubject<CIfCmd>,
     [](PropertyRecord* s, const DialogContext& c) -> std::unique_ptr<QDialog> {
         // The constructor takes a title and a caption besides the command, so the row opens the
         // dialog through its own lambda and repeats the If wording here.
         return std::make_unique<ConditionTestDlg>(static_cast<CIfCmd&>(*s), "If Properties",
                                                   "Perform actions if:", c);
     },
     EditRegistered, ConditionTestControls, "", NameRule::None, nullptr},
    {"while", ConditionTestSubject<CWhileCmd>,
     [](PropertyRecord* s, const DialogContext& c) -> std::unique_ptr<QDialog> {
         return std::make_unique<ConditionTestDlg>(static_cast<CWhileCmd&>(*s), "While Properties",
                                                   "Perform actions while:", c);
     },
     EditRegistered, ConditionTestControls, "", NameRule::None, nullptr},
});

}  // namespace
}  // namespace tarn::editor::test
