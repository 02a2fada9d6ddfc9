/*
 * Edits a list loop's two fields, the block of values and the loop variable. The constructor
 * copies the command's fields into the controls, OK runs Validate, and EditListLoop calls
 * StoreInto only after acceptance, so a cancelled dialog leaves the command as it was.
 */
#include "editor/dialogs/list_loop_dlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "commands/field_rules.h"
#include "commands/list_loop_cmd.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

CListLoopDlg::CListLoopDlg(const CListLoopCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("List  Loop Properties"), context) {
    auto* listGroup = new QGroupBox(tr("List of &values, one per line"), this);
    mList = new VariableTextEdit(Variables(), listGroup);
    mList->SetBytes(cmd.mList);
    // Without wrapping, a long value stays on one row and cannot be mistaken for two entries.
    mList->setLineWrapMode(QPlainTextEdit::NoWrap);
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QVBoxLayout(listGroup))->addWidget(mList);

    auto* variableGroup = new QGroupBox(tr("&Loop variable"), this);
    mVariable = new VariableCombo(Variables(), cmd.mVariable, variableGroup);
    (new QVBoxLayout(variableGroup))->addWidget(mVariable);

    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Perform the loop once for each value in the list."), this));
    layout->addWidget(listGroup, 1);
    layout->addWidget(variableGroup);
    Finish(layout);
}

// The list itself is not checked, so an empty one is accepted.
bool CListLoopDlg::Validate() { return mVariable->Check(kLoopVariableRule.Required()); }

void CListLoopDlg::StoreInto(CListLoopCmd& cmd) const {
    cmd.mList = mList->Bytes();
    cmd.mVariable = mVariable->Name();
}

int32_t EditListLoop(CListLoopCmd& cmd, const DialogContext& context) {
    CListLoopDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    // Must follow StoreInto, because the name is read from the command, which holds the old one
    // until then.
    context.variables.Declare(cmd.mVariable);
    return 1;
}

}  // namespace tarn::editor
