/*
 * Edits a system information command: which item to read and which variable receives it. The list
 * of items comes from CSysInfoCmd::InfoTable, and two labels show the description and result type
 * of the selected row. ShowInfo keeps those labels in step with the list. EditSysInfo stores the
 * choice and declares the variable only when the dialog was accepted.
 */
#include "editor/dialogs/sys_info_dlg.h"

#include <QVBoxLayout>

#include "commands/field_rules.h"
#include "commands/sys_info_cmd.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

CSysInfoDlg::CSysInfoDlg(const CSysInfoCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("System Information Properties"), context) {
    auto* infoGroup = new FieldGroup(tr("Type of &Information"), this);
    mInfos = new TableCombo(infoGroup);
    mInfos->Fill(CSysInfoCmd::InfoTable(), cmd.mInfoType);
    mDescription = new QLabel(infoGroup);
    // The label is still empty here, so its width is taken from the longest description in the
    // table instead of from its text.
    FitRowTexts(*mDescription, {CSysInfoCmd::InfoTable()}, &TableRow::description);
    auto* infoLayout = new QVBoxLayout(infoGroup);
    infoLayout->addWidget(mInfos);
    infoLayout->addWidget(mDescription);

    auto* variableGroup = new FieldGroup(tr("Variable where &result will be stored"), this);
    mVariable = new VariableCombo(Variables(), cmd.mVariable, variableGroup);
    (new QVBoxLayout(variableGroup))->addWidget(mVariable);

    auto* resultGroup = new FieldGroup(tr("Result Type"), this);
    mResultType = new QLabel(resultGroup);
    FitRowTexts(*mResultType, {CSysInfoCmd::InfoTable()}, &TableRow::resultType);
    (new QVBoxLayout(resultGroup))->addWidget(mResultType);

    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("Get information about the system"), this));
    layout->addWidget(infoGroup);
    layout->addWidget(variableGroup);
    layout->addWidget(resultGroup);
    Finish(layout);

    // Fill emits no signal and the connection is made afterwards, so the labels need this first
    // call to get their text.
    ShowInfo();
    connect(mInfos, &QComboBox::currentIndexChanged, this, &CSysInfoDlg::ShowInfo);
}

void CSysInfoDlg::ShowInfo() {
    // The row is read from the combo again rather than taken from the signal's index, so the
    // direct call and the signal work alike.
    const TableRow& row = mInfos->SelectedRow();
    mDescription->setText(tr(row.description));
    mResultType->setText(tr(row.resultType));
}

bool CSysInfoDlg::Validate() { return mVariable->Check(kSysInfoVariableRule.Required()); }

void CSysInfoDlg::StoreInto(CSysInfoCmd& cmd) const {
    // Stores the row's code, not its position in the list. If the command came with a code that is
    // not in the table, Fill selected the first row, and OK stores that row's code.
    cmd.mInfoType = mInfos->SelectedRow().code;
    cmd.mVariable = mVariable->Name();
}

int32_t EditSysInfo(CSysInfoCmd& cmd, const DialogContext& context) {
    CSysInfoDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    context.variables.Declare(cmd.mVariable);
    return 1;
}

}  // namespace tarn::editor
