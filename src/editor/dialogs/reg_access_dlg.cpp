/*
 * Edits a registry command through one set of controls shared by key actions and value actions.
 * The tab sets mMode, FillActions loads that mode's action table, and ShowAction enables the
 * controls the selected row's usage bits call for. Validate takes the chosen action's code and
 * checks the key, and EditRegAccess calls StoreInto after acceptance. Disabled controls keep their
 * contents and are still stored, so switching actions or tabs loses no typed text.
 */
#include "editor/dialogs/reg_access_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <array>
#include <string_view>

#include "commands/field_rules.h"
#include "commands/reg_access_cmd.h"
#include "commands/registry_roots.h"
#include "editor/dialogs/field_group.h"
#include "editor/dialogs/list_choice.h"
#include "editor/dialogs/tab_pane.h"
#include "editor/dialogs/tab_strips.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "runtime/variable_store.h"

namespace tarn::editor {

namespace {

// In the order of CRegAccessCmd::ValueType.
constexpr std::array<std::string_view, 2> kTypeNames{"Text", "Integer"};

constexpr int kValuesTab = 1;

}  // namespace

// The mode, root and type are kept as numbers because the tabs and lists may have no entry for a
// stored one. With a mode of 7 the values tab is shown while mMode stays 7, and saving writes 7
// back unless the user moves to another tab.
CRegAccessDlg::CRegAccessDlg(const CRegAccessCmd& cmd, const DialogContext& context)
    : PropertyDlg(tr("Registry Access Properties"), context),
      mMode(cmd.mMode),
      mActionCode(cmd.mAction),
      mKeptRoot(cmd.mRoot),
      mKeptType(cmd.mType),
      // Every mode but 0 acts on values, so that is the tab it shows.
      mTabs(MakeRegistryKindTabs(cmd.mMode == 0 ? 0 : kValuesTab, this)) {
    auto* actionGroup = new FieldGroup(tr("&Action"), this);
    mAction = new TableCombo(actionGroup);
    mDescription = new QLabel(actionGroup);
    // Both tables are passed because this one label shows descriptions from either mode as the tab
    // changes.
    FitRowTexts(*mDescription, {CRegAccessCmd::ActionTable(0), CRegAccessCmd::ActionTable(1)},
                &TableRow::description);
    auto* actionLayout = new QVBoxLayout(actionGroup);
    actionLayout->addWidget(mAction);
    actionLayout->addWidget(mDescription);

    auto* itemGroup = new QGroupBox(tr("Registry Item"), this);
    mRoot = MakeIndexList(kRegistryRootNames, cmd.mRoot, itemGroup);
    mKey = new CVariableEdit(Variables(), itemGroup);
    mKey->SetBytes(cmd.mItem);
    mKey->setMinimumWidth(260);
    mValueName = new CVariableEdit(Variables(), itemGroup);
    mValueName->SetBytes(cmd.mValueName);
    mType = MakeIndexList(kTypeNames, cmd.mType, itemGroup);
    mValue = new CVariableEdit(Variables(), itemGroup);
    mValue->SetBytes(cmd.mValue);
    mTypeVar = new VariableCombo(Variables(), cmd.mTypeVar, itemGroup);
    mValueVar = new VariableCombo(Variables(), cmd.mValueVar, itemGroup);
    auto* itemLayout = new QGridLayout(itemGroup);
    // Row order follows the order in which the controls were created, so the Tab key moves down
    // the form; keep both in step when adding a field.
    const std::array<std::pair<QString, QWidget*>, 7> rows{{
        {tr("&Root:"), mRoot},
        {tr("&Key"), mKey},
        {tr("&Name:"), mValueName},
        {tr("&Type"), mType},
        {tr("&Value"), mValue},
        {tr("Variable to get T&ype"), mTypeVar},
        {tr("Variable to get V&alue"), mValueVar},
    }};
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto& [text, control] = rows[static_cast<size_t>(row)];
        itemLayout->addWidget(BuddyLabel(text, control, itemGroup), row, 0);
        itemLayout->addWidget(control, row, 1);
    }
    itemLayout->setColumnStretch(1, 1);

    // Comes after the controls exist, because it enables and disables them, and before the
    // connections, so that filling the list does not trigger ShowAction halfway.
    FillActions();
    connect(mAction, &QComboBox::currentIndexChanged, this, &CRegAccessDlg::ShowAction);
    connect(mTabs, &QTabBar::currentChanged, this, &CRegAccessDlg::ChooseTab);

    auto* page = new QVBoxLayout;
    page->addWidget(new QLabel(tr("Access a key or value in the Registry"), this));
    page->addWidget(actionGroup);
    page->addWidget(itemGroup);
    auto* layout = new QVBoxLayout;
    layout->addWidget(MakeTabPane(mTabs, page, this));
    Finish(layout);
}

void CRegAccessDlg::ChooseTab(int index) {
    mMode = index;
    FillActions();
}

void CRegAccessDlg::FillActions() {
    mAction->Fill(CRegAccessCmd::ActionTable(mMode), mActionCode);
    mValueName->setEnabled(mMode != 0);
    // Called directly, so the description and controls match the new table even if the selected
    // index did not change.
    ShowAction();
}

void CRegAccessDlg::ShowAction() {
    const TableRow& action = mAction->SelectedRow();
    mDescription->setText(tr(action.description));
    const bool usesValue = (action.usage & CRegAccessCmd::kUsesValue) != 0;
    mType->setEnabled(usesValue);
    mValue->setEnabled(usesValue);
    const bool usesVariables = (action.usage & CRegAccessCmd::kUsesResultVariables) != 0;
    mTypeVar->setEnabled(usesVariables);
    mValueVar->setEnabled(usesVariables);
}

bool CRegAccessDlg::Validate() {
    // StoreInto reads mActionCode, not the list, so the code must be taken here, before the dialog
    // can close with OK.
    mActionCode = mAction->SelectedRow().code;
    return RequireText(mKey, kRegAccessKeyRule, mKey->Bytes());
}

void CRegAccessDlg::StoreInto(CRegAccessCmd& cmd) const {
    cmd.mMode = mMode;
    cmd.mAction = mActionCode;
    cmd.mRoot = ChosenIndex(*mRoot, mKeptRoot);
    cmd.mItem = mKey->Bytes();
    cmd.mValueName = mValueName->Bytes();
    cmd.mValue = mValue->Bytes();
    // With a stored type of 5 the two-entry list shows nothing, its index is -1, and ChosenIndex
    // returns the kept 5.
    cmd.mType = ChosenIndex(*mType, mKeptType);
    cmd.mValueVar = mValueVar->Name();
    cmd.mTypeVar = mTypeVar->Name();
}

int32_t EditRegAccess(CRegAccessCmd& cmd, const DialogContext& context) {
    CRegAccessDlg dialog(cmd, context);
    if (dialog.exec() != QDialog::Accepted) return 0;
    dialog.StoreInto(cmd);
    context.variables.Declare(cmd.mValueVar);
    context.variables.Declare(cmd.mTypeVar);
    return 1;
}

}  // namespace tarn::editor
