/*
 * Edits the four conditions of an If or a While on copies, so the command changes only when the
 * dialog is accepted. The constructor fills the controls from the command, Change replaces one
 * copied condition through its own dialog, and StoreInto writes everything back. EditIf and
 * EditWhile share one helper and differ only in their texts.
 */
#include "editor/dialogs/condition_test_dlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commands/if_cmd.h"
#include "commands/while_cmd.h"
#include "editor/dialogs/condition_dlg.h"
#include "editor/dialogs/option_button.h"
#include "editor/text_codec.h"

namespace tarn::editor {

namespace {

struct ConditionGroupText {
    const char* title;
    const char* change;
};

// Each Change button has a mnemonic of its own.
constexpr std::array<ConditionGroupText, ConditionTestDlg::kCount> kGroupTexts{{
    {"Condition &1", "&Change"},
    {"Condition &2", "C&hange"},
    {"Condition &3", "Ch&ange"},
    {"Condition &4", "Cha&nge"},
}};

QString LabelOf(const CCondition& condition) { return ToDisplay(condition.GetLabel()); }

}  // namespace

ConditionTestDlg::ConditionTestDlg(const ConditionTestCmd& cmd, const QString& title,
                                   const QString& caption, const DialogContext& context)
    : PropertyDlg(title, context),
      mConditions(cmd.mConditions),
      mOriginalAndOr(cmd.mAndOr),
      mAll(new OptionButton(tr("A&ll conditions are true"), this)),
      mAny(new OptionButton(tr("An&y condition is true"), this)) {
    // A value other than 0 or 1 checks neither button; StoreInto relies on that.
    mAll->setChecked(cmd.mAndOr == 0);
    mAny->setChecked(cmd.mAndOr == 1);

    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(caption, this));
    layout->addWidget(mAll);
    layout->addWidget(mAny);
    for (size_t i = 0; i < kCount; ++i) {
        auto* group = new QGroupBox(tr(kGroupTexts[i].title), this);
        mLabels[i] = PlainLabel(LabelOf(mConditions[i]), group);
        mLabels[i]->setWordWrap(true);
        mLabels[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        mLabels[i]->setMinimumWidth(280);
        mNots[i] = new QCheckBox(tr("Not"), group);
        // Any nonzero flag shows as checked and is stored as 1, so a 5 comes back as 1 after OK.
        mNots[i]->setChecked(cmd.mNot[i] != 0);
        mChanges[i] = new QPushButton(tr(kGroupTexts[i].change), group);
        connect(mChanges[i], &QPushButton::clicked, this, [this, i] { Change(i); });
        auto* row = new QHBoxLayout(group);
        row->addWidget(mLabels[i], 1);
        row->addWidget(mNots[i]);
        row->addWidget(mChanges[i]);
        layout->addWidget(group);
    }
    Finish(layout);
}

// On Cancel both the copy and its label stay as they were. The nested dialog gets this one as its
// parent and the same variables.
void ConditionTestDlg::Change(size_t i) {
    if (!CConditionDlg::Edit(mConditions[i], DialogContext{this, Variables()})) return;
    mLabels[i]->setText(LabelOf(mConditions[i]));
}

void ConditionTestDlg::StoreInto(ConditionTestCmd& cmd) const {
    cmd.mConditions = mConditions;
    for (size_t i = 0; i < kCount; ++i) cmd.mNot[i] = mNots[i]->isChecked() ? 1 : 0;
    // With a stored value of 2 and no button clicked, 2 is written back; clicking the second
    // button gives 1.
    cmd.mAndOr = mAll->isChecked() ? 0 : mAny->isChecked() ? 1 : mOriginalAndOr;
}

namespace {

// Returns 0 on Cancel without touching the command, and 1 once the dialog's values are stored in
// it.
int32_t EditConditionTest(ConditionTestCmd& cmd, const QString& title, const QString& caption,
                          const DialogContext& context) {
    ConditionTestDlg dialog(cmd, title, caption, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    return 1;
}

}  // namespace

int32_t EditIf(CIfCmd& cmd, const DialogContext& context) {
    return EditConditionTest(cmd, ConditionTestDlg::tr("If Properties"),
                             ConditionTestDlg::tr("Perform actions if:"), context);
}

int32_t EditWhile(CWhileCmd& cmd, const DialogContext& context) {
    return EditConditionTest(cmd, ConditionTestDlg::tr("While Properties"),
                             ConditionTestDlg::tr("Perform actions while:"), context);
}

}  // namespace tarn::editor
