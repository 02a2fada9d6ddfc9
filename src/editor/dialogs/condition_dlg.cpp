/*
 * Edits one condition through two combo boxes and two expression edits. The dialog works on a
 * copy: interpretation and operator go into mCondition as the user picks them, while the
 * expressions stay in their edits until Result joins both. The interpretation decides which
 * operators are listed, and the operator decides whether the second expression is enabled. Edit
 * runs the dialog and replaces the caller's condition on OK.
 */
#include "editor/dialogs/condition_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>

#include "editor/dialogs/variable_edit.h"

namespace tarn::editor {

CConditionDlg::CConditionDlg(const CCondition& condition, const DialogContext& context)
    : PropertyDlg(tr("Set Condition"), context),
      mCondition(condition),
      mExp1(new CVariableEdit(Variables(), this)),
      mInterpretation(new QComboBox(this)),
      mOperator(new QComboBox(this)),
      mExp2(new CVariableEdit(Variables(), this)) {
    mExp1->SetBytes(condition.mExp1);
    mExp2->SetBytes(condition.mExp2);
    for (const InterpretationInfo& info : kInterpretations) {
        mInterpretation->addItem(QString::fromLatin1(info.name));
    }
    // A damaged file's interpretation selects nothing and is kept unless
    // the user chooses one.
    mInterpretation->setCurrentIndex(condition.mInterp);
    ShowOperators();
    // Connected after the first fill, because addItem on an empty box selects row 0.
    // ChooseInterpretation would take that for a choice and overwrite the interpretation and
    // operator the condition came with.
    connect(mInterpretation, &QComboBox::currentIndexChanged, this,
            &CConditionDlg::ChooseInterpretation);
    connect(mOperator, &QComboBox::currentIndexChanged, this, &CConditionDlg::ChooseOperator);

    auto* grid = new QGridLayout;
    grid->addWidget(BuddyLabel(tr("Expression&1:"), mExp1, this), 0, 0);
    grid->addWidget(mExp1, 0, 1);
    grid->addWidget(BuddyLabel(tr("&Interpreted as a:"), mInterpretation, this), 1, 0);
    grid->addWidget(mInterpretation, 1, 1);
    grid->addWidget(BuddyLabel(tr("&Condition:"), mOperator, this), 2, 0);
    grid->addWidget(mOperator, 2, 1);
    grid->addWidget(BuddyLabel(tr("Expression&2:"), mExp2, this), 3, 0);
    grid->addWidget(mExp2, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 240);
    Finish(grid);
}

void CConditionDlg::ShowOperators() {
    // Clearing and refilling moves the index too; unblocked, ChooseOperator would take those moves
    // for choices of the user.
    const QSignalBlocker blocker(mOperator);
    mOperator->clear();
    const int32_t interp = mCondition.mInterp;
    // An interpretation outside the table leaves the list empty. setCurrentIndex then selects
    // nothing, and mCondition.mOperator keeps its value.
    if (interp >= 0 && interp < static_cast<int32_t>(kInterpretations.size())) {
        const InterpretationInfo& info = kInterpretations[static_cast<size_t>(interp)];
        for (int32_t op = 0; op < info.operatorCount; ++op) {
            mOperator->addItem(QString::fromLatin1(info.operators[static_cast<size_t>(op)].name));
        }
    }
    mOperator->setCurrentIndex(mCondition.mOperator);
    mExp2->setEnabled(mCondition.HasSecondOperand());
}

void CConditionDlg::ChooseInterpretation(int index) {
    if (index < 0) return;
    mCondition.mInterp = index;
    // An operator is an index into its interpretation's own list, so the old index means nothing
    // in the new one; the first operator is taken instead.
    mCondition.mOperator = 0;
    ShowOperators();
}

void CConditionDlg::ChooseOperator(int index) {
    if (index < 0) return;
    mCondition.mOperator = index;
    mExp2->setEnabled(mCondition.HasSecondOperand());
}

CCondition CConditionDlg::Result() const {
    CCondition result = mCondition;
    result.mExp1 = mExp1->Bytes();
    result.mExp2 = mExp2->Bytes();
    return result;
}

bool CConditionDlg::Edit(CCondition& condition, const DialogContext& context) {
    CConditionDlg dialog(condition, context);
    if (dialog.exec() != QDialog::Accepted) return false;
    condition = dialog.Result();
    return true;
}

}  // namespace tarn::editor
