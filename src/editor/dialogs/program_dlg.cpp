#include "editor/dialogs/program_dlg.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "commands/field_rules.h"
#include "commands/program_cmd.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/option_button.h"
#include "editor/dialogs/variable_combo.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

void ProgramDlg::FinishWith(QVBoxLayout* layout, const ProgramCmd& cmd,
                            const QString& continueText) {
    mContinue = new OptionButton(continueText, this);
    mWait = new OptionButton(tr("&Wait until program completes"), this);
    (cmd.mWait != 0 ? mWait : mContinue)->setChecked(true);
    layout->addWidget(mContinue);
    layout->addWidget(mWait);

    auto* variableGroup = new FieldGroup(tr("Variable to store e&xit code"), this);
    mVariable = new VariableCombo(Variables(), cmd.mVariable, variableGroup);
    (new QVBoxLayout(variableGroup))->addWidget(mVariable);
    layout->addWidget(variableGroup);

    mVariable->setEnabled(!mContinue->isChecked());
    connect(mContinue, &QRadioButton::toggled, mVariable,
            [this](bool continues) { mVariable->setEnabled(!continues); });
    Finish(layout);
}

bool ProgramDlg::Validate() {
    return mVariable->Check(kExitCodeVariableRule.Required()) && ValidateCommand();
}

void ProgramDlg::StoreInto(ProgramCmd& cmd) const {
    cmd.mCommand = CommandBytes();
    cmd.mWait = mWait->isChecked() ? 1 : 0;
    cmd.mVariable = mVariable->Name();
}

int32_t EditProgram(ProgramDlg& dialog, ProgramCmd& cmd, const DialogContext& context) {
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    context.variables.Declare(cmd.mVariable);
    return 1;
}

}  // namespace tarn::editor
